/*
 * Drives the data grid bound to a data control over a small test database with real keys, clicks
 * and focus changes, then checks three things: the order of the grid's events, what reaches the
 * table, and where the cursor and focus end up. The GridTest fixture builds a window holding the
 * folders grid and a line edit. It connects every grid event to a text log and to three refusal
 * flags, so a test sets a flag, acts, and compares the log and the stored rows. Derived fixtures
 * add a second connection to the same file, or three thousand extra folders read lazily. The
 * free-standing tests build their own grids over other tables to check typed columns, widths and
 * Enter's rule, and they call enterTarget, firstTypable and leavesRow directly. Boxes raised
 * through ui::msgBox are recorded by the scripted services, or shown as real boxes while a
 * RealMessageBoxes object lives.
 */
#include "RealMessageBoxes.h"
#include "TestWindow.h"
#include "UiTestDb.h"
#include "support/GridRows.h"
#include "support/Typing.h"

#include "platform/db/RowImage.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedServices.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>

using namespace orv;

namespace {

// The folders grid: code and description, every change allowed; each event
// is logged, and a code longer than 5 characters is refused.
class GridTest : public ::testing::Test {
protected:
    // The order matters: rows exist before the first refresh, the source and columns are set
    // before the permissions, the handlers are wired once the grid is bound, and the window must
    // be active before focus is set so that typed keys reach the grid.
    void SetUp() override
    {
        // These three folders get rowids 1, 2 and 3, so grid rows 0 to 2 are A, B and C, and row 3
        // is the new-row line.
        data.addFolders({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        Pastas.setDatabase(data.db.get());
        Pastas.setRecordSource(QStringLiteral("Pastas"));
        // The layout and every widget added to it belong to the window, so they go when the window
        // member is destroyed.
        auto* layout = new QVBoxLayout(&window);
        GridPastas = new ui::DataGrid(QStringLiteral("GridPastas"));
        // A focus target outside the grid; tests click it to make the grid lose the focus.
        other = new QLineEdit;
        layout->addWidget(GridPastas);
        layout->addWidget(other);
        GridPastas->setDataSource(&Pastas);
        // Column 0 is the code and column 1 the description; the handlers, setCurrentCell and
        // columnText all use these indexes.
        GridPastas->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta")},
                                {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
        GridPastas->setAllowAddNew(true);
        GridPastas->setAllowUpdate(true);
        GridPastas->setAllowDelete(true);
        // The first read happens only after the columns and permissions are in place.
        Pastas.refresh();
        wire();
        window.resize(500, 400);
        window.show();
        // Keys are sent to the focused widget, so the test stops here if the window never becomes
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        GridPastas->setFocus();
    }

    // Each handler appends one entry in a fixed format. The refusal flags are read when the event
    // fires, so a test can switch them between two actions. The grid is the context object of
    // every connection, so the connections end with it.
    void wire()
    {
        auto* g = GridPastas;
        // Fires as typing starts in a cell; with refuseEdit set the cell does not open, and the
        // key does not move the cursor either.
        QObject::connect(g, &ui::DataGrid::beforeColEdit, g, [this](int c, bool& cancel) {
            log << QStringLiteral("BeforeColEdit(%1)").arg(c);
            cancel = refuseEdit;
        });
        QObject::connect(g, &ui::DataGrid::onAddNew, g, [this] {
            log << QStringLiteral("OnAddNew");
        });
        // Gets the stored value and reads the typed text back through columnText; typing "bx" over
        // B logs "BeforeColUpdate(0,B->bx)".
        QObject::connect(g, &ui::DataGrid::beforeColUpdate, g,
                         [this](int c, const QVariant& old, bool& cancel) {
                             const QString typed = GridPastas->columnText(c);
                             log << QStringLiteral("BeforeColUpdate(%1,%2->%3)")
                                        .arg(c)
                                        .arg(old.toString(), typed);
                             // "ABCDEF" has six characters, so it shows the critical box and
                             // cancels; returning here also skips the upper-casing below.
                             if (c == 0 && typed.size() > 5) {
                                 ui::msgBox(QStringLiteral("Código não pode ter mais de 5 caracteres !"),
                                            ui::Buttons::Ok, ui::Icon::Critical);
                                 cancel = true;
                                 return;
                             }
                             // An accepted code is stored in capitals: "bx" becomes "BX" and "d"
                             // becomes "D".
                             if (c == 0)
                                 GridPastas->setColumnValue(0, typed.toUpper());
                         });
        QObject::connect(g, &ui::DataGrid::afterColUpdate, g,
                         [this](int c) { log << QStringLiteral("AfterColUpdate(%1)").arg(c); });
        QObject::connect(g, &ui::DataGrid::afterColEdit, g,
                         [this](int c) { log << QStringLiteral("AfterColEdit(%1)").arg(c); });
        // Fires before the row is written; with refuseRow set the row stays unwritten and the
        // cursor cannot leave it.
        QObject::connect(g, &ui::DataGrid::beforeUpdate, g, [this](bool& cancel) {
            log << QStringLiteral("BeforeUpdate");
            cancel = refuseRow;
        });
        QObject::connect(g, &ui::DataGrid::afterUpdate, g, [this] { log << QStringLiteral("AfterUpdate"); });
        // Fires before a row is deleted; with refuseDelete set, deleteCurrentRow returns false and
        // the table keeps the row.
        QObject::connect(g, &ui::DataGrid::beforeDelete, g, [this](bool& cancel) {
            log << QStringLiteral("BeforeDelete");
            cancel = refuseDelete;
        });
        QObject::connect(g, &ui::DataGrid::afterDelete, g, [this] { log << QStringLiteral("AfterDelete"); });
        // Gets the previous bookmark and column; comparing the bookmark with the current one tells
        // a column move ("same row") from a row move ("new row").
        QObject::connect(g, &ui::DataGrid::rowColChange, g,
                         [this](const QVariant& lastBookmark, int lastCol) {
                             const bool sameRow = lastBookmark == GridPastas->bookmark();
                             log << QStringLiteral("RowColChange(%1,%2)")
                                        .arg(sameRow ? QStringLiteral("same row")
                                                     : QStringLiteral("new row"))
                                        .arg(lastCol);
                         });
    }

    // Shorthands for the test support helpers that type text and press keys.
    void type(const QString& text) { test::typeText(text); }
    void key(Qt::Key k) { test::pressKey(k); }

    // Codes in rowid order, which is insertion order, so a renamed row keeps its place: renaming B
    // to BX gives A, BX, C.
    QStringList folders()
    {
        return data.column(QStringLiteral("SELECT CodPasta FROM Pastas ORDER BY rowid"));
    }

    // Declared first, so it is built before the grid and outlives every other member; message
    // boxes raised during a test are recorded here.
    ui::ScriptedServices services;
    test::UiTestDb data;
    // The grid's data source, opened on the Pastas table in SetUp.
    ui::DataControl Pastas{QStringLiteral("Pastas")};
    // Owned by the window through its layout; the raw pointer is valid for the test's whole life.
    ui::DataGrid* GridPastas = nullptr;
    QLineEdit* other = nullptr;
    // Event entries in firing order; tests clear it just before the step they check.
    QStringList log;
    // When set, beforeColEdit cancels, so typing does not open the cell.
    bool refuseEdit = false;
    // When set, beforeUpdate cancels, so a row is not written.
    bool refuseRow = false;
    // When set, beforeDelete cancels, so a row is not deleted.
    bool refuseDelete = false;
    // Last, so that it goes first: closing it stores a cell still being
    // typed, through handlers that use the members above.
    QWidget window;
};

TEST_F(GridTest, CellEditFiresColumnEventsThenRowEventsWhenTheRowIsLeft)
{
    // Row 1, column 0 is the code B.
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    log.clear();
    // The first typed key opens the cell and fires BeforeColEdit(0).
    type(QStringLiteral("bx"));
    // Enter closes the cell: first the column events, then a column move within the row, reported
    // with last column 0.
    key(Qt::Key_Return);
    // Enter goes on to the row's next column.
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeColEdit(0)"),
                                QStringLiteral("BeforeColUpdate(0,B->bx)"),
                                QStringLiteral("AfterColUpdate(0)"), QStringLiteral("AfterColEdit(0)"),
                                QStringLiteral("RowColChange(same row,0)")}));
    // Stored in the row, not yet in the table.
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("BX"));
    // The edit is held in the grid's row until the row is left.
    EXPECT_TRUE(GridPastas->rowChanged());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    log.clear();
    // Down leaves the row: it is written, then the move is reported with last column 1, where
    // Enter had put the cursor.
    key(Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeUpdate"), QStringLiteral("AfterUpdate"),
                                QStringLiteral("RowColChange(new row,1)")}));
    EXPECT_EQ(folders(), (QStringList{"A", "BX", "C"}));
    // Down from row 1 lands on row 2.
    EXPECT_EQ(GridPastas->row(), 2);
}

TEST_F(GridTest, CancelledCellGetsItsOldValueBack)
{
    // With this mode a refused cell drops what was typed and shows the stored value again.
    GridPastas->setCellCancel(ui::DataGrid::CellCancel::RestoreOldValue);
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    // Six characters, one more than the handler allows.
    type(QStringLiteral("ABCDEF"));
    key(Qt::Key_Return);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Código não pode ter mais de 5 caracteres !")});
    // The cell is closed, shows A again, and the row counts as unchanged.
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("A"));
    EXPECT_FALSE(GridPastas->rowChanged());
    // Leaving the row then writes nothing.
    key(Qt::Key_Down);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, CancelledCellCanKeepEditingWithTheTypedValue)
{
    // With this mode a refused cell stays open with what was typed.
    GridPastas->setCellCancel(ui::DataGrid::CellCancel::KeepEditing);
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("ABCDEF"));
    key(Qt::Key_Return);
    // The cell's editor still has the focus, holding the refused text.
    ASSERT_TRUE(GridPastas->isEditingCell());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("ABCDEF"));

    // Nor can the user leave the cell for another row.
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0));
    // The refused move left the cursor on row 0.
    EXPECT_EQ(GridPastas->row(), 0);

    // Corrected, the edit goes through.
    editor->setText(QStringLiteral("ab"));
    // QLineEdit::setText clears the modified flag; setting it again makes the text count as typed.
    editor->setModified(true);
    // "ab" passes the length check and is stored upper-cased as AB.
    key(Qt::Key_Return);
    EXPECT_FALSE(GridPastas->isEditingCell());
    // Leaving the row writes it.
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(folders(), (QStringList{"AB", "B", "C"}));
}

TEST_F(GridTest, NewRowLineAddsARowWithValuesSetByTheHandler)
{
    // Connected after wire(), so both onAddNew handlers run: the log entry, then this one setting
    // the description.
    QObject::connect(GridPastas, &ui::DataGrid::onAddNew, GridPastas, [this] {
        GridPastas->setColumnValue(1, QStringLiteral("nova"));
    });
    // With three stored rows, row 3 is the new-row line.
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    EXPECT_TRUE(GridPastas->onNewRow());
    // A line with no stored row has a null bookmark.
    EXPECT_TRUE(GridPastas->bookmark().isNull());
    log.clear();
    // The first key in the new-row line fires BeforeColEdit, and only then OnAddNew as the row
    // begins.
    type(QStringLiteral("d"));
    key(Qt::Key_Tab);
    // Only the first two entries are checked; the Tab's events follow them.
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("BeforeColEdit(0)"), QStringLiteral("OnAddNew")}));

    // A refused row stays unwritten and the cursor stays on it.
    refuseRow = true;
    // A refused row blocks the move, so setCurrentCell returns false.
    EXPECT_FALSE(GridPastas->setCurrentCell(0, 0));
    EXPECT_TRUE(GridPastas->onNewRow());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    refuseRow = false;
    // Now the row is written: code "d" as D, description "nova" from the handler.
    EXPECT_TRUE(GridPastas->setCurrentCell(0, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'D'")),
              QStringList{QStringLiteral("nova")});
}

TEST_F(GridTest, APastedLineBreakInACellBecomesABlankAndThePasteIsStored)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
    // One key opens the cell's editor, which then takes the focus and is emptied.
    type(QStringLiteral("x"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // A CR LF pair inside and a LF at the end; the expected text has one blank between the words
    // and nothing at the end.
    QApplication::clipboard()->setText(QStringLiteral("PASTA\r\nNOVA\n"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("PASTA NOVA"));
    // Made one line, the paste is still the user's edit: leaving the row
    // writes it.
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 0));
    // The description of row 0 (A) holds the pasted text.
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'A'")),
              QStringList{QStringLiteral("PASTA NOVA")});
}

TEST_F(GridTest, NewRowAbandonedWithEscWritesNothing)
{
    // The handler fills a description as the row begins, which Esc must discard too.
    QObject::connect(GridPastas, &ui::DataGrid::onAddNew, GridPastas, [this] {
        GridPastas->setColumnValue(1, QStringLiteral("nova"));
    });
    // Row 3 is the new-row line.
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    type(QStringLiteral("z"));
    // One Esc after a single typed key leaves the row unchanged, the handler's description
    // included.
    key(Qt::Key_Escape);
    EXPECT_FALSE(GridPastas->rowChanged());
    // The grid can leave at once, and nothing was added.
    EXPECT_TRUE(GridPastas->setCurrentCell(0, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, EditingCanBeRefusedAndSwitchedOff)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
    refuseEdit = true;
    // beforeColEdit refuses the key: no editor opens.
    type(QStringLiteral("x"));
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_EQ(GridPastas->row(), 0); // the key did not search the rows either

    refuseEdit = false;
    // With updates switched off, typing fires no event at all, so the log stays empty.
    GridPastas->setAllowUpdate(false);
    log.clear();
    type(QStringLiteral("x"));
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_TRUE(log.isEmpty());

    // With adding switched off, the new-row line at row 3 cannot be reached.
    GridPastas->setAllowAddNew(false);
    EXPECT_FALSE(GridPastas->setCurrentCell(3, 0));
}

TEST_F(GridTest, DeleteAsksFirstAndTheCursorFollows)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    refuseDelete = true;
    // deleteCurrentRow asks beforeDelete first, and the refusal leaves the table as it was.
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    refuseDelete = false;
    log.clear();
    // The Delete key acts on the selected row, B.
    GridPastas->selectRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(folders(), (QStringList{"A", "C"}));
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeDelete"), QStringLiteral("AfterDelete"),
                                QStringLiteral("RowColChange(new row,0)")}));
    // After B goes, the cursor is on the row that followed it, C.
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("C"));

    GridPastas->setAllowDelete(false);
    // With deleting switched off, the call refuses.
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
}

TEST_F(GridTest, ColumnOnlyMoveKeepsTheBookmarkAndRefreshFiresNoRowChange)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    log.clear();
    // Right moves only the column, so the bookmark stays and the log says "same row".
    key(Qt::Key_Right);
    EXPECT_EQ(log, QStringList{QStringLiteral("RowColChange(same row,0)")});

    log.clear();
    // The row is added through the grid's own connection, and the refresh then reads four rows.
    data.db->execute(QStringLiteral("INSERT INTO Pastas (CodPasta) VALUES ('E')"));
    Pastas.refresh();
    // A refresh fires no rowColChange, and the cursor ends on row 0 although it was on row 1.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(GridPastas->row(), 0);
    EXPECT_EQ(GridPastas->model()->rowCount(), 5); // four rows and the new-row line
}

TEST_F(GridTest, ClickDoubleClickAndGotFocus)
{
    int clicks = 0;
    int doubles = 0;
    int focuses = 0;
    QObject::connect(GridPastas, &ui::DataGrid::click, GridPastas, [&] { ++clicks; });
    QObject::connect(GridPastas, &ui::DataGrid::dblClick, GridPastas, [&] { ++doubles; });
    QObject::connect(GridPastas, &ui::DataGrid::gotFocus, GridPastas, [&] { ++focuses; });
    // The focus is moved away first, so the click's focus entry is counted.
    other->setFocus();
    // The centre of row 2, column 1 is used for both the click and the double click.
    const QRect cell = GridPastas->visualRect(GridPastas->model()->index(2, 1));
    QTest::mouseClick(GridPastas->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(GridPastas->row(), 2);
    // The double click opens the cell; its editor taking the focus does not count as the grid
    // gaining it.
    QTest::mouseDClick(GridPastas->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(focuses, 1); // the cell editor is part of the grid

    // Given the focus by code, the grid runs its handler before going on.
    other->setFocus();
    // takeFocus fires gotFocus before it returns, so the count is 2 straight away.
    GridPastas->takeFocus();
    EXPECT_EQ(focuses, 2);
}

TEST_F(GridTest, LeavingTheGridWritesTheRow)
{
    // Row 2, column 1 is C's description, the row's last column.
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 1));
    type(QStringLiteral("Arquivo morto"));
    key(Qt::Key_Return);
    // A click on the line edit outside the grid; the description must be stored afterwards.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'C'")),
              QStringList{QStringLiteral("Arquivo morto")});
}

TEST_F(GridTest, RefusedWriteIsReportedAndTheRowKept)
{
    // The unique index makes the database refuse a second code B.
    data.db->execute(QStringLiteral("CREATE UNIQUE INDEX PastasCod ON Pastas (CodPasta)"));
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    // "b" is stored as B, colliding with the existing B.
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    // The refused write blocks the move; one critical box tells why, and the typed row is kept on
    // row 0.
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(GridPastas->row(), 0);
    EXPECT_TRUE(GridPastas->rowChanged());
    // cancelRow gives up the edits, and the grid can then leave the row with nothing written.
    GridPastas->cancelRow();
    EXPECT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, WindowWritesWithTheRowShareItsTransaction)
{
    // The window renames the clients of a folder along with the folder; when
    // the folder's own write is refused, the clients' change goes too.
    data.addClients({QStringLiteral("PASTA A")});
    // writingRow fires as the row is written; the handler's client update runs on the same
    // database, and the test expects it undone when the folder's write fails.
    QObject::connect(GridPastas, &ui::DataGrid::writingRow, GridPastas, [this](bool&) {
        data.db->execute(QStringLiteral("UPDATE Clientes SET Nome_Cliente = ?"),
                         {QStringLiteral("PASTA ") + GridPastas->columnText(0)});
    });
    // The unique index makes renaming A to B fail.
    data.db->execute(QStringLiteral("CREATE UNIQUE INDEX PastasCod ON Pastas (CodPasta)"));
    const QString clients = QStringLiteral("SELECT Nome_Cliente FROM Clientes");

    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0)); // B is taken
    // The refused write took the clients' update with it.
    EXPECT_EQ(data.column(clients), QStringList{QStringLiteral("PASTA A")});

    GridPastas->cancelRow();
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("d"));
    key(Qt::Key_Return);
    // D is free, so the folder and the client are both written.
    EXPECT_TRUE(GridPastas->setCurrentCell(2, 0));
    // Only A changed, to D; B and C keep their places.
    EXPECT_EQ(folders(), (QStringList{"D", "B", "C"}));
    EXPECT_EQ(data.column(clients), QStringList{QStringLiteral("PASTA D")});
}

TEST(GridDates, DateColumnsShowDayMonthYearAndStoreIso)
{
    // A self-contained grid over Prioridades, with its own services and database.
    ui::ScriptedServices services;
    test::UiTestDb data;
    // The first value is an ISO date, 2005-02-01.
    data.db->execute(QStringLiteral("INSERT INTO Prioridades VALUES ('2005-02-01', 'BRASIL', '1', NULL)"));
    ui::DataControl PriorTemp(QStringLiteral("PriorTemp"));
    PriorTemp.setDatabase(data.db.get());
    PriorTemp.setRecordSource(QStringLiteral("Prioridades"));
    ui::DataGrid grid(QStringLiteral("GridPriorTemp"));
    grid.setDataSource(&PriorTemp);
    // Column 0 is a date column, and the third field (true) hides column 1.
    grid.setColumns({{QStringLiteral("Data        "), QStringLiteral("Data_Prioridade"), false,
                      ui::GridColumn::Kind::Date},
                     {QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), true}});
    grid.setAllowUpdate(true);
    PriorTemp.refresh();
    EXPECT_TRUE(grid.isColumnHidden(1));
    // The ISO date is shown day first: 2005-02-01 becomes 01/02/2005.
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("01/02/2005"));
    grid.setCurrentCell(0, 0);
    // The set text is read day first, so 3/4/2006 is stored as 2006-04-03.
    grid.setColumnValue(0, QStringLiteral("3/4/2006"));
    // commitRow writes the row without moving the cursor.
    ASSERT_TRUE(grid.commitRow());
    EXPECT_EQ(data.column(QStringLiteral("SELECT Data_Prioridade FROM Prioridades")),
              QStringList{QStringLiteral("2006-04-03")});
}

// ---- a refused cell under a real box -------------------------------------------

// A real box runs its own event loop and takes the focus from the cell's
// editor: the refusal must be shown once, the cell must stay where it was,
// and nothing must be stored.
TEST_F(GridTest, RefusedCellUnderARealBoxIsToldOnceAndKeepsTheCursor)
{
    // One way of leaving a refused cell: the row it sits on, the key pressed and the cancel mode.
    struct Case {
        const char* name;
        int row; // 0: a stored row; 3: the new-row line
        Qt::Key key;
        ui::DataGrid::CellCancel mode;
    } cases[] = {
        {"stored row, Tab, restore", 0, Qt::Key_Tab, ui::DataGrid::CellCancel::RestoreOldValue},
        {"stored row, Enter, restore", 0, Qt::Key_Return, ui::DataGrid::CellCancel::RestoreOldValue},
        {"new row, Tab, restore", 3, Qt::Key_Tab, ui::DataGrid::CellCancel::RestoreOldValue},
        {"stored row, Tab, keep editing", 1, Qt::Key_Tab, ui::DataGrid::CellCancel::KeepEditing},
        {"new row, Enter, keep editing", 3, Qt::Key_Return, ui::DataGrid::CellCancel::KeepEditing},
        {"stored row, Down, keep editing", 1, Qt::Key_Down, ui::DataGrid::CellCancel::KeepEditing},
    };
    // Each case starts by activating the window again, since the real box of the previous case
    // took the activation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // While this object lives, message boxes are real; it goes at the end of each case.
        test::RealMessageBoxes boxes;
        GridPastas->setCellCancel(c.mode);
        // Row 0 or 1 is a stored row, row 3 the new-row line.
        ASSERT_TRUE(GridPastas->setCurrentCell(c.row, 0));
        GridPastas->setFocus();
        type(QStringLiteral("ABCDEF"));
        key(c.key);
        // Gives the real box and the events it queues time to run before the checks.
        QTest::qWait(50);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Código não pode ter mais de 5 caracteres !")});
        // The refusal keeps the cursor in the refused cell, column 0 of the same row.
        EXPECT_EQ(GridPastas->row(), c.row);
        EXPECT_EQ(GridPastas->col(), 0);
        if (c.mode == ui::DataGrid::CellCancel::KeepEditing) {
            ASSERT_TRUE(GridPastas->isEditingCell());
            auto* editor = GridPastas->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QStringLiteral("ABCDEF"));
        } else {
            EXPECT_FALSE(GridPastas->isEditingCell());
            // In restore mode a stored row shows its old code A again, and the new-row line shows
            // nothing.
            EXPECT_EQ(GridPastas->columnText(0), c.row == 0 ? QStringLiteral("A") : QString());
        }
        // Giving up the row resets the grid for the next case, and leaving it must then succeed
        // with nothing stored.
        GridPastas->cancelRow();
        EXPECT_TRUE(GridPastas->setCurrentCell(2, 1));
        EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
    }
}

// A refused cell left by a click, whatever took the click (a button that
// would close the window, a box, another row), under the scripted box and a
// real one: told once, the click does nothing, and the typed text stays
// selected in its cell, so the next typing replaces it.
TEST_F(GridTest, ARefusedCellLeftByAClickKeepsItsTextSelected)
{
    // Added to the window's layout; each click on it is counted, to prove that a refused cell
    // stops the click.
    auto* button = new QPushButton(QStringLiteral("Sair"));
    window.layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&clicks] { ++clicks; });
    // Lays out the new button before any position is taken.
    QApplication::processEvents();
    // The centre of row 2, column 1, found once before the loop.
    const QPoint otherRow = GridPastas->visualRect(GridPastas->model()->index(2, 1)).center();
    const struct {
        const char* name;
        QWidget* target;
        QPoint at;
    } targets[] = {{"button", button, {}}, {"box", other, {}}, {"another row", GridPastas->viewport(), otherRow}};
    for (const auto& t : targets) {
        // Each target is tried under the scripted box and under a real one.
        for (const bool real : {false, true}) {
            SCOPED_TRACE(std::string(t.name) + (real ? ", real box" : ", scripted box"));
            services.clearMessages();
            clicks = 0;
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            // Row 1, column 0 is the code B.
            ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
            GridPastas->setFocus();
            type(QStringLiteral("ABCDEF"));
            QStringList shown;
            {
                // Real boxes exist only in the real pass, and only until the end of this block.
                std::optional<test::RealMessageBoxes> boxes;
                if (real)
                    boxes.emplace();
                // The click is sent as a separate press and release.
                QTest::mousePress(t.target, Qt::LeftButton, {}, t.at);
                QTest::mouseRelease(t.target, Qt::LeftButton, {}, t.at);
                QTest::qWait(20);
                // The texts are read inside the block while the real boxes' recorder still exists.
                shown = real ? boxes->texts() : services.messageTexts();
            }
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(shown, QStringList{QStringLiteral("Código não pode ter mais de 5 caracteres !")});
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(GridPastas->row(), 1);
            ASSERT_TRUE(GridPastas->isEditingCell());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(GridPastas->isAncestorOf(editor));
            // The whole refused text is selected, so the next key replaces it: typing "S" leaves
            // just "S".
            EXPECT_EQ(editor->selectedText(), QStringLiteral("ABCDEF"));
            type(QStringLiteral("S"));
            EXPECT_EQ(editor->text(), QStringLiteral("S"));
            // Two Escapes leave the row unchanged for the next pass.
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
            EXPECT_FALSE(GridPastas->rowChanged());
        }
    }
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

// ---- rows that another workstation changed --------------------------------------

class GridOtherStationTest : public GridTest {
protected:
    // Adds a second connection to the same database file, standing for another workstation.
    void SetUp() override
    {
        GridTest::SetUp();
        // In this fixture's tests, other means this connection, not the fixture's line edit.
        other = db::Database::open(data.db->path(), QStringLiteral("otherStation"));
    }
    std::unique_ptr<db::Database> other;
};

TEST_F(GridOtherStationTest, ARowReplacedUnderItsRowidIsNeitherWrittenNorDeleted)
{
    // The other station deletes C and adds X, which gets C's rowid back.
    other->execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = 'C'"));
    // The added X gets rowid 3, the one C had; the assertion below checks this.
    other->execute(QStringLiteral("INSERT INTO Pastas (CodPasta, DescPasta) VALUES ('X', 'Pasta X')"));
    ASSERT_EQ(data.column(QStringLiteral("SELECT rowid FROM Pastas WHERE CodPasta = 'X'")), QStringList{"3"});

    // The grid still shows C as it read it at row 2.
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 1));
    type(QStringLiteral("minha"));
    // The write finds a different row under rowid 3 and is refused with the row-changed message.
    key(Qt::Key_Return); // the row's last column: Enter writes the row
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(data.column(QStringLiteral("SELECT CodPasta || '/' || DescPasta FROM Pastas ORDER BY rowid")),
              (QStringList{"A/Pasta A", "B/Pasta B", "X/Pasta X"}));
    // The grid shows the rows as they are now, nothing left to write.
    EXPECT_FALSE(GridPastas->rowChanged());
    // The grid shows what is stored now: row 2 is X.
    EXPECT_EQ(GridPastas->row(), 2);
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("X"));

    // Deleting a row the other station changed meanwhile deletes nothing.
    services.clearMessages();
    // B changes behind the grid's back, so deleting it is refused.
    other->execute(QStringLiteral("UPDATE Pastas SET DescPasta = 'mudou' WHERE CodPasta = 'B'"));
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
    EXPECT_EQ(services.lastMessage().text, db::rowChangedMessage());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "X"}));
    // The refusal reads the row again, so the new description shows.
    EXPECT_EQ(GridPastas->columnText(1), QStringLiteral("mudou"));

    // Read again, the row is the user's to change.
    services.clearMessages();
    // With the row freshly read, the write goes through with no message.
    GridPastas->setColumnValue(1, QStringLiteral("minha"));
    EXPECT_TRUE(GridPastas->commitRow());
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'B'")),
              QStringList{QStringLiteral("minha")});
}

TEST_F(GridOtherStationTest, TheWindowWritesNothingWithARowThatChanged)
{
    data.addClients({QStringLiteral("PASTA C")});
    // Both handlers change the clients table as the row is written or deleted; the test expects
    // neither change to last when the folder row changed meanwhile.
    QObject::connect(GridPastas, &ui::DataGrid::writingRow, GridPastas, [this](bool&) {
        data.db->execute(QStringLiteral("UPDATE Clientes SET Nome_Cliente = 'renomeado'"));
    });
    QObject::connect(GridPastas, &ui::DataGrid::deletingRow, GridPastas, [this](bool&) {
        data.db->execute(QStringLiteral("DELETE FROM Clientes"));
    });
    const QString clients = QStringLiteral("SELECT Nome_Cliente FROM Clientes");
    // C changes behind the grid, so writing it is refused.
    other->execute(QStringLiteral("UPDATE Pastas SET DescPasta = 'outra' WHERE CodPasta = 'C'"));
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 0));
    GridPastas->setColumnValue(0, QStringLiteral("Z"));
    // The write is refused, and the clients table keeps its old name.
    EXPECT_FALSE(GridPastas->commitRow());
    EXPECT_EQ(data.column(clients), QStringList{"PASTA C"});

    // C changes again, so the delete below is refused as well.
    other->execute(QStringLiteral("UPDATE Pastas SET DescPasta = 'de novo' WHERE CodPasta = 'C'"));
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
    EXPECT_EQ(data.column(clients), QStringList{"PASTA C"});
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
    // One row-changed message per refused action, two in all.
    EXPECT_EQ(services.messageTexts().count(db::rowChangedMessage()), 2);
    // No transaction is left open after either refusal.
    EXPECT_FALSE(data.db->inTransaction());
}

// ---- deleting asks first --------------------------------------------------------

TEST_F(GridTest, DeleteKeyAsksYesOrNoUnlessTheWindowAsksItsOwn)
{
    // Row 0 is A.
    GridPastas->selectRow(0);
    // The scripted services answer No to the next box.
    services.answerNext(ui::Answer::No);
    key(Qt::Key_Delete);
    // The box asks Yes or No with a question icon; answering No deletes nothing and never fires
    // beforeDelete.
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Question);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(log.contains(QStringLiteral("BeforeDelete")));

    // Answered Yes, the Delete key deletes A.
    services.answerNext(ui::Answer::Yes);
    GridPastas->selectRow(0);
    key(Qt::Key_Delete);
    EXPECT_EQ(folders(), (QStringList{"B", "C"}));

    services.clearMessages();
    // With confirmation off, the Delete key deletes without showing a box.
    GridPastas->setConfirmDelete(false);
    GridPastas->selectRow(0);
    key(Qt::Key_Delete);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(folders(), QStringList{"C"});
}

TEST_F(GridTest, DeletingARowWithUnwrittenEditsDeletesItAsStored)
{
    QString codeSeen;
    // Records the code the grid shows when beforeDelete fires.
    QObject::connect(GridPastas, &ui::DataGrid::beforeDelete, GridPastas,
                     [&](bool&) { codeSeen = GridPastas->columnText(0); });
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    // "bz" would be stored as BZ, but it stays unwritten.
    type(QStringLiteral("bz"));
    key(Qt::Key_Return);
    ASSERT_TRUE(GridPastas->rowChanged());
    // The delete goes on the stored row B; beforeDelete sees the stored code, not the typed one.
    EXPECT_TRUE(GridPastas->deleteCurrentRow());
    EXPECT_EQ(codeSeen, QStringLiteral("B"));
    EXPECT_EQ(folders(), (QStringList{"A", "C"}));
}

// ---- a new row written in place; widths ---------------------------------------

TEST_F(GridTest, ANewRowWrittenWhereTheCursorStaysIsAMoveToIt)
{
    // Row 3 is the new-row line; "d" becomes code D.
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    type(QStringLiteral("d"));
    key(Qt::Key_Tab);
    key(Qt::Key_Escape);
    log.clear();
    // Writing the new row in place is reported as a move to a stored row, with last column 1.
    ASSERT_TRUE(GridPastas->commitRow());
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeUpdate"), QStringLiteral("AfterUpdate"),
                                QStringLiteral("RowColChange(new row,1)")}));
    // The cursor stays on row 3, which is now a stored row, and the data control sits on D with
    // the same bookmark.
    EXPECT_EQ(GridPastas->row(), 3);
    EXPECT_FALSE(GridPastas->onNewRow());
    EXPECT_EQ(Pastas.field(QStringLiteral("CodPasta")).toString(), QStringLiteral("D"));
    EXPECT_EQ(GridPastas->bookmark(), Pastas.bookmark());

    // A stored row written in place stays the same row: no move.
    log.clear();
    // D is a stored row now, so writing it in place fires no move.
    GridPastas->setColumnValue(1, QStringLiteral("outra"));
    ASSERT_TRUE(GridPastas->commitRow());
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeUpdate"), QStringLiteral("AfterUpdate")}));
}

TEST_F(GridTest, ColumnWidthsStayAsTheUserSeesThemAfterWritesAndRefreshes)
{
    // Column 0's width before a much wider code is written.
    const int code = GridPastas->columnWidth(0);
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    GridPastas->setColumnValue(0, QStringLiteral("UM CODIGO BEM MAIS LARGO QUE OS OUTROS"));
    ASSERT_TRUE(GridPastas->commitRow());
    Pastas.refresh();
    // Neither the write nor the refresh changed the width.
    EXPECT_EQ(GridPastas->columnWidth(0), code);
}

// ---- what the user typed is kept --------------------------------------------------

// A refused cell keeps what was typed, all selected, for the user to correct;
// a password is typed again from nothing.
TEST_F(GridTest, ARefusedCellKeepsTheTypedTextSelectedExceptAPassword)
{
    // Column 0 is tried as a plain text column and as a secret one; kept says whether the refused
    // text stays in the cell.
    const struct {
        const char* name;
        ui::GridColumn::Kind kind;
        bool kept;
    } cases[] = {
        {"text", ui::GridColumn::Kind::Text, true},
        {"password", ui::GridColumn::Kind::Secret, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.clearMessages();
        // Column 0's kind is reset for each case; column 1 stays plain text.
        GridPastas->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta"), false, c.kind},
                                {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
        ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
        GridPastas->setFocus();
        // Six characters, refused by the length check.
        type(QStringLiteral("ABCDEF"));
        key(Qt::Key_Return);
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Código não pode ter mais de 5 caracteres !")});
        EXPECT_EQ(GridPastas->row(), 0);
        EXPECT_EQ(GridPastas->col(), 0);
        // A secret column drops the refused text: the cell closes, and the row is unchanged.
        if (!c.kept) {
            // Never shown back: the cell holds what it held.
            EXPECT_FALSE(GridPastas->isEditingCell());
            EXPECT_FALSE(GridPastas->rowChanged());
            continue;
        }
        ASSERT_TRUE(GridPastas->isEditingCell());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("ABCDEF"));
        // The kept text is all selected, so typing replaces it.
        EXPECT_EQ(editor->selectedText(), QStringLiteral("ABCDEF"));
        // Two Escapes give up the cell and the row before the next case.
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        EXPECT_FALSE(GridPastas->rowChanged());
    }
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

// Down in a row being added writes it, and the next row begins where this
// one began, as after Enter at its end: the next typing goes into its code.
TEST_F(GridTest, DownInANewRowStartsTheNextOneWhereThisOneBegan)
{
    // Row 3 is the new-row line.
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    GridPastas->setFocus();
    // "d1" is stored as D1.
    type(QStringLiteral("d1"));
    key(Qt::Key_Tab);
    type(QStringLiteral("primeira"));
    // Down writes D1 with its description and puts the cursor on the next new-row line, row 4, in
    // column 0 rather than column 1 where Down was pressed.
    key(Qt::Key_Down);
    EXPECT_TRUE(GridPastas->onNewRow());
    EXPECT_EQ(GridPastas->row(), 4);
    EXPECT_EQ(GridPastas->col(), 0);
    type(QStringLiteral("d2"));
    // D2 has no description, which the query shows as an empty text after the slash.
    key(Qt::Key_Down);
    EXPECT_EQ(data.column(QStringLiteral("SELECT CodPasta || '/' || ifnull(DescPasta, '') FROM Pastas "
                                         "WHERE rowid > 3 ORDER BY rowid")),
              (QStringList{"D1/primeira", "D2/"}));
    EXPECT_EQ(GridPastas->col(), 0);
}

// While a row is typed into the new-row line, the next new-row line below
// it is in sight, whole.
TEST_F(GridTest, TheNextNewRowLineIsInSightWhileARowIsTyped)
{
    // Forty more folders, M00 to M39 (two digits, zero-padded), so the list is taller than the
    // grid.
    QStringList more;
    for (int i = 0; i < 40; ++i)
        more << QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0'));
    data.addFolders(more);
    Pastas.refresh();
    // With 43 stored rows the new-row line is row 43.
    const int newLine = GridPastas->dataSource()->recordCount();
    ASSERT_TRUE(GridPastas->setCurrentCell(newLine, 0));
    // Puts the new-row line at the very bottom, so the line that appears below it must make the
    // grid scroll.
    GridPastas->scrollTo(GridPastas->model()->index(newLine, 0), QAbstractItemView::PositionAtBottom);
    QApplication::processEvents();
    GridPastas->setFocus();
    // Typing starts a row, which adds a new-row line at row 44.
    type(QStringLiteral("n"));
    QApplication::processEvents();
    // Both the next new-row line and the row being typed must lie whole inside the viewport.
    const QRect next = GridPastas->visualRect(GridPastas->model()->index(newLine + 1, 0));
    EXPECT_TRUE(GridPastas->viewport()->rect().contains(next)) << next.top() << " " << next.bottom() << " in "
                                                              << GridPastas->viewport()->height();
    const QRect typed = GridPastas->visualRect(GridPastas->model()->index(newLine, 0));
    EXPECT_TRUE(GridPastas->viewport()->rect().contains(typed));
}

// A row refused when the user clicks another tab keeps its page in sight
// and the focus: the tab clicked is not shown. Under the scripted box and
// under a real one, which takes the focus while it shows.
TEST_F(GridTest, ARefusedRowKeepsItsTabAndTheFocus)
{
    // The grid moves into the first tab page.
    auto* tabs = new QTabWidget;
    window.layout()->addWidget(tabs);
    tabs->addTab(GridPastas, QStringLiteral("Colidências"));
    auto* general = new QLineEdit;
    tabs->addTab(general, QStringLiteral("Dados Gerais"));
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    // A second beforeUpdate handler refuses codes longer than two characters; "abc" has three.
    QObject::connect(GridPastas, &ui::DataGrid::beforeUpdate, GridPastas, [this](bool& cancel) {
        if (GridPastas->columnText(0).size() > 2) {
            ui::msgBox(QStringLiteral("Classificação inválida !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
    // Each pass is tried under the scripted box and under a real one.
    for (bool realBox : {false, true}) {
        SCOPED_TRACE(realBox ? "real box" : "scripted box");
        services.clearMessages();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Row 3 is the new-row line.
        ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
        GridPastas->setFocus();
        QStringList shown;
        {
            std::optional<test::RealMessageBoxes> boxes;
            if (realBox)
                boxes.emplace();
            type(QStringLiteral("abc"));
            QTabBar* bar = tabs->tabBar();
            // Clicking the second tab tries to leave the row.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            QTest::qWait(50);
            shown = realBox ? boxes->texts() : services.messageTexts();
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("Classificação inválida !")});
        // The refused row keeps the first tab current, the grid visible and the focus inside it.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(GridPastas->isVisible());
        EXPECT_TRUE(GridPastas->rowChanged());
        EXPECT_TRUE(test::focusIn(GridPastas));
        EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
        // Gives up the row before the next pass.
        GridPastas->cancelRow();
    }
    // A row that goes lets the tab change.
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
    GridPastas->setFocus();
    // "nova" is typed into A's description; A passes the length check, so the click on the tab
    // writes it.
    type(QStringLiteral("nova"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'A'")), QStringList{"nova"});
}

// ---- large tables -----------------------------------------------------------------

class LargeGridTest : public GridTest {
protected:
    // Codes P00000 to P02999 are added before the fixture's A, B and C, so they take rowids 1 to
    // 3000 and grid row 2500 is P02500.
    static constexpr int total = 3000;
    void SetUp() override
    {
        QStringList codes;
        for (int i = 0; i < total; ++i)
            codes << QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
        // All 3000 inserts go in one transaction, committed before the base setup adds A, B and C.
        db::Transaction t(*data.db);
        data.addFolders(codes);
        t.commit();
        GridTest::SetUp();
    }
};

TEST_F(LargeGridTest, RowsAreReadAsTheyAreShown)
{
    // 3003 rows: 3000 P codes plus A, B and C.
    const int all = total + 3;
    // The first refresh reads fewer than 1000 rows, and the grid shows no more than were read.
    EXPECT_LT(Pastas.fetchedCount(), 1000);
    EXPECT_LT(GridPastas->model()->rowCount(), 1000);
    // No new-row line until the last row was read.
    EXPECT_NE(GridPastas->model()->headerData(GridPastas->model()->rowCount() - 1, Qt::Vertical),
              QVariant(QStringLiteral("*")));

    // Scrolling down reads on.
    const int before = GridPastas->model()->rowCount();
    QScrollBar* bar = GridPastas->verticalScrollBar();
    // Scrolling to the bottom makes the grid read more rows.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_GT(GridPastas->model()->rowCount(), before);

    // A row far down is reached, its bookmark kept through a refresh.
    ASSERT_TRUE(GridPastas->setCurrentCell(2500, 0));
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("P02500"));
    const QVariant far = GridPastas->bookmark();
    // The refresh puts the cursor back on the bookmark, still row 2500.
    Pastas.refreshKeeping(far);
    EXPECT_EQ(Pastas.rowOfBookmark(far), 2500);
    EXPECT_EQ(Pastas.field(QStringLiteral("CodPasta")).toString(), QStringLiteral("P02500"));

    // Every row, and the new-row line after them.
    EXPECT_EQ(Pastas.recordCount(), all);
    // Once every row is read, the grid adds the new-row line after them.
    EXPECT_EQ(GridPastas->model()->rowCount(), all + 1);
    ASSERT_TRUE(GridPastas->setCurrentCell(all, 0));
    EXPECT_TRUE(GridPastas->onNewRow());
    // "ult" starts a row on the new-row line; leaving it writes a 3004th row.
    type(QStringLiteral("ult"));
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    EXPECT_EQ(data.column(QStringLiteral("SELECT COUNT(*) FROM Pastas")), QStringList{QString::number(all + 1)});
}

TEST_F(LargeGridTest, AQueryIsReadInItsOwnOrderAndFindsRowsNotReadYet)
{
    // The parameter fills the ?, so B is left out.
    Pastas.setRecordSource(QStringLiteral("SELECT * FROM Pastas WHERE CodPasta <> ? ORDER BY CodPasta DESC"),
                           {QStringLiteral("B")});
    Pastas.refresh();
    // A query is read lazily too: fewer than 1000 rows at first.
    EXPECT_LT(Pastas.fetchedCount(), 1000);
    // Sorted descending, P02999 comes first, then the other P codes, then C and A, 3002 rows in
    // all.
    EXPECT_EQ(Pastas.value(0, QStringLiteral("CodPasta")).toString(), QStringLiteral("P02999"));
    // A case-sensitive search for "a" finds nothing; a case-insensitive one finds A at the last
    // row, 3001, beyond what was read.
    EXPECT_EQ(Pastas.findRow(QStringLiteral("CodPasta"), QStringLiteral("a")), -1);
    EXPECT_EQ(Pastas.findRow(QStringLiteral("CodPasta"), QStringLiteral("a"), Qt::CaseInsensitive), total + 1);
    // B was left out by the query.
    EXPECT_EQ(Pastas.findRow(QStringLiteral("CodPasta"), QStringLiteral("B")), -1);
    EXPECT_EQ(Pastas.recordCount(), total + 2);
    EXPECT_EQ(Pastas.value(total + 1, QStringLiteral("CodPasta")).toString(), QStringLiteral("A"));

    // Its rows are still written back through it, by their rowid.
    ASSERT_TRUE(GridPastas->setCurrentCell(total, 1));
    GridPastas->setColumnValue(1, QStringLiteral("nova"));
    ASSERT_TRUE(GridPastas->commitRow());
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'C'")),
              QStringList{QStringLiteral("nova")});
}

// Whatever breaks while the grid moves its cursor without telling (a
// handler of the rows read that throws), the grid afterwards writes a row
// the user leaves, and tells the window of the move.
TEST_F(LargeGridTest, AFailureWhileRowsAreReadLeavesTheGridWritingRows)
{
    // The handler throws only on its first call: std::exchange returns true once and leaves the
    // flag false.
    bool fail = true;
    // rowsInserted fires as read rows reach the model, so the throw escapes from fetchMore.
    QObject::connect(GridPastas->model(), &QAbstractItemModel::rowsInserted, GridPastas, [&fail] {
        if (std::exchange(fail, false))
            throw std::runtime_error("falha");
    });
    EXPECT_THROW(Pastas.fetchMore(), std::runtime_error);
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
    GridPastas->setFocus();
    log.clear();
    type(QStringLiteral("nova"));
    // Down after the failure must still write the row and report the move.
    key(Qt::Key_Down);
    EXPECT_TRUE(log.contains(QStringLiteral("AfterUpdate"))) << log.join(u'|').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("RowColChange(new row,1)"))) << log.join(u'|').toStdString();
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'P00000'")),
              QStringList{"nova"});
}

TEST_F(LargeGridTest, AFailedReadEndsTheListAndIsToldNeverThrown)
{
    const int read = Pastas.fetchedCount();
    // With the database closed, the next read fails.
    data.db->close();
    // The failure is caught: the list ends at the rows already read, and nothing more can be
    // fetched.
    EXPECT_NO_THROW(Pastas.fetchMore());
    EXPECT_EQ(Pastas.recordCount(), read);
    EXPECT_FALSE(Pastas.canFetchMore());
    QApplication::processEvents();
    // The message is checked only after processEvents, and exactly one is expected.
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Não foi possível ler todos os registros")));
    // Reopened for what comes after the test.
    data.db->reopen();
}

// A stored query (or SQL) over one table shows its rows' rowids: they are its
// bookmarks, and its rows are written back by them; grouped rows are not.
TEST_F(GridTest, AQueryOverOneTableIsWrittenBackByRowid)
{
    // A view over one table sorted descending, and a grouped view with no single row per rowid.
    data.db->execute(QStringLiteral("CREATE VIEW QryPastasDesc AS SELECT CodPasta, DescPasta FROM Pastas "
                                    "ORDER BY CodPasta DESC"));
    data.db->execute(QStringLiteral("CREATE VIEW QryContagem AS SELECT DescPasta, COUNT(*) AS N FROM Pastas "
                                    "GROUP BY DescPasta"));
    // A view name and plain SQL must behave the same.
    for (const char* source : {"QryPastasDesc", "SELECT DescPasta, CodPasta FROM Pastas ORDER BY CodPasta DESC"}) {
        SCOPED_TRACE(source);
        Pastas.setRecordSource(QString::fromUtf8(source));
        Pastas.refresh();
        EXPECT_TRUE(Pastas.isUpdatable());
        EXPECT_EQ(Pastas.value(0, QStringLiteral("CodPasta")).toString(), QStringLiteral("C"));
        // Row 0 is C, and its bookmark is C's rowid, 3.
        EXPECT_EQ(Pastas.bookmarkAt(0).toLongLong(), 3);
        // Only the two selected fields are listed; the rowid is not one of them.
        EXPECT_EQ(Pastas.fieldNames().size(), 2);
    }
    // The source is now the SQL; row 0 is C, which is renamed D.
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    GridPastas->setColumnValue(0, QStringLiteral("D"));
    ASSERT_TRUE(GridPastas->commitRow());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "D"}));

    // Grouped rows cannot be written back, though their bookmarks still map to their rows.
    Pastas.setRecordSource(QStringLiteral("QryContagem"));
    Pastas.refresh();
    EXPECT_FALSE(Pastas.isUpdatable());
    // One grouped row per description: three.
    EXPECT_EQ(Pastas.recordCount(), 3);
    EXPECT_EQ(Pastas.rowOfBookmark(Pastas.bookmarkAt(2)), 2);
}

TEST_F(GridTest, RowsAreReadAgainWhenTheDatabaseWasReopened)
{
    // Maintenance put another file in place: what the grid reads next, or
    // writes, is read from it afresh.
    auto restorer = db::Database::open(data.db->path(), QStringLiteral("restorer"));
    // A second connection deletes A, and the grid's database is then reopened.
    restorer->execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = 'A'"));
    data.db->reopen();
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 1)); // B
    GridPastas->setColumnValue(1, QStringLiteral("nova"));
    ASSERT_TRUE(GridPastas->commitRow());
    // The commit reads the rows again: B and C plus the new-row line, with the cursor still on B.
    EXPECT_EQ(GridPastas->model()->rowCount(), 3); // two rows and the new-row line
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("B"));
    EXPECT_EQ(GridPastas->columnText(1), QStringLiteral("nova"));
    // The rows were already read again after this reopening, so there is nothing more to refresh.
    EXPECT_FALSE(Pastas.refreshIfReopened());

    restorer->execute(QStringLiteral("DELETE FROM Pastas WHERE CodPasta = 'B'"));
    data.db->reopen();
    // A new reopening makes refreshIfReopened read again: only C is left.
    EXPECT_TRUE(Pastas.refreshIfReopened());
    EXPECT_EQ(Pastas.recordCount(), 1);
}

// ---- typed columns --------------------------------------------------------------

TEST(GridTypedColumns, DatesAndNumbersRefuseOtherTextsAndAreStoredTyped)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    data.db->execute(QStringLiteral("CREATE TABLE Medidas (Quando TEXT, Quantos INTEGER, Valor REAL)"));
    data.db->execute(QStringLiteral("INSERT INTO Medidas VALUES ('2005-02-01', 7, 1234.5)"));
    ui::DataControl Medidas(QStringLiteral("Medidas"));
    Medidas.setDatabase(data.db.get());
    Medidas.setRecordSource(QStringLiteral("Medidas"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::DataGrid(QStringLiteral("GridMedidas"));
    layout->addWidget(grid);
    grid->setDataSource(&Medidas);
    // A date column with its own refusal message, an integer column with 4 as its fifth field, and
    // a decimal column.
    grid->setColumns({{QStringLiteral("Data"), QStringLiteral("Quando"), false, ui::GridColumn::Kind::Date, 0,
                       QStringLiteral("Data inválida !")},
                      {QStringLiteral("Qtd"), QStringLiteral("Quantos"), false, ui::GridColumn::Kind::Integer, 4},
                      {QStringLiteral("Valor"), QStringLiteral("Valor"), false, ui::GridColumn::Kind::Decimal}});
    grid->setAllowUpdate(true);
    Medidas.refresh();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The stored 1234.5 is shown with a dot grouping thousands and a comma before the decimals.
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1.234,5"));

    struct Case {
        int col;
        const char* typed;
        const char* stored; // empty: refused
    } cases[] = {
        {0, "3/4/06", "2006-04-03"},     {0, "31-12-1999", "1999-12-31"}, {0, "5.6.2010", "2010-06-05"},
        {0, "31/04/2006", ""},           {0, "ontem", ""},                {0, "2006-04-03", ""},
        {1, "1234", "1234"},             {1, "12345", ""},                {1, "12a", ""},
        {1, "-3", ""},                   {2, "1.234,56", "1234.56"},      {2, "-0,5", "-0.5"},
        {2, "12", "12"},               {2, "1,2,3", ""},                {2, "1.5", ""},
        {2, "abc", ""},
    };
    // All three fields in one text, compared before and after each refusal.
    const QString stored = QStringLiteral("SELECT Quando || '|' || Quantos || '|' || Valor FROM Medidas");
    const QStringList before = data.column(stored);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.clearMessages();
        ASSERT_TRUE(grid->setCurrentCell(0, c.col));
        grid->setFocus();
        test::typeText(QString::fromUtf8(c.typed));
        test::pressKey(Qt::Key_Return);
        // An empty expected value marks a refused case: one critical box, and for dates the
        // column's own message.
        if (*c.stored == 0) {
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
            if (c.col == 0) {
                EXPECT_EQ(services.lastMessage().text, QStringLiteral("Data inválida !"));
            }
            // The text stays for correcting; Esc gives it up.
            EXPECT_TRUE(grid->isEditingCell());
            test::pressKey(Qt::Key_Escape);
            EXPECT_FALSE(grid->rowChanged());
            EXPECT_EQ(data.column(stored), before);
            continue;
        }
        // An accepted value is written by commitRow with no box; typed dates such as 3/4/06 are
        // stored as 2006-04-03.
        grid->commitRow();
        EXPECT_TRUE(services.messages().empty());
        // The column's field name is used to read back just that value.
        const QString field = grid->column(c.col).field;
        EXPECT_EQ(data.column(QStringLiteral("SELECT %1 FROM Medidas").arg(field)),
                  QStringList{QString::fromUtf8(c.stored)});
        // Puts the row back as inserted for the next case.
        data.db->execute(QStringLiteral("UPDATE Medidas SET Quando = '2005-02-01', Quantos = 7, Valor = 1234.5"));
        Medidas.refresh();
    }
}

} // namespace

// ---- rows typed one after the other into the new-row line -------------------------

TEST_F(GridTest, RowsTypedOneAfterTheOtherAreAllStoredInOrder)
{
    // Each way of ending a row is tried in turn.
    for (test::RowEnd end : {test::RowEnd::Enter, test::RowEnd::Down, test::RowEnd::ClickBelow}) {
        SCOPED_TRACE(test::rowEndName(end));
        // Removes the rows added by the previous pass; A, B and C keep rowids 1 to 3.
        data.db->execute(QStringLiteral("DELETE FROM Pastas WHERE rowid > 3"));
        Pastas.refresh();
        ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
        GridPastas->setFocus();
        // While a row is being added, a new-row line waits below it.
        type(QStringLiteral("t"));
        // Once typing starts on row 3, row 4's header shows "*", the new-row line.
        EXPECT_EQ(GridPastas->model()->headerData(4, Qt::Vertical), QVariant(QStringLiteral("*")));
        // Enter in a column that is not the last goes on to the next one.
        type(QStringLiteral("1"));
        // Enter from column 0 moves to column 1 of the same row, without writing.
        key(Qt::Key_Return);
        EXPECT_EQ(GridPastas->row(), 3);
        EXPECT_EQ(GridPastas->col(), 1);
        type(QStringLiteral("primeira"));
        // Ending the row writes T1/primeira and moves the cursor to the new-row line, row 4.
        test::endGridRow(GridPastas, end);
        EXPECT_EQ(GridPastas->row(), 4);
        EXPECT_TRUE(GridPastas->onNewRow());
        // Types each value into the next column and ends the row the same way.
        test::typeGridRow(GridPastas, {QStringLiteral("f2"), QStringLiteral("segunda")}, end);
        EXPECT_EQ(data.column(QStringLiteral("SELECT CodPasta || '/' || ifnull(DescPasta, '') FROM Pastas "
                                             "WHERE rowid > 3 ORDER BY rowid")),
                  (QStringList{"T1/primeira", "F2/segunda"}));
        EXPECT_TRUE(GridPastas->onNewRow());
        EXPECT_EQ(GridPastas->row(), 5);
        // After two rows the cursor is on a fresh new-row line with nothing pending.
        EXPECT_FALSE(GridPastas->rowChanged());
    }
}

TEST_F(GridTest, ARefusedNewRowKeepsTheCursorAndEscAbandonsOnlyIt)
{
    // A row its checks refuse is not written, and what follows goes on in it.
    refuseRow = true;
    // Row 3, column 1: the description of a new row.
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 1));
    type(QStringLiteral("x1"));
    // Enter in the last column tries to write the row; the refusal keeps the cursor on row 3 with
    // the row unwritten.
    key(Qt::Key_Return);
    EXPECT_EQ(GridPastas->row(), 3);
    EXPECT_TRUE(GridPastas->rowChanged());
    // Down is refused too.
    key(Qt::Key_Down);
    EXPECT_EQ(GridPastas->row(), 3);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    refuseRow = false;
    // Home goes to column 0, where "x1" becomes code X1; Tab and Enter then write the row, and the
    // cursor moves to row 4.
    key(Qt::Key_Home);
    type(QStringLiteral("x1"));
    key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_EQ(GridPastas->row(), 4);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C", "X1"}));

    // Esc drops the row being typed, never the one written before it.
    key(Qt::Key_Home);
    type(QStringLiteral("x2"));
    key(Qt::Key_Tab);
    type(QStringLiteral("desc"));
    // Two Escapes drop only the row being typed; X1 stays.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_FALSE(GridPastas->rowChanged());
    EXPECT_EQ(GridPastas->model()->rowCount(), 5); // four rows and the new-row line
    EXPECT_TRUE(GridPastas->onNewRow());
    // Leaving the grid writes nothing more.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C", "X1"}));
}

// ---- widths ----------------------------------------------------------------------

// Each column is as wide as what it usually holds, whatever its caption or
// its first rows; a text too long for the grid gives way so that the columns
// after it stay in sight, and one that fits shows whole.
TEST(GridWidths, ColumnsAreAsWideAsTheirUsualContent)
{
    ui::ScriptedServices services;
    // A 300-character text is too long for a 700-pixel window; a 40-character one fits.
    for (const int textLength : {300, 40}) {
        SCOPED_TRACE(textLength);
        test::UiTestDb data;
        data.db->execute(QStringLiteral("CREATE TABLE Historia (Quando TEXT, Texto TEXT, Pais TEXT, AM TEXT)"));
        data.db->execute(QStringLiteral("INSERT INTO Historia VALUES ('2010-02-23', ?, 'S', 'M')"),
                         {QString(textLength, u'x')});
        ui::DataControl Historia(QStringLiteral("Historia"));
        Historia.setDatabase(data.db.get());
        Historia.setRecordSource(QStringLiteral("Historia"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new ui::DataGrid(QStringLiteral("GridHistoria"));
        layout->addWidget(grid);
        grid->setDataSource(&Historia);
        // Column 2 is given "ESTADOS UNIDOS" in its spec, while its only row holds "S".
        grid->setColumns({{QStringLiteral("Data"), QStringLiteral("Quando"), false, ui::GridColumn::Kind::Date},
                          {QStringLiteral("Texto"), QStringLiteral("Texto")},
                          {QStringLiteral("País"), QStringLiteral("Pais"), false, ui::GridColumn::Kind::Text, 0, {},
                           QStringLiteral("ESTADOS UNIDOS")},
                          {QStringLiteral("A/M"), QStringLiteral("AM")}});
        Historia.refresh();
        window.resize(700, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QFontMetrics metrics = grid->fontMetrics();
        // The date column is wider than a shown date.
        EXPECT_GT(grid->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("23/02/2010")));
        // Column 2 is sized by the text in its spec, not by its row's "S".
        EXPECT_GT(grid->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("ESTADOS UNIDOS")));
        // The last column is at least as wide as its header asks.
        EXPECT_GE(grid->columnWidth(3), grid->horizontalHeader()->sectionSizeHint(3));
        // The last column is in sight without scrolling.
        EXPECT_LE(grid->columnViewportPosition(3) + metrics.horizontalAdvance(QStringLiteral("A/M")),
                  grid->viewport()->width());
        // Only the text that fits is shown whole.
        if (textLength == 40) {
            EXPECT_GT(grid->columnWidth(1), metrics.horizontalAdvance(QString(textLength, u'x')));
        }
    }
}

// ---- the rule of leaving a row, and of Enter in it -------------------------------

TEST(RowLeavingRule, WhereEnterGoesAndWhatLeavesARow)
{
    // Columns the user types into: a read-only key, two typed columns, a
    // hidden one, the last typed one.
    const std::vector<bool> typable{false, true, true, false, true};
    // from -1 stands for no column. From 2, column 3 is skipped because it cannot be typed into,
    // so Enter goes to 4; from the last typable column, 4, Enter writes the row.
    const struct {
        int from;
        int to; // -1: the row is written
    } enters[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 4}, {3, 4}, {4, -1}};
    for (const auto& e : enters)
        EXPECT_EQ(ui::enterTarget(typable, e.from), e.to) << e.from;
    // The first column the user can type into is 1; with none, the result is -1.
    EXPECT_EQ(ui::firstTypable(typable), 1);
    EXPECT_EQ(ui::firstTypable({false, false}), -1);

    using D = ui::RowDestination;
    // Leaving row 3: another cell of row 3 does not leave it, and neither does Elsewhere; another
    // row, below the rows, the row's end, another control and a closed window all do.
    const struct {
        D to;
        bool leaves;
    } moves[] = {
        {{D::Cell, 3}, false},       {{D::Cell, 4}, true},        {{D::Cell, 2}, true},
        {{D::BelowRows, -1}, true},  {{D::RowEnd, -1}, true},     {{D::OtherControl, -1}, true},
        {{D::Elsewhere, -1}, false}, {{D::WindowClosed, -1}, true},
    };
    for (const auto& m : moves)
        EXPECT_EQ(ui::leavesRow(3, m.to), m.leaves) << m.to.kind << "," << m.to.row;
}

// Enter goes on to the next column the user types into, read-only and hidden
// ones passed by, and writes the row at the last one: the same in the first
// row typed, in a later one whose cells the window filled, and in a stored row.
TEST(GridEnter, TheSameRuleInEveryRow)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    data.db->execute(QStringLiteral("CREATE TABLE Classes (Chave TEXT, Oculta TEXT, Classe TEXT, Descr TEXT)"));
    ui::DataControl Classes(QStringLiteral("Classes"));
    Classes.setDatabase(data.db.get());
    Classes.setRecordSource(QStringLiteral("Classes"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::DataGrid(QStringLiteral("GridClasses"));
    layout->addWidget(grid);
    grid->setDataSource(&Classes);
    // Column 0 is the key that Enter does not open for typing (checked below); the third field
    // hides column 1.
    grid->setColumns({{QStringLiteral("Chave"), QStringLiteral("Chave"), false, ui::GridColumn::Kind::Text, 0, {},
                       {}, true},
                      {QStringLiteral("Oculta"), QStringLiteral("Oculta"), true},
                      {QStringLiteral("Classe"), QStringLiteral("Classe")},
                      {QStringLiteral("Descrição"), QStringLiteral("Descr")}});
    grid->setAllowAddNew(true);
    grid->setAllowUpdate(true);
    int added = 0;
    // Each new row gets its key; from the second row on, the description is filled too.
    QObject::connect(grid, &ui::DataGrid::onAddNew, grid, [&] {
        grid->setColumnValue(0, QStringLiteral("PI 0012345-5"));
        // From the second row on, the window fills the description itself.
        if (++added > 1)
            grid->setColumnValue(3, QStringLiteral("pronta"));
    });
    Classes.refresh();
    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString stored = QStringLiteral("SELECT Chave || '|' || Classe || '|' || ifnull(Descr, '') FROM Classes "
                                          "ORDER BY rowid");

    // Each pass types on the new-row line, row 0 and then row 1.
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(grid->setCurrentCell(r, 2));
        grid->setFocus();
        test::typeText(QStringLiteral("A01D 41/127"));
        // From Classe (column 2), Enter goes to Descr (column 3) without writing, even when the
        // window has filled it.
        test::pressKey(Qt::Key_Return);
        // Not written yet: Enter went on to the description.
        EXPECT_EQ(grid->row(), r);
        EXPECT_EQ(grid->col(), 3);
        EXPECT_TRUE(grid->rowChanged());
        // Enter in the last column writes the row and starts the next one at column 2, the first
        // typable column past the key and the hidden column.
        test::pressKey(Qt::Key_Return);
        EXPECT_FALSE(grid->rowChanged());
        EXPECT_TRUE(grid->onNewRow());
        EXPECT_EQ(grid->col(), 2);
    }
    EXPECT_EQ(data.column(stored), (QStringList{"PI 0012345-5|A01D 41/127|", "PI 0012345-5|A01D 41/127|pronta"}));

    // A stored row: Enter in its last column writes it and goes to the row below.
    ASSERT_TRUE(grid->setCurrentCell(0, 2));
    test::typeText(QStringLiteral("G01N 33/00"));
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->col(), 3);
    test::typeText(QStringLiteral("Arados"));
    test::pressKey(Qt::Key_Return);
    // Enter at the end writes it and goes to row 1, column 2.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(data.column(stored), (QStringList{"PI 0012345-5|G01N 33/00|Arados", "PI 0012345-5|A01D 41/127|pronta"}));
    // Nor does Enter open the read-only key for typing.
    ASSERT_TRUE(grid->setCurrentCell(1, 0));
    // Enter on the key moves to column 2 without opening a cell.
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_FALSE(grid->isEditingCell());
}

// A row refused as the user leaves it, under a real box: the box is shown
// once, the row stays as typed with the cursor and the focus in it, and
// nothing is stored; once the cause is gone the same way of leaving writes it.
TEST_F(GridTest, ARowRefusedOnLeavingUnderARealBoxKeepsTheFocus)
{
    // Refuses a row whose description is empty, with a box.
    QObject::connect(GridPastas, &ui::DataGrid::beforeUpdate, GridPastas, [this](bool& cancel) {
        if (GridPastas->columnText(1).isEmpty()) {
            ui::msgBox(QStringLiteral("Descrição não pode ficar em branco !"), ui::Buttons::Ok, ui::Icon::Critical);
            cancel = true;
        }
    });
    // Four ways of leaving the row, each under a real box.
    for (test::RowEnd end : {test::RowEnd::ClickEmptySpace, test::RowEnd::ClickOtherControl, test::RowEnd::Down,
                             test::RowEnd::ClickOtherRow}) {
        SCOPED_TRACE(test::rowEndName(end));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The new-row line's index; it grows as each pass writes a row.
        ASSERT_TRUE(GridPastas->setCurrentCell(GridPastas->dataSource()->recordCount(), 0));
        GridPastas->setFocus();
        const QStringList before = folders();
        {
            test::RealMessageBoxes boxes;
            // Types "sd" into column 0 only and ends the row the given way, with the line edit as
            // the other control.
            test::typeGridRow(GridPastas, {QStringLiteral("sd")}, end, 0, other);
            QTest::qWait(50);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Descrição não pode ficar em branco !")});
        }
        // The refused row keeps the focus in the grid, stays pending on the new-row line, and
        // writes nothing.
        EXPECT_TRUE(test::focusIn(GridPastas));
        EXPECT_TRUE(GridPastas->rowChanged());
        EXPECT_TRUE(GridPastas->onNewRow());
        EXPECT_EQ(folders(), before);
        // Given a description, the row goes.
        GridPastas->setColumnValue(1, QStringLiteral("com descrição"));
        test::endGridRow(GridPastas, end, other);
        EXPECT_EQ(folders(), before + QStringList{QStringLiteral("SD")});
    }
}

// Where the columns do not fit, a caption wider than what its column holds
// wraps onto a second line before a text the column holds is cut.
TEST(GridWidths, LongCaptionsWrapBeforeContentIsCut)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    data.db->execute(QStringLiteral("CREATE TABLE Nat (Cod TEXT, Descr TEXT, Pat TEXT, Des TEXT, Cert TEXT)"));
    const QString description = QStringLiteral("Certificado de Adição de Invenção");
    data.db->execute(QStringLiteral("INSERT INTO Nat VALUES ('CA', ?, 'SIM', 'NÃO', 'NÃO')"), {description});
    ui::DataControl Nat(QStringLiteral("Nat"));
    Nat.setDatabase(data.db.get());
    Nat.setRecordSource(QStringLiteral("Nat"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ui::DataGrid(QStringLiteral("Gridnatureza"));
    layout->addWidget(grid);
    grid->setDataSource(&Nat);
    grid->setColumns({{QStringLiteral("Código"), QStringLiteral("Cod")},
                      {QStringLiteral("Descrição"), QStringLiteral("Descr")},
                      {QStringLiteral("Patentes  Invenção?"), QStringLiteral("Pat")},
                      {QStringLiteral("Desenho Industrial?"), QStringLiteral("Des")},
                      {QStringLiteral("Certificado Adição?"), QStringLiteral("Cert")}});
    Nat.refresh();
    const QFontMetrics metrics = grid->fontMetrics();
    const QHeaderView* header = grid->horizontalHeader();
    int captionsOnOneLine = 0;
    // Adds up the width each caption asks for on one line.
    for (int i = 0; i < 5; ++i)
        captionsOnOneLine += header->sectionSizeHint(i);
    // Too narrow for the description and every caption on one line, wide
    // enough once the captions wrap.
    window.resize(captionsOnOneLine + metrics.horizontalAdvance(description) - 60, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(grid->columnWidth(1), metrics.horizontalAdvance(description));
    // Columns 2 and 3 are narrower than their one-line captions, yet wider than the word
    // "Industrial?".
    for (int i = 2; i < 4; ++i) {
        EXPECT_LT(grid->columnWidth(i), header->sectionSizeHint(i)) << i;
        EXPECT_GT(grid->columnWidth(i), metrics.horizontalAdvance(QStringLiteral("Industrial?"))) << i;
    }
    // The header wraps its captions and is at least two lines high.
    EXPECT_TRUE(int(header->defaultAlignment()) & Qt::TextWordWrap);
    EXPECT_GE(header->height(), 2 * metrics.lineSpacing());
}
