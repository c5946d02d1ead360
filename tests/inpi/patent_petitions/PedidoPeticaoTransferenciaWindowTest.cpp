// The transfer or change petition window, driven through its controls.

#include "PetitionWindowFixture.h"

#include "inpi/patent_petitions/frmPedidoPeticaoTransferencia.h"
#include "platform/ui/RealMessageBoxes.h"
#include "platform/word/MergeDataFile.h"
#include "platform/word/OfficeStandIn.h"


using namespace orv;

namespace {

// Table is the back-end table that petition() and rows() read, and Title is the caption the first
// validation message is checked against.
const QString Table = QStringLiteral("PedidoPetiçãoTransferência");
const QString Title = QStringLiteral("Petição Transferência/Alteração de Nome ou Endereço");

// Each test starts on a window w opened through openPetition, which registers the patent petition
// forms before opening it, just as the forms menu does.
class PedidoPeticaoTransferenciaWindowTest : public test::PetitionWindowTest<frmPedidoPetiçãoTransferência> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; after a fatal failure there the window is not opened, so no
        // test body drives a half-built fixture.
        PetitionWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        openPetition(QStringLiteral("frmPedidoPetiçãoTransferência"));
    }
    void reopen()
    {
        // The window is unloaded and opened again, so rows that a test inserted straight into the
        // database after SetUp (holders, patents, design rows) are there when it loads.
        w->unload();
        open(QStringLiteral("frmPedidoPetiçãoTransferência"));
    }
    void fill(const QString& number)
    {
        // These are the four values that Gravar checks after the nature: the process number, the
        // interested party in Nome(0), the assignor in Nome(1) and the title. The loop in the
        // first test blanks them one at a time.
        type(QStringLiteral("NumProcesso"), number);
        type(QStringLiteral("Nome(0)"), QStringLiteral("Novo Titular"));
        type(QStringLiteral("Nome(1)"), QStringLiteral("Cedente SA"));
        type(QStringLiteral("Título"), QStringLiteral("Roda"));
    }
    void saveAs(const QString& number)
    {
        // No message answer is queued here, so the save goes on with whatever the services give by
        // default.
        fill(number);
        click(w->Gravar);
    }
    QVariant petition(const QString& f, const QString& number)
    {
        // Only the patent row (PatenteDesenho = 0) under the number is read, so a design petition
        // stored under the same number is never picked up.
        return field(Table, f, QStringLiteral("NumProcesso = ? AND PatenteDesenho = 0"), {number});
    }
    // A patent process of the registers, with its index entry.
    void addPatent(const QString& number, const QString& tipo, const QVariant& holder, const QString& título)
    {
        // Two rows make a patent process: the index entry, marked ispatente so the process picker
        // accepts it, and the Patentes row with its type, holder code, a fixed deposit date and
        // the title. A holder code of 0 gives a process with no holder.
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"),
                     {number});
        db().execute(QStringLiteral("INSERT INTO Patentes (nat_número_patente, Tipo_Patente, Código_Titular, "
                                    "data_depósito, Título) VALUES (?, ?, ?, '2010-03-04', ?)"),
                     {number, tipo, holder, título});
    }
};

TEST_F(PedidoPeticaoTransferenciaWindowTest, SaveChecksInOrderThenStoresEveryChoiceAndTheDocuments)
{
    // These are the defaults of a fresh window: a page total of 0, an empty local date, and the
    // first nature and first request option chosen.
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    EXPECT_EQ(w->DataLocal->text(), QString());
    EXPECT_TRUE(w->Natureza[0]->value());
    EXPECT_TRUE(w->Requer[0]->value());

    // With nothing typed, the blank-number check is the first one to fail.
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, Title);
    // The focus moves to the grid before each retry, so the later focus checks show where Gravar
    // itself put it.
    w->GridRegExist->takeFocus();
    services.clearMessages();
    // The prefix "zz" is no nature code, so the save stops at the second check. The expectations
    // then differ by failure: this one leaves skipNextGridLoad set, while each blank-field failure
    // below leaves it clear.
    type(QStringLiteral("NumProcesso"), QStringLiteral("zz 1"));
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Natureza do Processo é inválida !")});
    EXPECT_TRUE(w->skipNextGridLoad());
    w->GridRegExist->takeFocus();
    // Each entry pairs a box with the message Gravar must give when only that box is blank. Every
    // pass fills all four values again before blanking one, so only that one check fails, and the
    // focus must land on that box.
    const std::pair<const char*, const char*> missing[] = {
        {"Nome(0)", " Nome do Interessado não pode ficar em branco ! "},
        {"Nome(1)", " Nome do Cedente não pode ficar em branco ! "},
        {"Título", " Título da Invenção não pode ficar em branco ! "}};
    for (const auto& [box, message] : missing) {
        fill(QStringLiteral("pi 0303030-3"));
        if (QString::fromUtf8(box) == w->Título->objectName())
            w->Título->setText(QString());
        else
            type(QString::fromUtf8(box), QString());
        services.clearMessages();
        click(w->Gravar);
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(QApplication::focusWidget(), find(QString::fromUtf8(box)));
        EXPECT_FALSE(w->skipNextGridLoad());
    }

    // Document 6 shows its count and the box that names it, and takes the focus there.
    w->SSTab1->setTab(1);
    w->Documento[6]->setValue(1);
    EXPECT_TRUE(w->I6Outros->isVisible());
    EXPECT_TRUE(w->Fls[6]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->I6Outros);
    type(QStringLiteral("I6Outros"), QStringLiteral("Ata"));
    // Checking document 1 moves the focus to its page-count box, Fls(1).
    w->Documento[1]->setValue(1);
    EXPECT_EQ(QApplication::focusWidget(), w->Fls[1]);
    type(QStringLiteral("Fls(1)"), QStringLiteral("2"));
    w->Documento[4]->setValue(1);
    type(QStringLiteral("Fls(4)"), QStringLiteral("3"));
    w->Documento[2]->setValue(1);
    type(QStringLiteral("Fls(2)"), QStringLiteral("x")); // no number: adds nothing, and no box
    // The total adds only numeric counts: 2 from document 1 plus 3 from document 4 gives 5.
    // Document 2's "x" adds nothing, and document 6 has no count typed.
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("5"));
    // Options other than the defaults are chosen here, so the reload below can show that each one
    // was stored.
    w->Requer[2]->setValue(true);
    w->Natureza[3]->setValue(true);
    w->Ref[1]->setValue(true);
    type(QStringLiteral("Lugar"), QStringLiteral("recife"));
    fill(QStringLiteral("pi 0303030-3"));
    services.clearMessages();
    click(w->Gravar);
    // Gravar first asks to confirm, then reports the insertion.
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição?"), QStringLiteral(" Pedido incluído com sucesso.")}));

    const QString number = QStringLiteral("pi 0303030-3"); // stored as typed
    // The chosen options appear as flag columns: alterasede is set and transftitular is clear, and
    // registrodesenho and Patente are both set.
    EXPECT_EQ(petition(QStringLiteral("alterasede"), number).toInt(), 1);
    EXPECT_EQ(petition(QStringLiteral("transftitular"), number).toInt(), 0);
    EXPECT_EQ(petition(QStringLiteral("registrodesenho"), number).toInt(), 1);
    EXPECT_EQ(petition(QStringLiteral("Patente"), number).toInt(), 1);
    EXPECT_EQ(petition(QStringLiteral("Documento4"), number).toInt(), 1);
    EXPECT_EQ(petition(QStringLiteral("Fls4"), number).toInt(), 3);
    EXPECT_EQ(petition(QStringLiteral("TotFls"), number).toInt(), 5);
    // Lugar is stored upper-cased. PaísCedente is stored as BR although no one touched it, and a
    // blank local date is stored as null.
    EXPECT_EQ(petition(QStringLiteral("Lugar"), number).toString(), QStringLiteral("RECIFE"));
    EXPECT_EQ(petition(QStringLiteral("PaísCedente"), number).toString(), QStringLiteral("BR"));
    EXPECT_TRUE(db::isNull(petition(QStringLiteral("DataLocal"), number)));

    // Cleared, then loaded back from the grid as saved.
    services.answerNext(ui::Answer::Ok);
    // Limpar asks first, and the queued Ok lets it reset the window: it fills the local date,
    // brings back the first request option, hides the box of document 6 and focuses the first
    // holder picker.
    click(w->Limpar);
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_TRUE(w->Requer[0]->value());
    EXPECT_TRUE(w->I6Outros->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->SelecTitular[0]);
    // The empty argument loads the petition the grid shows, which here is the only one saved.
    w->CarregaPedido(QString());
    EXPECT_EQ(w->NumProcesso->text(), number);
    EXPECT_TRUE(w->Requer[2]->value());
    EXPECT_TRUE(w->Natureza[3]->value());
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->Documento[6]->value(), 1);
    EXPECT_EQ(w->I6Outros->text(), QStringLiteral("Ata"));
    // An unchecked document comes back unchecked with its count box hidden, and the total shows
    // the stored 5.
    EXPECT_EQ(w->Documento[3]->value(), 0);
    EXPECT_TRUE(w->Fls[3]->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("5"));

    // Unchecked, document 6 empties and hides both its boxes.
    w->SSTab1->setTab(1);
    w->Documento[6]->setValue(0);
    EXPECT_TRUE(w->I6Outros->isHidden());
    EXPECT_EQ(w->I6Outros->text(), QString());
    EXPECT_TRUE(w->Fls[6]->isHidden());

    // Deleted from the grid's row with its own messages.
    services.answerNext(ui::Answer::Ok);
    services.clearMessages();
    // Excluir asks first, with the queued Ok, and then confirms. Afterwards the table holds no
    // rows.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Petição? "), QStringLiteral("Petição excluída com sucesso !")}));
    EXPECT_EQ(rows(Table), 0);
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, EachHolderPickerFillsItsOwnBlock)
{
    // The holder is added before the reopen, so the freshly loaded picker can find it by name.
    addHolder(5, QStringLiteral("Cedente Antigo"), QStringLiteral("AR"), QStringLiteral("Av. Central"));
    reopen();
    w->SelecTitular[1]->takeFocus();
    w->SelecTitular[1]->setText(QStringLiteral("Cedente Antigo"));
    // Enter in the second picker fills only the assignor block: name, address, state and country,
    // then focuses Nome(1). The interested party's block keeps its empty name and default BR, and
    // Qualificação stays empty.
    QTest::keyClick(w->SelecTitular[1], Qt::Key_Return);
    EXPECT_EQ(w->Nome[1]->text(), QStringLiteral("Cedente Antigo"));
    EXPECT_EQ(textOf(QStringLiteral("Endereço(1)")), QStringLiteral("Av. Central"));
    EXPECT_EQ(textOf(QStringLiteral("UF(1)")), QStringLiteral("sp"));
    EXPECT_EQ(w->País[1]->boundText(), QStringLiteral("AR"));
    EXPECT_EQ(QApplication::focusWidget(), w->Nome[1]);
    EXPECT_EQ(w->Nome[0]->text(), QString());
    EXPECT_EQ(w->País[0]->boundText(), QStringLiteral("BR"));
    EXPECT_EQ(textOf(QStringLiteral("Qualificação")), QString());
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, TheProcessPickerFindsByPrefixAndFillsFromThePatent)
{
    addHolder(9, QStringLiteral("Dono Ltda"), QStringLiteral("BR"));
    // Three index entries are made: a PED patent with holder 9, a PAT patent with no holder (code
    // 0), and a design entry flagged only isdesenho, with no Patentes row.
    addPatent(QStringLiteral("PI 0101010-1"), QStringLiteral("PED"), 9, QStringLiteral("Válvula"));
    addPatent(QStringLiteral("PI 0202020-2"), QStringLiteral("PAT"), 0, QStringLiteral("Bomba"));
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho) VALUES ('DI 0505050-5', 1)"));
    reopen();
    // The typed title is there so the pick below can be seen overwriting it with the patent's
    // title.
    type(QStringLiteral("Título"), QStringLiteral("Título digitado"));

    // Each key finds the first number it begins; a key that finds nothing is dropped.
    w->Processo->takeFocus();
    // After "pi 02" the box shows the first number with that prefix, matched without regard to
    // case. Backspace leaves "pi 0", whose first match is PI 0101010-1. A following "9" would give
    // a prefix that matches nothing, so the key is dropped and the text stays.
    QTest::keyClicks(w->Processo, QStringLiteral("pi 02"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0202020-2"));
    QTest::keyClick(w->Processo, Qt::Key_Backspace);
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    QTest::keyClicks(w->Processo, QStringLiteral("9"));
    EXPECT_EQ(w->Processo->text(), QStringLiteral("PI 0101010-1"));
    // Return copies the number into NumProcesso and focuses it. It also fills the fields from the
    // patent: the deposit date as day/month/year, the first reference option for type PED, the
    // patent's title over the typed one, and holder 9 in the first picker and name.
    QTest::keyClick(w->Processo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));
    EXPECT_EQ(w->DataDepósito->text(), QStringLiteral("04/03/2010"));
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->Título->text(), QStringLiteral("Válvula"));
    EXPECT_EQ(w->SelecTitular[0]->text(), QStringLiteral("Dono Ltda"));
    EXPECT_EQ(w->Nome[0]->text(), QStringLiteral("Dono Ltda"));

    // A process without a holder keeps the party; the second mouse release picks.
    w->Processo->setText(QStringLiteral("PI 0202020-2"));
    // The first release does not pick; the second does. The PAT process then sets the second
    // reference option, and with no holder the party's name stays as it was.
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0101010-1"));
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->Nome[0]->text(), QStringLiteral("Dono Ltda"));

    // A design number is no patent process: nothing changes.
    w->BuscaProcesso();
    w->Processo->setText(QStringLiteral("DI 0505050-5"));
    // The design entry has no Patentes row, so this search leaves both the number and the title
    // from the PAT process.
    w->BuscaProcesso();
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("PI 0202020-2"));
    EXPECT_EQ(w->Título->text(), QStringLiteral("Bomba"));

    // Esc empties the picker.
    w->Processo->takeFocus();
    // Escape clears only the picker's text.
    QTest::keyClick(w->Processo, Qt::Key_Escape);
    EXPECT_EQ(w->Processo->text(), QString());
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, DesignPetitionsAreNeitherListedOverwrittenNorPrinted)
{
    addDesignRow(Table, QStringLiteral("DI 0404040-4"));
    reopen();
    // The design row is marked for printing, yet the grid loaded after the reopen lists nothing.
    EXPECT_EQ(w->RegExist.recordCount(), 0);

    // A 130-character title is one longer than the 129 that print. It prints as 129 with
    // continuatítulo 1, while the 129-character title below prints with 0.
    const QString longTitle(130, u'a');
    w->SelecRegistro->setValue(1);
    w->SSTab1->setTab(1);
    w->Documento[1]->setValue(1);
    type(QStringLiteral("Fls(1)"), QStringLiteral("12"));
    w->Documento[3]->setValue(1);
    type(QStringLiteral("Endereço(0)"), QStringLiteral("Rua A"));
    type(QStringLiteral("Cidade(0)"), QStringLiteral("Natal"));
    fill(QStringLiteral("DI 0404040-4"));
    w->Título->setText(longTitle);
    click(w->Gravar);
    // The patent petition saved under the design's number is a second row, and the design row
    // still holds its own Nome.
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(field(Table, QStringLiteral("Nome"), QStringLiteral("PatenteDesenho = 1")).toString(),
              QStringLiteral("Desenho"));
    services.answerNext(ui::Answer::Ok);
    click(w->Limpar);
    // Limpar cleared the mark, so the second petition is marked again before its save.
    w->SelecRegistro->setValue(1);
    fill(QStringLiteral("PI 0000002-2"));
    w->Título->setText(QString(129, u'b'));
    click(w->Gravar);

    services.clearMessages();
    // Both marked patent petitions print, and the design row, although marked, does not. Endereço
    // joins address, city and the blank parts with spaces, then the country. Document 3, checked
    // with no count, prints its count as 0. Only the second petition, saved after Limpar, carries
    // a local date.
    click(w->GerarArquivo);
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    // A marked document's count prints as its number, 0 included; an
    // unmarked one's as one blank.
    const QStringList expected{QStringLiteral("DI 0404040-4|129|1|Rua A Natal   BR|1|12|0|12|"),
                               QStringLiteral("PI 0000002-2|129|0|    BR|0| | |0|09/07/2024")};
    EXPECT_EQ(printedRows(QStringLiteral("FormPetiçãoTransferência"),
                          {QStringLiteral("NumProcesso"), QStringLiteral("length(Título)"),
                           QStringLiteral("continuatítulo"), QStringLiteral("Endereço"), QStringLiteral("Documento1"),
                           QStringLiteral("Fls1"), QStringLiteral("Fls3"), QStringLiteral("TotFls"),
                           QStringLiteral("DataLocal")}),
              expected.join(u'\n').toStdString());
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, ARequestUnmarkedSinceTheLastPrintLeavesTheFormsTableEmpty)
{
    // The fixture saves the petition marked and prints, then saves it unmarked and prints again,
    // which must leave the forms table empty.
    expectUnmarkedRequestLeavesTheFormsTableEmpty(QStringLiteral("FormPetiçãoTransferência"),
                                                  QStringLiteral("PI 0707070-7"),
                                                  [this] { saveAs(QStringLiteral("PI 0707070-7")); });
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, AnUncheckedDocumentKeepsItsStoredCount)
{
    const QString number = QStringLiteral("PI 0303030-3");
    w->SSTab1->setTab(1);
    // Every count box takes at most two characters.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(w->Fls[n]->maxLength(), 2) << n;
    w->Documento[3]->setValue(1);
    type(QStringLiteral("Fls(3)"), QStringLiteral("7"));
    saveAs(number);
    ASSERT_EQ(petition(QStringLiteral("Fls3"), number).toInt(), 7);

    w->SSTab1->setTab(1);
    // Unchecking document 3 and saving the same number again clears Documento3 but keeps the
    // stored count of 7.
    w->Documento[3]->setValue(0);
    saveAs(number);
    EXPECT_EQ(petition(QStringLiteral("Documento3"), number).toInt(), 0);
    EXPECT_EQ(petition(QStringLiteral("Fls3"), number).toInt(), 7);
    // A new petition without the document has no count at all.
    saveAs(QStringLiteral("PI 0404040-4"));
    EXPECT_TRUE(db::isNull(petition(QStringLiteral("Fls3"), QStringLiteral("PI 0404040-4"))));

    // Loaded, the document shows unchecked with its count box empty and hidden.
    w->GridRegExist->setCurrentCell(0, 0);
    ASSERT_EQ(w->NumProcesso->text(), number);
    EXPECT_EQ(w->Documento[3]->value(), 0);
    EXPECT_TRUE(w->Fls[3]->text().isEmpty());
    EXPECT_TRUE(w->Fls[3]->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, PrintWithMailMergeTypeOneGivesTheTemplateTheFilledFormsTable)
{
    const QString model = test::OfficeStandIn::attachingSettings(g->IniFilePath, folder, QStringLiteral("PetiçãoNome.dot"));
    test::OfficeStandIn office;
    w->SelecRegistro->setValue(1);
    saveAs(QStringLiteral("PI 0000001-1"));
    expectPrintAttachesTheFormsTable(office, model, QStringLiteral("FormPetiçãoTransferência"), QStringLiteral("PetiçãoNome.txt"),
                                     QStringLiteral("PI 0000001-1"));
}

TEST_F(PedidoPeticaoTransferenciaWindowTest, AWrongDepositDateMeetsARealBoxAndKeepsTheFocus)
{
    // Real message boxes are shown here, so the date check goes through an actual dialog.
    test::RealMessageBoxes boxes;
    type(QStringLiteral("DataDepósito"), QStringLiteral("31/02/2020"));
    // 31/02 is no calendar day, so leaving the box with Tab raises the message. The focus returns
    // to the box with the whole text selected.
    QTest::keyClick(w->DataDepósito, Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data de depósito inválida !")});
    EXPECT_EQ(w->focusWidget(), w->DataDepósito);
    EXPECT_EQ(w->DataDepósito->selectedText(), QStringLiteral("31/02/2020"));
}

} // namespace
