// The return-of-deadline request window, driven through its controls.

#include "PetitionWindowFixture.h"

#include "inpi/patent_petitions/frmPedidoDevolucaoPrazo.h"

#include "platform/word/MergeDataFile.h"
#include "platform/word/OfficeStandIn.h"

#include <QFile>

using namespace orv;

namespace {

// The table the window saves to, and the title its messages carry.
const QString Table = QStringLiteral("PedidoDevoluçãoPrazo");
const QString Title = QStringLiteral("Pedido de Devolução de Prazo");

class PedidoDevolucaoPrazoWindowTest : public test::PetitionWindowTest<frmPedidoDevoluçãoPrazo> {
protected:
    void SetUp() override
    {
        PetitionWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every test starts with the window already open.
        openPetition(QStringLiteral("frmPedidoDevoluçãoPrazo"));
    }
    // Saves through the window the way a user does, by typing the number and name and clicking
    // Gravar.
    void saveAs(const QString& number, const QString& nome = QStringLiteral("Acme"))
    {
        type(QStringLiteral("NumProcesso"), number);
        type(QStringLiteral("Nome"), nome);
        click(w->Gravar);
    }
    QVariant request(const QString& f, const QString& number)
    {
        // Only patent rows are read (PatenteDesenho = 0), so a design row under the same number
        // never answers.
        return field(Table, f, QStringLiteral("NumProcesso = ? AND PatenteDesenho = 0"), {number});
    }
};

TEST_F(PedidoDevolucaoPrazoWindowTest, SaveChecksInOrderAndKeepsTheWholeNumberWithItsNatureUpperCased)
{
    // The window opens with this date empty, and the default country and first reference are
    // already set.
    EXPECT_EQ(w->DataLocal->text(), QString()); // only the clear puts today's date there
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->Ref[0]->value());

    // An empty number, then an unknown nature: both leave the grid's next focus loading nothing.
    type(QStringLiteral("Nome"), QString());
    // With number and name both empty, only the number's message appears, so the number is checked
    // first.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, Title);
    // A failed check sets the skip mark, and the next grid focus consumes it without loading a
    // row.
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();
    EXPECT_FALSE(w->skipNextGridLoad());
    services.clearMessages();
    // An unknown nature prefix fails the second check and puts the focus back on the number.
    type(QStringLiteral("NumProcesso"), QStringLiteral("XX 0101010-1"));
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Natureza do Processo é inválida !")});
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();

    // A known nature with no name: the name is asked for and the skip mark is left alone.
    services.clearMessages();
    // The lower-case "pi" passes as a known nature, so the check moves on to the name.
    type(QStringLiteral("NumProcesso"), QStringLiteral("pi 0101010-1"));
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")});
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
    EXPECT_FALSE(w->skipNextGridLoad());
    EXPECT_EQ(rows(Table), 0);

    // Twelve characters are kept whole (a cut to ten would lose the check digit).
    type(QStringLiteral("Lugar"), QStringLiteral("são paulo"));
    // The day/month/year text is stored as the ISO date checked below.
    type(QStringLiteral("DataRPI"), QStringLiteral("1/2/2013"));
    w->Especific->setText(QStringLiteral("Devolução\ndo prazo"));
    w->CompAnexo->setValue(1);
    services.clearMessages();
    // A successful save shows the confirming question and then the success message.
    saveAs(QStringLiteral("pi 0101010-1"));
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Pedido de Devolução de Prazo?"), QStringLiteral(" Pedido incluído com sucesso.")}));
    // Upper-cased nature plus all twelve characters, check digit included.
    const QString stored = QStringLiteral("PI 0101010-1");
    EXPECT_EQ(request(QStringLiteral("NumProcesso"), stored).toString(), stored);
    EXPECT_EQ(request(QStringLiteral("Lugar"), stored).toString(), QStringLiteral("SÃO PAULO"));
    // A date left empty is stored as null.
    EXPECT_TRUE(db::isNull(request(QStringLiteral("DataDepósito"), stored)));
    EXPECT_EQ(request(QStringLiteral("DataRPI"), stored).toString(), QStringLiteral("2013-02-01"));
    EXPECT_EQ(request(QStringLiteral("País"), stored).toString(), QStringLiteral("BR"));
    EXPECT_EQ(request(QStringLiteral("CompAnexo"), stored).toInt(), 1);

    // Typed again in lower case, the same request is changed, not doubled.
    type(QStringLiteral("NumProcesso"), QStringLiteral("pi 0101010-1"));
    type(QStringLiteral("NumRPI"), QStringLiteral("2200"));
    click(w->Gravar);
    // Upper-casing makes the lower-case number match the stored key, so the save updates that row.
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(request(QStringLiteral("NumRPI"), stored).toString(), QStringLiteral("2200"));

    // The grid's row loads back as saved.
    services.answerNext(ui::Answer::Ok);
    // Limpar asks first; Ok lets it clear the fields, put today's date in DataLocal and reset
    // CompAnexo to 0.
    click(w->Limpar);
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->CompAnexo->value(), 0);
    EXPECT_EQ(w->NumProcesso->text(), QString());
    w->GridRegExist->takeFocus(); // cleared: this focus loads nothing
    EXPECT_EQ(w->NumProcesso->text(), QString());
    // Called with an empty string, it still loads the stored row back into the controls.
    w->CarregaPedido(QString());
    EXPECT_EQ(w->NumProcesso->text(), stored);
    EXPECT_EQ(w->DataRPI->text(), QStringLiteral("01/02/2013"));
    EXPECT_EQ(w->DataDepósito->text(), QString());
    EXPECT_EQ(w->Especific->text(), QStringLiteral("Devolução\ndo prazo"));
    EXPECT_EQ(w->CompAnexo->value(), 1);
}

TEST_F(PedidoDevolucaoPrazoWindowTest, ASaveCancelledAtTheQuestionLeavesTheTypedNumberAsItWas)
{
    type(QStringLiteral("NumProcesso"), QStringLiteral("pi 0707070-7"));
    type(QStringLiteral("Nome"), QStringLiteral("Acme Ltda"));
    services.answerNext(ui::Answer::Cancel);
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Salvar Pedido de Devolução de Prazo?")});
    // After a cancel the number stays as typed, so upper-casing happens only once the save is
    // confirmed.
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("pi 0707070-7"));
    EXPECT_EQ(rows(Table), 0);
}

TEST_F(PedidoDevolucaoPrazoWindowTest, DesignRequestsUnderTheSameNumberAreNeitherListedNorTouched)
{
    addDesignRow(Table, QStringLiteral("DI 7000001-1"));
    // Reopening the window makes it re-read its list after the design row is added.
    w->unload();
    open(QStringLiteral("frmPedidoDevoluçãoPrazo"));
    // The list leaves out the design row.
    EXPECT_EQ(w->RegExist.recordCount(), 0);

    saveAs(QStringLiteral("DI 7000001-1"), QStringLiteral("Patente Ltda"));
    // The patent save adds its own row beside the design row, and the design row's name stays as
    // added.
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(field(Table, QStringLiteral("Nome"), QStringLiteral("PatenteDesenho = 1")).toString(),
              QStringLiteral("Desenho"));
    EXPECT_EQ(w->RegExist.recordCount(), 1);
}

TEST_F(PedidoDevolucaoPrazoWindowTest, AHolderWithoutCountryEmptiesTheCountryAndGivesTheStreetAlone)
{
    addHolder(7, QStringLiteral("Sem País Ltda"), QVariant());
    w->unload();
    open(QStringLiteral("frmPedidoDevoluçãoPrazo"));
    w->Selec_Titular->takeFocus();
    // The holder is picked by typing its name and pressing Return.
    w->Selec_Titular->setText(QStringLiteral("Sem País Ltda"));
    QTest::keyClick(w->Selec_Titular, Qt::Key_Return);
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Sem País Ltda"));
    // The holder's address is given without neighbourhood or city.
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), QStringLiteral("Rua X"));
    EXPECT_EQ(textOf(QStringLiteral("CEP")), QStringLiteral("13000-000"));
    // With no country on the holder, the country is emptied rather than left at its default.
    EXPECT_EQ(w->País->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->Nome);
}

TEST_F(PedidoDevolucaoPrazoWindowTest, ARequestChangedAtAnotherWorkstationIsNotOverwritten)
{
    saveAs(QStringLiteral("PI 0202020-2"));
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    // The other station changes every row of the table.
    other->execute(QStringLiteral("UPDATE [PedidoDevoluçãoPrazo] SET Nome = 'Outra estação'"));

    type(QStringLiteral("Nome"), QStringLiteral("Esta estação"));
    services.clearMessages();
    click(w->Gravar);
    // The save sees the row changed elsewhere and reports it; the other station's name stays
    // stored.
    EXPECT_TRUE(services.messageTexts().contains(db::rowChangedMessage()));
    EXPECT_EQ(request(QStringLiteral("Nome"), QStringLiteral("PI 0202020-2")).toString(),
              QStringLiteral("Outra estação"));

    // Deleted there: the delete here deletes nothing and says so.
    w->GridRegExist->setCurrentCell(0, 0);
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    other->execute(QStringLiteral("DELETE FROM [PedidoDevoluçãoPrazo]"));
    services.clearMessages();
    click(w->Excluir);
    // The delete finds no row and reports only the row-changed message.
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
}

TEST_F(PedidoDevolucaoPrazoWindowTest, PrintFillsTheFormsTableWithTheMarkedRequestsOnly)
{
    auto mark = [this] { w->SelecRegistro->setValue(1); };
    mark();
    type(QStringLiteral("Endereço"), QStringLiteral("Rua A, 1"));
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    type(QStringLiteral("CEP"), QStringLiteral("50000-000"));
    type(QStringLiteral("UF"), QStringLiteral("pe"));
    type(QStringLiteral("DataLocal"), QStringLiteral("03/04/2024"));
    // Request 1 is marked, with its full address and a typed local date.
    saveAs(QStringLiteral("PI 0000001-1"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    // Request 2 is marked, uses the second reference, has an attachment and no country; Limpar
    // gives it today's local date.
    w->Ref[1]->setValue(true);
    w->CompAnexo->setValue(1);
    type(QStringLiteral("Endereço"), QStringLiteral("Rua B"));
    w->País->setText(QString());
    mark();
    saveAs(QStringLiteral("PI 0000002-2"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    saveAs(QStringLiteral("PI 0000003-3")); // not marked
    // The design row must stay out of the print even under a patent window.
    addDesignRow(Table, QStringLiteral("DI 0000004-4"));

    // Printing twice still gives two rows, so each print refills the forms table rather than
    // adding to it.
    for (int print = 0; print < 2; ++print) {
        services.clearMessages();
        click(w->GerarArquivo);
        EXPECT_EQ(services.lastMessage().text,
                  QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    }
    // Address parts are joined by spaces and an empty part still leaves its space, as in "Rua B
    // "; the state comes out upper-cased.
    const QStringList expected{QStringLiteral("PI 0000001-1|X| |Rua A, 1 Recife 50000-000 PE BR| ||03/04/2024"),
                               QStringLiteral("PI 0000002-2| |X|Rua B    |X||09/07/2024")};
    EXPECT_EQ(printedRows(QStringLiteral("FormPedidoDevoluçãoPrazo"),
                          {QStringLiteral("NumProcesso"), QStringLiteral("pedido"), QStringLiteral("Patente"),
                           QStringLiteral("Endereço"), QStringLiteral("CompAnexo"), QStringLiteral("DataRPI"),
                           QStringLiteral("DataLocal")}),
              expected.join(u'\n').toStdString());
    // The table is the print: no data file beside it.
    EXPECT_FALSE(QFile::exists(word::mergeDataFilePath(g->programFolder(), QStringLiteral("PedidoDevoluçãoPrazo.txt"))));
    // The print leaves the marks as they were.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM [PedidoDevoluçãoPrazo] WHERE Selecionaimp = 1")).toInt(), 3);
}

TEST_F(PedidoDevolucaoPrazoWindowTest, ARequestUnmarkedSinceTheLastPrintLeavesTheFormsTableEmpty)
{
    expectUnmarkedRequestLeavesTheFormsTableEmpty(QStringLiteral("FormPedidoDevoluçãoPrazo"),
                                                  QStringLiteral("PI 0707070-7"), [this] {
                                                      // The save that the shared check runs between its
                                                      // two prints.
                                                      saveAs(QStringLiteral("pi 0707070-7"), QStringLiteral("Acme Ltda"));
                                                  });
}

TEST_F(PedidoDevolucaoPrazoWindowTest, PrintWithMailMergeTypeOneGivesTheTemplateTheFilledFormsTable)
{
    const QString model = test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PedidoDevoluçãoPrazo.dot"));
    test::OfficeStandIn office;
    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000001-1"));
    expectPrintAttachesTheFormsTable(office, model, QStringLiteral("FormPedidoDevoluçãoPrazo"), QStringLiteral("PedidoDevoluçãoPrazo.txt"),
                                     QStringLiteral("PI 0000001-1"));
}

// A document opened for a print reads that print's rows, whatever prints
// follow; the forms table holds the latest.
TEST_F(PedidoDevolucaoPrazoWindowTest, EachPrintsDocumentKeepsItsOwnRowsAfterTheNextPrint)
{
    const QString model = test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PedidoDevoluçãoPrazo.dot"));
    test::OfficeStandIn office;
    const QString table = QStringLiteral("FormPedidoDevoluçãoPrazo");
    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000001-1"));
    const QString first = expectPrintAttachesTheFormsTable(office, model, table, QStringLiteral("PedidoDevoluçãoPrazo.txt"),
                                                           QStringLiteral("PI 0000001-1"));
    // Unmarking request 1 and saving it again leaves only request 2 for the second print.
    w->SelecRegistro->setValue(0);
    saveAs(QStringLiteral("PI 0000001-1"));
    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000002-2"));
    const QString second = expectPrintAttachesTheFormsTable(office, model, table, QStringLiteral("PedidoDevoluçãoPrazo.txt"),
                                                            QStringLiteral("PI 0000002-2"));
    EXPECT_NE(first, second);
    // After the second print, the first document still reads only request 1.
    EXPECT_EQ(printedRows(table, {QStringLiteral("NumProcesso")}, first), "PI 0000001-1");
}

// The print counts its rows in the busy box; Cancelar there leaves the
// forms table as the last print left it, and opens no model.
TEST_F(PedidoDevolucaoPrazoWindowTest, APrintCountsItsRowsInTheBusyBoxWhoseCancelarLeavesTheFormsTableAsItWas)
{
    // Two marked requests, each followed by a confirmed Limpar.
    for (const char* number : {"PI 0000001-1", "PI 0000002-2"}) {
        w->SelecRegistro->setValue(1);
        saveAs(QString::fromUtf8(number));
        services.answerNext(ui::Answer::Ok);
        click(w->Limpar);
    }
    const auto printed = [this] {
        return printedRows(QStringLiteral("FormPedidoDevoluçãoPrazo"), {QStringLiteral("NumProcesso")});
    };
    click(w->GerarArquivo);
    // One busy box per print, with a step for each request written.
    ASSERT_EQ(services.progress().boxes().size(), 1u);
    EXPECT_EQ(services.progress().boxes()[0].title, QStringLiteral("Geração de Arquivo para Impressão"));
    EXPECT_EQ(services.progress().boxes()[0].done,
              (QStringList{QStringLiteral("Gravando o pedido 1 de 2"), QStringLiteral("Gravando o pedido 2 de 2")}));
    EXPECT_EQ(printed(), "PI 0000001-1\nPI 0000002-2");

    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000003-3"));
    services.clearMessages();
    // The busy box is cancelled at its second step.
    services.progress().cancelAt(2);
    click(w->GerarArquivo);
    ASSERT_EQ(services.progress().boxes().size(), 2u);
    EXPECT_EQ(services.progress().boxes()[1].done.size(), 2);
    // The cancelled print leaves the forms table holding the first print's two rows.
    EXPECT_EQ(printed(), "PI 0000001-1\nPI 0000002-2");
    EXPECT_FALSE(services.messageTexts().join(u' ').contains(QStringLiteral("sucesso"))) << services.messageTexts().join(u'|').toStdString();
}

TEST_F(PedidoDevolucaoPrazoWindowTest, PrintWithoutRequestsKeepsTheLastPrintAndAMissingFormsFileIsReported)
{
    // Ok answers the message about having nothing to print.
    services.answerNext(ui::Answer::Ok);
    click(w->GerarArquivo);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Não existem pedidos para impressão ! "));

    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000001-1"));
    // With the forms database file gone, the print shows a critical message and no success.
    ASSERT_TRUE(QFile::remove(g->FormsDatabasePath));
    services.clearMessages();
    click(w->GerarArquivo);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_FALSE(services.messageTexts().join(u' ').contains(QStringLiteral("sucesso")));
}

} // namespace
