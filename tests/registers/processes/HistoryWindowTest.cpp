/*
 * Tests for the process history window. SetUp adds three dispatch codes. Each test seeds Histórico
 * rows, opens the window through inHistory, works its grid with typed keys or direct grid calls,
 * and then checks what the grid shows, which messages the services recorded and what reached the
 * database. Grid work has to happen inside the steps passed to inHistory, because those run while
 * the window is modal. Database checks come after inHistory returns. typeRow and editCell type
 * through the keyboard, so each cell edit goes through the window's own checks as a user's would.
 */
#include "PartiesFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/Typing.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/frmContratoPrograma.h"
#include "registers/processes/ProcessForms.h"
#include "registers/processes/frmHistorico.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace orv;

namespace {

// Grid column indices in display order. The first test checks that every column after AM is
// hidden.
enum Col { Data = 0, Rpi = 1, Despacho = 2, Complemento = 3, Providência = 4, Prazo = 5, AM = 6 };

class HistoryWindowTest : public test::PartiesTest {
protected:
    void SetUp() override
    {
        // Base setup runs first. The process forms are registered and the dispatch codes inserted
        // on top of it.
        PartiesTest::SetUp();
        registerProcessForms(*g);
        // Code 6.1 has an own set and a third-party set (the columns ending in 1), with deadlines
        // of 60 and 30 days. 16.1 has only an own set, and 3.1 has no action and a 0 deadline.
        // From 10/01/2014, adding 60 days gives 2014-03-11 (21 days to 31 January, 28 in February,
        // 11 in March). Adding 30 days gives 2014-02-09.
        db().execute(QStringLiteral(
            "INSERT INTO Despachos (Código_Despacho, situação_despacho, tipo_providência, prazo_providência, "
            "situação_despacho1, tipo_providência1, prazo_providência1) VALUES "
            "('6.1', 'Exigência técnica', 'Cumprir exigência', 60, 'Exigência a terceiro', 'Acompanhar', 30), "
            "('16.1', 'Concessão', 'Pagar retribuição', 3650, NULL, NULL, NULL), "
            "('3.1', 'Publicação', NULL, 0, NULL, NULL, NULL)"));
    }

    // Opens the history of a process as its opener does (the two boxes
    // filled, then shown modally) and runs `steps` while it shows.
    void inHistory(const QString& nature, const QString& number, const std::function<void(frmHistórico&)>& steps)
    {
        // The form is fetched from the registry by name. If the registered form is not a
        // frmHistórico, the cast gives null and the assertion ends this helper.
        auto* w = dynamic_cast<frmHistórico*>(ui::FormRegistry::instance().form(QStringLiteral("frmHistórico")));
        ASSERT_NE(w, nullptr);
        // The boxes are filled before the window is shown, so it loads the rows of this process
        // when it opens.
        w->Natureza->setText(nature);
        w->Patente->setText(number);
        bool ran = false;
        // The steps run in the modal callback because the grid can only be worked while the window
        // shows.
        services.onModal(QStringLiteral("frmHistórico"), [&](ui::Form& f) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            // Messages raised while the window opened are dropped, so the steps only see their
            // own.
            services.clearMessages();
            steps(*w);
            ran = true;
        });
        w->showModal();
        // The ran flag proves the callback fired. Without it, steps that never ran would pass
        // silently.
        EXPECT_TRUE(ran);
    }
    void editCell(ui::DataGrid* grid, int row, int col, const QString& text)
    {
        // This fails if the cell cannot be made current, for example a row past the new-row line.
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        // The offscreen platform gives no activation back after a real box.
        grid->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        grid->setFocus();
        // Return ends the cell edit only. Storing the row is a separate commitRow.
        test::typeText(text);
        test::pressKey(Qt::Key_Return);
    }
    // A row of the process typed at the new-row line: its cells in column order.
    void typeRow(frmHistórico& w, const std::vector<std::pair<int, QString>>& cells)
    {
        // The row index equal to the stored record count is the new-row line under the stored
        // rows. With 2 records, typing goes to row 2.
        const int row = w.Histórico.recordCount();
        for (const auto& [col, text] : cells)
            editCell(w.GridHistórico, row, col, text);
        // Commits the typed row. A refused commit fails the helper.
        ASSERT_TRUE(w.GridHistórico->commitRow());
    }
    QVariant historyField(const char* field, const QString& key)
    {
        // The column name is spliced in with arg because a column cannot be bound; the key is
        // bound as a parameter. Ordering by Codigo descending puts the highest Codigo first. When
        // earlier rows share the key, that is the row the test typed.
        return db().scalar(QStringLiteral("SELECT %1 FROM Histórico WHERE nat_número_patente = ? ORDER BY Codigo DESC")
                               .arg(QString::fromUtf8(field)),
                           {key});
    }
    void addHistory(const QString& key, const char* date, const char* deadline, const char* am = "M")
    {
        // The key is split into nature and number. "DI 1234567-9" gives "DI" and "1234567-9", and
        // "CT-77" gives "CT" and "77". The complement is always 'antes'. A null deadline or am
        // pointer stores NULL, and am defaults to "M".
        db().execute(QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data, "
                                    "Data_Providência, automático_manual, complemento_despacho) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'antes')"),
                     {key.left(2), key.mid(3), key, QString::fromUtf8(date),
                      deadline ? QVariant(QString::fromUtf8(deadline)) : QVariant(),
                      am ? QVariant(QString::fromUtf8(am)) : QVariant()});
    }
};

// Only two of the three rows belong to the process. The 2012 row comes first on date even though
// it was inserted after the 2014 one.
TEST_F(HistoryWindowTest, ShowsTheRowsOfItsProcessByDateThenEntry)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-05-01", nullptr);
    addHistory(QStringLiteral("DI 7654321-0"), "2010-01-01", nullptr);
    addHistory(QStringLiteral("DI 1234567-9"), "2012-03-04", "2012-06-01", "A");
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        ASSERT_EQ(w.Histórico.recordCount(), 2);
        // Captions carry trailing spaces, and the comparison includes them.
        EXPECT_EQ(w.GridHistórico->column(Data).caption, QStringLiteral("Data      "));
        EXPECT_EQ(w.GridHistórico->column(Prazo).caption, QStringLiteral("Prazo    "));
        ASSERT_TRUE(w.GridHistórico->setCurrentCell(0, Data));
        // The stored ISO date 2012-03-04 shows as dd/mm/yyyy.
        EXPECT_EQ(w.GridHistórico->columnText(Data), QStringLiteral("04/03/2012"));
        EXPECT_EQ(w.GridHistórico->columnText(Prazo), QStringLiteral("01/06/2012"));
        EXPECT_EQ(w.GridHistórico->columnText(AM), QStringLiteral("A"));
        // Every column after AM, up to the shown count, must be hidden. The index goes into the
        // failure message.
        for (int hidden = AM + 1; hidden < w.GridHistórico->columnCountShown(); ++hidden)
            EXPECT_TRUE(w.GridHistórico->isColumnHidden(hidden)) << hidden;
        // Editing is allowed by default, so the new-row line is present.
        EXPECT_TRUE(w.GridHistórico->allowAddNew());
    });
}

// What a typed row is filed under: the register's nature, number as typed
// and key, so the process's own writers and its deletion find it.
TEST_F(HistoryWindowTest, TypedRowIsFiledUnderTheProcess)
{
    // numberBox is what is typed in the Patente box. number is the stored form without spaces or
    // hyphens: "2003 000001-7" becomes "20030000017". key is the nature, a space, then the box
    // text.
    const struct {
        const char* nature;
        const char* numberBox;
        const char* number;
        const char* key;
    } cases[] = {
        {"DI", "1234567-9", "12345679", "DI 1234567-9"},
        {"10", "2003 000001-7", "20030000017", "10 2003 000001-7"},
        {"PI", "0012345-5", "00123455", "PI 0012345-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        inHistory(QString::fromUtf8(c.nature), QString::fromUtf8(c.numberBox), [&](frmHistórico& w) {
            // Only Data and Providência are typed. The other checks cover defaults the window
            // fills in: "M", Agenda "N" and tipo_histórico 0.
            typeRow(w, {{Data, QStringLiteral("10/01/2014")}, {Providência, QStringLiteral("Ligar ao cliente")}});
        });
        const QString key = QString::fromUtf8(c.key);
        EXPECT_EQ(historyField("nat_patente", key), QVariant(QString::fromUtf8(c.nature)));
        EXPECT_EQ(historyField("número_patente", key), QVariant(QString::fromUtf8(c.number)));
        EXPECT_EQ(historyField("automático_manual", key), QVariant(QStringLiteral("M")));
        // The typed 10/01/2014 is stored as the ISO date 2014-01-10.
        EXPECT_EQ(historyField("Data", key), QVariant(QStringLiteral("2014-01-10")));
        EXPECT_EQ(historyField("Agenda", key), QVariant(QStringLiteral("N")));
        EXPECT_EQ(historyField("tipo_histórico", key).toInt(), 0);
    }
}

TEST_F(HistoryWindowTest, DispatchCodeFillsComplementActionAndDeadline)
{
    const struct {
        const char* date; // typed before the code; empty: none
        const char* code;
        const char* complement;
        const char* action;
        QVariant deadline;
    } cases[] = {
        {"10/01/2014", "6.1", "Exigência técnica", "Cumprir exigência", QStringLiteral("2014-03-11")},
        {"29/02/2012", "16.1", "Concessão", "Pagar retribuição", QStringLiteral("2022-02-28")},
        {"10/01/2014", "3.1", "Publicação", "", QVariant()},
        {"10/01/2014", "99.9", "", "", QVariant()},
        // No date to count from: the deadline typed before stays.
        {"", "6.1", "Exigência técnica", "Cumprir exigência", QStringLiteral("2015-05-05")},
    };
    // Each case gets its own process key (DI 1000000-0, DI 1000001-0, and so on), so rows from
    // earlier cases never match.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString key = QStringLiteral("DI 100000%1-0").arg(n++);
        inHistory(QStringLiteral("DI"), key.mid(3), [&](frmHistórico& w) {
            std::vector<std::pair<int, QString>> cells;
            if (*c.date)
                cells.push_back({Data, QString::fromUtf8(c.date)});
            // The deadline is typed before the code, so the case shows whether the code replaces
            // it. With a date, 6.1 gives 2014-03-11. Codes 3.1 and 99.9 leave it NULL. With no
            // date, 05/05/2015 stays.
            cells.push_back({Prazo, QStringLiteral("05/05/2015")});
            cells.push_back({Despacho, QString::fromUtf8(c.code)});
            typeRow(w, cells);
            // No message is expected, even for 99.9, which is not in Despachos.
            EXPECT_TRUE(services.messages().empty());
        });
        // toString turns NULL into an empty string, so a missing complement or action matches "".
        auto text = [](const QVariant& v) { return v.toString(); };
        EXPECT_EQ(text(historyField("código_despacho", key)), QString::fromUtf8(c.code));
        EXPECT_EQ(text(historyField("complemento_despacho", key)), QString::fromUtf8(c.complement));
        EXPECT_EQ(text(historyField("Providência", key)), QString::fromUtf8(c.action));
        EXPECT_EQ(historyField("Data_Providência", key), c.deadline);
    }
}

TEST_F(HistoryWindowTest, ThirdPartysProcessTakesTheThirdPartySet)
{
    // The terceiro flag set to 1 in Patentes and DesenhoIndustrial marks both processes as a third
    // party's. Their keys are the same as the ones the history uses.
    db().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                "patente_terceiro) VALUES ('PI', '00123455', 'PI 0012345-5', 1)"));
    db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                "desenho_terceiro) VALUES ('DI', '12345679', 'DI 1234567-9', 1)"));
    for (const QString& key : {QStringLiteral("PI 0012345-5"), QStringLiteral("DI 1234567-9")}) {
        SCOPED_TRACE(key.toStdString());
        inHistory(key.left(2), key.mid(3), [&](frmHistórico& w) {
            typeRow(w, {{Data, QStringLiteral("10/01/2014")}, {Despacho, QStringLiteral("6.1")}});
        });
        EXPECT_EQ(historyField("complemento_despacho", key), QVariant(QStringLiteral("Exigência a terceiro")));
        EXPECT_EQ(historyField("Providência", key), QVariant(QStringLiteral("Acompanhar")));
        // The third-party set counts 30 days from 10/01/2014, which gives 2014-02-09 instead of
        // 2014-03-11.
        EXPECT_EQ(historyField("Data_Providência", key), QVariant(QStringLiteral("2014-02-09")));
    }
}

TEST_F(HistoryWindowTest, RefusedCellsKeepTheRowAsItWas)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", "2014-03-01");
    // There is no WHERE clause, but only the one seeded row exists. After this, every concatenated
    // field is non-null.
    db().execute(QStringLiteral("UPDATE Histórico SET código_despacho = '6.1', Providência = 'P', "
                                "Número_RPI = 2250"));
    const struct {
        int col;
        const char* typed;
        const char* message;
        const char* title; // empty: the program's own
        // The dates are refused for day 31 in February, for a word and for month 13. RPI is
        // refused for a letter and for five digits. The code is refused at 11 characters. AM is
        // refused because it already holds "M".
        ui::Icon icon;
    } cases[] = {
        {Data, "31/02/2014", "Data inválida !", "", ui::Icon::Critical},
        {Data, "ontem", "Data inválida !", "", ui::Icon::Critical},
        {Prazo, "10/13/2014", "Data inválida !", "", ui::Icon::Critical},
        {Rpi, "12a", "Digite apenas números, no máximo 4 dígitos.", "", ui::Icon::Critical},
        {Rpi, "12345", "Digite apenas números, no máximo 4 dígitos.", "", ui::Icon::Critical},
        {Despacho, "12345678901", "Código de despacho pode ter no máximo 10 caracteres!", "ÊRRO",
         ui::Icon::Critical},
        {AM, "A", "Esta coluna não pode ser alterada !", "Histórico", ui::Icon::Exclamation},
    };
    // SQL || gives NULL if any part is NULL, so this snapshot is only meaningful because every
    // field is set. Any stored change to one field changes the string.
    const QString before = db().scalar(QStringLiteral("SELECT Data || Data_Providência || Número_RPI || "
                                                      "código_despacho || complemento_despacho || Providência || "
                                                      "automático_manual FROM Histórico")).toString();
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Messages are cleared per case, so the count of 1 is this edit's message alone.
            services.clearMessages();
            editCell(w.GridHistórico, 0, c.col, QString::fromUtf8(c.typed));
            ASSERT_EQ(services.messages().size(), 1u);
            EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(c.message));
            // An empty title leaves the title unchecked.
            if (*c.title) {
                EXPECT_EQ(services.lastMessage().title, QString::fromUtf8(c.title));
            }
            EXPECT_EQ(services.lastMessage().icon, c.icon);
            EXPECT_FALSE(w.GridHistórico->rowChanged());
            // What was typed stays in its cell for correcting; Esc gives it up.
            EXPECT_TRUE(w.GridHistórico->isEditingCell());
            // Esc drops the typed text, so the next case starts from the stored row.
            test::pressKey(Qt::Key_Escape);
            EXPECT_FALSE(w.GridHistórico->isEditingCell());
        }
        // The complement column was never edited and still shows the seeded "antes".
        EXPECT_EQ(w.GridHistórico->columnText(Complemento), QStringLiteral("antes"));
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Data || Data_Providência || Número_RPI || código_despacho || "
                                         "complemento_despacho || Providência || automático_manual FROM Histórico"))
                  .toString(),
              before);
}

TEST_F(HistoryWindowTest, AcceptedEditsReachTheRow)
{
    // The am pointer is null, so AM is stored as NULL. That is what lets it be filled here, where
    // the refused case above already held "M".
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", "2014-03-01", nullptr);
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        editCell(w.GridHistórico, 0, Rpi, QStringLiteral("2250"));
        // The short form "5/2/14" is read day first with a two-digit year and stored as
        // 2014-02-05.
        editCell(w.GridHistórico, 0, Data, QStringLiteral("5/2/14"));
        // A column that had no value may be filled in; an emptied deadline is none.
        editCell(w.GridHistórico, 0, AM, QStringLiteral("A"));
        ASSERT_TRUE(w.GridHistórico->setCurrentCell(0, Prazo));
        w.GridHistórico->setFocus();
        // F2 opens the cell editor. The focus widget is then that editor, so select-all and Delete
        // empty it, and Return commits an empty deadline, which is stored as NULL.
        test::pressKey(Qt::Key_F2);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::SelectAll);
        test::pressKey(Qt::Key_Delete);
        test::pressKey(Qt::Key_Return);
        ASSERT_TRUE(w.GridHistórico->commitRow());
        EXPECT_TRUE(services.messages().empty());
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Número_RPI FROM Histórico")).toInt(), 2250);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Data FROM Histórico")), QVariant(QStringLiteral("2014-02-05")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT automático_manual FROM Histórico")), QVariant(QStringLiteral("A")));
    EXPECT_TRUE(db::isNull(db().scalar(QStringLiteral("SELECT Data_Providência FROM Histórico"))));
}

TEST_F(HistoryWindowTest, DeletingARowAsksFirst)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", nullptr);
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        ASSERT_TRUE(w.GridHistórico->setCurrentCell(0, Data));
        // The queued No refuses the first delete after the confirmation prompt. The second call
        // has no answer queued and deletes the row.
        services.answerNext(ui::Answer::No);
        EXPECT_FALSE(w.GridHistórico->deleteCurrentRow());
        EXPECT_EQ(services.lastMessage().text, QStringLiteral("Confirma a exclusão deste registro ?"));
        EXPECT_TRUE(w.GridHistórico->deleteCurrentRow());
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Histórico")).toInt(), 0);
}

TEST_F(HistoryWindowTest, WithoutTheEditRightTheRowsOnlyShow)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", nullptr);
    // Called before the window opens, so the rights are in place when it loads.
    loginWithoutEditRight();
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        EXPECT_FALSE(w.GridHistórico->allowAddNew());
        EXPECT_FALSE(w.GridHistórico->allowUpdate());
        EXPECT_FALSE(w.GridHistórico->allowDelete());
        // A row count of 1 means only the stored row shows.
        EXPECT_EQ(w.GridHistórico->model()->rowCount(), 1); // no new-row line
        // The typed text is not kept and no message is raised, so the grid is read-only without a
        // refusal prompt.
        editCell(w.GridHistórico, 0, Providência, QStringLiteral("x"));
        EXPECT_FALSE(w.GridHistórico->rowChanged());
        EXPECT_FALSE(w.GridHistórico->deleteCurrentRow());
        EXPECT_TRUE(services.messages().empty());
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE Providência IS NULL")).toInt(), 1);
}

TEST_F(HistoryWindowTest, DoubleClickOnTheComplementShowsItWhole)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", nullptr);
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        ASSERT_TRUE(w.GridHistórico->setCurrentCell(0, Providência));
        // The signal is emitted directly instead of clicking, so only the current cell decides the
        // outcome.
        emit w.GridHistórico->dblClick();
        // A double-click on the action column shows nothing. Only the complement column opens the
        // full text.
        EXPECT_TRUE(services.messages().empty());
        ASSERT_TRUE(w.GridHistórico->setCurrentCell(0, Complemento));
        emit w.GridHistórico->dblClick();
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.lastMessage().text, QStringLiteral("antes"));
        EXPECT_EQ(services.lastMessage().title, QStringLiteral("Texto completo do complemento"));
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Information);
        // After the box, the current column moves back to Data.
        EXPECT_EQ(w.GridHistórico->col(), Data);
    });
}

TEST_F(HistoryWindowTest, ARowAnotherStationChangedIsNotOverwritten)
{
    addHistory(QStringLiteral("DI 1234567-9"), "2014-01-10", nullptr);
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        // The other station changes the row after the window has loaded it, so the grid's copy is
        // stale.
        otherStation(QStringLiteral("UPDATE Histórico SET Providência = 'da outra'"));
        editCell(w.GridHistórico, 0, Providência, QStringLiteral("desta"));
        EXPECT_FALSE(w.GridHistórico->commitRow());
        EXPECT_EQ(services.lastMessage().text, QStringLiteral("O registro foi alterado ou excluído por outro usuário."));
        // After the refusal, the grid shows the other station's value instead of the text typed
        // here.
        EXPECT_EQ(w.GridHistórico->columnText(Providência), QStringLiteral("da outra"));
    });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Providência FROM Histórico")), QVariant(QStringLiteral("da outra")));
}

// A real box over a refused date: the cell is not stored, and the row typed
// afterwards is.
TEST_F(HistoryWindowTest, RefusedDateUnderARealBox)
{
    // This process has no rows, so row 0 is the new-row line.
    inHistory(QStringLiteral("DI"), QStringLiteral("1234567-9"), [&](frmHistórico& w) {
        // The boxes are actually shown, and their texts are collected. 31/04 is refused because
        // April has 30 days.
        test::RealMessageBoxes boxes;
        editCell(w.GridHistórico, 0, Data, QStringLiteral("31/04/2014"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
        // The date stays for correcting; the new row is given up as Esc does.
        w.GridHistórico->cancelRow();
        EXPECT_FALSE(w.GridHistórico->rowChanged());
        // The record count is still 0 after cancelRow, so typeRow types on row 0 again.
        typeRow(w, {{Data, QStringLiteral("30/04/2014")}});
        // The valid date raises no second box.
        EXPECT_EQ(boxes.texts().size(), 1);
    });
    EXPECT_EQ(historyField("Data", QStringLiteral("DI 1234567-9")), QVariant(QStringLiteral("2014-04-30")));
}

// The contracts grid opens the history of the contract double-clicked; its
// rows are filed under the bare number and take the office's own set.
TEST_F(HistoryWindowTest, OpenedFromTheContractsGrid)
{
    // The party forms are registered here because only this test opens the contracts window.
    registerPartyForms(*g);
    db().execute(QStringLiteral("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', 'CT-77')"));
    // The seeded row is stored with the key CT-77. addHistory splits the number to "77", but the
    // key alone decides what the window lists.
    addHistory(QStringLiteral("CT-77"), "2013-02-01", nullptr);
    auto* contracts =
        ui::FormRegistry::instance().formAs<frmContratoPrograma>(QStringLiteral("frmContratoPrograma"));
    ASSERT_NE(contracts, nullptr);
    contracts->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(contracts));
    int shownRows = -1;
    // The callback stands in for inHistory because the contracts grid opens the window itself. The
    // nature box stays empty and the number box gets the bare process.
    services.onModal(QStringLiteral("frmHistórico"), [&](ui::Form& f) {
        auto& w = dynamic_cast<frmHistórico&>(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        shownRows = w.Histórico.recordCount();
        EXPECT_EQ(w.Natureza->text(), QString());
        EXPECT_EQ(w.Patente->text(), QStringLiteral("CT-77"));
        typeRow(w, {{Data, QStringLiteral("10/01/2014")}, {Despacho, QStringLiteral("6.1")}});
    });
    ASSERT_TRUE(contracts->GridContratos->setCurrentCell(0, 1));
    const QRect cell = contracts->GridContratos->visualRect(contracts->GridContratos->currentIndex());
    // The double-click goes to the centre of row 0, column 1, of the contracts grid.
    QTest::mouseDClick(contracts->GridContratos->viewport(), Qt::LeftButton, {}, cell.center());
    // Processing events lets the double-click run. The modal callback, and the typing inside it,
    // happen during this call.
    QApplication::processEvents();
    // Exactly one modal window was opened, and it was the history.
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmHistórico")});
    EXPECT_EQ(shownRows, 1);
    const QString key = QStringLiteral("CT-77");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Histórico WHERE nat_número_patente = ?"), {key})
                  .toInt(),
              2);
    // The typed row keeps the whole "CT-77" as its number. It takes the own set of 6.1: "Exigência
    // técnica", with 60 days from 10/01/2014.
    EXPECT_EQ(historyField("número_patente", key), QVariant(key));
    EXPECT_EQ(historyField("complemento_despacho", key), QVariant(QStringLiteral("Exigência técnica")));
    EXPECT_EQ(historyField("Data_Providência", key), QVariant(QStringLiteral("2014-03-11")));
}

} // namespace
