#include "TestWindow.h"
#include "UiTestDb.h"
#include "support/Typing.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScriptedServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The folders grid: code and description, every change allowed; each event
// is logged, and a code longer than 5 characters is refused.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.addFolders({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        Pastas.setDatabase(data.db.get());
        Pastas.setRecordSource(QStringLiteral("Pastas"));
        auto* layout = new QVBoxLayout(&window);
        GridPastas = new ui::DataGrid(QStringLiteral("GridPastas"));
        other = new QLineEdit;
        layout->addWidget(GridPastas);
        layout->addWidget(other);
        GridPastas->setDataSource(&Pastas);
        GridPastas->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta")},
                                {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
        GridPastas->setAllowAddNew(true);
        GridPastas->setAllowUpdate(true);
        GridPastas->setAllowDelete(true);
        Pastas.refresh();
        wire();
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        GridPastas->setFocus();
    }

    void wire()
    {
        auto* g = GridPastas;
        QObject::connect(g, &ui::DataGrid::beforeColEdit, g, [this](int c, bool& cancel) {
            log << QStringLiteral("BeforeColEdit(%1)").arg(c);
            cancel = refuseEdit;
        });
        QObject::connect(g, &ui::DataGrid::onAddNew, g, [this] {
            log << QStringLiteral("OnAddNew");
        });
        QObject::connect(g, &ui::DataGrid::beforeColUpdate, g,
                         [this](int c, const QVariant& old, bool& cancel) {
                             const QString typed = GridPastas->columnText(c);
                             log << QStringLiteral("BeforeColUpdate(%1,%2->%3)")
                                        .arg(c)
                                        .arg(old.toString(), typed);
                             if (c == 0 && typed.size() > 5) {
                                 ui::msgBox(QStringLiteral("Código não pode ter mais de 5 caracteres !"),
                                            ui::Buttons::Ok, ui::Icon::Critical);
                                 cancel = true;
                                 return;
                             }
                             if (c == 0)
                                 GridPastas->setColumnValue(0, typed.toUpper());
                         });
        QObject::connect(g, &ui::DataGrid::afterColUpdate, g,
                         [this](int c) { log << QStringLiteral("AfterColUpdate(%1)").arg(c); });
        QObject::connect(g, &ui::DataGrid::afterColEdit, g,
                         [this](int c) { log << QStringLiteral("AfterColEdit(%1)").arg(c); });
        QObject::connect(g, &ui::DataGrid::beforeUpdate, g, [this](bool& cancel) {
            log << QStringLiteral("BeforeUpdate");
            cancel = refuseRow;
        });
        QObject::connect(g, &ui::DataGrid::afterUpdate, g, [this] { log << QStringLiteral("AfterUpdate"); });
        QObject::connect(g, &ui::DataGrid::beforeDelete, g, [this](bool& cancel) {
            log << QStringLiteral("BeforeDelete");
            cancel = refuseDelete;
        });
        QObject::connect(g, &ui::DataGrid::afterDelete, g, [this] { log << QStringLiteral("AfterDelete"); });
        QObject::connect(g, &ui::DataGrid::rowColChange, g,
                         [this](const QVariant& lastBookmark, int lastCol) {
                             const bool sameRow = lastBookmark == GridPastas->bookmark();
                             log << QStringLiteral("RowColChange(%1,%2)")
                                        .arg(sameRow ? QStringLiteral("same row")
                                                     : QStringLiteral("new row"))
                                        .arg(lastCol);
                         });
    }

    void type(const QString& text) { test::typeText(text); }
    void key(Qt::Key k) { test::pressKey(k); }

    QStringList folders()
    {
        return data.column(QStringLiteral("SELECT CodPasta FROM Pastas ORDER BY rowid"));
    }

    ui::ScriptedServices services;
    test::UiTestDb data;
    ui::DataControl Pastas{QStringLiteral("Pastas")};
    QWidget window;
    ui::DataGrid* GridPastas = nullptr;
    QLineEdit* other = nullptr;
    QStringList log;
    bool refuseEdit = false;
    bool refuseRow = false;
    bool refuseDelete = false;
};

TEST_F(GridTest, CellEditFiresColumnEventsThenRowEventsWhenTheRowIsLeft)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    log.clear();
    type(QStringLiteral("bx"));
    key(Qt::Key_Return);
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeColEdit(0)"),
                                QStringLiteral("BeforeColUpdate(0,B->bx)"),
                                QStringLiteral("AfterColUpdate(0)"), QStringLiteral("AfterColEdit(0)")}));
    // Stored in the row, not yet in the table.
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("BX"));
    EXPECT_TRUE(GridPastas->rowChanged());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    log.clear();
    key(Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeUpdate"), QStringLiteral("AfterUpdate"),
                                QStringLiteral("RowColChange(new row,0)")}));
    EXPECT_EQ(folders(), (QStringList{"A", "BX", "C"}));
    EXPECT_EQ(GridPastas->row(), 2);
}

TEST_F(GridTest, CancelledCellGetsItsOldValueBack)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("ABCDEF"));
    key(Qt::Key_Return);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Código não pode ter mais de 5 caracteres !")});
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("A"));
    EXPECT_FALSE(GridPastas->rowChanged());
    key(Qt::Key_Down);
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, CancelledCellCanKeepEditingWithTheTypedValue)
{
    GridPastas->setCellCancel(ui::DataGrid::CellCancel::KeepEditing);
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("ABCDEF"));
    key(Qt::Key_Return);
    ASSERT_TRUE(GridPastas->isEditingCell());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("ABCDEF"));

    // Nor can the user leave the cell for another row.
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(GridPastas->row(), 0);

    // Corrected, the edit goes through.
    editor->setText(QStringLiteral("ab"));
    editor->setModified(true);
    key(Qt::Key_Return);
    EXPECT_FALSE(GridPastas->isEditingCell());
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(folders(), (QStringList{"AB", "B", "C"}));
}

TEST_F(GridTest, NewRowLineAddsARowWithValuesSetByTheHandler)
{
    QObject::connect(GridPastas, &ui::DataGrid::onAddNew, GridPastas, [this] {
        GridPastas->setColumnValue(1, QStringLiteral("nova"));
    });
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    EXPECT_TRUE(GridPastas->onNewRow());
    EXPECT_TRUE(GridPastas->bookmark().isNull());
    log.clear();
    type(QStringLiteral("d"));
    key(Qt::Key_Return);
    EXPECT_EQ(log.mid(0, 2), (QStringList{QStringLiteral("BeforeColEdit(0)"), QStringLiteral("OnAddNew")}));

    // A refused row stays unwritten and the cursor stays on it.
    refuseRow = true;
    EXPECT_FALSE(GridPastas->setCurrentCell(0, 0));
    EXPECT_TRUE(GridPastas->onNewRow());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    refuseRow = false;
    EXPECT_TRUE(GridPastas->setCurrentCell(0, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'D'")),
              QStringList{QStringLiteral("nova")});
}

TEST_F(GridTest, NewRowAbandonedWithEscWritesNothing)
{
    QObject::connect(GridPastas, &ui::DataGrid::onAddNew, GridPastas, [this] {
        GridPastas->setColumnValue(1, QStringLiteral("nova"));
    });
    ASSERT_TRUE(GridPastas->setCurrentCell(3, 0));
    type(QStringLiteral("z"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(GridPastas->rowChanged());
    EXPECT_TRUE(GridPastas->setCurrentCell(0, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, EditingCanBeRefusedAndSwitchedOff)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 1));
    refuseEdit = true;
    type(QStringLiteral("x"));
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_EQ(GridPastas->row(), 0); // the key did not search the rows either

    refuseEdit = false;
    GridPastas->setAllowUpdate(false);
    log.clear();
    type(QStringLiteral("x"));
    EXPECT_FALSE(GridPastas->isEditingCell());
    EXPECT_TRUE(log.isEmpty());

    GridPastas->setAllowAddNew(false);
    EXPECT_FALSE(GridPastas->setCurrentCell(3, 0));
}

TEST_F(GridTest, DeleteAsksFirstAndTheCursorFollows)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    refuseDelete = true;
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));

    refuseDelete = false;
    log.clear();
    GridPastas->selectRow(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(folders(), (QStringList{"A", "C"}));
    EXPECT_EQ(log, (QStringList{QStringLiteral("BeforeDelete"), QStringLiteral("AfterDelete"),
                                QStringLiteral("RowColChange(new row,0)")}));
    EXPECT_EQ(GridPastas->columnText(0), QStringLiteral("C"));

    GridPastas->setAllowDelete(false);
    EXPECT_FALSE(GridPastas->deleteCurrentRow());
}

TEST_F(GridTest, ColumnOnlyMoveKeepsTheBookmarkAndRefreshFiresNoRowChange)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(1, 0));
    log.clear();
    key(Qt::Key_Right);
    EXPECT_EQ(log, QStringList{QStringLiteral("RowColChange(same row,0)")});

    log.clear();
    data.db->execute(QStringLiteral("INSERT INTO Pastas (CodPasta) VALUES ('E')"));
    Pastas.refresh();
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
    other->setFocus();
    const QRect cell = GridPastas->visualRect(GridPastas->model()->index(2, 1));
    QTest::mouseClick(GridPastas->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(GridPastas->row(), 2);
    QTest::mouseDClick(GridPastas->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(focuses, 1); // the cell editor is part of the grid

    // Given the focus by code, the grid runs its handler before going on.
    other->setFocus();
    GridPastas->takeFocus();
    EXPECT_EQ(focuses, 2);
}

TEST_F(GridTest, LeavingTheGridWritesTheRow)
{
    ASSERT_TRUE(GridPastas->setCurrentCell(2, 1));
    type(QStringLiteral("Arquivo morto"));
    key(Qt::Key_Return);
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(data.column(QStringLiteral("SELECT DescPasta FROM Pastas WHERE CodPasta = 'C'")),
              QStringList{QStringLiteral("Arquivo morto")});
}

TEST_F(GridTest, RefusedWriteIsReportedAndTheRowKept)
{
    data.db->execute(QStringLiteral("CREATE UNIQUE INDEX PastasCod ON Pastas (CodPasta)"));
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(GridPastas->row(), 0);
    EXPECT_TRUE(GridPastas->rowChanged());
    GridPastas->cancelRow();
    EXPECT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(folders(), (QStringList{"A", "B", "C"}));
}

TEST_F(GridTest, WindowWritesWithTheRowShareItsTransaction)
{
    // The window renames the clients of a folder along with the folder; when
    // the folder's own write is refused, the clients' change goes too.
    data.addClients({QStringLiteral("PASTA A")});
    QObject::connect(GridPastas, &ui::DataGrid::writingRow, GridPastas, [this](bool&) {
        data.db->execute(QStringLiteral("UPDATE Clientes SET Nome_Cliente = ?"),
                         {QStringLiteral("PASTA ") + GridPastas->columnText(0)});
    });
    data.db->execute(QStringLiteral("CREATE UNIQUE INDEX PastasCod ON Pastas (CodPasta)"));
    const QString clients = QStringLiteral("SELECT Nome_Cliente FROM Clientes");

    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("b"));
    key(Qt::Key_Return);
    EXPECT_FALSE(GridPastas->setCurrentCell(2, 0)); // B is taken
    EXPECT_EQ(data.column(clients), QStringList{QStringLiteral("PASTA A")});

    GridPastas->cancelRow();
    ASSERT_TRUE(GridPastas->setCurrentCell(0, 0));
    type(QStringLiteral("d"));
    key(Qt::Key_Return);
    EXPECT_TRUE(GridPastas->setCurrentCell(2, 0));
    EXPECT_EQ(folders(), (QStringList{"D", "B", "C"}));
    EXPECT_EQ(data.column(clients), QStringList{QStringLiteral("PASTA D")});
}

TEST(GridDates, DateColumnsShowDayMonthYearAndStoreIso)
{
    ui::ScriptedServices services;
    test::UiTestDb data;
    data.db->execute(QStringLiteral("INSERT INTO Prioridades VALUES ('2005-02-01', 'BRASIL', '1', NULL)"));
    ui::DataControl PriorTemp(QStringLiteral("PriorTemp"));
    PriorTemp.setDatabase(data.db.get());
    PriorTemp.setRecordSource(QStringLiteral("Prioridades"));
    ui::DataGrid grid(QStringLiteral("GridPriorTemp"));
    grid.setDataSource(&PriorTemp);
    grid.setColumns({{QStringLiteral("Data        "), QStringLiteral("Data_Prioridade"), false,
                      ui::GridColumn::Kind::Date},
                     {QStringLiteral("Nat_Número"), QStringLiteral("nat_número"), true}});
    grid.setAllowUpdate(true);
    PriorTemp.refresh();
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("01/02/2005"));
    grid.setCurrentCell(0, 0);
    grid.setColumnValue(0, QStringLiteral("3/4/2006"));
    ASSERT_TRUE(grid.commitRow());
    EXPECT_EQ(data.column(QStringLiteral("SELECT Data_Prioridade FROM Prioridades")),
              QStringList{QStringLiteral("2006-04-03")});
}

} // namespace
