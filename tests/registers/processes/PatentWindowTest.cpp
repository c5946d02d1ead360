/*
 * Drives the patent register window frmPatentes through its inclusion, save, delete,
 * certificate-of-addition, PCT and concurrency paths, checking what it shows, what it asks and
 * what it stores. PatentWindowTest builds on the register-window fixture, which gives each test
 * `w`, the scripted message services and `db()`. The helpers type and include a process, show a
 * stored one through the selector, build a patent with its certificate, and read back stored rows.
 * Every test follows one order: answers are queued with `services.answerNext` before the click or
 * validation that asks, messages are cleared before the step whose texts are compared, and the
 * database is then queried for what was or was not written. `otherStation` writes between a load
 * and a save, and the tests that use it check that the window neither overwrites nor deletes those
 * writes.
 */
#include "RegisterWindowFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/KeysOnABox.h"
#include "support/PlacesKept.h"

#include "platform/db/Recordset.h"
#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/Form.h"
#include "registers/parties/frmMenuCadastros.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/frmPatentes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <functional>
#include <optional>
#include <vector>
#include <ostream>

// Readable failures: a text prints as its text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace orv;

namespace {

// Every test reuses one frmPatentes in `w`. The window's state carries over from step to step
// inside a test, so each step sets the boxes it depends on before it clicks.
class PatentWindowTest : public test::RegisterWindowTest<frmPatentes> {
protected:
    // Hands the fixture the form's registry name and the "Patente" argument, the same pair that
    // ui::openRegisterOn takes when another window opens this register.
    PatentWindowTest() : RegisterWindowTest(QStringLiteral("frmPatentes"), QStringLiteral("Patente")) {}

    // Types the 8-digit number under the current nature and clicks Incluir. It fails unless the
    // last message is exactly the success text: for "00123455" that is "PI-00123455 foi incluido
    // com sucesso.", with the raw number and no check-digit formatting. The messages are then
    // cleared, so the caller starts from an empty list.
    void include(const QString& number)
    {
        typeProcess(number);
        click(w->Incluir);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-") + number + QStringLiteral(" foi incluido com sucesso."));
        services.clearMessages();
    }
    // Shows a stored process the same way the selector does: its number goes into Selec_Patente,
    // then loadSelected. A load should say nothing, so each message it shows is reported as a
    // separate failure, and the list is emptied after it.
    void select(const QString& number)
    {
        services.clearMessages();
        w->Selec_Patente->setText(number);
        w->loadSelected();
        for (const auto& m : services.messages())
            ADD_FAILURE() << m.text.toStdString();
        services.clearMessages();
    }
    // PI 0000002-7 filed 29/02/2020 and its certificate of addition CA,
    // filed 01/06/2021 and started from it with `start` to "Carrega Dados da
    // Patente Original ?", both included.
    void includePatentAndCertificate(ui::Answer start)
    {
        // 29/02/2020 is a leap day. The certificate tests use it so that the patent's twenty-year
        // validity lands on 29/02/2040, another leap day.
        typeProcess(QStringLiteral("00000027"), QStringLiteral("29/02/2020"));
        click(w->Incluir);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-00000027 foi incluido com sucesso."));
        w->Natureza->setText(QStringLiteral("CA"));
        w->Patente->setText(QStringLiteral("00000027"));
        // The answer is queued before runValidate because leaving the number box under nature CA
        // is what asks "Carrega Dados da Patente Original ?". Ok copies the original's data;
        // Cancel takes only its validity and annuity windows.
        services.answerNext(start);
        ASSERT_TRUE(w->Patente->runValidate());
        // A certificate started with Cancel copies no client, so one is set here. Code 1 is the
        // client the opener tests show as ACME.
        w->Cliente->setBoundText(QStringLiteral("1"));
        w->DataProc[1]->setText(QStringLiteral("01/06/2021"));
        ASSERT_TRUE(w->DataProc[1]->runValidate());
        click(w->Incluir);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("CA-00000027 foi incluido com sucesso."));
    }
    // Salvar Dados, "Não" to recalculating the agenda: what the save said.
    QStringList saveKeepingTheAgenda()
    {
        services.clearMessages();
        // "Não" answers the agenda question, so the save rewrites the row without recalculating
        // the annuity and exam agenda.
        services.answerNext(ui::Answer::No);
        click(w->AlterarDados);
        return services.messageTexts();
    }
    // A save that asks nothing but the agenda question.
    static QStringList savedQuietly()
    {
        // The exact list a save shows when the only question is the agenda one; a test compares
        // saveKeepingTheAgenda() with it to prove that no date question was asked.
        return {QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                QStringLiteral("Alterações executadas!")};
    }
    // Each patent's nature, validity and computed validity as stored.
    QString storedValidities()
    {
        // Gives one "nature=validity|computed" entry per patent, with '-' for NULL and a space
        // between entries. The subquery sorts by rowid so the patent comes before its certificate,
        // for example "pi=2040-01-31|2040-01-31 CA=2040-01-31|2040-01-31".
        return db().scalar(QStringLiteral("SELECT group_concat(nat_patente || '=' || ifnull(data_vigência, '-') || '|' "
                                          "|| ifnull(Data_Vig_Calc, '-'), ' ') "
                                          "FROM (SELECT * FROM Patentes ORDER BY rowid)"))
            .toString();
    }
    // PI 0012345-5, stored with one priority (Brasil, P1), shown.
    void showWithOnePriority()
    {
        // The number is included first, then its priority is inserted straight into Prioridades,
        // so the select below loads a process that already has one stored priority row.
        open();
        include(QStringLiteral("00123455"));
        // Prioridades keys its rows by the formatted number without the nature ('0012345-5') plus
        // nat_patente, not by the 'PI 0012345-5' key that Patentes uses.
        db().execute(QStringLiteral("INSERT INTO Prioridades (número_patente, nat_patente, Data_Prioridade, "
                                    "País_Prioridade, Num_Prioridade) VALUES ('0012345-5', 'PI', '2004-01-01', "
                                    "'Brasil', 'P1')"));
        select(QStringLiteral("00123455"));
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
    // With no argument, the WHERE clause is "1", which counts every patent. Callers pass a
    // condition and, when it has '?' markers, the values to bind to them.
    int patents(const QString& where = QStringLiteral("1"), const QVariantList& params = {})
    {
        return count(QStringLiteral("SELECT count(*) FROM Patentes WHERE ") + where, params);
    }
};

// The PCT boxes start hidden under "NÃO". Choosing "SIM" and typing a PCT filing shows them
// together with the whole annuity grid down to dtpg[17].
TEST_F(PatentWindowTest, OpenedFromTheMenuItHidesThePctBoxesAndFitsTheScreen)
{
    open();
    EXPECT_EQ(w->PCT->currentText(), QStringLiteral("NÃO"));
    EXPECT_TRUE(w->NumPCT->isHidden());
    EXPECT_TRUE(w->LabData->isHidden());
    EXPECT_TRUE(w->dtpg[0]->isHidden());
    // The whole window, title bar aside, fits a 1024 x 768 screen, its
    // annuity grid and PCT boxes shown.
    w->PCT->setCurrentText(QStringLiteral("SIM"));
    w->Data_Depósito_PCT->setText(QStringLiteral("1/6/2003"));
    ASSERT_TRUE(w->Data_Depósito_PCT->runValidate());
    // Under PCT the grid counts from the PCT filing: 01/06/2003 gives annuity 3's window starting
    // 01/06/2005, two years later.
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("01/06/2005")); // the PCT filing counts
    EXPECT_FALSE(w->dtpg[17]->isHidden());
    // 730 leaves the height of a title bar out of a 768-pixel screen.
    EXPECT_LE(w->sizeHint().height(), 730);
    EXPECT_LE(w->sizeHint().width(), 1024);
}

// The PCT boxes have their place kept while hidden: choosing PCT moves no
// other box (the priorities' grid under them stays put).
TEST_F(PatentWindowTest, ChoosingPctMovesNoOtherBox)
{
    open();
    const QStringList choices{QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("SIM")};
    // test::movedBy returns the description of each widget whose place changed while the lambda
    // runs for each choice. An empty join means that showing or hiding the PCT boxes shifted no
    // other box.
    EXPECT_EQ(test::movedBy(w, [&](int i) { w->PCT->setCurrentText(choices[i]); }).join(QStringLiteral("; ")),
              QString());
    EXPECT_FALSE(w->NumPCT->isHidden());
}

// The fixture's typeProcess fills in a number with the filing 05/03/2004. The exam, validity and
// annuity boxes are derived from that filing before anything is saved.
TEST_F(PatentWindowTest, IncludeWritesTheProcessItsChildRowsAndAgendaAndClears)
{
    open();
    typeProcess(QStringLiteral("12345679"));
    // The filing date gave the validity, the exam date and the annuities.
    EXPECT_EQ(w->DataProc[1]->text(), QStringLiteral("05/03/2004"));
    // Validity is twenty years after the filing (2004 to 2024) and the exam date three years after
    // (2007). Annuity 3's window, di[0], starts two years after the filing (2006).
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(w->DataProc[5]->text(), QStringLiteral("05/03/2007"));
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("05/03/2006"));
    // pcm[17] belongs to annuity 20 (index = annuity − 3). Its date of 05/12/2023 is three months
    // before the 05/03/2024 validity.
    EXPECT_EQ(w->pcm[17]->text(), QStringLiteral("05/12/2023"));
    EXPECT_FALSE(w->dtpg[17]->isHidden());
    w->Número_RPI->setFocus();
    QTest::keyClicks(w->Número_RPI, QStringLiteral("17a50x9"));
    EXPECT_EQ(w->Número_RPI->text(), QStringLiteral("1750"));
    w->Marca_Exame->setValue(1);
    w->dtpg[0]->setText(QStringLiteral("01/03/2006"));
    db().execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, sigla) "
                                "VALUES ('01/02/2003', 'ALEMANHA', 'DE1', 'DE')"));
    db().execute(QStringLiteral("INSERT INTO ClassificTemp (classificação) VALUES ('A01B')"));
    // The scratch rows were written behind the grids' backs, so the grids are refreshed to show
    // them, as they would be had the user typed them.
    w->grids->refresh();

    click(w->Incluir);
    // No answer is queued, so the "Incluir Processo?" question goes ahead with the default answer.
    // The inclusion then proceeds and its success text follows.
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Incluir Processo?"),
                                                    QStringLiteral("PI-12345679 foi incluido com sucesso.")}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Inclusão Processos"));
    // The key formats "12345679" as "PI 1234567-9": seven digits, a hyphen and the check digit.
    // DatPag3 comes from the 01/03/2006 typed in dtpg[0], Exame from Marca_Exame, and PCT = 0 from
    // "NÃO".
    EXPECT_EQ(patents(QStringLiteral("nat_número_patente = 'PI 1234567-9' AND Número_RPI = 1750 AND Exame = 1 "
                                     "AND data_depósito = '2004-03-05' AND data_vigência = '2024-03-05' "
                                     "AND DatPag3 = '2006-03-01' AND Código_Cliente = 1 AND PCT = 0")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos WHERE num_patente_desenho = 'PI 1234567-9' "
                                   "AND ispatente = 1")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE número_patente = '1234567-9' "
                                   "AND nat_patente = 'PI'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes WHERE nat_número_patente = 'PI 1234567-9'")),
              1);
    // The agenda gets one row for each annuity from 3 to 20, which is 18 rows, plus one row of
    // type 1.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE tipo_histórico BETWEEN 3 AND 20")), 18);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE tipo_histórico = 1")), 1);
    // Cleared for the next one, its scratch rows gone, the list refreshed.
    EXPECT_TRUE(w->Patente->text().isEmpty());
    EXPECT_TRUE(w->Cliente->text().isEmpty());
    EXPECT_TRUE(w->Número_RPI->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificTemp")), 0);
    // The window's Patentes recordset is reloaded after the inclusion, so it already holds the new
    // row.
    EXPECT_EQ(w->Patentes.recordCount(), 1);
}

// The office is typed as its register shows it, by its short code or by
// the start of its name, and is stored; one that names no office is
// refused when the box is left, and nothing is included.
TEST_F(PatentWindowTest, AnOfficeTypedByItsCodeOrNameIsStoredAndAnUnknownOneRefused)
{
    // The two offices both start with "Almeida", so "almeida l" tells them apart. Office 7's name
    // continues with a comma, while office 8's continues with " Lima".
    db().execute(QStringLiteral("INSERT INTO Advogados (Código_Advogado, Abrev_Advogado, Nome_Advogado) VALUES "
                                "(7, 'AC', 'Almeida, Conceição & Associados'), (8, 'AL', 'Almeida Lima')"));
    open();
    const struct {
        const char* number;
        const char* key;
        const char* typed;
        int office;
    } cases[] = {{"12345679", "PI 1234567-9", "AC", 7}, {"00123455", "PI 0012345-5", "almeida l", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        services.clearMessages();
        typeProcess(QString::fromUtf8(c.number));
        w->Escritório->setFocus();
        QTest::keyClicks(w->Escritório->lineEdit(), QString::fromUtf8(c.typed));
        click(w->Incluir);
        // Entry 1 is taken because entry 0 is the "Incluir Processo?" question that goes before
        // the success text.
        EXPECT_EQ(services.messageTexts().value(1),
                  QStringLiteral("PI-") + QString::fromUtf8(c.number) + QStringLiteral(" foi incluido com sucesso."));
        EXPECT_EQ(patents(QStringLiteral("nat_número_patente = ? AND código_advogado = ?"),
                          {QString::fromUtf8(c.key), c.office}),
                  1);
    }
    services.clearMessages();
    typeProcess(QStringLiteral("12345679"));
    w->Escritório->setFocus();
    QTest::keyClicks(w->Escritório->lineEdit(), QStringLiteral("XYZ"));
    click(w->Incluir);
    // "XYZ" matches no code and no name start. The only message is the refusal shown when the
    // focus leaves the box on the way to Incluir, so the inclusion question is never asked.
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Escritório \"XYZ\" não encontrado !\nDigite o código ou o início do nome.")});
    // The focus may sit on the combo box's line edit, a child of the box, so either the box or its
    // child holding the focus passes.
    EXPECT_TRUE(w->Escritório->isAncestorOf(QApplication::focusWidget()) || w->Escritório->hasFocus());
    EXPECT_EQ(w->Escritório->text(), QStringLiteral("XYZ"));
    // Only the two inclusions from the loop are stored; the refused one added nothing.
    EXPECT_EQ(patents(), 2);
}

// An unknown office refused by a click on Limpar, then emptied: the next
// click on Limpar acts at once. Under a real box the refused click's
// release comes while the box is up and never reaches Limpar.
TEST_F(PatentWindowTest, AfterARefusedOfficeIsEmptiedTheFirstClickOnLimparActs)
{
    open();
    const QString refusal = QStringLiteral("Escritório \"XYZ\" não encontrado !\nDigite o código ou o início do nome.");
    const QString question = QStringLiteral("Limpar todos os campos?");
    // The same steps run once with scripted messages and once with real modal boxes, because a
    // real box changes how the mouse events of the refused click arrive.
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real box" : "scripted box");
        services.clearMessages();
        typeProcess(QStringLiteral("12345679"));
        w->Escritório->setFocus();
        QTest::keyClicks(w->Escritório->lineEdit(), QStringLiteral("XYZ"));
        std::optional<test::RealMessageBoxes> boxes;
        // The real boxes are created only after the typing and destroyed at the end of each pass,
        // so they cover only the Limpar clicks.
        if (real)
            boxes.emplace();
        QTest::mousePress(w->Limpar, Qt::LeftButton);
        // Under a real box, the press's refusal takes the release, so only the scripted pass sends
        // the release to finish its click.
        if (!real)
            QTest::mouseRelease(w->Limpar, Qt::LeftButton);
        // Waits for the window to be active again after the refusal, so the focus checks below
        // read the window's own focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_TRUE(w->Escritório->isAncestorOf(QApplication::focusWidget()));
        // Kept as typed, nothing selected: the user empties it himself.
        EXPECT_FALSE(w->Escritório->lineEdit()->hasSelectedText());
        // The cursor is still after the three typed letters and nothing is selected, so the
        // refused text stays as typed for the user to edit.
        EXPECT_EQ(w->Escritório->lineEdit()->cursorPosition(), 3);
        w->Escritório->lineEdit()->selectAll();
        // The key goes to the widget that actually has the focus, the combo's line edit, so the
        // box is emptied as a user would do it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        ASSERT_TRUE(w->Escritório->text().isEmpty());
        services.answerNext(ui::Answer::Ok);
        QTest::mouseClick(w->Limpar, Qt::LeftButton);
        QApplication::processEvents();
        // Each pass reads the message list it drove: the real boxes' texts or the scripted ones.
        // Both must show the refusal followed only by the question of the one acting click.
        const QStringList shown = real ? boxes->texts() : services.messageTexts();
        EXPECT_EQ(shown, QStringList({refusal, question}));
        EXPECT_TRUE(w->Patente->text().isEmpty());
    }
}

TEST_F(PatentWindowTest, IncludeRefusesInItsOrderWithoutWriting)
{
    open();
    // Each case fills in every box the inclusion checks, so no value from an earlier case carries
    // over. Each case breaks exactly one rule, and the message it expects is the first one the
    // inclusion shows.
    struct Case {
        const char* nature;
        const char* number;
        const char* client;
        const char* pct;
        const char* filing;
        const char* grant;
        const char* message;
        const char* focus;
    };
    // The cases follow the order in which the inclusion checks. An empty client is checked before
    // the digit count, so that case has a valid number. "12345678" has the right length but a
    // wrong check digit, while "12345679" passes.
    const Case cases[] = {
        {"", "12345679", "1", "NÃO", "05/03/2004", "", "Natureza inválida !", "Natureza"},
        {"XX", "12345679", "1", "NÃO", "05/03/2004", "", "Natureza inválida !", "Natureza"},
        {"PI", "", "1", "NÃO", "05/03/2004", "", "Número do Processo de Patente é obrigatório.", "Patente"},
        {"PI", "12345679", "", "NÃO", "05/03/2004", "", "Nome do Cliente é obrigatório.", "Cliente"},
        {"PI", "1234567", "1", "NÃO", "05/03/2004", "", "Número do Processo de Patente tem que ter 8 dígitos !",
         "Patente"},
        {"PI", "12345678", "1", "NÃO", "05/03/2004", "",
         "Número do Processo de Patente com dígito de verificação errado !", "Patente"},
        {"PI", "12345679", "1", "NÃO", "", "", "Data de Depósito é obrigatória.", "DataProc(1)"},
        {"PI", "12345679", "1", "SIM", "05/03/2004", "", "Data de Depósito PCT é obrigatória.", "Data_Depósito_PCT"},
        {"PI", "12345679", "1", "NÃO", "05/03/2004", "01/01/2010",
         "Se existe Data de Concessão, Tipo do Processo deve ser PAT", "Tipo_Patente"},
        {"MI", "12345679", "1", "NÃO", "05/03/2004", "",
         "Processos de Natureza MI ou DI sem Data de Concessão devem ser cadastrados como Desenho Industrial !",
         "DataProc(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w->Natureza->setText(QString::fromUtf8(c.nature));
        w->Patente->setText(QString::fromUtf8(c.number));
        w->Cliente->setBoundText(QString::fromUtf8(c.client));
        // setBoundText with an empty code can leave the shown client name in place, so the shown
        // text is cleared too for the "client required" case.
        if (!*c.client)
            w->Cliente->setText(QString());
        w->PCT->setCurrentText(QString::fromUtf8(c.pct));
        w->DataProc[1]->setText(QString::fromUtf8(c.filing));
        w->DataProc[2]->setText(QString::fromUtf8(c.grant));
        services.clearMessages();
        click(w->Incluir);
        // Checks that a message was shown before front() reads it, since front() on an empty list
        // is undefined.
        ASSERT_FALSE(services.messages().empty());
        EXPECT_EQ(services.messages().front().text, QString::fromUtf8(c.message));
        EXPECT_EQ(services.messages().front().title, QStringLiteral("Inclusão Processos"));
        // The focus widget's objectName names the box the refusal sends the user to. Boxes of an
        // array are named with the index, such as "DataProc(1)".
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focus));
        EXPECT_EQ(patents(), 0);
    }
}

// An MI process with no grant date is refused, but only after both date questions have been asked.
// The dates taken when those questions are answered stay in the boxes even though nothing is
// stored.
TEST_F(PatentWindowTest, TheMiAndDiRuleRefusesAfterTheComputedDatesAreOffered)
{
    open();
    typeProcess(QStringLiteral("12345679"), QStringLiteral("05/03/2004"));
    w->Natureza->setText(QStringLiteral("MI"));
    // Both dates are set away from what the 05/03/2004 filing computes, so the validity and exam
    // questions are both asked.
    w->DataProc[3]->setText(QStringLiteral("01/01/2030"));
    w->DataProc[5]->setText(QStringLiteral("01/01/2030"));
    ASSERT_FALSE(w->Data_Vig_Calc->text().isEmpty());
    ASSERT_FALSE(w->Data_Exame_Calc->text().isEmpty());
    click(w->Incluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Data de Vigência calculada é diferente da cadastrada! Recalcula ?"),
                           QStringLiteral("Data de Exame calculada é diferente da cadastrada! Recalcula ?"),
                           QStringLiteral("Processos de Natureza MI ou DI sem Data de Concessão devem ser "
                                          "cadastrados como Desenho Industrial !")}));
    // The dates taken stay in the window; nothing is written.
    EXPECT_EQ(w->DataProc[3]->text(), w->Data_Vig_Calc->text());
    EXPECT_EQ(w->DataProc[5]->text(), w->Data_Exame_Calc->text());
    EXPECT_EQ(QApplication::focusWidget(), w->DataProc[2]);
    EXPECT_EQ(patents(), 0);
}

TEST_F(PatentWindowTest, ANumberAlreadyHeldIsRefusedWithItsOwnMessage)
{
    // The message names what holds the number: a design, or a contract or
    // program (an index row that is neither a patent's nor a design's).
    const std::pair<int, const char*> holders[] = {
        {1, "Número de Processo de Patente já existente como Desenho Industrial !"},
        {0, "Número de Processo de Patente já existente como Contrato ou Programa !"}};
    open();
    for (const auto& [isDesign, message] : holders) {
        SCOPED_TRACE(message);
        // PatentesDesenhos is emptied on each pass, so exactly one row holds the number.
        db().execute(QStringLiteral("DELETE FROM PatentesDesenhos"));
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho, Código_Cliente) "
                                    "VALUES ('PI 1234567-9', ?, 1)"),
                     {isDesign});
        typeProcess(QStringLiteral("12345679"));
        services.clearMessages();
        click(w->Incluir);
        EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(message));
        // Both refusals carry the title "ERRO!", and the typed number stays in the box so the user
        // can change it.
        EXPECT_EQ(services.lastMessage().title, QStringLiteral("ERRO!"));
        EXPECT_EQ(patents(), 0);
        EXPECT_EQ(w->Patente->text(), QStringLiteral("12345679"));
    }
}

TEST_F(PatentWindowTest, SaveRenumbersAProvisionalNumberWithItsRowsAndNeverOntoAnothers)
{
    open();
    // "ND123456" is a provisional number that the inclusion accepts without a check digit. The
    // later save moves it to a definitive number together with every row kept under it.
    include(QStringLiteral("12345679"));
    db().execute(QStringLiteral("INSERT INTO ClassificTemp (classificação) VALUES ('A01B')"));
    w->grids->refresh();
    include(QStringLiteral("ND123456"));
    select(QStringLiteral("ND123456"));
    // Showing the process loaded its stored classification back into ClassificTemp. That one row
    // is what the save must write again under the new key.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificTemp")), 1);

    // Onto a number another process has: refused, nothing written.
    w->Patente->setText(QStringLiteral("12345679"));
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    // Renumbering onto 12345679, which another process holds, is refused, and the provisional row
    // keeps its number.
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Número de Processo de Patente já existente!"));
    EXPECT_EQ(patents(QStringLiteral("número_patente = 'ND123456'")), 1);

    w->Patente->setText(QStringLiteral("00123455"));
    w->Título->setPlainText(QStringLiteral("Arado"));
    services.clearMessages();
    click(w->AlterarDados); // Yes: the agenda is recalculated under the new key
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                                                    QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(patents(QStringLiteral("número_patente = '00123455' AND nat_número_patente = 'PI 0012345-5' "
                                     "AND Título = 'Arado'")),
              1);
    // No agenda row is left under the provisional key 'PI ND…'. The 18 annuity rows, 3 to 20, now
    // sit under 'PI 0012345-5'.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente LIKE 'PI ND%'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = 'PI 0012345-5' "
                                   "AND tipo_histórico BETWEEN 3 AND 20")),
              18);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes WHERE nat_número_patente = 'PI 0012345-5'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos WHERE num_patente_desenho = 'PI 0012345-5'")),
              1);
    EXPECT_TRUE(w->Selec_Patente->text().isEmpty()); // opened from the menu: cleared

    // A definitive number cannot change.
    select(QStringLiteral("00123455"));
    w->Patente->setText(QStringLiteral("12345679"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Número do Processo não pode ser alterado!")}));
}

TEST_F(PatentWindowTest, TheComputedDatesAreOfferedBeforeTheSave)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // The dates are typed away from the computed ones. Ok takes the computed validity, so
    // 2024-03-05 is stored; Cancel keeps the typed exam date 2031-01-01; No skips the agenda
    // recalculation.
    w->DataProc[3]->setText(QStringLiteral("01/01/2030"));
    w->DataProc[5]->setText(QStringLiteral("01/01/2031"));
    services.answerNext(ui::Answer::Ok);
    services.answerNext(ui::Answer::Cancel);
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Data de Vigência calculada é diferente da cadastrada! Recalcula ?"),
                           QStringLiteral("Data de Exame calculada é diferente da cadastrada! Recalcula ?"),
                           QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                           QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(patents(QStringLiteral("data_vigência = '2024-03-05' AND Data_exame = '2031-01-01'")), 1);

    // A foreign patent's exam date is left alone, and its annuities are
    // asked about before anything is written.
    select(QStringLiteral("12345679"));
    // Marked foreign, the typed exam date 01/01/2032 is stored with no question about it, and the
    // annuity question follows the agenda one.
    w->Exterior->setValue(1);
    w->DataProc[5]->setText(QStringLiteral("01/01/2032"));
    services.answerNext(ui::Answer::Yes);
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                           QStringLiteral("Patente estrangeira - gera providências de anuidades ?"),
                           QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(patents(QStringLiteral("Data_exame = '2032-01-01' AND patente_estrangeira = 1")), 1);
    // With "Não" to generating the foreign patent's annuity tasks, the annuity 3 row stays in the
    // agenda with no task date.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE tipo_histórico = 3 AND Data_Providência IS NULL")),
              1);
}

TEST_F(PatentWindowTest, AnotherStationsPriorityIsNeverOverwrittenNorDeleted)
{
    showWithOnePriority();
    // The other station changed only the priority's country; this one ticks
    // "Terceiro" and types a title.
    otherStation(QStringLiteral("UPDATE Prioridades SET País_Prioridade = 'ALEMANHA'"));
    w->Terceiro->setValue(1);
    w->Título->setPlainText(QStringLiteral("Dispositivo de ancoragem"));
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    ASSERT_GE(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().at(services.messages().size() - 2).text, db::rowChangedMessage());
    // Only this station changed the title, so there is nothing to keep in the clipboard and the
    // message does not mention it.
    EXPECT_FALSE(services.lastMessage().text.contains(QStringLiteral("área de transferência")));
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("Título"))) << services.lastMessage().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE País_Prioridade = 'ALEMANHA'")), 1);
    // The refused save wrote neither the Terceiro box nor the title.
    EXPECT_EQ(patents(QStringLiteral("patente_terceiro = 0 AND Título IS NULL")), 1);
    // Reloaded: the grid shows the other station's country, this station's
    // own edits stay on top, and its second save writes them over it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT País_Prioridade FROM PrioridadesTemp")).toString(),
              QStringLiteral("ALEMANHA"));
    EXPECT_EQ(w->Terceiro->value(), 1);
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("Dispositivo de ancoragem"));
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));
    EXPECT_EQ(patents(QStringLiteral("patente_terceiro = 1 AND Título = 'Dispositivo de ancoragem'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE País_Prioridade = 'ALEMANHA'")), 1);

    // Nor is the process deleted over a priority added since it was shown.
    db().execute(QStringLiteral("UPDATE Patentes SET processo_desativo = 1"));
    select(QStringLiteral("00123455"));
    otherStation(QStringLiteral("INSERT INTO Prioridades (número_patente, nat_patente, País_Prioridade) "
                                "VALUES ('0012345-5', 'PI', 'CHILE')"));
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({db::rowChangedMessage()}));
    EXPECT_EQ(patents(), 1);
}

TEST_F(PatentWindowTest, ARefusedSaveKeepsTheGridRowsTheUserEditedWhereTheOtherStationDidNot)
{
    showWithOnePriority();
    // The other station changes the priority; this one adds a classification
    // and a root in its grids, then saves.
    otherStation(QStringLiteral("UPDATE Prioridades SET País_Prioridade = 'ALEMANHA'"));
    // Both scratch grids get a row that the other station never touched, and the refused save must
    // keep those rows.
    db().execute(QStringLiteral("INSERT INTO ClassificTemp (nat_número, classificação, Descrição) "
                                "VALUES ('PI 0012345-5', 'A01D 41/127', 'colheita')"));
    db().execute(QStringLiteral("INSERT INTO PchaveTemp (nat_número, classificação) VALUES ('PI 0012345-5', 'A01D')"));
    w->grids->refresh();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    ASSERT_GE(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().at(services.messages().size() - 2).text, db::rowChangedMessage());
    // The message names this station's own grid edits, the international classification and the
    // search classifications, which wait to be saved again.
    EXPECT_TRUE(services.lastMessage().text.contains(
        QStringLiteral("com as suas alterações em Classificação Internacional e Classificações para Pesquisa")))
        << services.lastMessage().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes")), 0);
    // Shown: the other station's priority and the user's own rows.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT País_Prioridade FROM PrioridadesTemp")).toString(),
              QStringLiteral("ALEMANHA"));
    // The scratch classification keeps its description and the model's last column shows it, so
    // the reload did not drop what the user typed in the grid.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT classificação || '/' || Descrição FROM ClassificTemp")).toString(),
              QStringLiteral("A01D 41/127/colheita"));
    const QAbstractItemModel* shownClasses = w->grids->classifications()->model();
    EXPECT_EQ(shownClasses->index(0, shownClasses->columnCount() - 1).data().toString(), QStringLiteral("colheita"));
    EXPECT_EQ(w->grids->roots()->model()->index(0, 1).data().toString(), QStringLiteral("A01D"));
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));
    // The second save writes the user's classification and root, and the other station's country
    // stays.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes WHERE classificação = 'A01D 41/127'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PchavePatentes WHERE classificação = 'A01D'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE País_Prioridade = 'ALEMANHA'")), 1);

    // Both change the priorities: the grid shows what is stored, the user's
    // rows wait in the clipboard as the grid showed them.
    select(QStringLiteral("00123455"));
    // Now the other station changes the priority's number while this station changes its country,
    // so both changed the same grid.
    otherStation(QStringLiteral("UPDATE Prioridades SET Num_Prioridade = 'P2'"));
    db().execute(QStringLiteral("UPDATE PrioridadesTemp SET País_Prioridade = 'CHILE'"));
    w->grids->refresh();
    // The clipboard is cleared first, so its text can only come from this save.
    QGuiApplication::clipboard()->clear();
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_TRUE(services.lastMessage().text.contains(
        QStringLiteral("O outro usuário também alterou Prioridade Unionista: o campo mostra o que ele gravou")))
        << services.lastMessage().text.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT País_Prioridade || Num_Prioridade FROM PrioridadesTemp")).toString(),
              QStringLiteral("ALEMANHAP2"));
    // The user's priority row is copied as the grid showed it: the date as dd/MM/yyyy from the
    // stored 2004-01-01, each field followed by " | ".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("01/01/2004 | CHILE | P1 | "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades WHERE País_Prioridade = 'CHILE'")), 0);
}

TEST_F(PatentWindowTest, AnotherStationsChangeIsNeverOverwrittenNorDeleted)
{
    open();
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // Both stations change the title. The save is refused, the box shows the stored title, and the
    // user's title goes to the clipboard.
    otherStation(QStringLiteral("UPDATE Patentes SET Título = 'da outra'"));
    QGuiApplication::clipboard()->clear();
    w->Título->setPlainText(QStringLiteral("minha"));
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    ASSERT_GE(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().at(services.messages().size() - 2).text, db::rowChangedMessage());
    EXPECT_TRUE(services.lastMessage().text.contains(
        QStringLiteral("O outro usuário também alterou Título: o campo mostra o que ele gravou")))
        << services.lastMessage().text.toStdString();
    EXPECT_EQ(patents(QStringLiteral("Título = 'da outra'")), 1);
    // Both changed the title: the box shows what is stored, the user's
    // title waits in the clipboard.
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("da outra"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("minha"));

    // The other station deactivates the process and changes its title. A delete from this station
    // is refused and the window reloads, showing 'de novo'.
    otherStation(QStringLiteral("UPDATE Patentes SET processo_desativo = 1, Título = 'de novo'"));
    w->Patente_Desativa->setValue(1);
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({db::rowChangedMessage()}));
    EXPECT_EQ(patents(), 1);
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("de novo"));

    // Deleted by the other station: the window shows nothing in its place.
    otherStation(QStringLiteral("DELETE FROM Patentes"));
    services.clearMessages();
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList({db::rowChangedMessage()}));
    EXPECT_TRUE(w->Patente->text().isEmpty());
    EXPECT_EQ(patents(), 0);
}

TEST_F(PatentWindowTest, DeleteTakesTheSelectorsProcessAndEverythingKeptAboutIt)
{
    open();
    include(QStringLiteral("12345679"));
    // The priority is inserted after 12345679's inclusion and before 00123455's, so it belongs to
    // 00123455.
    db().execute(QStringLiteral("INSERT INTO PrioridadesTemp (Data_Prioridade, País_Prioridade, Num_Prioridade, sigla) "
                                "VALUES ('01/02/2003', 'ALEMANHA', 'DE1', 'DE')"));
    w->grids->refresh();
    include(QStringLiteral("00123455"));
    select(QStringLiteral("00123455"));
    click(w->Excluir);
    // An active process cannot be deleted; Patente_Desativa must be ticked first.
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Processo ativo não pode ser excluído !")}));
    w->Patente_Desativa->setValue(1);
    w->Exterior->setValue(1);
    // The number box now holds 12345679, but the delete asks about 00123455, the process loaded
    // from the selector, as its question shows.
    w->Patente->setText(QStringLiteral("12345679"));
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Exclui Processo de Patente 00123455 ?")}));
    EXPECT_EQ(patents(), 2);
    services.clearMessages();
    // Yes confirms the delete. No answers the foreign annuity question, which the deletion asks
    // and whose answer changes nothing.
    services.answerNext(ui::Answer::Yes);
    services.answerNext(ui::Answer::No);
    click(w->Excluir);
    // A foreign process is asked the annuity question; its answer changes
    // nothing.
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Exclui Processo de Patente 00123455 ?"),
                                                    QStringLiteral("Patente estrangeira - gera providências de "
                                                                   "anuidades ?"),
                                                    QStringLiteral("Processo excluído !")}));
    EXPECT_EQ(services.messages()[1].title, QStringLiteral("Patente estrangeira"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Processos"));
    EXPECT_EQ(patents(QStringLiteral("número_patente = '12345679'")), 1);
    EXPECT_EQ(patents(), 1);
    // The deletion takes 00123455's agenda rows, its priority and its index row. Only 12345679's
    // PatentesDesenhos row remains.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Histórico WHERE nat_número_patente = 'PI 0012345-5'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Prioridades")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PatentesDesenhos")), 1);
    EXPECT_EQ(w->Patentes.recordCount(), 1);
}

TEST_F(PatentWindowTest, ACertificateStartsFromItsOriginalAndStaysANewProcess)
{
    open();
    // The original patent is filed on 10/10/2000 with annuity 3 paid on 01/10/2002, and the
    // certificate copies or derives its data from it.
    typeProcess(QStringLiteral("12345679"), QStringLiteral("10/10/2000"));
    w->Título->setPlainText(QStringLiteral("Arado"));
    w->dtpg[0]->setText(QStringLiteral("01/10/2002"));
    click(w->Incluir);
    services.clearMessages();

    // Leaving the number box under a certificate's nature: OK copies.
    w->Natureza->setText(QStringLiteral("CA"));
    w->Patente->setText(QStringLiteral("12345679"));
    // Leaving the number box under CA finds the PI patent of the same number and asks whether to
    // load its data; with no answer queued, the default copies it.
    EXPECT_TRUE(w->Patente->runValidate());
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Carrega Dados da Patente Original ?")}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Certificado de Adição"));
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("CA"));
    EXPECT_TRUE(w->Selec_Patente->text().isEmpty());
    EXPECT_EQ(w->PatenteLabel->text(), QStringLiteral("CA - 12345679"));
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("Arado"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("ACME"));
    // The certificate's own filing is not copied. Its validity is the original's (10/10/2000 + 20
    // = 10/10/2020), and its annuity grid counts from the original's filing.
    EXPECT_TRUE(w->DataProc[1]->text().isEmpty()); // its own filing, none typed
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("10/10/2020"));
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("10/10/2002"));
    EXPECT_EQ(w->dtpg[0]->text(), QStringLiteral("01/10/2002"));

    // Leaving the nature with a number typed: Cancel takes the validity only.
    w->Título->setPlainText(QStringLiteral("Acessório"));
    w->Natureza->setText(QStringLiteral("CA"));
    services.clearMessages();
    services.answerNext(ui::Answer::Cancel);
    // Leaving the nature box with a number already typed asks the same question again. Cancel
    // keeps the typed title "Acessório" but takes the original's validity.
    EXPECT_TRUE(w->Natureza->runValidate());
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Carrega Dados da Patente Original ?")}));
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("Acessório"));
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("10/10/2020"));
    EXPECT_TRUE(w->Selec_Patente->text().isEmpty());

    // A new filing date of a certificate leaves its patent's validity in
    // its box, which takes no typing.
    EXPECT_TRUE(w->DataProc[3]->isReadOnly());
    // The certificate's own filing moves neither its validity nor the computed validity; both stay
    // the original's 10/10/2020.
    w->DataProc[1]->setText(QStringLiteral("01/01/2001"));
    EXPECT_TRUE(w->DataProc[1]->runValidate());
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("10/10/2020"));
    EXPECT_EQ(w->Data_Vig_Calc->text(), QStringLiteral("10/10/2020"));

    // A patent of its number under any nature but PI is none it adds to: the certificate's
    // validity is then its own, typed, and a new filing empties it.
    w->Patente->setText(QStringLiteral("00123455"));
    services.clearMessages();
    EXPECT_TRUE(w->Patente->runValidate());
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Patente Original Não Encontrada !")}));
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("CA"));
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("Acessório"));
    EXPECT_FALSE(w->DataProc[3]->isReadOnly());
    w->DataProc[1]->setText(QStringLiteral("02/01/2001"));
    EXPECT_TRUE(w->DataProc[1]->runValidate());
    EXPECT_TRUE(w->DataProc[3]->text().isEmpty());
    // Nor is the validity of the other number's patent its computed one,
    // taken at the inclusion.
    EXPECT_TRUE(w->Data_Vig_Calc->text().isEmpty());
    services.clearMessages();
    click(w->Incluir);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("CA-00123455 foi incluido com sucesso."));
    // With no original, the certificate is stored with both validity columns NULL, shown as "-|-".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ifnull(data_vigência, '-') || '|' || ifnull(Data_Vig_Calc, '-') "
                                         "FROM Patentes WHERE nat_patente = 'CA'"))
                  .toString(),
              QStringLiteral("-|-"));
}

TEST_F(PatentWindowTest, ACertificateIsRegisteredWithTheAnnuityWindowsItShows)
{
    open();
    typeProcess(QStringLiteral("00123455"), QStringLiteral("10/03/2005"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-00123455 foi incluido com sucesso."));
    const QString key = QStringLiteral("CA 0012345-5");
    // Reads one annuity row of the certificate's agenda as "Providência|date", or an empty text
    // when there is no row, so a missing row fails the comparison with its texts.
    const auto annuity = [this, &key](int n) {
        db::Recordset rs(db(), QStringLiteral("SELECT Providência, Data_Providência FROM Histórico "
                                          "WHERE nat_número_patente = ? AND tipo_histórico = ?"),
                     {key, n});
        return rs.eof() ? QString() : rs.field(0).toString() + u'|' + rs.field(1).toString();
    };
    // OK copies the original patent's data; Cancel only its validity and windows.
    for (const ui::Answer answer : {ui::Answer::Ok, ui::Answer::Cancel}) {
        SCOPED_TRACE(answer == ui::Answer::Ok ? "OK" : "Cancel");
        // The earlier pass's certificate, its index row and its agenda rows are removed, so the
        // second inclusion of CA 0012345-5 is not refused.
        db().execute(QStringLiteral("DELETE FROM Patentes WHERE nat_patente = 'CA'"));
        db().execute(QStringLiteral("DELETE FROM PatentesDesenhos WHERE num_patente_desenho = ?"), {key});
        db().execute(QStringLiteral("DELETE FROM Histórico WHERE nat_número_patente = ?"), {key});
        w->Natureza->setText(QStringLiteral("CA"));
        w->DataProc[1]->setText(QStringLiteral("01/06/2007"));
        ASSERT_TRUE(w->DataProc[1]->runValidate());
        w->Patente->setText(QStringLiteral("00123455"));
        services.clearMessages();
        services.answerNext(answer);
        ASSERT_TRUE(w->Patente->runValidate());
        ASSERT_EQ(services.messageTexts(), QStringList({QStringLiteral("Carrega Dados da Patente Original ?")}));
        if (answer == ui::Answer::Cancel)
            w->Cliente->setBoundText(QStringLiteral("1"));
        // The windows come from the original's filing of 10/03/2005, not from the certificate's
        // 01/06/2007: annuity 3 runs from 10/03/2007 to 10/06/2007, three months.
        EXPECT_EQ(w->di[0]->text(), QStringLiteral("10/03/2007"));
        EXPECT_EQ(w->psm[0]->text(), QStringLiteral("10/06/2007"));
        click(w->Incluir);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("CA-00123455 foi incluido com sucesso."));
        // Each row's text holds its window, and its date is the window's end: annuity 10 is
        // 10/03/2014 to 10/06/2014, dated 2014-06-10.
        EXPECT_EQ(annuity(3), QStringLiteral("Anuidade  3 entre 10/03/2007 e 10/06/2007|2007-06-10"));
        EXPECT_EQ(annuity(10), QStringLiteral("Anuidade  10 entre 10/03/2014 e 10/06/2014|2014-06-10"));
        EXPECT_EQ(annuity(11), QStringLiteral("Anuidade  11 entre 10/03/2015 e 10/06/2015|2015-06-10"));
        EXPECT_EQ(annuity(20), QStringLiteral("Anuidade  20 entre 10/03/2024 e 10/06/2024|2024-06-10"));
        EXPECT_EQ(patents(QStringLiteral("nat_patente = 'CA' AND data_depósito = '2007-06-01'")), 1);
    }
    // Shown again, the certificate's grid is still its original's, 3 to 20,
    // whatever its own filing.
    w->Natureza->setText(QStringLiteral("CA"));
    select(QStringLiteral("00123455"));
    ASSERT_EQ(w->DataProc[1]->text(), QStringLiteral("01/06/2007"));
    // Annuity n sits at index n − 3 and its window opens in year 2005 + n − 1. For n = 3 that is
    // 10/03/2007; for n = 20 it is 10/03/2024.
    for (int n = 3; n <= 20; ++n) {
        const int i = n - 3;
        EXPECT_EQ(w->di[i]->text(), QDate(2005 + n - 1, 3, 10).toString(QStringLiteral("dd/MM/yyyy"))) << n;
        EXPECT_EQ(w->psm[i]->text(), QDate(2005 + n - 1, 6, 10).toString(QStringLiteral("dd/MM/yyyy"))) << n;
        EXPECT_EQ(annuity(n), QStringLiteral("Anuidade  %1 entre %2 e %3|%4")
                                  .arg(n)
                                  .arg(w->di[i]->text(), w->psm[i]->text(),
                                       QDate(2005 + n - 1, 6, 10).toString(Qt::ISODate)))
            << n;
    }
}

// The next-payment box shows the annuity grid's window (see
// walkNextPaymentBox); annuity 3 paid, the next is annuity 4 in its window.
TEST_F(PatentWindowTest, TheNextPaymentBoxShowsTheGridsWindow)
{
    open();
    typeProcess(QStringLiteral("12345679"), QStringLiteral("30/11/2020"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-12345679 foi incluido com sucesso."));
    const FirstFee third{QStringLiteral("12345679"), QStringLiteral("PI 1234567-9"), 3,
                         QStringLiteral("Anuidade  3"), [this] { return w->di[0]; }, [this] { return w->psm[0]; }};
    // The last expected window, 31/01/2023 to 30/04/2023, shows a three-month window whose end is
    // clamped to the month's last day, as 30/11/2022 gives 28/02/2023.
    walkNextPaymentBox(third, QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                       {{"30/11/2022", "28/02/2023"},
                        "15/03/2021",
                        {"15/03/2023", "15/06/2023"},
                        "2023-06-14",
                        "Anuidade  3 entre 14/03/2023 e 14/06/2023",
                        "31/01/2021",
                        {"31/01/2023", "30/04/2023"}});
    // Marking annuity 3's agenda row as done makes the next-payment box move on to annuity 4, one
    // year after annuity 3: 31/01/2024 to 30/04/2024.
    db().execute(QStringLiteral("UPDATE Histórico SET Agenda = 'S' WHERE tipo_histórico = 3"));
    w->Selec_Patente->setText(QStringLiteral("12345679"));
    w->loadSelected();
    EXPECT_EQ(w->DatPag->text(), w->psm[1]->text());
    EXPECT_EQ(w->DescPag->text(), QStringLiteral("Anuidade  4 entre 31/01/2024 e 30/04/2024"));
}

// A certificate of addition pays in the windows of the patent it adds to:
// that patent's filing changed and saved, the certificate's grid, its stored
// rows and its next-payment box all give that patent's new windows.
TEST_F(PatentWindowTest, ACertificatesRowsAndBoxFollowItsOriginalsFiling)
{
    open();
    typeProcess(QStringLiteral("00000027"), QStringLiteral("29/02/2020"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-00000027 foi incluido com sucesso."));
    w->Natureza->setText(QStringLiteral("CA"));
    w->DataProc[1]->setText(QStringLiteral("01/06/2021"));
    ASSERT_TRUE(w->DataProc[1]->runValidate());
    w->Patente->setText(QStringLiteral("00000027"));
    services.answerNext(ui::Answer::Ok);
    ASSERT_TRUE(w->Patente->runValidate());
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("CA-00000027 foi incluido com sucesso."));

    w->Natureza->setText(QStringLiteral("PI"));
    select(QStringLiteral("00000027"));
    // The original's filing moves to 31/01/2020 and the change is saved with Yes to the agenda.
    // The certificate's annuity 3 window then becomes 31/01/2022 to 30/04/2022.
    w->DataProc[1]->setText(QStringLiteral("31/01/2020"));
    ASSERT_TRUE(w->DataProc[1]->runValidate());
    services.answerNext(ui::Answer::Yes);
    click(w->AlterarDados);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));

    w->Natureza->setText(QStringLiteral("CA"));
    select(QStringLiteral("00000027"));
    ASSERT_EQ(w->DataProc[1]->text(), QStringLiteral("01/06/2021"));
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("31/01/2022"));
    EXPECT_EQ(w->psm[0]->text(), QStringLiteral("30/04/2022"));
    EXPECT_EQ(w->DatPag->text(), QStringLiteral("30/04/2022"));
    EXPECT_EQ(w->DescPag->text(), QStringLiteral("Anuidade  3 entre 31/01/2022 e 30/04/2022"));
    for (int n = 3; n <= 20; ++n) {
        const int i = n - 3;
        // Each stored row's date equals the window's end shown in psm, and its text names the
        // window shown in di, so the stored rows and the grid agree for every annuity from 3 to
        // 20.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT strftime('%d/%m/%Y', Data_Providência) || '|' || Providência "
                                             "FROM Histórico WHERE nat_número_patente = 'CA 0000002-7' "
                                             "AND tipo_histórico = ?"),
                              {n})
                      .toString(),
                  QStringLiteral("%1|Anuidade  %2 entre %3 e %1").arg(w->psm[i]->text()).arg(n).arg(w->di[i]->text()))
            << n;
    }
}

// A certificate of addition's validity is the patent it adds to's: its box
// shows that patent's validity and takes no typing, its row stores it, and
// both follow that patent's filing saved with "Sim" and with "Não", its PCT
// filing and its validity typed; a row left with another date shows the
// patent's and is stored with it at the next save, without a question
// about it. Cleared, the box takes typing again.
TEST_F(PatentWindowTest, ACertificatesValidityIsItsOriginalsInItsBoxAndRow)
{
    open();
    typeProcess(QStringLiteral("00000027"), QStringLiteral("29/02/2020"));
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("PI-00000027 foi incluido com sucesso."));
    w->Natureza->setText(QStringLiteral("CA"));
    w->Patente->setText(QStringLiteral("00000027"));
    services.answerNext(ui::Answer::Ok);
    ASSERT_TRUE(w->Patente->runValidate());
    // The certificate's box shows the original's validity, 29/02/2020 + 20 = 29/02/2040, and is
    // read-only while the certificate is shown.
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("29/02/2040"));
    EXPECT_TRUE(w->DataProc[3]->isReadOnly());
    w->DataProc[1]->setText(QStringLiteral("01/06/2021"));
    ASSERT_TRUE(w->DataProc[1]->runValidate());
    click(w->Incluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("CA-00000027 foi incluido com sucesso."));
    // After the inclusion the window is cleared, and the cleared validity box takes typing again.
    EXPECT_FALSE(w->DataProc[3]->isReadOnly());

    const auto storedOf = [this](const char* nature) {
        return db().scalar(QStringLiteral("SELECT strftime('%d/%m/%Y', data_vigência) FROM Patentes "
                                          "WHERE nat_patente = ?"),
                           {QString::fromLatin1(nature)})
            .toString();
    };
    const auto showCertificate = [&](const char* validity) {
        w->Natureza->setText(QStringLiteral("CA"));
        select(QStringLiteral("00000027"));
        EXPECT_EQ(w->DataProc[3]->text(), QString::fromLatin1(validity));
        EXPECT_TRUE(w->DataProc[3]->isReadOnly());
    };
    showCertificate("29/02/2040");
    EXPECT_EQ(storedOf("CA"), QStringLiteral("29/02/2040"));

    struct Step {
        const char* name;
        std::function<void()> edit;
        std::vector<ui::Answer> answers; // the save's questions
        const char* validity;
    };
    const auto typeDate = [this](ui::DateBox* box, const char* date) {
        box->setText(QString::fromLatin1(date));
        ASSERT_TRUE(box->runValidate());
    };
    // Each step changes the patent's date and saves it with the queued answers. The patent's row
    // and the certificate's row must then both hold the validity the step gives, and the
    // certificate's box must show it.
    const Step steps[] = {
        {"filing saved with Sim", [&] { typeDate(w->DataProc[1], "31/01/2020"); }, {ui::Answer::Yes}, "31/01/2040"},
        {"filing saved with Não", [&] { typeDate(w->DataProc[1], "15/03/2020"); }, {ui::Answer::No}, "15/03/2040"},
        {"PCT filing",
         [&] {
             w->PCT->setCurrentText(QStringLiteral("SIM"));
             // QComboBox::setCurrentText sends no activated signal, since only a user's choice
             // does. Emitting it runs what the window does when the user chooses PCT.
             emit w->PCT->activated(w->PCT->currentIndex());
             typeDate(w->Data_Depósito_PCT, "30/11/2019");
         },
         {ui::Answer::No},
         "30/11/2039"},
        {"validity typed", [&] { w->DataProc[3]->setText(QStringLiteral("01/05/2041")); },
         {ui::Answer::Cancel, ui::Answer::No}, "01/05/2041"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Each step starts from a cleared window under nature PI, so no certificate field or
        // earlier edit is still on screen.
        w->LimpaCampos();
        w->Natureza->setText(QStringLiteral("PI"));
        select(QStringLiteral("00000027"));
        s.edit();
        for (const ui::Answer a : s.answers)
            services.answerNext(a);
        click(w->AlterarDados);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));
        EXPECT_EQ(storedOf("PI"), QString::fromLatin1(s.validity));
        EXPECT_EQ(storedOf("CA"), QString::fromLatin1(s.validity));
        showCertificate(s.validity);
    }

    // A row holding another date shows the patent's and stores it when
    // saved, asking only about the agenda.
    db().execute(QStringLiteral("UPDATE Patentes SET data_vigência = '2040-02-29' WHERE nat_patente = 'CA'"));
    showCertificate("01/05/2041");
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList({QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                                                    QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(storedOf("CA"), QStringLiteral("01/05/2041"));
    EXPECT_FALSE(w->DataProc[3]->isReadOnly());
}

// A certificate whose patent moved (filing, PCT filing, PCT filing again)
// and was then deleted holds the last validity that patent gave it: its save
// keeps it and offers no date the certificate no longer holds.
TEST_F(PatentWindowTest, ACertificateWhosePatentMovedAndWasDeletedIsOfferedNoOlderValidity)
{
    open();
    includePatentAndCertificate(ui::Answer::Ok);

    const auto typeDate = [this](ui::DateBox* box, const char* date) {
        box->setText(QString::fromLatin1(date));
        ASSERT_TRUE(box->runValidate());
    };
    const auto showPatent = [this] {
        w->LimpaCampos();
        w->Natureza->setText(QStringLiteral("PI"));
        select(QStringLiteral("00000027"));
    };
    // The patent's validity moves three times: filing 31/01/2020, then PCT filing 30/11/2019, then
    // PCT filing 31/10/2019, which ends at 31/10/2039.
    const std::function<void()> moves[] = {
        [&] { typeDate(w->DataProc[1], "31/01/2020"); },
        [&] {
            w->PCT->setCurrentText(QStringLiteral("SIM"));
            emit w->PCT->activated(w->PCT->currentIndex());
            typeDate(w->Data_Depósito_PCT, "30/11/2019");
        },
        [&] { typeDate(w->Data_Depósito_PCT, "31/10/2019"); },
    };
    for (const auto& move : moves) {
        showPatent();
        move();
        services.answerNext(ui::Answer::No);
        click(w->AlterarDados);
        ASSERT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));
    }
    showPatent();
    ASSERT_EQ(w->DataProc[3]->text(), QStringLiteral("31/10/2039"));
    w->Patente_Desativa->setValue(1);
    // Yes confirms the delete of the deactivated patent, which leaves the certificate with no
    // original.
    services.answerNext(ui::Answer::Yes);
    click(w->Excluir);
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("Processo excluído !"));

    w->LimpaCampos();
    w->Natureza->setText(QStringLiteral("CA"));
    select(QStringLiteral("00000027"));
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("31/10/2039"));
    // With no original, the box is editable and keeps 31/10/2039. The save asks no date question,
    // since the certificate holds no older validity to offer.
    EXPECT_FALSE(w->DataProc[3]->isReadOnly());
    EXPECT_EQ(saveKeepingTheAgenda(), savedQuietly());
    EXPECT_EQ(storedValidities(), QStringLiteral("CA=2039-10-31|2039-10-31"));
}

// A patent stored with its nature in lower case, as an older office may
// hold it, computes its validity and gives it to its certificate as PI does.
TEST_F(PatentWindowTest, APatentStoredAsLowerCasePiGivesItsCertificateItsNewValidity)
{
    open();
    includePatentAndCertificate(ui::Answer::Cancel);
    // The nature and the key are both set in lower case, so the row is found only if the window
    // reads the nature without regard to case.
    db().execute(QStringLiteral("UPDATE Patentes SET nat_patente = 'pi', nat_número_patente = 'pi 0000002-7' "
                                "WHERE nat_patente = 'PI'"));

    w->LimpaCampos();
    select(QStringLiteral("00000027"));
    ASSERT_EQ(w->Natureza->text(), QStringLiteral("pi"));
    w->DataProc[1]->setText(QStringLiteral("31/01/2020"));
    ASSERT_TRUE(w->DataProc[1]->runValidate());
    // 31/01/2020 + 20 gives 31/01/2040 even under 'pi', and the quiet save passes that date to the
    // certificate's row as well.
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("31/01/2040"));
    EXPECT_EQ(saveKeepingTheAgenda(), savedQuietly());
    EXPECT_EQ(storedValidities(), QStringLiteral("pi=2040-01-31|2040-01-31 CA=2040-01-31|2040-01-31"));
}

TEST_F(PatentWindowTest, BackFromTheHistoryASaveKeepsTheClassificationsAndRoots)
{
    open();
    // The scratch rows are written before the inclusion, so the process is stored with one
    // classification and one root.
    db().execute(QStringLiteral("INSERT INTO ClassificTemp (classificação) VALUES ('A01B')"));
    db().execute(QStringLiteral("INSERT INTO PchaveTemp (classificação) VALUES ('A01')"));
    include(QStringLiteral("12345679"));
    select(QStringLiteral("12345679"));
    // Histórico opens another window. Returning to this one runs whatever it does when reactivated
    // (startIfDue), and the scratch rows must still be loaded when it comes back.
    click(w->Histórico);
    w->activateWindow();
    QTest::qWait(20);
    startIfDue(w);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificTemp")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PchaveTemp")), 1);
    // A save then keeps the process's classifications and roots.
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Alterações executadas!"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ClassificPatentes")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PchavePatentes")), 1);
}

// With no process shown, a nature taken recomputes the dates counted from
// the filing; what was typed stays.
TEST_F(PatentWindowTest, ANatureTakenWithNoProcessShownRecomputesTheDates)
{
    open();
    include(QStringLiteral("12345679"));
    w->Título->setPlainText(QStringLiteral("rascunho"));
    w->DataProc[1]->setText(QStringLiteral("01/06/2010"));
    // No process is shown after the inclusion, so choosing MU recomputes from the typed filing of
    // 01/06/2010: a fifteen-year validity, 01/06/2025, and an exam at three years, 01/06/2013.
    w->Natureza->setText(QStringLiteral("MU"));
    EXPECT_TRUE(w->Natureza->runValidate());
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("rascunho"));
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("01/06/2025"));
    EXPECT_EQ(w->DataProc[5]->text(), QStringLiteral("01/06/2013"));
    // Under MU the grid ends at annuity 15 (index 12), so dtpg[13], annuity 16, is hidden.
    EXPECT_FALSE(w->dtpg[12]->isHidden());
    EXPECT_TRUE(w->dtpg[13]->isHidden());
    EXPECT_EQ(w->Patentes.recordCount(), 0);
}

TEST_F(PatentWindowTest, ChoosingThePctRouteCountsEveryDateFromThePctFiling)
{
    open();
    // The national filing is 01/08/2011 and the PCT filing 01/02/2010, so each date below shows
    // which of the two it was counted from.
    typeProcess(QStringLiteral("12345679"), QStringLiteral("1/8/2011"));
    w->Data_Depósito_PCT->setText(QStringLiteral("01/02/2010"));
    w->PCT->setCurrentText(QStringLiteral("SIM"));
    emit w->PCT->activated(w->PCT->currentIndex());
    EXPECT_FALSE(w->NumPCT->isHidden());
    EXPECT_EQ(w->focusWidget(), w->NumPCT);
    // From the PCT filing: exam 01/02/2013 (three years), annuity 3's window 01/02/2012 (two
    // years), validity 01/02/2030 (twenty years).
    EXPECT_EQ(w->DataProc[5]->text(), QStringLiteral("01/02/2013"));
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("01/02/2012"));
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("01/02/2030"));

    // Back to the national route: the PCT boxes hide and keep their texts.
    w->PCT->setCurrentText(QStringLiteral("NÃO"));
    emit w->PCT->activated(w->PCT->currentIndex());
    EXPECT_TRUE(w->Data_Depósito_PCT->isHidden());
    EXPECT_EQ(w->Data_Depósito_PCT->text(), QStringLiteral("01/02/2010"));
    // Back on the national route the grid counts from 01/08/2011 again, with annuity 3 at
    // 01/08/2013, while the hidden PCT box keeps its text.
    EXPECT_EQ(w->di[0]->text(), QStringLiteral("01/08/2013"));
}

TEST_F(PatentWindowTest, AnInvalidDateKeepsTheFocusUnderARealBox)
{
    open();
    typeProcess(QStringLiteral("12345679"));
    const QString validity = w->DataProc[3]->text();
    // Real boxes are used so the invalid-date message is modal and the focus moves as it would for
    // a user.
    test::RealMessageBoxes boxes;
    w->DataProc[2]->setFocus();
    // February has no 31st. Leaving the box shows one message, keeps the focus there with the
    // whole text selected, and leaves the validity unchanged.
    QTest::keyClicks(w->DataProc[2], QStringLiteral("31/02/2004"));
    QTest::keyClick(w->DataProc[2], Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data de Concessão inválida !")}));
    EXPECT_EQ(w->focusWidget(), w->DataProc[2]);
    EXPECT_EQ(w->DataProc[2]->selectedText(), QStringLiteral("31/02/2004"));
    EXPECT_EQ(w->DataProc[3]->text(), validity);

    // A valid grant recomputes the validity on the way out.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->DataProc[2]->setFocus();
    w->DataProc[2]->setText(QStringLiteral("1/2/2020"));
    QTest::keyClick(w->DataProc[2], Qt::Key_Tab);
    EXPECT_EQ(w->DataProc[2]->text(), QStringLiteral("01/02/2020"));
    // The grant on 01/02/2020 gives 01/02/2030, ten years on, which is later than the 05/03/2024
    // the filing gives.
    EXPECT_EQ(w->DataProc[3]->text(), QStringLiteral("01/02/2030")); // at least ten years from the grant
    EXPECT_NE(w->focusWidget(), w->DataProc[2]);
    // The valid grant shows no second box.
    EXPECT_EQ(boxes.texts().size(), 1);
}

// An opener's key finds the process whatever its numbering: today's
// numbers, and a foreign number longer than the key keeps.
TEST_F(PatentWindowTest, AnOpenerFindsTheProcessByItsKeyInEveryNumbering)
{
    // The first row uses the '10' nature with an 11-digit number. The second has a foreign number
    // whose key is built by FormataChaveProcesso, the same function the opener is given below.
    db().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, "
                                "Tipo_Patente, data_depósito) VALUES ('10', '20120123452', '10 2012 012345-2', 1, 'PED', "
                                "'2012-05-01'), ('PI', 'US2019/1234567', ?, 2, 'PED', '2019-01-01')"),
                 {processes::FormataChaveProcesso(QStringLiteral("PI"), QStringLiteral("US2019/1234567"))});
    open(QStringLiteral("10 2012 012345-2"), QStringLiteral("4"));
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("20120123452"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("ACME"));
    // Opened on a process by another window, the selector shows that process's number and takes no
    // typing.
    EXPECT_FALSE(w->Selec_Patente->isEnabled());
    // Tab 2 shows Patente1, which holds the formatted key of the process shown.
    w->SSTab1->setTab(2);
    EXPECT_EQ(w->Patente1->text(), QStringLiteral("10 2012 012345-2"));
    w->unload();

    open(processes::FormataChaveProcesso(QStringLiteral("PI"), QStringLiteral("US2019/1234567")), QStringLiteral("5"));
    EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("US2019/1234567"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("BETA"));
}

TEST_F(PatentWindowTest, APctProcessOpenedFromAnotherWindowShowsItsPctBoxes)
{
    // A stored PCT process with its index row. Each opener must show its PCT boxes filled, not
    // hidden as when the window is opened from the menu.
    const QString key = processes::FormataChaveProcesso(QStringLiteral("11"), QStringLiteral("20250021591"));
    db().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, "
                                "Tipo_Patente, PCT, Num_PCT, Num_WO, Data_Depósito_PCT, Data_Publicação_PCT) VALUES "
                                "('11', '20250021591', ?, 1, 'PED', 1, 'PCT/BR2024/050001', 'WO2024/123456', "
                                "'2024-01-15', '2024-07-20')"),
                 {key});
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, Código_Cliente) "
                                "VALUES (?, 1, 1)"),
                 {key});
    const auto expectPctShown = [this] {
        EXPECT_EQ(w->Selec_Patente->text(), QStringLiteral("20250021591"));
        EXPECT_EQ(w->PCT->currentText(), QStringLiteral("SIM"));
        for (QWidget* box : std::initializer_list<QWidget*>{w->LabNum, w->NumPCT, w->LabNum1, w->NumWO, w->LabData,
                                                            w->Data_Depósito_PCT, w->LabData1,
                                                            w->Data_Publicação_PCT})
            EXPECT_FALSE(box->isHidden()) << box->objectName().toStdString();
        EXPECT_EQ(w->NumPCT->text(), QStringLiteral("PCT/BR2024/050001"));
        EXPECT_EQ(w->NumWO->text(), QStringLiteral("WO2024/123456"));
        EXPECT_EQ(w->Data_Depósito_PCT->text(), QStringLiteral("15/01/2024"));
        EXPECT_EQ(w->Data_Publicação_PCT->text(), QStringLiteral("20/07/2024"));
    };

    // The collision browser, the deadlines agenda and the payments agenda
    // open the register on the key, as every opener does.
    for (const char* origin : {"3", "4", "5"}) {
        SCOPED_TRACE(origin);
        ui::Form opener(QStringLiteral("frmOpener"));
        opener.showModeless();
        ASSERT_TRUE(ui::openRegisterOn(&opener, QStringLiteral("frmPatentes"), QStringLiteral("Patente"), key,
                                       QString::fromLatin1(origin)));
        // The register is created by the registry, not by the fixture, so `w` is pointed at that
        // instance before the checks and unloaded before the next origin.
        w = dynamic_cast<frmPatentes*>(ui::FormRegistry::instance().existing(QStringLiteral("frmPatentes")));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        startIfDue(w);
        expectPctShown();
        w->unload();
    }
    // The clients register's list of patents.
    ASSERT_NE(openFromClientsList(3, &frmClientes::GridPatentes), nullptr);
    expectPctShown();
}

TEST_F(PatentWindowTest, TheRegistersMenuOpensTheWindowAndClosingReturnsThere)
{
    // The party forms are registered first so the registry can build frmMenuCadastros and its
    // Patentes button can open this register.
    registerPartyForms(*g);
    auto* menu = dynamic_cast<frmMenuCadastros*>(ui::FormRegistry::instance().form(QStringLiteral("frmMenuCadastros")));
    ASSERT_NE(menu, nullptr);
    menu->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    ASSERT_TRUE(menu->Patentes->isEnabled());
    click(menu->Patentes);
    w = dynamic_cast<frmPatentes*>(ui::FormRegistry::instance().existing(QStringLiteral("frmPatentes")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    startIfDue(w);
    // The menu hides while the register is open; Sair shows it again.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("PI"));
    click(w->Sair);
    EXPECT_TRUE(menu->isVisible());
}

} // namespace

// A patent shown, its title typed on "Descrição e Observações", then "Dados
// Gerais" chosen (with or without Sair's question answered Cancelar): the
// next key replaces nothing, and the situation clicked into selects its
// text.
TEST_F(PatentWindowTest, AChosenTabLeavesNoTextForTheNextKeyToReplace)
{
    // The process is stored and shown before the tab is chosen, so its title and situation hold
    // loaded text.
    open();
    include(QStringLiteral("00123455"));
    select(QStringLiteral("00123455"));
    // The situation gets a known text. test::expectAChosenTabReplacesNothing then checks that a
    // key after choosing a tab replaces no selected text there and that a click into the box
    // selects it.
    w->Situação->setText(QStringLiteral("Em exame55"));
    test::expectAChosenTabReplacesNothing(w->SSTab1, w->Título, w->Situação, w->Sair);
}

// Opened from the registers' menu, the register has the keys in the box of
// a new process's number; opened by another window on a process, in the
// box that opening names. What is typed at once lands there.
TEST_F(PatentWindowTest, OpensWithTheKeysInTheNewNumberOrTheBoxItsOpenerNames)
{
    open();
    // Opened from the menu, the focus starts on the new process's number box, so keys typed at
    // once fill it in under the default nature PI.
    ASSERT_EQ(QApplication::focusWidget(), w->Patente);
    test::typeKeys(QStringLiteral("00123455"));
    EXPECT_EQ(w->Patente->text(), QStringLiteral("00123455"));
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("PI"));
    // No answers the question the unload asks about the typed number, so the window closes without
    // storing it.
    services.answerNext(ui::Answer::No);
    ASSERT_TRUE(w->unload());
    // Opened on a key by an opener with origin "4", the focus starts on Tipo_Patente.
    open(QStringLiteral("PI0012345-5"), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), w->Tipo_Patente);
}

// A patent shown, its title edited on "Descrição e Observações", then
// "Dados Gerais" clicked (the focus onto the tabs) and the nature clicked
// into: Tab from it asks "Gravar as alterações?", and Cancelar, scripted or
// in a real box, gives the keys back to the title, its tab shown again, the
// next key added where the user was typing; the process and its nature stay.
TEST_F(PatentWindowTest, CancelarAfterATabWasChosenGivesTheKeysBackToTheTitle)
{
    open();
    include(QStringLiteral("00123455"));
    select(QStringLiteral("00123455"));
    const QString selected = w->Selec_Patente->text();
    // One pass with a scripted Cancelar and one with a real box, both starting from the same shown
    // process and its selector text.
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real box" : "scripted box");
        // Tab 1 holds the title. The click puts the cursor in it, and moveCursor puts the typing
        // after "forno", so " solar" is appended.
        w->SSTab1->setTab(1);
        w->Título->setPlainText(QStringLiteral("forno"));
        test::mouseClick(w->Título);
        w->Título->moveCursor(QTextCursor::End);
        test::typeKeys(QStringLiteral(" solar"));
        QTabBar* bar = w->SSTab1->tabBar();
        // Clicking the tab bar itself moves the focus onto the tabs; clicking the nature then
        // makes Tab leave the nature box.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        ASSERT_EQ(w->SSTab1->tab(), 0);
        test::mouseClick(w->Natureza);
        {
            std::optional<test::RealMessageBoxes> boxes;
            if (real)
                boxes.emplace().answerNext(QMessageBox::Cancel);
            else
                services.answerNext(ui::Answer::Cancel);
            services.clearMessages();
            // Tab's key down and up leave the nature box with an unsaved title, which asks "Gravar
            // as alterações?". qWait lets the real box show and close before its texts are read.
            test::keyDown(Qt::Key_Tab);
            test::keyUp(Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(real ? boxes->texts() : services.messageTexts(), QStringList{QStringLiteral("Gravar as alterações?")});
        }
        // Cancelar brings back the title's tab and the focus with the cursor where it was, so "s"
        // is appended, giving "forno solars". The nature and the selected process are unchanged.
        EXPECT_EQ(w->SSTab1->tab(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w->Título);
        test::typeKeys(QStringLiteral("s"));
        EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("forno solars"));
        EXPECT_EQ(w->Natureza->text(), QStringLiteral("PI"));
        EXPECT_EQ(w->Selec_Patente->text(), selected);
    }
}
