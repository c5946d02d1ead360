/*
 * Drives the register's three child grids through real keystrokes in a shown window, then checks
 * what they refuse, show and store. RegisterStandIn stands in for the owning register. Through its
 * ChildGridOwner overrides it supplies the nature from its combo and the number from its line
 * edit, so the grids build each row's key from whatever the test put there. Each test calls open
 * first, which empties the scratch tables and builds a fresh window. editCell then focuses a cell,
 * types and presses Return, and rows reads back what reached the tables. Message boxes go to the
 * fixture's services recorder unless a RealMessageBoxes object is in scope.
 */
#include "PartiesFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/GridRows.h"
#include "support/Typing.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/processes/ChildRowChecks.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/ProcessChildGrids.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orv;
using processes::Register;

namespace {

// A register as the grids see it: a nature combo and a number box, and the
// three grids placed in it.
class RegisterStandIn : public QWidget, public ChildGridOwner {
public:
    // The grids get this object as their owner, so processNature and processNumber read these two
    // widgets each time they are asked; changing the combo or line edit later changes the key that
    // new rows get.
    RegisterStandIn(Register reg, db::Database& db)
    {
        auto* layout = new QVBoxLayout(this);
        Natureza = new QComboBox;
        Natureza->setObjectName(QStringLiteral("Natureza"));
        // The combo holds only these three natures; being non-editable, setCurrentText with any
        // other text leaves the current item as it was.
        Natureza->addItems({QStringLiteral("DI"), QStringLiteral("PI"), QStringLiteral("10")});
        Patente = new QLineEdit;
        Patente->setObjectName(QStringLiteral("Patente"));
        layout->addWidget(Natureza);
        layout->addWidget(Patente);
        // The grids are parented to this widget and are destroyed with it; their three grid
        // widgets are then stacked in the layout.
        grids = new ProcessChildGrids(reg, db, *this, this);
        layout->addWidget(grids->priorities());
        layout->addWidget(grids->classifications());
        layout->addWidget(grids->roots());
        resize(700, 600);
    }
    QString processNature() const override { return Natureza->currentText(); }
    QString processNumber() const override { return Patente->text(); }

    QComboBox* Natureza;
    QLineEdit* Patente;
    ProcessChildGrids* grids;
};

class ChildGridsWindowTest : public test::PartiesTest {
protected:
    // TearDown resets this before the base TearDown runs, so the window and the grids holding the
    // database reference are gone before the fixture ends.
    std::unique_ptr<RegisterStandIn> w;

    // An empty nature falls back to DI. An empty number means no process number yet, which the
    // classification grids refuse to key rows by, as tested below.
    void open(Register reg, const QString& nature = {}, const QString& number = {})
    {
        // The tables are cleared before the new grids are built, so their first read sees nothing
        // left by an earlier case in the same test.
        processes::clearScratchTables(db());
        w = std::make_unique<RegisterStandIn>(reg, db());
        w->Natureza->setCurrentText(nature.isEmpty() ? QStringLiteral("DI") : nature);
        w->Patente->setText(number);
        w->show();
        // Keystrokes go to the focused widget, so the test stops here if the window never becomes
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        PartiesTest::TearDown();
    }
    // Types into a cell and leaves it with Return; the editor may stay open
    // on a refused value.
    void editCell(ui::DataGrid* grid, int row, int col, const QString& text)
    {
        grid->window()->activateWindow(); // the offscreen platform gives none back after a real box
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        // A failing ASSERT in this helper returns from editCell only; the test goes on but is
        // already marked failed.
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        grid->setFocus();
        typeText(text);
        test::pressKey(Qt::Key_Return);
    }
    // Keys as the keyboard sends them, accented letters included.
    static void typeText(const QString& text)
    {
        // Each character goes to whatever has focus at that moment, because the first key can open
        // a cell editor that takes focus for the rest.
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            // Characters above 127 are sent as a Key_unknown event carrying the character as its
            // text, so the editor receives the letter itself; the "â" in "Atlântida" takes this
            // path, while ASCII goes through keyClicks.
            if (ch.unicode() > 127)
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            else
                QTest::keyClicks(target, QString(ch));
        }
    }
    int newRow(ui::DataGrid* grid) { return grid->dataSource()->recordCount(); }
    // Each result row becomes its fields joined by '|', with SQL NULL written as "<null>" so a
    // missing value differs from an empty one, e.g. "DI 1234567-9|A01B 1/00|<null>".
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = db().query(sql);
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << fields.join(u'|');
        }
        return out;
    }
    // The cell's open editor (a closed one may linger hidden until deleted).
    static QLineEdit* editorOf(ui::DataGrid* grid)
    {
        // Several line edits may be children of the grid. The first visible one is taken, and
        // nullptr is returned when none is visible.
        for (QLineEdit* editor : grid->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    static QString editorText(ui::DataGrid* grid)
    {
        QLineEdit* editor = editorOf(grid);
        // Gives "<no editor>" unless the grid reports an edit in progress and a visible editor
        // exists, so a kept value can be told apart from a closed editor.
        return grid->isEditingCell() && editor ? editor->text() : QStringLiteral("<no editor>");
    }
};

TEST_F(ChildGridsWindowTest, EachRegisterNamesItsGridsAndKeyColumn)
{
    // keyHidden is true for designs only, and the design date caption has trailing spaces that are
    // compared exactly.
    const struct {
        Register reg;
        const char* classification;
        const char* roots;
        bool keyHidden;
        const char* dateCaption;
    } cases[] = {
        {Register::Patents, "GridClassPat", "GridRaizes", false, "Data"},
        {Register::Designs, "GridClassDes", "GridRaizesDes", true, "Data        "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classification);
        open(c.reg);
        // Lookup by object name must return the same pointer the accessor gives, so code that
        // finds grids by name reaches these ones.
        EXPECT_EQ(w->findChild<ui::DataGrid*>(QStringLiteral("GridPriorTemp")), w->grids->priorities());
        EXPECT_EQ(w->findChild<ui::DataGrid*>(QString::fromUtf8(c.classification)), w->grids->classifications());
        EXPECT_EQ(w->findChild<ui::DataGrid*>(QString::fromUtf8(c.roots)), w->grids->roots());
        EXPECT_EQ(w->grids->classifications()->isColumnHidden(0), c.keyHidden);
        EXPECT_EQ(w->grids->roots()->isColumnHidden(0), c.keyHidden);
        EXPECT_EQ(w->grids->priorities()->column(0).caption, QString::fromUtf8(c.dateCaption));
        // A date, a country's name and its code show whole.
        ui::DataGrid* priorities = w->grids->priorities();
        // Every width below is measured against the priorities grid's font metrics, the key column
        // check included.
        const QFontMetrics metrics = priorities->fontMetrics();
        const std::pair<int, const char*> usual[] = {{processes::PriorityDateColumn, "23/02/2010"},
                                                     {processes::PriorityCountryColumn, "ESTADOS UNIDOS"},
                                                     {processes::PriorityCodeColumn, "WO"},
                                                     {processes::PriorityNumberColumn, "10 2025 006151-1"}};
        // Each column must be strictly wider than the pixel advance of its sample text.
        for (const auto& [col, text] : usual)
            EXPECT_GT(priorities->columnWidth(col), metrics.horizontalAdvance(QString::fromUtf8(text))) << text;
        // The key shows whole from the first row typed, and is never typed into.
        if (!c.keyHidden) {
            EXPECT_GT(w->grids->classifications()->columnWidth(0),
                      metrics.horizontalAdvance(QStringLiteral("10 2025 006151-1")));
            EXPECT_FALSE(w->grids->classifications()->model()->flags(
                             w->grids->classifications()->model()->index(0, 0)) & Qt::ItemIsEditable);
        }
    }
}

// Without a process number the classification grids take no typing; the
// priorities grid does.
TEST_F(ChildGridsWindowTest, ClassificationsWaitForTheProcessNumber)
{
    // The two registers word the message differently, and the design roots grid writes "desenho"
    // in lower case; each text is compared exactly.
    const struct {
        Register reg;
        bool roots;
        const char* message;
    } cases[] = {
        {Register::Patents, false, "Número da Patente ainda não definido !"},
        {Register::Patents, true, "Número da Patente ainda não definido !"},
        {Register::Designs, false, "Número do Desenho Industrial ainda não definido !"},
        {Register::Designs, true, "Número do desenho Industrial ainda não definido !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        open(c.reg);
        ui::DataGrid* grid = c.roots ? w->grids->roots() : w->grids->classifications();
        // Cleared so that the count of one covers only this edit.
        services.clearMessages();
        editCell(grid, 0, 1, QStringLiteral("A"));
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        // The refused typing left row 0 unchanged.
        EXPECT_FALSE(grid->rowChanged());
    }
    services.clearMessages();
    // This still runs in the last case's window, designs with no number; the priorities grid takes
    // "123" with no message and marks its row changed.
    editCell(w->grids->priorities(), 0, processes::PriorityNumberColumn, QStringLiteral("123"));
    EXPECT_TRUE(services.messages().empty());
    EXPECT_TRUE(w->grids->priorities()->rowChanged());
}

TEST_F(ChildGridsWindowTest, NewClassificationRowsCarryTheProcessKey)
{
    // Each case pairs a nature and raw number with the key the grids must build, e.g. "DI" with
    // "12345679" gives "DI 1234567-9", and "10" with "20030000017" gives "10 2003 000001-7".
    const struct {
        Register reg;
        const char* nature;
        const char* number;
        const char* key;
    } cases[] = {
        {Register::Designs, "DI", "12345679", "DI 1234567-9"},
        {Register::Designs, "10", "20030000017", "10 2003 000001-7"},
        {Register::Patents, "10", "20120123452", "10 2012 012345-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        open(c.reg, QString::fromUtf8(c.nature), QString::fromUtf8(c.number));
        // The lower-case "a01b 1/00" is stored upper case, as the ClassificTemp check shows.
        editCell(w->grids->classifications(), 0, 1, QStringLiteral("a01b 1/00"));
        // The key is in column 0 as soon as the classification cell is edited, before the row is
        // committed.
        EXPECT_EQ(w->grids->classifications()->columnText(0), QString::fromUtf8(c.key));
        ASSERT_TRUE(w->grids->classifications()->commitRow());
        editCell(w->grids->roots(), 0, 1, QStringLiteral("c07d"));
        ASSERT_TRUE(w->grids->roots()->commitRow());
        // Descrição was never typed, so it stays NULL rather than empty.
        EXPECT_EQ(rows(QStringLiteral("SELECT nat_número, classificação, Descrição FROM ClassificTemp")),
                  QStringList{QString::fromUtf8(c.key) + QStringLiteral("|A01B 1/00|<null>")});
        EXPECT_EQ(rows(QStringLiteral("SELECT nat_número, classificação FROM PchaveTemp")),
                  QStringList{QString::fromUtf8(c.key) + QStringLiteral("|C07D")});
    }
    // The patent register shows the key but takes no typing in it.
    services.clearMessages();
    // After the loop w holds the last case's window, the patent register.
    editCell(w->grids->classifications(), 0, 0, QStringLiteral("XX"));
    EXPECT_FALSE(w->grids->classifications()->rowChanged());
    EXPECT_TRUE(services.messages().empty());
}

TEST_F(ChildGridsWindowTest, ClassificationLengths)
{
    // A valid PI number, so the classification grids take typing at all.
    open(Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    const QString twelve = QStringLiteral("a01b 33/0800");
    const QString hundred(100, u'd');
    // Every case types into row 0. Codes are limited to 12 characters in both grids and the
    // description to 100; one character more is refused.
    const struct {
        bool roots;
        int col;
        QString typed;
        const char* refusal; // empty: accepted
    } cases[] = {
        {false, 1, twelve + u'1', "Código da classificação não pode ter mais de 12 caracteres !"},
        {true, 1, twelve + u'1', "Código da classificação não pode ter mais de 12 caracteres !"},
        {false, 2, hundred + u'd', "Descrição não pode ter mais de 100 caracteres !"},
        {false, 1, twelve, ""},
        {true, 1, twelve, ""},
        {false, 2, hundred, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ui::DataGrid* grid = c.roots ? w->grids->roots() : w->grids->classifications();
        services.clearMessages();
        editCell(grid, 0, c.col, c.typed);
        // On a refusal the editor keeps the typed text, and cancelRow drops the row so the next
        // case starts clean.
        if (*c.refusal) {
            EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.refusal));
            // The value typed stays in the cell for the user to correct.
            EXPECT_EQ(editorText(grid), c.typed);
            grid->cancelRow();
        } else {
            // Enter in the last column wrote the row already.
            EXPECT_TRUE(services.messages().empty());
            ASSERT_TRUE(grid->commitRow());
        }
    }
    // Both accepted classification edits went to row 0, so one row holds the 12-character code and
    // the 100-character description.
    EXPECT_EQ(rows(QStringLiteral("SELECT classificação, length(Descrição) FROM ClassificTemp")),
              QStringList{QStringLiteral("A01B 33/0800|100")});
    EXPECT_EQ(rows(QStringLiteral("SELECT classificação FROM PchaveTemp")), QStringList{QStringLiteral("A01B 33/0800")});
}

TEST_F(ChildGridsWindowTest, PriorityCells)
{
    // Adds a country whose name has an apostrophe, so the lookup must handle the quote. The "x' OR
    // '1'='1" case checks that such text is refused as a name rather than matching some row.
    db().execute(QStringLiteral("INSERT INTO Paises (País, Sigla) VALUES ('COTE D''IVOIRE', 'CI')"));
    open(Register::Designs);
    ui::DataGrid* grid = w->grids->priorities();
    // Cases run in order on the same row 0, so accepted values carry forward: Sigla follows the
    // last accepted country, and the final row holds the last accepted date, country and number.
    const struct {
        int col;
        const char* typed;
        const char* refusal; // empty: accepted
        const char* shown;
        const char* code; // the Sigla column afterwards
    } cases[] = {
        {processes::PriorityDateColumn, "31/02/2005", "Data de Prioridade inválida!", "", ""},
        {processes::PriorityDateColumn, "1/2/2005", "", "01/02/2005", ""},
        {processes::PriorityCountryColumn, "Atlântida", "Nome de País inválido!", "", ""},
        {processes::PriorityCountryColumn, "x' OR '1'='1", "Nome de País inválido!", "", ""},
        {processes::PriorityCountryColumn, "brasil", "", "BRASIL", "BR"},
        {processes::PriorityCountryColumn, "áfrica do sul", "", "ÁFRICA DO SUL", "ZA"},
        {processes::PriorityCountryColumn, "cote d'ivoire", "", "COTE D'IVOIRE", "CI"},
        {processes::PriorityNumberColumn, "123456789012345678901", "Número pode ter no máximo 20 caracteres!", "", "CI"},
        {processes::PriorityNumberColumn, "12345678901234567890", "", "12345678901234567890", "CI"},
    };
    // Row 0 as shown, written or not (Enter in its last empty cell writes it).
    auto shown = [grid](int col) { return grid->model()->index(0, col).data().toString(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        services.clearMessages();
        editCell(grid, 0, c.col, QString::fromUtf8(c.typed));
        if (*c.refusal) {
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
            EXPECT_EQ(services.lastMessage().title, QStringLiteral("Prioridade Unionista"));
            EXPECT_EQ(editorText(grid), QString::fromUtf8(c.typed));
            test::pressKey(Qt::Key_Escape); // gives up the typed value
        } else {
            EXPECT_TRUE(services.messages().empty());
            EXPECT_EQ(shown(c.col), QString::fromUtf8(c.shown));
        }
        // Checked after every case: a refused value leaves the code from the last accepted
        // country, e.g. "CI" stays after the over-long number.
        EXPECT_EQ(shown(processes::PriorityCodeColumn), QString::fromUtf8(c.code));
    }
    ASSERT_TRUE(grid->commitRow());
    // The date typed as 1/2/2005 is stored as 2005-02-01; the fields come in table order: date,
    // country, number, code.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM PrioridadesTemp")),
              QStringList{QStringLiteral("2005-02-01|COTE D'IVOIRE|12345678901234567890|CI")});
}

TEST_F(ChildGridsWindowTest, APriorityRowNeedsDateCountryAndNumber)
{
    open(Register::Patents);
    ui::DataGrid* grid = w->grids->priorities();
    // Each case leaves at least one required cell empty. The second case shows that date, country
    // and number are checked in that order: both country and number are empty, yet only the
    // country is named.
    const struct {
        const char* date;
        const char* country;
        const char* number;
        const char* refusal;
    } cases[] = {
        {"", "brasil", "1", "Data da Prioridade não pode ficar em branco!"},
        {"1/2/2010", "", "", "País da Prioridade não pode ficar em branco !"},
        {"1/2/2010", "brasil", "", "Número da Prioridade não pode ficar em branco !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Columns 0, 1 and 2 are taken as date, country and number; empty entries are not typed at
        // all.
        const std::pair<int, const char*> cells[] = {{0, c.date}, {1, c.country}, {2, c.number}};
        for (const auto& [col, text] : cells) {
            if (*text)
                editCell(grid, 0, col, QString::fromUtf8(text));
        }
        services.clearMessages();
        EXPECT_FALSE(grid->commitRow());
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(services.lastMessage().title, QStringLiteral("Prioridade Unionista"));
        // cancelRow discards the partial row, so nothing reaches PrioridadesTemp, as the final
        // query shows.
        grid->cancelRow();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM PrioridadesTemp")), QStringList());
}

// Rows typed one after the other into each child grid are all kept, in the
// order typed, however each row is ended.
TEST_F(ChildGridsWindowTest, RowsTypedOneAfterTheOtherAreAllKept)
{
    // firstCol is 1 for the classification grids, which skips the read-only key column.
    const struct {
        const char* grid;
        int firstCol;
        QStringList first, second;
        const char* rows;
        QStringList expected;
    } cases[] = {
        {"GridPriorTemp", 0, {"1/2/2010", "brasil", "P1"}, {"3/4/2011", "brasil", "P2"},
         "SELECT Num_Prioridade FROM PrioridadesTemp ORDER BY rowid", {"P1", "P2"}},
        {"GridClassPat", 1, {"a61k 31/00", "Preparados"}, {"a61p 3/00", "Atividade"},
         "SELECT classificação FROM ClassificTemp ORDER BY rowid", {"A61K 31/00", "A61P 3/00"}},
        {"GridRaizes", 1, {"a61k"}, {"a61p"}, "SELECT classificação FROM PchaveTemp ORDER BY rowid",
         {"A61K", "A61P"}},
    };
    for (const auto& c : cases) {
        // Every grid is tried with each way of ending a row: Enter, the Down arrow, and a click
        // below the rows.
        for (test::RowEnd end : {test::RowEnd::Enter, test::RowEnd::Down, test::RowEnd::ClickBelow}) {
            SCOPED_TRACE(std::string(c.grid) + ", " + test::rowEndName(end));
            // The previous window is destroyed before open clears the tables and builds a new one,
            // so each combination starts afresh.
            w.reset();
            open(Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
            auto* grid = w->findChild<ui::DataGrid*>(QString::fromUtf8(c.grid));
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->setCurrentCell(0, c.firstCol));
            grid->setFocus();
            test::typeGridRow(grid, c.first, end, c.firstCol);
            test::typeGridRow(grid, c.second, end, c.firstCol);
            // On failure the texts of any messages raised are printed.
            EXPECT_TRUE(services.messages().empty()) << services.messageTexts().join(u'|').toStdString();
            EXPECT_EQ(rows(QString::fromUtf8(c.rows)), c.expected);
            // After two rows the current row is again the empty new row.
            EXPECT_TRUE(grid->onNewRow());
        }
    }
}

// A refused country under a real box: the typed text stays in the cell, and
// once corrected the row is stored.
TEST_F(ChildGridsWindowTest, RefusedCountryUnderARealBox)
{
    open(Register::Patents);
    ui::DataGrid* grid = w->grids->priorities();
    {
        // Real boxes are shown while this object is in scope; texts() reports what they said.
        test::RealMessageBoxes boxes;
        editCell(grid, 0, processes::PriorityCountryColumn, QStringLiteral("Atlântida"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Nome de País inválido!")});
        EXPECT_EQ(editorText(grid), QStringLiteral("Atlântida"));
    }
    // After the real box the window is activated again before the kept editor is reused.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(editorText(grid), QStringLiteral("Atlântida"));
    QLineEdit* editor = editorOf(grid);
    editor->setFocus();
    // Selecting all first makes "brasil" replace the refused "Atlântida" instead of being appended
    // to it.
    QTest::keySequence(editor, QKeySequence::SelectAll);
    typeText(QStringLiteral("brasil"));
    test::pressKey(Qt::Key_Return);
    editCell(grid, 0, processes::PriorityDateColumn, QStringLiteral("1/2/2010"));
    editCell(grid, 0, processes::PriorityNumberColumn, QStringLiteral("BR1"));
    ASSERT_TRUE(grid->commitRow());
    // The code BR was filled from the corrected country, not typed.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM PrioridadesTemp")),
              QStringList{QStringLiteral("2010-02-01|BRASIL|BR1|BR")});
}

// A process loaded into the grids, edited there and saved: its child rows
// are what the grids showed, the priorities under the patent's priority form.
TEST_F(ChildGridsWindowTest, LoadEditAndSaveThroughTheGrids)
{
    // Prioridades files the number as "0012345-5" with the nature in its own column, while the
    // classification key is "PI 0012345-5"; both belong to PI 00123455 as typed.
    db().execute(QStringLiteral("INSERT INTO Prioridades (número_patente, nat_patente, Data_Prioridade, "
                                "País_Prioridade, sigla, Num_Prioridade) VALUES "
                                "('0012345-5', 'PI', '2009-03-04', 'BRASIL', 'BR', 'P1')"));
    db().execute(QStringLiteral("INSERT INTO ClassificPatentes (Nat_Número_Patente, classificação, Descrição) "
                                "VALUES ('PI 0012345-5', 'A01B', 'Arados')"));
    open(Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    // loadChildRows copies the process's rows into the scratch tables, and refresh makes the grids
    // read them again.
    processes::loadChildRows(db(), Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));
    w->grids->refresh();
    ASSERT_EQ(w->grids->priorityRows().recordCount(), 1);
    ASSERT_TRUE(w->grids->priorities()->setCurrentCell(0, 0));
    // The stored 2009-03-04 is shown as 04/03/2009.
    EXPECT_EQ(w->grids->priorities()->columnText(0), QStringLiteral("04/03/2009"));
    EXPECT_EQ(w->grids->classifications()->model()->index(0, 0).data().toString(), QStringLiteral("PI 0012345-5"));

    editCell(w->grids->priorities(), 0, processes::PriorityNumberColumn, QStringLiteral("P2"));
    ASSERT_TRUE(w->grids->classifications()->setCurrentCell(0, 1));
    // The queued Yes answers the confirmation that deleteCurrentRow asks for.
    services.answerNext(ui::Answer::Yes);
    ASSERT_TRUE(w->grids->classifications()->deleteCurrentRow());
    ASSERT_TRUE(w->grids->roots()->setCurrentCell(0, 1));
    w->grids->roots()->setFocus();
    typeText(QStringLiteral("a01"));
    // The root is still being typed when the register saves.
    ASSERT_TRUE(w->grids->roots()->isEditingCell());
    // commitEdits writes the still-open "a01" before saveChildRows copies the scratch tables to
    // the permanent ones.
    ASSERT_TRUE(w->grids->commitEdits());
    processes::saveChildRows(db(), Register::Patents, QStringLiteral("PI"), QStringLiteral("00123455"));

    EXPECT_EQ(rows(QStringLiteral("SELECT número_patente, Data_Prioridade, País_Prioridade, sigla, Num_Prioridade "
                                  "FROM Prioridades")),
              QStringList{QStringLiteral("0012345-5|2009-03-04|BRASIL|BR|P2")});
    // The deleted classification row is gone from the permanent table as well.
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ClassificPatentes")), QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT Nat_Número_Patente, classificação FROM PchavePatentes")),
              QStringList{QStringLiteral("PI 0012345-5|A01")});
}

} // namespace
