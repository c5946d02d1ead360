/*
 * Drives the payment letters window (frmCartasProrrogação) against a test back end with today
 * fixed at 10/12/2026. SetUp seeds client 7 with one patent and one design. payment() adds
 * Histórico rows dated relative to today, and marks() reads each row's cartapagamento,
 * cartaemitida and dataemissãocarta. The tests open the window from the menu and check which rows
 * its date window lists. They toggle EmiteCarta, pick a model and generate, then check the data
 * file, the marks and the messages. They also cover a second connection changing rows behind the
 * window and a run cancelled from its progress box.
 */
#include "letters/frmCartasProrrogacao.h"

#include "LettersWindowFixture.h"
#include "platform/db/RowImage.h"
#include "platform/text/Dates.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/RealMessageBoxes.h"

#include <QSqlQuery>

using namespace orv;
using orv::test::LettersWindowTest;

namespace {

class CartasProrrogacaoWindowTest : public LettersWindowTest {
protected:
    void SetUp() override
    {
        LettersWindowTest::SetUp();
        // Today is set before any window opens, since the tests expect its default dates from it.
        services.setToday(today);
        test::addClient(backEnd(), 7, QStringLiteral("Cliente Sete"));
        test::addPatent(backEnd(), QStringLiteral("PI 0101234-5"), QStringLiteral("PI"), 7);
        test::addDesign(backEnd(), QStringLiteral("DI 6900001-2"), 7);
    }

    // A payment row, by default one the gazette scheduled: dated as stored
    // (a fee of the register would be dated by its window).
    void payment(const QString& key, int daysFromToday, const QString& text, int type = 2)
    {
        // Data_Providência is today plus the given days; type 2 unless another is passed.
        backEnd().execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, "
                                         "tipo_histórico) VALUES (?, ?, ?, ?)"),
                          {key, today.addDays(daysFromToday), text, type});
    }
    QStringList marks()
    {
        QStringList out;
        QSqlQuery q = backEnd().query(
            QStringLiteral("SELECT cartapagamento, cartaemitida, dataemissãocarta FROM Histórico ORDER BY Codigo"));
        while (q.next())
            out << q.value(0).toString() + q.value(1).toString() + u'|' + q.value(2).toString();
        return out;
    }
    frmCartasProrrogação* open()
    {
        return openFromMenu<frmCartasProrrogação>(QStringLiteral("frmCartasProrrogação"));
    }
    static void click(ui::CheckBox* box)
    {
        // x = 5 at mid height lands on the box's indicator, so the click toggles it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }

    // 10/12/2026; it is set by its initializer before SetUp runs.
    const QDate today = orv::test::dmy(10, 12, 2026);
};

// The window opens on the next sixty days; the user marks two payments,
// one of them a design's, and generates.
TEST_F(CartasProrrogacaoWindowTest, MarkedPaymentsOfTheWindowGetTheirLetters)
{
    // Sixty days from today is 08/02/2027, the last day of the default window; 61 days falls one
    // day past it.
    payment(QStringLiteral("PI 0101234-5"), 60, QStringLiteral("Anuidade 7"));
    payment(QStringLiteral("DI 6900001-2"), 0, QStringLiteral("2º Quinquênio"), 4);
    payment(QStringLiteral("PI 0101234-5"), 61, QStringLiteral("Depois da janela"));
    payment(QStringLiteral("PI 0101234-5"), 5, QStringLiteral("Sem carta"), 1);
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    // The default window runs from today to sixty days on.
    EXPECT_EQ(w->DataInic->text(), QStringLiteral("10/12/2026"));
    EXPECT_EQ(w->DataFinal->text(), QStringLiteral("08/02/2027"));
    ASSERT_EQ(w->CartasProrrogação.recordCount(), 3);
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101234-5"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("Cliente Sete"));
    EXPECT_EQ(w->Depósito->text(), QStringLiteral("15/03/2010"));
    // The patent has no concession date, so the field is empty.
    EXPECT_EQ(w->Concessão->text(), QString());

    click(w->EmiteCarta);
    ASSERT_TRUE(w->GridCartasProrrogação->setCurrentCell(1, 0));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("DI 6900001-2"));
    EXPECT_EQ(w->Concessão->text(), QStringLiteral("08/07/2012")); // never the previous process's
    EXPECT_EQ(w->Exame->text(), QString());
    EXPECT_FALSE(w->EmiteCarta->isChecked());
    click(w->EmiteCarta);
    // Each click is stored at once: the two rows clicked read "SN", the other two, in Codigo
    // order, stay "NN".
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("SN|"), QStringLiteral("SN|"), QStringLiteral("NN|"),
                                    QStringLiteral("NN|")}));

    services.openFileNext(QStringLiteral("/modelos/Pagamento.doc"));
    w->SelecArq->click();
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cartas Pagamento"));
    // Header plus one line per marked payment, in the list's order, each with its date as
    // dd/MM/yyyy and its text.
    const QStringList lines = dataFileLines(QStringLiteral("CartasPagamento.txt"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"PI 0101234-5\"\t\"08/02/2027\"\t\"Anuidade 7\"")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"DI 6900001-2\"\t\"10/12/2026\"\t\"2º Quinquênio\"")));
    // Generating clears cartapagamento, sets cartaemitida and stamps today's date on each marked
    // row only.
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("NS|2026-12-10"), QStringLiteral("NS|2026-12-10"),
                                    QStringLiteral("NN|"), QStringLiteral("NN|")}));
    // The list shows the letters issued.
    EXPECT_EQ(w->GridCartasProrrogação->columnText(3), QStringLiteral("N"));
    EXPECT_EQ(w->GridCartasProrrogação->columnText(4), QStringLiteral("S"));
}

// Leaving a date picker takes the window as OK does: a window that is no
// window is refused in a box shown while the focus moves, and changes
// neither list nor marks; a good one sets every listed mark as "Emite
// todas as cartas" says before the list is read again.
TEST_F(CartasProrrogacaoWindowTest, LeavingADatePickerTakesTheWindowOfDates)
{
    // Three days falls inside the default window and a hundred outside it, so one row is listed.
    payment(QStringLiteral("PI 0101234-5"), 3, QStringLiteral("Anuidade 7"));
    payment(QStringLiteral("PI 0101234-5"), 100, QStringLiteral("Anuidade 8"));
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->CartasProrrogação.recordCount(), 1);
    {
        // Real message boxes are shown, so the focus they take can be observed; texts() collects
        // what they showed.
        test::RealMessageBoxes boxes;
        w->DataInic->takeFocus();
        w->DataInic->selectAll();
        // 01/03/2027 is past the final date 08/02/2027.
        test::typeText(QStringLiteral("01/03/2027"));
        QTest::keyClick(w->DataInic, Qt::Key_Tab);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data Final menor que Data Inicial")});
        QApplication::processEvents();
        // The focus moves on despite the refusal, and neither the list nor the marks change.
        EXPECT_NE(w->focusWidget(), w->DataInic);
        EXPECT_EQ(w->CartasProrrogação.recordCount(), 1);
        EXPECT_EQ(marks(), (QStringList{QStringLiteral("NN|"), QStringLiteral("NN|")}));

        // An empty picker keeps the focus.
        w->activateWindow();
        // The box took the activation, so the window is activated again before the picker takes
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->DataInic->takeFocus();
        w->DataInic->clear();
        // An empty start date is refused and, unlike the reversed window, keeps the focus.
        QTest::keyClick(w->DataInic, Qt::Key_Tab);
        EXPECT_EQ(boxes.texts().last(), QStringLiteral("Data Inicial inválida !"));
        QApplication::processEvents();
        EXPECT_EQ(w->focusWidget(), w->DataInic);
    }
    // A 120 day window now reaches the row at day 100.
    w->DataInic->setDate(today);
    w->DataFinal->setDate(today.addDays(120));
    w->EmiteTodas->setValue(1);
    // With EmiteTodas at 1, OK marks every row listed before the list is read again. So only the
    // three day row is marked, and the day 100 row appears unmarked.
    w->OK->click();
    // The payment listed before is marked; the one just come into the list is not.
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("SN|"), QStringLiteral("NN|")}));
    EXPECT_EQ(w->CartasProrrogação.recordCount(), 2);
    // The second OK finds both rows listed and marks both.
    w->OK->click();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("SN|"), QStringLiteral("SN|")}));
    w->EmiteTodas->setValue(0);
    // With EmiteTodas at 0, OK clears the mark of every listed row.
    w->OK->click();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("NN|"), QStringLiteral("NN|")}));
}

TEST_F(CartasProrrogacaoWindowTest, AMarkChangedByAnotherWorkstationIsNotOverwritten)
{
    payment(QStringLiteral("PI 0101234-5"), 3, QStringLiteral("Anuidade 7"));
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    auto other = db::Database::open(g->BackEndPath, QStringLiteral("other_station"));
    // A second connection stands for another workstation and flags the row after the window read
    // it as "N".
    other->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S'"));
    click(w->EmiteCarta); // the user sees "N" and ticks
    EXPECT_EQ(services.lastMessage().text, db::rowChangedMessage());
    // The refused click leaves the grid showing "S" and the box checked, matching the row as it
    // now is.
    EXPECT_EQ(w->GridCartasProrrogação->columnText(3), QStringLiteral("S"));
    EXPECT_TRUE(w->EmiteCarta->isChecked());
    // The stored row is now "N" while the window shows "S".
    other->execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'N'"));
    services.clearMessages();
    click(w->EmiteCarta); // clears what it shows as "S": another station cleared it already
    // Unticking is refused as well: the row differs from what the window read, though the result
    // would be the same "N".
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(marks(), QStringList{QStringLiteral("NN|")});
}

// The run counts its letters in the busy box; Cancelar there undoes it
// whole, and no model is opened.
TEST_F(CartasProrrogacaoWindowTest, TheRunCountsItsLettersInTheBusyBoxWhoseCancelarUndoesIt)
{
    payment(QStringLiteral("PI 0101234-5"), 3, QStringLiteral("Anuidade 7"));
    payment(QStringLiteral("DI 6900001-2"), 4, QStringLiteral("2º Quinquênio"), 4);
    // Both rows are marked before the window opens.
    backEnd().execute(QStringLiteral("UPDATE Histórico SET cartapagamento = 'S'"));
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    services.openFileNext(QStringLiteral("/modelos/Pagamento.doc"));
    w->SelecArq->click();
    services.clearMessages();

    // The recorded progress box reports Cancelar at its second step, after both "n de 2" lines
    // were shown.
    services.progress().cancelAt(2);
    w->GravarArquivo->click();
    ASSERT_EQ(services.progress().boxes().size(), 1u);
    EXPECT_EQ(services.progress().boxes()[0].title, QStringLiteral("Cartas Pagamento"));
    EXPECT_EQ(services.progress().boxes()[0].done,
              (QStringList{QStringLiteral("Gravando a carta 1 de 2"), QStringLiteral("Gravando a carta 2 de 2")}));
    // A cancelled run shows no message, keeps both marks and leaves no data lines.
    EXPECT_TRUE(services.messages().empty()) << services.lastMessage().text.toStdString();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("SN|"), QStringLiteral("SN|")}));
    EXPECT_TRUE(dataFileLines(QStringLiteral("CartasPagamento.txt")).isEmpty());

    // An uncancelled run opens a second box, counts both letters and marks both issued.
    w->GravarArquivo->click();
    ASSERT_EQ(services.progress().boxes().size(), 2u);
    EXPECT_EQ(services.progress().boxes()[1].done.size(), 2);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivo gerado com sucesso ! "));
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("NS|2026-12-10"), QStringLiteral("NS|2026-12-10")}));
}

TEST_F(CartasProrrogacaoWindowTest, GeneratingWithoutPaymentsOrMarksSaysSo)
{
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    // The file name is checked before the list.
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Nome do Arquivo não pode ficar em branco ! "));
    services.openFileNext(QStringLiteral("/modelos/Pagamento.doc"));
    w->SelecArq->click();
    // An empty date window is reported before anything is checked about marks.
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Não existem pagamentos no intervalo de datas pedido ! "));
    payment(QStringLiteral("PI 0101234-5"), 3, QStringLiteral("Anuidade 7"));
    // The row added after the window opened is found by this run. It is not marked, so no letter
    // goes out and the file stays empty.
    w->GravarArquivo->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Nenhuma carta selecionada para impressão ! "));
    EXPECT_EQ(marks(), QStringList{QStringLiteral("NN|")});
    EXPECT_TRUE(dataFileLines(QStringLiteral("CartasPagamento.txt")).isEmpty());
}


// A fee of the process's register is listed with the date and text its
// register shows: a row stored a day early shows its window's deadline.
TEST_F(CartasProrrogacaoWindowTest, AFeeIsListedAsItsRegisterShowsIt)
{
    // Filed 31/10/2024: annuity 3 opens 31/10/2026 and is due 31/01/2027.
    test::addPatent(backEnd(), QStringLiteral("PI 0000001-1"), QStringLiteral("PI"), 7, false,
                    QStringLiteral("2024-10-31"));
    // Fifty-one days from today is 30/01/2027; type 3 is a fee of the register, stored a day early
    // with that date in its text.
    payment(QStringLiteral("PI 0000001-1"), 51, QStringLiteral("Anuidade  3 entre 31/10/2026 e 30/01/2027"), 3);
    frmCartasProrrogação* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->CartasProrrogação.recordCount(), 1);
    // The list shows the register's deadline 31/01/2027 in both the date and the text, while the
    // stored row below keeps 2027-01-30.
    EXPECT_EQ(w->GridCartasProrrogação->columnText(0), QStringLiteral("31/01/2027"));
    EXPECT_EQ(w->GridCartasProrrogação->columnText(2), QStringLiteral("Anuidade  3 entre 31/10/2026 e 31/01/2027"));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT Data_Providência FROM Histórico")).toString(),
              QStringLiteral("2027-01-30"));
}

} // namespace
