/*
 * Drives the windows frmAgenda, frmAgendaPagamentos and frmAgendaContratos as a user would, over a
 * database seeded with a patent, a design and a contract process, each with one dated action. The
 * fixture's services fix today's date, collect the messages the windows show, answer questions and
 * run modal windows through callbacks. Forms are built through the FormRegistry, which TearDown
 * resets. Tests type dates and marks and click grid cells and buttons. They then read the grid
 * through its data source, the detail boxes, the Agenda letters stored in Histórico, the print
 * preview and any register opened from a row.
 */
#include "PartiesFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/Typing.h"

#include "agenda/AgendaForms.h"
#include "agenda/frmAgenda.h"
#include "agenda/frmAgendaContratos.h"
#include "agenda/frmAgendaPagamentos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "registers/processes/ProcessForms.h"
#include "registers/processes/frmPatentes.h"
#include "support/OpenWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

// A stand-in for a register this test does not link: its number box and origin box.
class StandInRegister : public ui::Form {
public:
    // Both line edits are children of the form, so a caller that fills a register's key and origin
    // boxes by object name finds them, and they are destroyed with the form.
    explicit StandInRegister(const QString& name, const QString& keyBox) : ui::Form(name)
    {
        auto* key = new QLineEdit(this);
        key->setObjectName(keyBox);
        auto* origin = new QLineEdit(this);
        origin->setObjectName(QStringLiteral("OrigemForm"));
    }
    QString box(const char* name) { return findChild<QLineEdit*>(QString::fromUtf8(name))->text(); }
};

class AgendaWindowTest : public PartiesTest {
protected:
    // Today is fixed at 2025-11-10, so the deadlines window opens on that date and ends on
    // 31/12/2025. PI 100 is a patent of client 7 held by holder 7, and DI 200 is a design with no
    // client held by holder 8. 9001 is of neither kind, belongs to client 7 and has a Contratos
    // row of type P.
    void SetUp() override
    {
        PartiesTest::SetUp();
        // If the base setup failed, there is no database to seed.
        if (HasFatalFailure())
            return;
        services.setToday(QDate(2025, 11, 10));
        registerAgendaForms(*g);
        addParty(7, 0, "Cliente Sete");
        addParty(0, 7, "Titular Sete", "S");
        addParty(0, 8, "Titular Oito", "S");
        index("PI 100", 1, 0, 7);
        addPatent("PI 100", 7, 7);
        index("DI 200", 0, 1, 0);
        addDesign("DI 200", 0, 8);
        index("9001", 0, 0, 7);
        db().execute("INSERT INTO Contratos (Tipo, Processo) VALUES ('P', '9001')");
        // A payment the gazette scheduled: its window is worked out around its date.
        patentAction = action("PI 100", "2025-11-10", "pagar anuidade", 40);
        contractAction = action("9001", "2025-12-01", "renovar contrato", 40);
        designExam = action("DI 200", "2025-12-31", "pedir exame", 1);
    }
    void TearDown() override
    {
        // Resetting the registry keeps factories registered by one test, including those that
        // capture that test's forms, from reaching the next test.
        ui::FormRegistry::instance().reset();
        PartiesTest::TearDown();
    }

    void index(const QString& key, int patent, int design, int client)
    {
        db().execute("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, Código_Cliente) "
                     "VALUES (?, ?, ?, ?)",
                     {key, patent, design, client});
    }
    // The new row's code is taken as the largest Codigo, read right after the insert; the Agenda
    // column is left to its default.
    qint64 action(const QString& key, const QString& due, const QString& text, int type)
    {
        db().execute("INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, tipo_histórico) "
                     "VALUES (?, ?, ?, ?)",
                     {key, due, text, type});
        return db().scalar("SELECT max(Codigo) FROM Histórico").toLongLong();
    }
    QString mark(qint64 codigo) { return db().scalar("SELECT Agenda FROM Histórico WHERE Codigo = ?", {codigo}).toString(); }

    template <class Window> Window* open(const QString& name)
    {
        return test::openModeless<Window>(name, services);
    }
    QString box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromUtf8(name))->text(); }
    // Values are read through the data source by the column's field, so every fetched row is
    // covered whether or not it is scrolled into view.
    QStringList column(ui::DataGrid* grid, int col)
    {
        QStringList texts;
        for (int r = 0; r < grid->dataSource()->recordCount(); ++r)
            texts << grid->dataSource()->value(r, grid->column(col).field).toString();
        return texts;
    }
    QStringList shown()
    {
        QStringList texts;
        for (const auto& m : services.messages())
            texts << m.text;
        return texts;
    }
    void doubleClickCell(ui::DataGrid* grid, int row, int col)
    {
        // The cell is made current before the double-click, which lands at the centre of its
        // visualRect, a rectangle in viewport coordinates.
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    qint64 patentAction = 0, contractAction = 0, designExam = 0;
};

TEST_F(AgendaWindowTest, DeadlinesOpenOnTheYearsPendingActionsWithAClient)
{
    // DI 200 has no client, so only the actions of PI 100 and 9001 are listed. Moving to row 1 and
    // back to row 0 loads row 0's details through a real change of row. Pendente 1 reflects the
    // stored N.
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DataInic->text(), "10/11/2025");
    EXPECT_EQ(w->DataFinal->text(), "31/12/2025");
    EXPECT_EQ(column(w->GridAgenda, 2), (QStringList{"pagar anuidade", "renovar contrato"}));
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(1, 2));
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(0, 2));
    EXPECT_EQ(w->Processo->text(), "PI 100");
    EXPECT_EQ(w->LabelTipo->text(), "Patente :");
    EXPECT_EQ(w->Cliente->text(), "Cliente Sete");
    EXPECT_EQ(w->Prazo->text(), "10/11/2025");
    EXPECT_EQ(w->Depósito->text(), "15/03/2020");
    EXPECT_EQ(w->Pendente->value(), 1);

    // An end date earlier than the opening date is refused with a message.
    w->DataFinal->setText("01/11/2025");
    w->DataFinal->runValidate();
    EXPECT_EQ(shown(), QStringList{"Data Final menor que Data Inicial !"});
}

// Leaving one date for the other reads the list again; the focus stays in
// the date the user clicked, which takes what is typed. The OK button gives
// the list the focus, as before.
TEST_F(AgendaWindowTest, AListReadAgainLeavesTheFocusWhereTheUserClicked)
{
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    w->DataInic->setFocus();
    w->DataInic->selectAll();
    QTest::keyClicks(w->DataInic, "1/12/2025");
    QTest::mouseClick(w->DataFinal, Qt::LeftButton);
    // The new opening date, 01/12/2025, drops the action dated 10/11, and DI 200's exam on 31/12
    // stays out because it has no client.
    EXPECT_EQ(column(w->GridAgenda, 2), QStringList{"renovar contrato"});
    EXPECT_EQ(QApplication::focusWidget(), w->DataFinal);
    w->DataFinal->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "15/12/2025");
    EXPECT_EQ(w->DataFinal->text(), "15/12/2025");
    QTest::mouseClick(w->OK, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w->GridAgenda);
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
}

TEST_F(AgendaWindowTest, TypingTheMarkWritesItAndTheBoxShowsTheDatabase)
{
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    // Column 4 takes the typed mark. "x" is refused and leaves N, while "n" writes S and clears
    // the Pendente box.
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(1, 4));
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(0, 4));
    w->GridAgenda->takeFocus();
    typeText("x");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(mark(patentAction), "N");
    typeText("n");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(shown(), (QStringList{"Digitar sómente S ou N !", "Providência colocada como Não Pendente!"}));
    EXPECT_EQ(mark(patentAction), "S");
    EXPECT_EQ(w->Pendente->value(), 0);
    // The row stays listed until the list is read again.
    EXPECT_EQ(w->GridAgenda->dataSource()->recordCount(), 2);

    // Another station marks it pending again; this one's box then asks for
    // done over a row that changed: nothing is overwritten.
    db().execute("UPDATE Histórico SET Agenda = 'N' WHERE Codigo = ?", {patentAction});
    services.clearMessages();
    // Setting the box to 1 asks for N over the S this window read. The stored N differs from that
    // read, so nothing is written, the message appears and the box shows the stored N. The next
    // setValue(0) writes S, because the window now holds the N it was shown as its read mark.
    w->Pendente->setValue(1);
    EXPECT_EQ(mark(patentAction), "N");
    EXPECT_EQ(shown(), QStringList{"O registro foi alterado ou excluído por outro usuário."});
    EXPECT_EQ(w->Pendente->value(), 1);
    w->Pendente->setValue(0);
    EXPECT_EQ(mark(patentAction), "S");
}

// The box that answers a typed mark is a real one, shown while the cell is
// being stored: the mark is written once and the cell keeps no edit.
TEST_F(AgendaWindowTest, AMarkTypedUnderARealBoxIsWrittenOnce)
{
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(0, 4));
    w->GridAgenda->takeFocus();
    {
        RealMessageBoxes boxes;
        typeText("N");
        pressKey(Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList{"Providência colocada como Não Pendente!"});
    }
    EXPECT_EQ(mark(patentAction), "S");
    // No open editor and no pending row change are left behind, so nothing can store the mark a
    // second time.
    EXPECT_FALSE(w->GridAgenda->isEditingCell());
    EXPECT_FALSE(w->GridAgenda->rowChanged());
    EXPECT_EQ(w->Pendente->value(), 0);
}

// A long list opens on its first rows; scrolled to its end, it is read on
// in batches that grow with what was read (each batch of a list read in
// steps costs the steps before it), and every row comes, once, in order.
TEST_F(AgendaWindowTest, ALongListIsReadOnInGrowingBatchesAsItIsScrolled)
{
    // i % 52 adds between 0 and 51 days, so every extra row falls between 10/11/2025 and
    // 31/12/2025. With the two seeded actions that have a client, 3002 rows are listed.
    db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, tipo_histórico) "
                 "SELECT 'PI 100', date('2025-11-10', '+' || (i % 52) || ' days'), 'Providência ' || i, 0 FROM n");
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    // The list opens with 256 rows fetched. The first scroll to the end brings the count to 1024,
    // and the second reads the remaining rows.
    EXPECT_EQ(w->Agenda.fetchedCount(), 256);
    const auto scrollToEnd = [&] {
        w->GridAgenda->scrollToBottom();
        QApplication::processEvents();
        QApplication::processEvents();
    };
    scrollToEnd();
    EXPECT_EQ(w->Agenda.fetchedCount(), 1024); // the grid's next batch, topped up
    scrollToEnd();
    EXPECT_EQ(w->Agenda.fetchedCount(), 3002);
    QStringList dates;
    // Each entry is a date followed by a Codigo. The sort orders by date and then by Codigo as a
    // number, and it must leave the fetch order unchanged; the set size then shows that no row
    // came twice.
    for (int r = 0; r < 3002; ++r)
        dates << w->Agenda.value(r, "Data_Providência").toString() + w->Agenda.value(r, "Codigo").toString();
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.left(10) != b.left(10) ? a < b : a.mid(10).toLongLong() < b.mid(10).toLongLong();
    });
    EXPECT_EQ(dates, sorted);
    EXPECT_EQ(QSet<QString>(dates.begin(), dates.end()).size(), 3002);
}

TEST_F(AgendaWindowTest, DoubleClickOpensARegisterOnlyWhenBuilt)
{
    // While frmPatentes is unregistered, the double-click does nothing. Once it is registered, the
    // process column opens the register and hides the agenda until the register unloads, but the
    // date column opens nothing.
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    doubleClickCell(w->GridAgenda, 0, 1);
    EXPECT_TRUE(w->isVisible()); // no patent register in this test: nothing happens

    auto* reg = new StandInRegister("frmPatentes", "Patente");
    // The factory returns the same form every time, so reg can be inspected after the agenda fills
    // its boxes.
    ui::FormRegistry::instance().registerForm("frmPatentes", [reg] { return reg; });
    doubleClickCell(w->GridAgenda, 0, 0); // the date column: nothing
    EXPECT_TRUE(w->isVisible());
    doubleClickCell(w->GridAgenda, 0, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(reg->box("Patente"), "PI 100");
    EXPECT_EQ(reg->box("OrigemForm"), "4");
    reg->unload();
    EXPECT_TRUE(w->isVisible());

    // Row 1 is 9001, a process of neither kind, so the double-click shows the message instead of
    // opening a register.
    doubleClickCell(w->GridAgenda, 1, 1);
    EXPECT_EQ(shown(),
              QStringList{"Função não habilitada para Processsos de Contratos e Programas de Computador !"});
}

TEST_F(AgendaWindowTest, PaymentsShowFeeWindowsHoldersAndContractRows)
{
    auto* w = open<frmAgendaPagamentos>("frmAgendaPagamentos");
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->GridAgenda, 2), (QStringList{"pagar anuidade", "renovar contrato"}));
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(0, 2));
    EXPECT_EQ(w->LabelTipo->text(), "Patente :");
    // The scheduled payment dated 10/11/2025 gets a window from 10/08/2025 to 10/05/2026: three
    // months before its date and six after.
    EXPECT_EQ(w->PrazoInicial->text(), "10/08/2025");
    EXPECT_EQ(w->PrazoComMulta->text(), "10/05/2026");
    EXPECT_EQ(w->Titular->text(), "Titular Sete");

    // The exams alone list a process without a client too (once, though
    // holder-only rows carry client code 0).
    w->IncAnuidade->setValue(0);
    QTest::mouseClick(w->OK, Qt::LeftButton);
    EXPECT_EQ(column(w->GridAgenda, 2), QStringList{"pedir exame"});
    EXPECT_EQ(w->LabelTipo->text(), "Desenho :");
    // The design's exam dated 31/12/2025 opens a year and a day earlier, on 01/01/2025, and has
    // its fine limit six months later, on 30/06/2026, as in the design fee windows.
    EXPECT_EQ(w->PrazoInicial->text(), "01/01/2025");
    EXPECT_EQ(w->PrazoComMulta->text(), "30/06/2026");
    EXPECT_EQ(w->Cliente->text(), ""); // no client, though holder-only rows carry code 0
    EXPECT_EQ(w->Titular->text(), "Titular Oito");

    w->IncAnuidade->setValue(1);
    QTest::mouseClick(w->OK, Qt::LeftButton);
    // Row 1 is 9001, which has no patent or design register, so its detail boxes stay empty. A
    // double-click shows the message even though frmDesenhoInd is registered.
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(1, 2));
    EXPECT_EQ(w->LabelTipo->text(), "Processo :");
    EXPECT_EQ(w->PrazoInicial->text(), "");
    EXPECT_EQ(w->Depósito->text(), "");
    EXPECT_EQ(w->Cliente->text(), "");
    ui::FormRegistry::instance().registerForm("frmDesenhoInd",
                                              [] { return new StandInRegister("frmDesenhoInd", "Desenho"); });
    doubleClickCell(w->GridAgenda, 1, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ui::FormRegistry::instance().existing("frmDesenhoInd"), nullptr); // the register never opened
    EXPECT_EQ(shown(),
              QStringList{"Função não habilitada para Processsos de Contratos e Programas de Computador !"});

    services.clearMessages();
    // Turning off both fee kinds is refused with a message.
    w->IncAnuidade->setValue(0);
    w->IncExame->setValue(0);
    QTest::mouseClick(w->OK, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"Selecionar Exames, Pagamentos, ou ambos !"});
}

// Patent 10 2024 008360-1, filed 29/04/2024: its third annuity is due
// 29/07/2026 and may still be paid with a fine until 29/01/2027. The
// payments agenda gives the limits the register's annuity grid gives.
TEST_F(AgendaWindowTest, APatentsLimitsInThePaymentsAgendaAreTheRegistersAnnuityWindow)
{
    const QString key = "10 2024 008360-1";
    db().execute("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, Tipo_Patente, "
                 "data_depósito) VALUES ('10', '20240083601', ?, 7, 'PED', '2024-04-29')",
                 {key});
    index(key, 1, 0, 7);
    registerProcessForms(*g);
    services.setToday(QDate(2026, 1, 15));

    // The register saves the patent and writes its annuities' agenda.
    const auto openRegister = [&](const QString& origin) {
        // The key and origin are set before the register is shown, so its deferred start loads
        // this patent. Running that start at once fills the boxes before they are read.
        auto* reg = dynamic_cast<frmPatentes*>(ui::FormRegistry::instance().form("frmPatentes"));
        if (!reg)
            return reg;
        reg->Patente->setText(key);
        reg->OrigemForm->setText(origin);
        reg->showModeless();
        if (reg->deferredStartPending())
            reg->runDeferredStartNow();
        return reg;
    };
    frmPatentes* reg = openRegister("5");
    ASSERT_TRUE(reg);
    const QStringList window{reg->di[0]->text(), reg->psm[0]->text(), reg->pcm[0]->text()};
    EXPECT_EQ(window, (QStringList{"29/04/2026", "29/07/2026", "29/01/2027"}));
    services.answerNext(ui::Answer::Yes); // "Recalcula datas e prazos de anuidades e exame ?"
    QTest::mouseClick(reg->AlterarDados, Qt::LeftButton);
    reg->unload();

    auto* w = open<frmAgendaPagamentos>("frmAgendaPagamentos");
    ASSERT_TRUE(w);
    const QStringList keys = column(w->GridAgenda, 0);
    // indexOf gives -1 when the key was not listed, and the assertion then prints the keys that
    // were listed.
    const int row = static_cast<int>(keys.indexOf(key));
    ASSERT_GE(row, 0) << keys.join(", ").toStdString();
    ASSERT_TRUE(w->GridAgenda->setCurrentCell(row, 2));
    EXPECT_EQ((QStringList{w->PrazoInicial->text(), w->PrazoSemMulta->text(), w->PrazoComMulta->text()}), window);

    // The register opened from the agenda on that row shows the same window.
    services.clearMessages();
    doubleClickCell(w->GridAgenda, row, 0);
    reg = dynamic_cast<frmPatentes*>(ui::FormRegistry::instance().existing("frmPatentes"));
    ASSERT_TRUE(reg);
    if (reg->deferredStartPending())
        reg->runDeferredStartNow();
    // The register opened from the payments agenda gets origin 5, the same origin openRegister
    // used above.
    EXPECT_EQ(reg->OrigemForm->text(), "5");
    EXPECT_EQ((QStringList{reg->di[0]->text(), reg->psm[0]->text(), reg->pcm[0]->text()}), window);
    reg->unload();
}

TEST_F(AgendaWindowTest, ContractsAgendaNamesTheKindAndLeavesTheMenuAlone)
{
    auto* w = open<frmAgendaContratos>("frmAgendaContratos");
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->GridAgenda, 2), QStringList{"renovar contrato"});
    // The kind comes from the Contratos row: type P reads as Programa de Computador.
    EXPECT_EQ(w->TipoProc->text(), "Programa de Computador");
    EXPECT_EQ(w->Processo->text(), "9001");
    EXPECT_EQ(w->Prazo->text(), "01/12/2025");

    auto* menu = new ui::Form("MenuGeral");
    ui::FormRegistry::instance().registerForm("MenuGeral", [menu] { return menu; });
    // The menu form is created, so the test can check that Sair does not bring it forward.
    ui::FormRegistry::instance().form("MenuGeral");
    QTest::mouseClick(w->Sair, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible()); // the deadlines agenda behind it stays in front
}

// The printed list follows the options as they are, the grid as it was.
TEST_F(AgendaWindowTest, PrintingTakesTheOptionsWithoutReadingTheGridAgain)
{
    // Once the contract action is marked done, only PI 100's action is listed. Printing with
    // LIstAll and IncDesat turned on lists "renovar contrato" in the report, while the grid keeps
    // its single row.
    db().execute("UPDATE Histórico SET Agenda = 'S' WHERE Codigo = ?", {contractAction});
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GridAgenda->dataSource()->recordCount(), 1);
    w->LIstAll->setValue(true);
    w->IncDesat->setValue(1);
    QTest::mouseClick(w->VisImp, Qt::LeftButton);
    report::ReportPreview* preview = report::openPreview(QStringLiteral("rptAgendaProvidências"));
    ASSERT_TRUE(preview);
    QStringList texts;
    for (const report::Item& item : preview->document().pages.at(0).items)
        texts << item.text();
    const QString all = texts.join(u'|').simplified(); // the title wraps
    EXPECT_TRUE(all.contains("Agenda de Providências de 10/11/2025 a 31/12/2025 - inclui Processos desativados "
                             "Inclui Processos Pendentes e Não Pendentes"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("renovar contrato"));
    EXPECT_EQ(w->GridAgenda->dataSource()->recordCount(), 1);
    preview->unload();
}

TEST_F(AgendaWindowTest, TheContractsAgendaOpensModallyAndAnEmptyListWritesNothing)
{
    auto* w = open<frmAgenda>("frmAgenda");
    ASSERT_TRUE(w);
    QStringList listed;
    // The callback runs while the contracts window is modal, so its checks finish before the click
    // returns. Afterwards the contract action's mark is still N.
    services.onModal("frmAgendaContratos", [&](ui::Form& f) {
        auto* contracts = dynamic_cast<frmAgendaContratos*>(&f);
        ASSERT_TRUE(contracts);
        for (int r = 0; r < contracts->Agenda.recordCount(); ++r)
            listed << contracts->Agenda.value(r, "Providência").toString();
        // Nothing due in the window: the box stays cleared and nothing is written.
        contracts->DataInic->setText("01/01/2024");
        contracts->DataFinal->setText("31/01/2024");
        contracts->DataFinal->runValidate();
        EXPECT_EQ(contracts->Agenda.recordCount(), 0);
    });
    QTest::mouseClick(w->ProvContratos, Qt::LeftButton);
    EXPECT_EQ(listed, QStringList{"renovar contrato"});
    EXPECT_EQ(services.modalsShown(), QStringList{"frmAgendaContratos"});
    EXPECT_EQ(mark(contractAction), "N");
}

TEST_F(AgendaWindowTest, ThePendingBoxWithNoRowShownStaysCleared)
{
    // With every action deleted the list is empty, and setting the box to 1 falls back to 0
    // without a message.
    db().execute("DELETE FROM Histórico");
    auto* w = open<frmAgendaPagamentos>("frmAgendaPagamentos");
    ASSERT_TRUE(w);
    w->Pendente->setValue(1);
    EXPECT_EQ(w->Pendente->value(), 0);
    EXPECT_TRUE(shown().isEmpty());
}

// A period listing nothing leaves no row to act on: the detail block of the
// row listed before is emptied and its Pendente box cleared, and a click on
// the box writes nothing. A period with rows shows its first row again.
TEST_F(AgendaWindowTest, AnEmptyListShowsNoRowAndItsBoxMarksNothing)
{
    struct Case {
        const char* window;
        QStringList boxes;
    };
    const Case cases[] = {
        {"frmAgenda", {"Prazo", "Cliente", "Providência", "Depósito", "Concessão"}},
        {"frmAgendaPagamentos",
         {"PrazoInicial", "PrazoSemMulta", "PrazoComMulta", "Cliente", "Titular", "Descrição", "Depósito",
          "Concessão", "Vigência", "Publicação"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Both windows are used through their AgendaWindow base, which carries the date boxes, the
        // grid, the detail labels and the Pendente box.
        AgendaWindow* w = QString::fromUtf8(c.window) == "frmAgenda"
                              ? static_cast<AgendaWindow*>(open<frmAgenda>(c.window))
                              : static_cast<AgendaWindow*>(open<frmAgendaPagamentos>(c.window));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Processo->text(), "PI 100");
        EXPECT_EQ(w->LabelTipo->text(), "Patente :");
        EXPECT_EQ(w->Pendente->value(), 1);
        EXPECT_EQ(box(w, "Cliente"), "Cliente Sete");

        w->DataInic->setText("01/01/2024");
        w->DataFinal->setText("31/01/2024");
        QTest::mouseClick(w->OK, Qt::LeftButton);
        EXPECT_EQ(w->Agenda.recordCount(), 0);
        EXPECT_EQ(w->Processo->text(), "");
        EXPECT_EQ(w->LabelTipo->text(), "Processo :");
        for (const QString& name : c.boxes)
            EXPECT_EQ(box(w, name.toUtf8().constData()), "") << name.toStdString();
        EXPECT_EQ(w->Pendente->value(), 0);
        // The click on the empty list's box is refused: the box stays 0, PI 100's mark remains N
        // and no message appears.
        QTest::mouseClick(w->Pendente, Qt::LeftButton);
        EXPECT_EQ(w->Pendente->value(), 0);
        EXPECT_EQ(mark(patentAction), "N");
        EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();

        w->DataFinal->setText("31/12/2025");
        QTest::mouseClick(w->OK, Qt::LeftButton);
        EXPECT_EQ(w->Processo->text(), "PI 100");
        EXPECT_EQ(w->Pendente->value(), 1);
        // Unloading lets the next case open a new window instead of reusing this one.
        w->unload();
    }
}

} // namespace
} // namespace orv::test
