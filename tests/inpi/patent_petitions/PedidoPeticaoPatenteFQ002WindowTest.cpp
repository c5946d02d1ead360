// The general patent petition window FQ002, driven through its controls.

#include "PetitionWindowFixture.h"

#include "inpi/patent_petitions/frmPedidoPeticaoPatenteFQ002.h"
#include "platform/text/Encoding.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/KeysOnABox.h"

#include <QDir>
#include <QPointer>
#include <QFile>

using namespace orv;

namespace {

const QString Form = QStringLiteral("frmPedidoPetiçãoPatenteFQ002");
const QString Table = QStringLiteral("PedidoPetiçãoPatente");
const QString SaveTitle = QStringLiteral("Petição Relacionada com Pedido - FQ002");
const QString DeleteTitle = QStringLiteral("Petição de Patente ou de Certificado de Adição");

class FQ002WindowTest : public test::PetitionWindowTest<frmPedidoPetiçãoPatenteFQ002> {
protected:
    void SetUp() override
    {
        PetitionWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        openPetition(Form);
    }
    void reopen()
    {
        w->unload();
        open(Form);
    }
    void fill(const QString& number, const QString& name = QStringLiteral("Acme"),
              const QString& title = QStringLiteral("Roda"))
    {
        w->SSTab1->setTab(0);
        type(QStringLiteral("NumProcesso"), number);
        type(QStringLiteral("Nome"), name);
        type(QStringLiteral("Título"), title);
    }
    void saveAs(const QString& number)
    {
        fill(number);
        click(w->Gravar);
    }
    QVariant petition(const QString& f, const QString& number)
    {
        return field(Table, f, QStringLiteral("NumProcesso = ?"), {number});
    }
    void mark(int n, bool on)
    {
        w->SSTab1->setTab(n <= 24 ? 2 : 3);
        w->Documento[n]->setValue(on ? 1 : 0);
    }
    void addPatent(const QString& number, const QVariant& tipo, const QVariant& holder, const QVariant& título,
                   const QVariant& deposit = QStringLiteral("2010-03-04"))
    {
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"),
                     {number});
        db().execute(QStringLiteral("INSERT INTO Patentes (nat_número_patente, Tipo_Patente, Código_Titular, "
                                    "data_depósito, Título) VALUES (?, ?, ?, ?, ?)"),
                     {number, tipo, holder, deposit, título});
    }
    // Whether an item's further box shows (its row is hidden with it).
    static bool shown(QWidget* further) { return !further->parentWidget()->isHidden(); }
    QString dataFile() const
    {
        return QDir(folder).filePath(QStringLiteral("txt/PedidoPetiçãoPatente.txt"));
    }
    // The data file's lines (decoded, without their CR LF).
    QStringList fileLines()
    {
        QFile file(dataFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = text::fromCp1252(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

TEST_F(FQ002WindowTest, SaveRefusesInOrderAndStoresEveryKindOfField)
{
    // As it opens.
    EXPECT_TRUE(w->Natureza[0]->value());
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DataLocal->text(), QString());
    for (int n = 1; n <= 35; ++n)
        ASSERT_TRUE(w->Documento[n]->value() == 0 && w->Fls[n]->isHidden()) << n;

    // The number first (empty, then of no patent nature), then the name and the title.
    struct Refusal {
        const char* number;
        const char* name;
        const char* title;
        const char* message;
        const char* focus;
        bool skips;
    };
    const Refusal refusals[] = {
        {"", "Acme", "Roda", " Número do Processo não pode ficar em branco ! ", "NumProcesso", true},
        {"30 2012 000001-1", "Acme", "Roda", "Natureza do Processo é inválida !", "NumProcesso", true},
        {"ZZ 0101010-1", "Acme", "Roda", "Natureza do Processo é inválida !", "NumProcesso", true},
        {"pi 0101010-1", "", "Roda", " Nome do Depositante não pode ficar em branco ! ", "Nome", false},
        {"pi 0101010-1", "Acme", "", " Título da Invenção não pode ficar em branco ! ", "Título", false},
    };
    for (const Refusal& r : refusals) {
        fill(QString::fromUtf8(r.number), QString::fromUtf8(r.name), QString());
        if (*r.title)
            type(QStringLiteral("Título"), QString::fromUtf8(r.title));
        else
            w->Título->setText(QString());
        services.clearMessages();
        click(w->Gravar);
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(r.message)}) << r.number;
        EXPECT_EQ(services.lastMessage().title, SaveTitle);
        EXPECT_EQ(QApplication::focusWidget(), find(QString::fromUtf8(r.focus))) << r.message;
        EXPECT_EQ(w->skipNextGridLoad(), r.skips) << r.message;
        w->GridRegExist->takeFocus(); // consumes the skip flag
    }
    EXPECT_EQ(rows(Table), 0);

    // Marks, counts, further boxes and the rest, then saved; a lower-case
    // patent nature passes and blanks pass the name's check.
    mark(1, true);
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[1]);
    type(QStringLiteral("Fls(1)"), QStringLiteral("2"));
    mark(6, true);
    EXPECT_TRUE(w->I66NumRPI->isVisible() && w->I66DataRPI->isVisible() && w->Fls[6]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->I66NumRPI);
    type(QStringLiteral("I66NumRPI"), QStringLiteral("2861"));
    type(QStringLiteral("I66DataRPI"), QStringLiteral("1/2/2013"));
    QTest::keyClick(w->I66DataRPI, Qt::Key_Tab);
    EXPECT_EQ(w->I66DataRPI->text(), QStringLiteral("01/02/2013"));
    mark(2, true);
    type(QStringLiteral("Fls(2)"), QStringLiteral("3"));
    mark(4, true);
    type(QStringLiteral("Fls(4)"), QStringLiteral("x")); // no number: adds nothing, and no box
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("5"));
    mark(17, true);
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[4]); // the discs' box waits
    EXPECT_TRUE(w->NumCDs->isVisible());
    type(QStringLiteral("NumCDs"), QStringLiteral("2"));
    mark(25, true);
    mark(35, true);
    EXPECT_TRUE(w->I635Outros->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[25]); // the other documents' text waits
    w->I635Outros->setText(QStringLiteral("Laudo\nParecer"));
    w->Natureza[2]->setValue(true);
    w->Ref[1]->setValue(true);
    w->SSTab1->setTab(3);
    type(QStringLiteral("Lugar"), QStringLiteral("recife")); // never left
    w->SSTab1->setTab(1);
    w->ListSeq->setValue(1);
    fill(QStringLiteral("pi 0101010-1"), QStringLiteral("  "));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição de Patente?"), QStringLiteral(" Pedido incluído com sucesso.")}));

    const QString number = QStringLiteral("pi 0101010-1"); // as typed
    const std::pair<const char*, QVariant> stored[] = {
        {"i61", 1},         {"fls61", 2},      {"i62", 1},           {"fls62", 3},
        {"i64", 1},         {"fls64", 0},      {"i63", 0},           {"fls63", 0},
        {"I635", 1},        {"fls635", 0},     {"TotFls", 5},        {"NumCDs", 2},
        {"I66NumRPI", QStringLiteral("2861")}, {"I66DataRPI", QStringLiteral("2013-02-01")},
        {"I67NumRPI", QStringLiteral("")},     {"I635Outros", QStringLiteral("Laudo\nParecer")},
        {"Lugar", QStringLiteral("RECIFE")},   {"modeloutilidade", 1}, {"invenção", 0},
        {"Patente", 1},     {"pedido", 0},     {"ListSeq", 1},       {"País", QStringLiteral("BR")},
        {"Nome", QStringLiteral("  ")},        {"CEP", QStringLiteral("")}, {"Selecionaimp", 0},
    };
    for (const auto& [f, value] : stored)
        EXPECT_EQ(petition(QString::fromUtf8(f), number).toString(), value.toString()) << f;
    EXPECT_TRUE(db::isNull(petition(QStringLiteral("DataLocal"), number)));
    EXPECT_TRUE(db::isNull(petition(QStringLiteral("I613DataRPI"), number)));

    // Saved again under the same number: still one row; under another: a second one.
    type(QStringLiteral("Nome"), QStringLiteral("Beta"));
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(petition(QStringLiteral("Nome"), number).toString(), QStringLiteral("Beta"));
    saveAs(QStringLiteral("PI 0202020-2"));
    EXPECT_EQ(rows(Table), 2);

    // Cancel at the question writes nothing.
    type(QStringLiteral("Nome"), QStringLiteral("Gama"));
    services.answerNext(ui::Answer::Cancel);
    click(w->Gravar);
    EXPECT_EQ(petition(QStringLiteral("Nome"), QStringLiteral("PI 0202020-2")).toString(), QStringLiteral("Acme"));
}

TEST_F(FQ002WindowTest, LoadShowsTheStoredPetitionAndTheMarksFollowTheirRule)
{
    mark(6, true);
    type(QStringLiteral("I66NumRPI"), QStringLiteral("2800"));
    type(QStringLiteral("I66DataRPI"), QStringLiteral("05/06/2024"));
    mark(10, true);
    type(QStringLiteral("I610Reivindica"), QStringLiteral("12"));
    mark(17, true);
    type(QStringLiteral("NumCDs"), QStringLiteral("4"));
    mark(30, true);
    type(QStringLiteral("Fls(30)"), QStringLiteral("7"));
    w->SSTab1->setTab(3);
    type(QStringLiteral("DataLocal"), QStringLiteral("08/07/2024"));
    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0101010-1")); // first in the grid's order
    click(w->Limpar);
    saveAs(QStringLiteral("PI 0202020-2")); // nothing marked

    // Cleared: today's date, boxes hidden and empty, the process picker kept.
    w->Processo->setText(QStringLiteral("PI 9"));
    click(w->Limpar);
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 9"));
    EXPECT_EQ(w->SelecRegistro->value(), 0);
    EXPECT_FALSE(shown(w->I66NumRPI));
    EXPECT_FALSE(shown(w->NumCDs));
    EXPECT_EQ(w->SSTab1->tab(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->Selec_Titular);

    // The grid's next focus loads nothing, the one after loads its row.
    w->GridRegExist->takeFocus();
    EXPECT_EQ(w->NumProcesso->text(), QString());
    w->NumProcesso->takeFocus();
    w->GridRegExist->takeFocus();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));
    EXPECT_EQ(w->Documento[6]->value(), 1);
    EXPECT_EQ(w->I66NumRPI->text(), QStringLiteral("2800"));
    EXPECT_EQ(w->I66DataRPI->text(), QStringLiteral("05/06/2024"));
    EXPECT_EQ(w->I610Reivindica->text(), QStringLiteral("12"));
    EXPECT_EQ(w->NumCDs->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Fls[6]->text(), QStringLiteral("0")); // an empty count comes back as 0
    EXPECT_EQ(w->Fls[1]->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Fls[1]->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("7"));
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("08/07/2024"));
    EXPECT_EQ(w->SelecRegistro->value(), 1);

    // The other petition: item 6 unmarked hides its boxes, which then hold that petition's values.
    w->GridRegExist->setCurrentCell(1, 0);
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    EXPECT_EQ(w->Documento[6]->value(), 0);
    EXPECT_FALSE(shown(w->I66NumRPI));
    EXPECT_EQ(w->I66NumRPI->text(), QString());
    EXPECT_EQ(w->NumCDs->text(), QStringLiteral("0"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));

    // Unmarking empties the item's details, but keeps the number of discs.
    w->GridRegExist->setCurrentCell(0, 0);
    mark(6, false);
    EXPECT_EQ(w->I66NumRPI->text(), QString());
    EXPECT_EQ(w->I66DataRPI->text(), QString());
    mark(17, false);
    EXPECT_FALSE(shown(w->NumCDs));
    EXPECT_EQ(w->NumCDs->text(), QStringLiteral("4"));
    mark(30, false);
    EXPECT_EQ(w->Fls[30]->text(), QString());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    // Marking again starts without sheets.
    w->Fls[30]->setText(QStringLiteral("9"));
    mark(30, true);
    EXPECT_EQ(w->Fls[30]->text(), QString());
}

TEST_F(FQ002WindowTest, PickersFillFromThePatentAndTheHolder)
{
    addHolder(9, QStringLiteral("Dono Ltda"), QStringLiteral("DE"), QStringLiteral("Rua Um"));
    addHolder(10, QStringLiteral("Sem País"), QVariant());
    addPatent(QStringLiteral("PI 0101010-1"), QStringLiteral("PED"), 9, QStringLiteral("Válvula"));
    addPatent(QStringLiteral("PI 0202020-2"), QStringLiteral("PAT"), 0, QVariant(), QVariant());
    addPatent(QStringLiteral("PI 0303030-3"), QVariant(), QVariant(), QStringLiteral("Eixo"));
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho) VALUES ('PI 0150000-0', 1)"));
    reopen();
    EXPECT_EQ(w->Patentes.recordCount(), 3); // patents only
    type(QStringLiteral("Título"), QStringLiteral("Título digitado"));

    // The type-ahead finds patent numbers only; a key that finds nothing is dropped.
    w->Processo->takeFocus();
    QTest::keyClicks(w->Processo, QStringLiteral("pi 01"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    QTest::keyClicks(w->Processo, QStringLiteral("5"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    QTest::keyClick(w->Processo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));
    EXPECT_EQ(w->DataDepósito->text(), QStringLiteral("04/03/2010"));
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->Título->text(), QStringLiteral("Válvula"));
    EXPECT_EQ(w->Selec_Titular->text(), QStringLiteral("Dono Ltda"));
    const std::pair<const char*, const char*> party[] = {
        {"Nome", "Dono Ltda"}, {"QualifTit", "Indústria"}, {"CNPJ", "12345678000199"}, {"Endereço", "Rua Um"},
        {"Cidade", "Campinas"}, {"CEP", "13000-000"},       {"UF", "sp"},              {"Telefone", "1111"},
        {"Fax", "2222"},       {"EmailTit", "a@b.c"}};
    for (const auto& [box, value] : party)
        EXPECT_EQ(textOf(QString::fromUtf8(box)), QString::fromUtf8(value)) << box;
    EXPECT_EQ(w->País->boundText(), QStringLiteral("DE"));

    // A holder code of 0 keeps the party; no date and no title empty theirs; two releases pick once.
    w->Processo->setText(QStringLiteral("PI 0202020-2"));
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->DataDepósito->text(), QString());
    EXPECT_EQ(w->Título->text(), QString());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Dono Ltda"));
    // A null type is a granted patent; a null holder keeps the party too.
    w->Processo->setText(QStringLiteral("PI 0303030-3"));
    w->BuscaProcesso();
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Dono Ltda"));
    // A number that is no patent of the register changes nothing.
    w->Processo->setText(QStringLiteral("PI 0150000-0"));
    w->BuscaProcesso();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0303030-3"));

    // Esc empties the process picker and its typed letters.
    w->Processo->takeFocus();
    QTest::keyClick(w->Processo, Qt::Key_Escape);
    EXPECT_EQ(w->Processo->text(), QString());
    EXPECT_EQ(g->TypeAheadBuffer, QString());

    // The holder picker: a holder without a country empties the country.
    w->Selec_Titular->takeFocus();
    w->Selec_Titular->setText(QStringLiteral("Sem País"));
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Sem País"));
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), QStringLiteral("Rua X")); // without the district
    EXPECT_EQ(w->País->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
}

// Esc pressed on the question the close box raises while the focus is in
// the process picker, and let go once the question has closed, is the
// question's Cancelar only: the picker keeps the process it shows. A holder
// that names none is refused once, whether Enter or Esc answers, and keeps
// its tab when a change of tab leaves it.
TEST_F(FQ002WindowTest, KeysOnABoxLeaveThePickersAsTheyWere)
{
    addPatent(QStringLiteral("PI 0101010-1"), QStringLiteral("PED"), 9, QStringLiteral("Válvula"));
    reopen();
    type(QStringLiteral("Título"), QStringLiteral("Roda"));
    w->Processo->takeFocus();
    QTest::keyClicks(w->Processo, QStringLiteral("pi 01"));
    ASSERT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    const QPointer<frmPedidoPetiçãoPatenteFQ002> window = w;
    {
        test::RealMessageBoxes boxes;
        boxes.answerNextBy([](QMessageBox&) { test::keyDown(Qt::Key_Escape); });
        w->close();
        test::keyUp(Qt::Key_Escape);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Gravar as alterações?")});
    }
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    EXPECT_TRUE(w->Processo->hasFocus());

    test::expectEachRefusalLeftOnce({{w->Selec_Titular, "999", "Titular"}});
    test::expectTypedAheadNeverAnswersARefusal({{w->Selec_Titular, "999", "Titular"}});
    test::expectEachRefusalKeepsItsTab(w->SSTab1, {{w->Selec_Titular, "999", "Titular"}});
}

// A holder shown, "FUND" typed inside its name and Tab; the refusal shows
// while the user, not looking, clicks Qualificação and types "Forno 1": the
// keys typed ahead (their space and Enter included) do not close it, and it
// says they were dropped; a key pressed after it is read closes it. The
// picker keeps its text, with nothing selected, so no later key replaces
// it with another holder's code, and the holder saved is the one chosen.
TEST_F(FQ002WindowTest, KeysTypedAheadOfARefusalNeitherAnswerItNorReplaceTheHolder)
{
    const QString chosen = QStringLiteral("FUNDAÇÃO PRÓ-INOVAÇÃO CIENTÍFICA");
    addHolder(1, QStringLiteral("Fornos Unidos"), QStringLiteral("BR"), QStringLiteral("Rua Outra"));
    addHolder(7, chosen, QStringLiteral("BR"));
    reopen();
    w->SSTab1->setTab(0);
    w->Selec_Titular->takeFocus();
    w->Selec_Titular->setText(chosen);
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    ASSERT_EQ(w->Nome->text(), chosen);
    type(QStringLiteral("NumProcesso"), QStringLiteral("PI 0101010-1"));
    type(QStringLiteral("Título"), QStringLiteral("Pomada"));

    test::mouseClick(w->Selec_Titular);
    w->Selec_Titular->lineEdit()->setCursorPosition(int(chosen.size()) - 8);
    test::typeKeys(QStringLiteral("FUND"));
    const QString typed = w->Selec_Titular->text();
    ASSERT_NE(typed, chosen);
    auto* qualification = find<QLineEdit>(QStringLiteral("QualifTit"));
    ASSERT_NE(qualification, nullptr);
    const QString qualificationBefore = qualification->text();
    bool stillOpen = false;
    QString told;
    {
        test::RealMessageBoxes boxes(300);
        boxes.whenShown([&](QMessageBox&) {
            test::mouseClick(qualification);
            for (const QChar ch : QStringLiteral("Forno 1")) {
                test::typeKeys(QString(ch));
                QTest::qWait(100);
            }
            test::keyDown(Qt::Key_Return);
            test::keyUp(Qt::Key_Return);
        });
        boxes.answerNextBy([&](QMessageBox& box) {
            stillOpen = box.isVisible();
            told = box.informativeText();
            test::keyDown(Qt::Key_Return);
            test::keyUp(Qt::Key_Return);
        });
        test::keyDown(Qt::Key_Tab);
        test::keyUp(Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Titular \"%1\" não encontrado !\nDigite o código ou o "
                                                            "início do nome.")
                                                 .arg(typed)});
    }
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(told, QStringLiteral("O que foi digitado antes de ler esta mensagem foi descartado."));
    EXPECT_EQ(w->focusWidget(), w->Selec_Titular);
    EXPECT_EQ(w->Selec_Titular->text(), typed);
    EXPECT_FALSE(w->Selec_Titular->lineEdit()->hasSelectedText());
    EXPECT_EQ(qualification->text(), qualificationBefore);
    // A key now adds to the refused text; Salvar is refused with it.
    test::typeKeys(QStringLiteral("1"));
    EXPECT_EQ(w->Selec_Titular->text(), typed + QStringLiteral("1"));
    services.clearMessages();
    test::mouseClick(w->Gravar);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Titular \"%1\" não encontrado !\nDigite o código ou o início do nome.")
                              .arg(typed + QStringLiteral("1"))});
    EXPECT_EQ(rows(Table), 0);

    // Corrected, the holder chosen is the one saved.
    w->Selec_Titular->lineEdit()->selectAll();
    test::typeKeys(QStringLiteral("FUNDA"));
    services.clearMessages();
    services.answerNext(ui::Answer::Ok);
    test::mouseClick(w->Gravar);
    EXPECT_EQ(services.messageTexts().value(0), QStringLiteral("Salvar Petição de Patente?"));
    EXPECT_EQ(petition(QStringLiteral("Nome"), QStringLiteral("PI 0101010-1")).toString(), chosen);
}

TEST_F(FQ002WindowTest, PrintWritesTheMarkedPetitionsInTheirHundredAndSevenColumns)
{
    QDir(folder).mkpath(QStringLiteral("txt"));
    click(w->GerarArquivo);
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Não existem pedidos para impressão ! "));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Geração de Arquivo para Impressão"));

    // One full petition, one with nothing but its number, name and title, one not marked.
    w->SelecRegistro->setValue(1);
    type(QStringLiteral("QualifTit"), QStringLiteral("Indústria"));
    type(QStringLiteral("Endereço"), QStringLiteral("Rua \"A\" \\ 1"));
    type(QStringLiteral("Cidade"), QStringLiteral("Natal"));
    type(QStringLiteral("UF"), QStringLiteral("RN"));
    check(QStringLiteral("AnexoTítulo"))->setValue(1);
    mark(6, true);
    type(QStringLiteral("I66NumRPI"), QStringLiteral("2861"));
    type(QStringLiteral("I66DataRPI"), QStringLiteral("03/01/2026"));
    mark(17, true);
    type(QStringLiteral("NumCDs"), QStringLiteral("2"));
    mark(35, true);
    w->I635Outros->setText(QStringLiteral("Laudo"));
    type(QStringLiteral("Fls(35)"), QStringLiteral("4"));
    w->SSTab1->setTab(3);
    type(QStringLiteral("Lugar"), QStringLiteral("natal"));
    type(QStringLiteral("DataLocal"), QStringLiteral("09/07/2024"));
    fill(QStringLiteral("PI 0101010-1"), QStringLiteral("Acme"), QString());
    w->Título->setText(QStringLiteral("Roda\nDentada"));
    click(w->Gravar);
    click(w->Limpar);
    w->SelecRegistro->setValue(1);
    w->País->setText(QString());
    saveAs(QStringLiteral("PI 0202020-2"));
    click(w->Limpar);
    saveAs(QStringLiteral("PI 0303030-3"));
    // A row another program added without setting its print mark is not printed.
    db().execute(QStringLiteral("INSERT INTO PedidoPetiçãoPatente (NumProcesso, Nome) VALUES ('PI 0404040-4', 'Nulo')"));
    // A sheet count stored without its mark (by another program) is not printed.
    db().execute(QStringLiteral("UPDATE PedidoPetiçãoPatente SET fls62 = 3 WHERE NumProcesso = 'PI 0202020-2'"));

    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 3); // header and two petitions, CR LF after each

    QStringList headers{"NomeTit", "QualifTit", "CPFTit", "EnderTit", "CEPTit", "TelTit", "FaxTit", "EmailTit",
                        "AnexoDepositante", "Nat1", "Nat2", "Nat3", "NumProc", "DataProc", "Titulo", "AnexoTítulo",
                        "Procurador", "CPFProc", "APIProc", "EnderProc", "CEPProc", "TelProc", "FaxProc", "EmailProc",
                        "ListSeq"};
    for (int n = 1; n <= 35; ++n) {
        headers << QStringLiteral("D%1").arg(n) << QStringLiteral("Fl%1").arg(n);
        if (n == 6 || n == 7 || n == 13)
            headers << QStringLiteral("D%1RPI").arg(n) << QStringLiteral("D%1DataRPI").arg(n);
        else if (n == 10)
            headers << QStringLiteral("D10Reinv");
        else if (n == 17)
            headers << QStringLiteral("NumCDS");
        else if (n == 35)
            headers << QStringLiteral("D35Outros");
    }
    headers << QStringLiteral("TotFl") << QStringLiteral("Local") << QStringLiteral("DataLocal");
    ASSERT_EQ(headers.size(), 107);
    EXPECT_EQ(lines[0], QStringLiteral("\"") + headers.join(QStringLiteral("\"\t\"")) + QStringLiteral("\""));

    // The first petition's title keeps its line break.
    const QString full = lines[1];
    QStringList values = full.mid(1, full.size() - 2).split(QStringLiteral("\"\t\""));
    ASSERT_EQ(values.size(), 107);
    auto at = [&](const char* header) { return values.value(headers.indexOf(QString::fromUtf8(header))); };
    const std::pair<const char*, const char*> expected[] = {
        {"NomeTit", "Acme"},
        {"QualifTit", "Indústria"},
        {"EnderTit", "Rua \"\"A\"\" \\ 1 -  Natal - RN - BR"}, // quotes doubled for the merge's reader
        {"CEPTit", ""},
        {"AnexoDepositante", " "},
        {"Nat1", "X"},
        {"Nat2", " "},
        {"NumProc", "PI 0101010-1"},
        {"DataProc", ""},
        {"Titulo", "Roda\nDentada"},
        {"AnexoTítulo", "X"},
        {"D1", " "},
        {"Fl1", " "},
        {"D6", "X"},
        {"Fl6", " "},
        {"D6RPI", "2861"},
        {"D6DataRPI", "03/01/2026"},
        {"D7DataRPI", ""},
        {"D17", "X"},
        {"NumCDS", "2"},
        {"D35", "X"},
        {"Fl35", "4"},
        {"D35Outros", "Laudo"},
        {"TotFl", "4"},
        {"Local", "NATAL"},
        {"DataLocal", "09/07/2024"},
    };
    for (const auto& [header, value] : expected)
        EXPECT_EQ(at(header), QString::fromUtf8(value)) << header;

    // The bare petition: empty address parts, no country, blanks for no counts.
    values = lines[2].mid(1, lines[2].size() - 2).split(QStringLiteral("\"\t\""));
    ASSERT_EQ(values.size(), 107);
    EXPECT_EQ(at("NumProc"), QStringLiteral("PI 0202020-2"));
    EXPECT_EQ(at("EnderTit"), QStringLiteral(" -   -  - "));
    EXPECT_EQ(at("D2"), QStringLiteral(" "));
    EXPECT_EQ(at("Fl2"), QStringLiteral(" "));
    EXPECT_EQ(at("TotFl"), QStringLiteral(" "));
    EXPECT_EQ(at("NumCDS"), QStringLiteral(" "));
    EXPECT_EQ(at("DataLocal"), QStringLiteral("09/07/2024"));

    // Marks cleared everywhere: the old file goes and none is written.
    db().execute(QStringLiteral("UPDATE PedidoPetiçãoPatente SET Selecionaimp = 0"));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Não existem registros para impressão ! "));
    EXPECT_FALSE(QFile::exists(dataFile()));
}

TEST_F(FQ002WindowTest, DeleteTakesOnlyTheGridsPetitionAsItWasRead)
{
    saveAs(QStringLiteral("PI 0101010-1"));
    saveAs(QStringLiteral("PI 0202020-2"));
    w->GridRegExist->setCurrentCell(0, 0);
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));

    // Another number on screen: refused, and the grid's next focus loads nothing.
    type(QStringLiteral("NumProcesso"), QStringLiteral("PI 0202020-2"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(services.lastMessage().title, DeleteTitle);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));

    // Cancel keeps it; changed at another workstation, it is not deleted blindly.
    type(QStringLiteral("NumProcesso"), QStringLiteral("PI 0101010-1"));
    services.answerNext(ui::Answer::Cancel);
    click(w->Excluir);
    EXPECT_EQ(rows(Table), 2);
    // Another workstation changes it while the question is on screen.
    services.onMessage([this](const ui::Message& m) {
        if (m.text == QStringLiteral("Exclui Petição? "))
            other->execute(
                QStringLiteral("UPDATE PedidoPetiçãoPatente SET Nome = 'Outro' WHERE NumProcesso = 'PI 0101010-1'"));
    });
    services.clearMessages();
    click(w->Excluir);
    services.onMessage({});
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(lastText(), db::rowChangedMessage());

    // Read again, then deleted with its own messages; the window is cleared.
    w->GridRegExist->setCurrentCell(0, 0);
    w->CarregaPedido(QString());
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Petição? "), QStringLiteral("Petição excluída com sucesso !")}));
    EXPECT_EQ(services.lastMessage().title, DeleteTitle);
    EXPECT_EQ(petition(QStringLiteral("Nome"), QStringLiteral("PI 0101010-1")), QVariant());
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(w->NumProcesso->text(), QString());
    EXPECT_EQ(w->RegExist.recordCount(), 1);
}

TEST_F(FQ002WindowTest, ASaveNeverOverwritesWhatAnotherWorkstationChanged)
{
    // A nature that does not say which register it belongs to passes.
    db().execute(QStringLiteral("INSERT INTO Natureza (Código_Natureza) VALUES ('NN')"));
    // A date whose own check has not run is checked at the save.
    w->DataLocal->setText(QStringLiteral("31/02/2024"));
    saveAs(QStringLiteral("NN 0101010-1"));
    EXPECT_EQ(lastText(), QStringLiteral("Data inválida !"));
    EXPECT_EQ(w->SSTab1->tab(), 3);
    EXPECT_EQ(QApplication::focusWidget(), w->DataLocal);
    EXPECT_EQ(rows(Table), 0);
    w->DataLocal->setText(QStringLiteral("29/02/2024"));
    click(w->Gravar);
    ASSERT_EQ(rows(Table), 1);
    w->GridRegExist->setCurrentCell(0, 0);
    w->CarregaPedido(QString());

    other->execute(QStringLiteral("UPDATE PedidoPetiçãoPatente SET Nome = 'Outro', Selecionaimp = 1"));
    type(QStringLiteral("Nome"), QStringLiteral("Meu"));
    services.clearMessages();
    click(w->Gravar);
    // Refused, then told what of the user's typing was kept and what was not.
    const QStringList told = services.messageTexts();
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.mid(0, 2), (QStringList{QStringLiteral("Salvar Petição de Patente?"), db::rowChangedMessage()}));
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("O outro usuário também alterou"))) << told[2].toStdString();
    EXPECT_EQ(petition(QStringLiteral("Nome"), QStringLiteral("NN 0101010-1")).toString(), QStringLiteral("Outro"));
    // The window shows the row as it now stands; saved again, it is written.
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Outro"));
    EXPECT_EQ(w->SelecRegistro->value(), 1);
    type(QStringLiteral("Nome"), QStringLiteral("Meu"));
    click(w->Gravar);
    EXPECT_EQ(petition(QStringLiteral("Nome"), QStringLiteral("NN 0101010-1")).toString(), QStringLiteral("Meu"));
    EXPECT_EQ(rows(Table), 1);
}

TEST_F(FQ002WindowTest, AWrongDateMeetsARealBoxAndKeepsTheFocus)
{
    test::RealMessageBoxes boxes;
    mark(13, true);
    type(QStringLiteral("I613DataRPI"), QStringLiteral("31/02/2020"));
    QTest::keyClick(w->I613DataRPI, Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(w->focusWidget(), w->I613DataRPI);
    EXPECT_EQ(w->I613DataRPI->selectedText(), QStringLiteral("31/02/2020"));
}

TEST_F(FQ002WindowTest, EveryTabFitsTheSmallestScreen)
{
    w->resize(1024, 768);
    for (int tab = 0; tab < 4; ++tab) {
        w->SSTab1->setTab(tab);
        for (int n = 1; n <= 35; ++n)
            w->Documento[n]->setValue(1);
        QApplication::processEvents();
        EXPECT_LE(w->minimumSizeHint().width(), 1024) << tab;
        EXPECT_LE(w->minimumSizeHint().height(), 768) << tab;
        QWidget* page = w->SSTab1->widget(tab);
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisible())
                continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(r)) << c->objectName().toStdString() << " on tab " << tab;
        }
    }
}


// An item's further boxes stand on the line under it: Tab reaches them right
// after the item's sheets, before the next item.
TEST_F(FQ002WindowTest, TabReachesAnItemsFurtherBoxesAfterItsSheets)
{
    w->SSTab1->setTab(2);
    for (int n : {6, 10, 17})
        w->Documento[n]->setValue(1);
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(6)"), 4),
              (QStringList{QStringLiteral("Fls(6)"), QStringLiteral("I66NumRPI"), QStringLiteral("I66DataRPI"),
                           QStringLiteral("Documento(7)")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(10)"), 3),
              (QStringList{QStringLiteral("Fls(10)"), QStringLiteral("I610Reivindica"), QStringLiteral("Documento(11)")}));
    EXPECT_EQ(tabsFrom(QStringLiteral("Documento(17)"), 3),
              (QStringList{QStringLiteral("Fls(17)"), QStringLiteral("NumCDs"), QStringLiteral("Documento(18)")}));
}

} // namespace
