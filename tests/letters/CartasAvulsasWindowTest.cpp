/*
 * Drive the free-letters window, opened from the menu, on a back-end seeded with two clients (one
 * name holding quotes), a patent, a design and a lawyer. Each test works the window's controls and
 * then checks three things: the messages recorded by the test services, the CartasAvulsas table,
 * and the comma-separated data file read back from the txt folder. The services also supply
 * scripted answers to questions and file dialogs, queued before the click that asks. One test
 * drives a second connection to the same back-end as another workstation.
 */
#include "LettersWindowFixture.h"

#include "letters/FreeLetters.h"
#include "letters/frmCartasAvulsas.h"
#include "platform/db/RowImage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "support/Typing.h"

#include <QPushButton>
#include <QTest>

using namespace orv;
using orv::test::typeText;

namespace {

class CartasAvulsasWindowTest : public orv::test::LettersWindowTest {
protected:
    void SetUp() override
    {
        LettersWindowTest::SetUp();
        // The quotes in this client name check that the data file doubles them.
        orv::test::addClient(backEnd(), 3, QStringLiteral("Metalúrgica \"Sul\""));
        orv::test::addClient(backEnd(), 4, QStringLiteral("Vidros Norte"));
        orv::test::addPatent(backEnd(), QStringLiteral("PI 0101234-5"), QStringLiteral("PI"), 3);
        orv::test::addDesign(backEnd(), QStringLiteral("DI 6900001-2"), 4);
        backEnd().execute(QStringLiteral("INSERT INTO Advogados (Código_Advogado, Nome_Advogado) "
                                         "VALUES (1, 'Silva & Associados')"));
    }
    frmCartasAvulsas* open() { return openFromMenu<frmCartasAvulsas>(QStringLiteral("frmCartasAvulsas")); }
    // Types into the process combo and presses Enter. As the tests show, a prefix such as "PI 01"
    // selects the full process number.
    void choose(frmCartasAvulsas* w, const QString& typed) { typeAndEnter(w->Selec_Processo, typed); }
    QStringList gridRows(frmCartasAvulsas* w)
    {
        QStringList rows;
        // Each grid record is reduced to "Processo|NomeCliente" so a whole grid can be compared at
        // once.
        for (int r = 0; r < w->CartasAvulsas.recordCount(); ++r)
            rows << w->CartasAvulsas.value(r, QStringLiteral("Processo")).toString() + u'|' +
                        w->CartasAvulsas.value(r, QStringLiteral("NomeCliente")).toString();
        return rows;
    }
    int rows() { return backEnd().scalar(QStringLiteral("SELECT count(*) FROM CartasAvulsas")).toInt(); }
};

} // namespace

TEST_F(CartasAvulsasWindowTest, IncludeChooseAModelAndGenerate)
{
    // Today is fixed, which is why "05/03/2026" appears in the generated line.
    services.setToday(orv::test::dmy(5, 3, 2026));
    frmCartasAvulsas* w = open();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("PI 01"));
    EXPECT_EQ(w->Selec_Processo->text(), QStringLiteral("PI 0101234-5"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("Metalúrgica \"Sul\""));
    // After a process is chosen, focus moves to the letter code, so the typed text lands there.
    EXPECT_EQ(QApplication::focusWidget(), w->CodCarta);
    typeText(QStringLiteral("C01"));
    w->Campo1->setText(QStringLiteral("prazo \"final\""));
    w->Advogado->setText(QStringLiteral("Silva & Associados"));
    w->Incluir->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Processo incluído com sucesso !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Inclusão Processo"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Information);
    w->Incluir->click(); // again: the same row, rewritten
    // Including the same process twice rewrote its row, so the grid still lists one.
    EXPECT_EQ(gridRows(w), QStringList{QStringLiteral("PI 0101234-5|Metalúrgica \"Sul\"")});

    services.clearMessages();
    w->GravarArquivo->click();
    // Without a chosen model, generation is refused and no data file lines are written.
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Nome da Carta Modêlo não pode ficar em branco ! ")});
    EXPECT_TRUE(dataFileLines(QStringLiteral("CartasAvulsas.txt")).isEmpty());

    services.openFileNext(QStringLiteral("/modelos/Carta Avulsa.doc"));
    w->SelecArq->click();
    EXPECT_EQ(services.fileRequests().back().title, QStringLiteral("Selecione o Modêlo de Carta Avulsa a ser gerado"));
    EXPECT_EQ(w->NomeArq->text(), QStringLiteral("/modelos/Carta Avulsa.doc"));
    // No file answer is queued this time, so the dialog counts as cancelled and the model name
    // stays.
    w->SelecArq->click(); // cancelled: the model stays
    EXPECT_EQ(w->NomeArq->text(), QStringLiteral("/modelos/Carta Avulsa.doc"));

    services.clearMessages();
    w->GravarArquivo->click();
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Arquivo gerado com sucesso ! ")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cartas Avulsas"));
    const QStringList lines = dataFileLines(QStringLiteral("CartasAvulsas.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"Processo\",\"CodCarta\",\"DataDepósito\",\"DataConcessão\"")));
    // Every value is quoted and separated by commas, and inner quotes are doubled: Metalúrgica
    // "Sul" becomes "Metalúrgica ""Sul""".
    EXPECT_EQ(lines[1],
              QStringLiteral("\"PI 0101234-5\",\"C01\",\"15/03/2010\",\"\",\"20/09/2011\",\"15/03/2030\",\"PED\","
                             "\"Metalúrgica \"\"Sul\"\"\",\"Sr. Lima\",\"Rua A, 1\",\"Campinas\",\"Centro\",\"SP\","
                             "\"13000-000\",\"\",\"\",\"19 3333-0000\",\"lima@exemplo.com.br\",\"prazo \"\"final\"\"\","
                             "\"\",\"\",\"\",\"05/03/2026\",\"Em exame\",\"24/01/2026\",\"Responder exigência\","
                             "\"2861\",\"6.1\",\"25/11/2025\",\"Silva & Associados\",\"Válvula \"\"rápida\"\"\","
                             "\"Patente de Invenção\""));

    // The next generation asks first; Cancel leaves the file as it was.
    QFile old(QDir(folder).filePath(QStringLiteral("txt/CartasAvulsas.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();
    services.clearMessages();
    // An existing data file triggers a question first; answering Cancel stops before anything is
    // written, so only "antigo" remains.
    services.answerNext(ui::Answer::Cancel);
    w->GravarArquivo->click();
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Arquivo com os dados das cartas já existente ! Pode apagar os dados atuais ?")});
    EXPECT_EQ(dataFileLines(QStringLiteral("CartasAvulsas.txt")), QStringList{QStringLiteral("antigo")});
}

TEST_F(CartasAvulsasWindowTest, ChoosingAProcessReloadsOnlyWhatItsRowHolds)
{
    frmCartasAvulsas* w = open();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("PI"));
    w->CodCarta->setText(QStringLiteral("X1"));
    w->Campo2->setText(QStringLiteral("dois"));
    w->Advogado->setText(QStringLiteral("Silva & Associados"));
    w->Incluir->click();
    w->Campo2->setText(QStringLiteral("outro"));
    w->Advogado->setText(QString());

    // A process without a row keeps the boxes as they are.
    choose(w, QStringLiteral("DI"));
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("Vidros Norte"));
    EXPECT_EQ(w->Campo2->text(), QStringLiteral("outro"));
    // One with a row brings back its texts and office, never its letter code.
    w->CodCarta->setText(QStringLiteral("Y2"));
    // Choosing the patent again reloads Campo2 and the lawyer from its row, but the letter code
    // typed just before stays Y2.
    choose(w, QStringLiteral("PI"));
    EXPECT_EQ(w->Campo2->text(), QStringLiteral("dois"));
    EXPECT_EQ(w->Advogado->text(), QStringLiteral("Silva & Associados"));
    EXPECT_EQ(w->CodCarta->text(), QStringLiteral("Y2"));

    // Delete in the combo empties only the combo.
    w->Selec_Processo->takeFocus();
    // Delete clears only the combo's text, and the client shown for the last chosen process stays.
    QTest::keyClick(w->Selec_Processo, Qt::Key_Delete);
    EXPECT_EQ(w->Selec_Processo->text(), QString());
    EXPECT_EQ(w->Cliente->text(), QStringLiteral("Metalúrgica \"Sul\""));
}

TEST_F(CartasAvulsasWindowTest, ExcludingClearingAndAnEmptyTable)
{
    frmCartasAvulsas* w = open();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("PI"));
    w->Incluir->click();
    choose(w, QStringLiteral("DI"));
    services.clearMessages();
    // Excluir on a process without a row does nothing and shows no message.
    w->Excluir->click(); // no row for this process: nothing, silently
    EXPECT_TRUE(services.messages().empty());
    w->Incluir->click();
    w->Excluir->click();
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Processo DI 6900001-2 excluído do arquivo de cartas avulsas !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Processo"));
    EXPECT_EQ(gridRows(w).size(), 1);

    services.answerNext(ui::Answer::Cancel);
    // Cancel to the clearing question keeps the row. The second click has no Cancel queued, and it
    // empties both the table and the grid.
    w->LimparArq->click();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Limpa arquivo de cartas avulsas ?"));
    EXPECT_EQ(rows(), 1);
    w->LimparArq->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(gridRows(w).isEmpty());

    // OK to replacing an old file, with nothing to write: the old file goes.
    QFile old(QDir(folder).filePath(QStringLiteral("txt/CartasAvulsas.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    services.openFileNext(QStringLiteral("/modelos/Carta.doc"));
    w->SelecArq->click();
    services.clearMessages();
    // An empty old data file exists, and the replace question gets no Cancel. The old file is
    // deleted, and then the run stops at "no letter selected" because the table is empty.
    w->GravarArquivo->click();
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Arquivo com os dados das cartas já existente ! Pode apagar os dados atuais ?"),
                           QStringLiteral("Nenhuma carta selecionada para impressão ! ")}));
    EXPECT_FALSE(old.exists());
}

TEST_F(CartasAvulsasWindowTest, AContractIsRefusedAndNothingIsWritten)
{
    // The contract is put straight into the process table with client 3, to check that the window
    // refuses it.
    backEnd().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, Código_Cliente) "
                                     "VALUES ('CT-77', 3)"));
    frmCartasAvulsas* w = open();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("CT"));
    // the process list holds patents and designs only: a contract shows no client
    EXPECT_TRUE(w->Cliente->text().isEmpty());
    w->Incluir->click();
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("não é uma patente nem um desenho industrial")));
    // The refusal is shown as a critical message and no row is added.
    EXPECT_EQ(rows(), 0);
}

// The list is shared: what another workstation includes is generated too,
// and a row it rewrote after this one read it is not deleted blindly.
TEST_F(CartasAvulsasWindowTest, AnotherWorkstationsRowsAreSharedAndNeverDeletedBlindly)
{
    frmCartasAvulsas* w = open();
    ASSERT_TRUE(w);
    choose(w, QStringLiteral("PI"));
    w->Incluir->click();

    auto other = db::Database::open(g->BackEndPath, QStringLiteral("outra_estacao"));
    // The other workstation rewrites the row after this window's grid has read it.
    other->execute(QStringLiteral("UPDATE CartasAvulsas SET Campo1 = 'mudado lá' WHERE Processo = 'PI 0101234-5'"));
    ASSERT_TRUE(w->GridCartasAvulsas->setCurrentCell(0, 0));
    services.clearMessages();
    services.answerNext(ui::Answer::Yes);
    // The delete fails even after the user answers Yes to the grid's question. A second message
    // reports the changed row, and the row stays.
    EXPECT_FALSE(w->GridCartasAvulsas->deleteCurrentRow());
    // The grid's own question first, then what happened.
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(services.messages()[1].text, db::rowChangedMessage());
    EXPECT_EQ(rows(), 1);

    // Read again, the row can go.
    services.answerNext(ui::Answer::Yes);
    // Selecting the cell again rereads the row, so this time the delete succeeds.
    ASSERT_TRUE(w->GridCartasAvulsas->setCurrentCell(0, 0));
    EXPECT_TRUE(w->GridCartasAvulsas->deleteCurrentRow());
    EXPECT_EQ(rows(), 0);

    // A row the other workstation includes goes into this one's data file.
    letters::FreeLetterInput theirs;
    theirs.processo = QStringLiteral("DI 6900001-2");
    // A letter included through the other connection is written into this window's data file as
    // well.
    letters::includeFreeLetter(*other, theirs);
    services.openFileNext(QStringLiteral("/modelos/Carta.doc"));
    w->SelecArq->click();
    w->GravarArquivo->click();
    const QStringList lines = dataFileLines(QStringLiteral("CartasAvulsas.txt"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"DI 6900001-2\",")));
}
