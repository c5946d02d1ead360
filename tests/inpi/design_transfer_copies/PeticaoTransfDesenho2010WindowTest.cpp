/*
 * Tests the design transfer and name-or-address change petition window over
 * PedidoPetiçãoTransferência, a table that also holds patent petitions (PatenteDesenho 0). Rows
 * are seeded through the other connection, or through db() for designs and holders, before open()
 * registers the forms and opens the window. The tests cover several areas: how a row is loaded,
 * the order of checks on save, and the document lines with their sheet total. They also cover
 * clearing, the pickers that copy design and holder data, and the 64-column print file. Finally
 * they check refusals when the other connection changed the row, and a real message box for a bad
 * date.
 */
#include "MergeFileCells.h"
#include "RequestWindowFixture.h"

#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/design_transfer_copies/frmPeticaoTransfDesenho2010.h"
#include "platform/ui/RealMessageBoxes.h"

#include <QDir>
#include <QLabel>

using namespace orv;

namespace {

// Shared by design and patent petitions; the Design filter below selects the design row.
const QString Table = QStringLiteral("PedidoPetiçãoTransferência");
// Save and delete messages carry different titles, so each is checked against its own constant.
const QString SaveTitle = QStringLiteral("Petição Transf/Alter de Nome ou Endereço Desenho");
const QString DeleteTitle = QStringLiteral("Petição Transf/Alt de Nome ou Endereço de Desenho");
const QString Design = QStringLiteral("PatenteDesenho <> 0");
// A registration key of sixteen characters and an application key.
const QString Reg = QStringLiteral("DI 2013 001234-5");
const QString Ped = QStringLiteral("DI 7001234-5");
const QString Cnpj = QStringLiteral("12.345.678/0001-99");
// Long enough to show that a copied address is stored whole.
const QString LongAddress = QStringLiteral("Avenida Engenheiro Luís Carlos Berrini, 1500, conjunto 12, bloco B");

class DesignTransferWindowTest : public test::RequestWindowTest<frmPetiçãoTransfDesenho2010> {
protected:
    void open()
    {
        registerDesignTransferCopiesForms(*g);
        RequestWindowTest::open(QStringLiteral("frmPetiçãoTransfDesenho2010"));
    }
    // Adds a design and its PatentesDesenhos entry marked isdesenho, which the number picker
    // offers. The static counter keeps Número_desenho distinct across calls, and across tests run
    // in the same process.
    void addDesign(const QString& key, const QString& kind, int holder, const QString& title)
    {
        static int number = 0;
        db().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                    "Código_Titular, Tipo_Desenho, Título, data_depósito) "
                                    "VALUES ('DI', ?, ?, ?, ?, ?, '2013-02-01')"),
                     {++number, key, holder, kind, title});
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, isdesenho) VALUES (?, 1)"), {key});
    }
    // Seeds a marked patent petition so a test can check that the design window neither shows,
    // overwrites, deletes nor prints it.
    void addPatentPetition(const QString& number)
    {
        other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Nome, Título, Selecionaimp, "
                                      "PatenteDesenho) VALUES (?, 'Patente', 'Motor', 1, 0)"),
                       {number});
    }
    // Fills what a save needs, on both tabs.
    void fillRequired(const QString& number)
    {
        type(QStringLiteral("NumProcesso"), number);
        type(QStringLiteral("Nome"), QStringLiteral("Nova Dona"));
        type(QStringLiteral("NomeCedente"), QStringLiteral("Velho Dono"));
        w->Título->setText(QStringLiteral("Garrafa"));
    }
    QVariant design(const QString& f) { return field(Table, f, Design); }
    // Attaches document index and, unless count is a null QString, types it as that document's
    // sheet count; a null count leaves the box as it was.
    void tick(int index, const QString& count)
    {
        w->Documento[index]->setValue(1);
        if (!count.isNull())
            w->Fls[index]->setText(count);
    }
};

TEST_F(DesignTransferWindowTest, OpensOnTheFirstDesignPetitionAndLeavesThePatentOneAlone)
{
    addPatentPetition(QStringLiteral("DI 2"));
    // The seeded design row has i84 0 with fls84 3, i85 1 with fls85 4, and TotFls 99. Loaded,
    // Fls[4] stays empty, Fls[5] shows 4, and the total is recomputed to 4. Patent 1 selects
    // Ref[1], alterasede 1 selects Requer[2], and a NULL País leaves the country empty.
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Nome, NomeCedente, Título, "
                                  "Patente, alterasede, País, i84, fls84, i85, fls85, TotFls, I6Outros, "
                                  "PatenteDesenho) VALUES ('DI 2', 'Acme', 'Beta', 'Copo', 1, 1, NULL, 0, 3, 1, 4, "
                                  "99, 'Ata', 1)"));
    open();
    EXPECT_EQ(w->GridRegExist->model()->rowCount(), 1);
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("DI 2"));
    EXPECT_EQ(w->Nome->text(), QStringLiteral("Acme"));
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_TRUE(w->Requer[2]->value());
    EXPECT_FALSE(w->Requer[0]->value());
    EXPECT_TRUE(w->País->text().isEmpty());
    // A count is shown only for an attached document; the total is recomputed.
    EXPECT_TRUE(w->Fls[4]->text().isEmpty());
    EXPECT_EQ(w->Fls[5]->text(), QStringLiteral("4"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("4"));
    EXPECT_EQ(w->I6Outros->text(), QStringLiteral("Ata"));

    // Saved and deleted with the window's own texts; the patent row stays.
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição?"), QStringLiteral(" Pedido incluído com sucesso.")}));
    EXPECT_EQ(services.lastMessage().title, SaveTitle);
    // The hidden count of the unattached document 84 is still written back as 3.
    EXPECT_EQ(design(QStringLiteral("fls84")).toInt(), 3);
    // No design petition is numbered "DI 3", so the delete is refused with the delete title.
    type(QStringLiteral("NumProcesso"), QStringLiteral("DI 3"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Petição a ser excluída !")});
    EXPECT_EQ(services.lastMessage().title, DeleteTitle);
    // Reading the grid's request again keeps the number typed over it; typed
    // back, the request shown is the stored one again.
    services.clearMessages();
    // A reload with a null argument keeps the typed "DI 3" and shows no message; once "DI 2" is
    // typed back, the stored request is the one shown.
    w->CarregaPedido(QString());
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("DI 3"));
    EXPECT_TRUE(services.messageTexts().isEmpty());
    type(QStringLiteral("NumProcesso"), QStringLiteral("DI 2"));
    w->CarregaPedido(QString());
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Petição? "), QStringLiteral("Petição excluída com sucesso !")}));
    // Only the patent petition is left, and the number box is emptied.
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(field(Table, QStringLiteral("Nome")).toString(), QStringLiteral("Patente"));
    EXPECT_TRUE(w->NumProcesso->text().isEmpty());
}

TEST_F(DesignTransferWindowTest, SaveChecksInOrderAndStoresEveryChoiceBesideThePatentPetition)
{
    addPatentPetition(Ped);
    open();
    // Opening with no design petition: the load defaults.
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_TRUE(w->Requer[0]->value());
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_EQ(w->PaísCedente->boundText(), QStringLiteral("BR"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->DataLocal->text().isEmpty());

    // Lists the save checks in the order they fire. Each pass types the value that clears the
    // previous refusal: pass 1 types "XX 1" (bad nature) and pass 2 types Ped. Passes 3 and 4 fill
    // the two names, leaving the empty title as the last refusal. typed[0] is never used.
    const struct {
        const char* box;
        const char* message;
    } refusals[] = {
        {"NumProcesso", " Número do Processo não pode ficar em branco ! "},
        {"NumProcesso", "Natureza do Processo é inválida !"},
        {"Nome", " Nome do Interessado não pode ficar em branco ! "},
        {"NomeCedente", " Nome do Cedente não pode ficar em branco ! "},
        {"Título", " Título da Invenção não pode ficar em branco ! "},
    };
    const QStringList typed = {QString(), QStringLiteral("XX 1"), Ped, QStringLiteral("Nova Dona"),
                               QStringLiteral("Velho Dono")};
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            type(QString::fromUtf8(refusals[i - 1].box), typed[i]);
        services.clearMessages();
        click(w->Gravar);
        EXPECT_EQ(services.messageTexts(), QStringList{QString::fromUtf8(refusals[i].message)}) << i;
        EXPECT_EQ(services.lastMessage().title, SaveTitle);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QString::fromUtf8(refusals[i].box))) << i;
    }
    // The title's refusal brought the second tab forward, and nothing was stored beside the patent
    // row.
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(rows(Table), 1);

    w->Título->setText(QStringLiteral("Garrafa \"térmica\""));
    w->Ref[1]->setValue(true);
    w->Requer[1]->setValue(true);
    w->AnexoTítulo->setValue(1);
    // Worked counts: "3a" on document 4 is stored as fls84 3, "12" on document 12 as fls87 12, and
    // "a" on document 2 as fls82 0. Yet the shown total is 12, so only "12" is counted in it.
    tick(4, QStringLiteral("3a"));
    tick(12, QStringLiteral("12"));
    tick(2, QStringLiteral("a"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("12"));
    // Lugar is stored upper-cased as RIO, UFCedente stays "rj", and the date typed as 1/2/2014 is
    // stored as 2014-02-01.
    type(QStringLiteral("Lugar"), QStringLiteral("rio"));
    type(QStringLiteral("UFCedente"), QStringLiteral("rj"));
    type(QStringLiteral("DataLocal"), QStringLiteral("1/2/2014"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Salvar Petição?"), QStringLiteral(" Pedido incluído com sucesso.")}));

    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(field(Table, QStringLiteral("Nome"), QStringLiteral("PatenteDesenho = 0")).toString(), QStringLiteral("Patente"));
    // Ref[1] gives pedido 0 with Patente 1, and Requer[1] gives alteranome 1 with the other two
    // kinds 0. The quoted title is stored as typed, and fls81 stays NULL because document 1 was
    // never ticked.
    const std::pair<const char*, QVariant> stored[] = {
        {"NumProcesso", Ped},        {"pedido", 0},          {"Patente", 1},          {"transftitular", 0},
        {"alteranome", 1},           {"alterasede", 0},      {"AnexoTítulo", 1},      {"i84", 1},
        {"fls84", 3},                {"i87", 1},             {"fls87", 12},           {"i82", 1},
        {"fls82", 0},                {"i81", 0},             {"TotFls", 12},          {"Lugar", QStringLiteral("RIO")},
        {"UFCedente", QStringLiteral("rj")}, {"DataLocal", QStringLiteral("2014-02-01")},
        {"PaísCedente", QStringLiteral("BR")}, {"Título", QStringLiteral("Garrafa \"térmica\"")},
    };
    for (const auto& [name, value] : stored)
        EXPECT_EQ(design(QString::fromUtf8(name)).toString(), value.toString()) << name;
    EXPECT_TRUE(design(QStringLiteral("fls81")).isNull());

    // A document detached and saved again keeps its earlier count in the row.
    ASSERT_EQ(w->NumProcesso->text(), Ped);
    // Document 4 counted nothing in the total, so the total stays 12. The save writes i84 0 yet
    // keeps fls84 3, while the count box is hidden and emptied.
    w->Documento[4]->setValue(0);
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("12"));
    click(w->Gravar);
    EXPECT_EQ(design(QStringLiteral("i84")).toInt(), 0);
    EXPECT_EQ(design(QStringLiteral("fls84")).toInt(), 3);
    EXPECT_TRUE(w->Fls[4]->isHidden());
    EXPECT_TRUE(w->Fls[4]->text().isEmpty());
}

TEST_F(DesignTransferWindowTest, ClearingAndTheDocumentLines)
{
    open();
    type(QStringLiteral("NomeCedente"), QStringLiteral("Velho Dono"));
    w->Requer[2]->setValue(true);
    // "Outros (especificar)" shows its count and name, the name taking the focus.
    w->Documento[6]->setValue(1);
    EXPECT_FALSE(w->I6Outros->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w->I6Outros);
    w->I6Outros->setText(QStringLiteral("Ata"));
    w->Fls[6]->setText(QStringLiteral("3"));
    tick(1, QStringLiteral("12"));
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("15"));
    // Detaching document 6 hides and empties its name, hides its label lab(6), and drops its 3
    // from the total.
    w->Documento[6]->setValue(0);
    EXPECT_TRUE(w->I6Outros->isHidden());
    EXPECT_TRUE(w->I6Outros->text().isEmpty());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("12"));
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("lab(6)"))->isHidden());

    // Only the interested party's state is upper-cased.
    for (const char* box : {"UF", "UFCedente"}) {
        type(QString::fromUtf8(box), QStringLiteral("rj"));
        QTest::keyClick(find(QString::fromUtf8(box)), Qt::Key_Tab);
    }
    EXPECT_EQ(textOf(QStringLiteral("UF")), QStringLiteral("RJ"));
    EXPECT_EQ(textOf(QStringLiteral("UFCedente")), QStringLiteral("rj"));

    w->Processo->setText(QStringLiteral("DI 1"));
    w->SelecTitular[1]->setText(QStringLiteral("Alguém"));
    w->PaísCedente->setText(QString());
    // The clear confirmation uses the title "Petição de Patente". Clearing empties the pickers and
    // fields, restores BR and the first Requer and Ref choices, and fills DataLocal rather than
    // emptying it. It also detaches document 1, returns to the first tab with the focus on the
    // holder picker, and sets skipNextGridLoad.
    click(w->Limpar);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Limpar todos os campos? "));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Petição de Patente"));
    EXPECT_TRUE(w->Processo->text().isEmpty());
    EXPECT_TRUE(w->SelecTitular[1]->text().isEmpty());
    EXPECT_TRUE(textOf(QStringLiteral("NomeCedente")).isEmpty());
    EXPECT_EQ(w->PaísCedente->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->Requer[0]->value());
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->Documento[1]->value(), 0);
    EXPECT_TRUE(w->Fls[1]->isHidden());
    EXPECT_EQ(w->TotFls->text(), QStringLiteral("0"));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->SelecTitular[0]);
    EXPECT_TRUE(w->skipNextGridLoad());
}

TEST_F(DesignTransferWindowTest, PickersFillTheirBlocksAndKeepWhatTheyCopyWhole)
{
    // Holder 7001 has country DE, a CNPJ and the long address; holder 7002 has no country. Bairro,
    // Email and CidadeCedente values checked later are stored by addHolder beyond its arguments.
    addHolder(7001, QStringLiteral("ACME DESENHOS"), QStringLiteral("DE"), LongAddress);
    db().execute(QStringLiteral("UPDATE Clientes SET CGC = ? WHERE Código_Titular = 7001"), {Cnpj});
    addHolder(7002, QStringLiteral("Cedente Antigo"), QVariant(), QStringLiteral("Av. Central"));
    // Reg is a REG design held by 7001; Ped is a PED design with holder code 0.
    addDesign(Reg, QStringLiteral("REG"), 7001, QStringLiteral("Garrafa"));
    addDesign(Ped, QStringLiteral("PED"), 0, QStringLiteral("Copo"));
    // A patent number between them is never offered.
    db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES ('DI 2013 0', 1)"));
    open();

    w->Processo->takeFocus();
    // Typing "di 2" completes to Reg and skips the patent entry 'DI 2013 0'. Return then copies
    // the number, the filing date as dd/MM/yyyy, Ref[1] for REG, the title and holder 7001's
    // block, and moves the focus to NumProcesso.
    QTest::keyClicks(w->Processo, QStringLiteral("di 2"));
    EXPECT_EQ(w->Processo->text(), Reg);
    QTest::keyClick(w->Processo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    EXPECT_EQ(w->NumProcesso->text(), Reg);
    EXPECT_EQ(w->DataDepósito->text(), QStringLiteral("01/02/2013"));
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->Título->text(), QStringLiteral("Garrafa"));
    EXPECT_EQ(w->SelecTitular[0]->text(), QStringLiteral("ACME DESENHOS"));
    EXPECT_EQ(textOf(QStringLiteral("CNPJ")), Cnpj);
    EXPECT_EQ(textOf(QStringLiteral("Endereço")), LongAddress);
    EXPECT_EQ(textOf(QStringLiteral("Bairro")), QStringLiteral("Centro"));
    EXPECT_EQ(textOf(QStringLiteral("Email")), QStringLiteral("a@b.c"));
    EXPECT_EQ(w->País->boundText(), QStringLiteral("DE"));

    // A design without a holder (code 0) leaves the interested party as it was.
    w->Processo->setText(Ped);
    // The first mouseUp leaves the number at Reg; the second copies Ped, which selects Ref[0] and
    // the title Copo.
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), Reg);
    emit w->Processo->mouseUp();
    EXPECT_EQ(w->NumProcesso->text(), Ped);
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->Título->text(), QStringLiteral("Copo"));
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME DESENHOS"));

    // The assignor's picker fills its own block only; a null country empties its picker.
    w->SelecTitular[1]->takeFocus();
    // Return in the assignor picker copies holder 7002 into the assignor block and sends the focus
    // to NomeCedente; the interested party keeps ACME.
    w->SelecTitular[1]->setText(QStringLiteral("Cedente Antigo"));
    QTest::keyClick(w->SelecTitular[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->NomeCedente);
    EXPECT_EQ(textOf(QStringLiteral("NomeCedente")), QStringLiteral("Cedente Antigo"));
    EXPECT_EQ(textOf(QStringLiteral("EnderCedente")), QStringLiteral("Av. Central"));
    EXPECT_EQ(textOf(QStringLiteral("BairroCedente")), QStringLiteral("Centro"));
    EXPECT_EQ(textOf(QStringLiteral("EmailCedente")), QStringLiteral("a@b.c"));
    // Holder 7002's null country empties the assignor's country picker.
    EXPECT_TRUE(w->PaísCedente->text().isEmpty());
    EXPECT_EQ(w->Nome->text(), QStringLiteral("ACME DESENHOS"));
    // Delete empties the picker alone.
    w->SelecTitular[1]->takeFocus();
    QTest::keyClick(w->SelecTitular[1], Qt::Key_Delete);
    EXPECT_TRUE(w->SelecTitular[1]->text().isEmpty());
    EXPECT_EQ(textOf(QStringLiteral("NomeCedente")), QStringLiteral("Cedente Antigo"));

    // What was copied is stored whole, the sixteen-character key included.
    w->Processo->setText(Reg);
    // Copies Reg directly, without a key in the picker, before saving.
    w->BuscaProcessoDesenho();
    click(w->Gravar);
    // The sixteen-character key, the CNPJ and the long address are stored unshortened;
    // CidadeCedente comes from holder 7002.
    EXPECT_EQ(design(QStringLiteral("NumProcesso")).toString(), Reg);
    EXPECT_EQ(design(QStringLiteral("CNPJ")).toString(), Cnpj);
    EXPECT_EQ(design(QStringLiteral("Endereço")).toString(), LongAddress);
    EXPECT_EQ(design(QStringLiteral("CidadeCedente")).toString(), QStringLiteral("Campinas"));
}

TEST_F(DesignTransferWindowTest, PrintWritesTheMarkedDesignPetitionsInSixtyFourColumns)
{
    QDir(folder).mkpath(QStringLiteral("txt"));
    addPatentPetition(QStringLiteral("DI 9"));
    open();
    // A marked patent petition is no design petition to print.
    const QString path = QDir(folder).filePath(QStringLiteral("txt/PetiçãoTransfDesenho2010.txt"));
    // With no design petition at all, the message is "Não existem petições". Once an unmarked
    // design petition exists, it becomes "Não existem registros", because none is marked.
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Não existem petições para impressão ! "));
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Selecionaimp, PatenteDesenho) "
                                  "VALUES ('DI 8', 0, 1)"));
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Não existem registros para impressão ! "));

    // The title carries quotes and a backslash. pedido and transftitular are 1, and document 81 is
    // attached with 7 sheets. Document 84 is not attached yet holds fls84 3, and TotFls is 0.
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Nome, Título, DataDepósito, "
                                  "pedido, transftitular, i81, fls81, i84, fls84, TotFls, Selecionaimp, PatenteDesenho) "
                                  "VALUES ('DI 1', 'Acme', ?, '2013-02-01', 1, 1, 1, 7, 0, 3, 0, 1, 1)"),
                   {QStringLiteral("Copo \"alto\" c:\\x")});
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Selecionaimp, PatenteDesenho) "
                                  "VALUES ('DI 2', 1, 1)"));
    click(w->GerarArquivo);
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    const std::vector<QList<QByteArray>> cells = test::mergeFileCells(path);
    // A header row plus the two marked design petitions; the unmarked one is left out.
    ASSERT_EQ(cells.size(), 3u);
    const char* const headers[] = {
        "NomeTit",   "NacionTit", "QualifTit",  "CPFTit",    "EnderTit",  "BairroTit", "CidadeTit", "UFTit",
        "CEPTit",    "PaísTit",   "TelTit",     "FaxTit",    "EmailTit",  "TT",        "AN",        "AS",
        "Titulo",    "AT",        "Pedido",     "Registro",  "NumProc",   "DataProc",  "NomeCed",   "NacionCed",
        "QualifCed", "CPFCed",    "EnderCed",   "BairroCed", "CidadeCed", "UFCed",     "CEPCed",    "Paísced",
        "TelCed",    "FaxCed",    "EmailCed",   "Procurador", "APIProc",  "CPFProc",   "EnderProc", "BairroProc",
        "CidadeProc", "UFProc",   "CEPProc",    "TelProc",   "FaxProc",   "EmailProc", "d1",        "Fl1",
        "d2",        "Fl2",       "d3",         "Fl3",       "d4",        "Fl4",       "d5",        "Fl5",
        "d6",        "Fl6",       "d7",         "Fl7",       "D7outros",  "TotFl",     "Local",     "DataLocal"};
    ASSERT_EQ(cells[0].size(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(QString::fromLatin1(cells[0][i]), QString::fromUtf8(headers[i])) << i;
    const QList<QByteArray>& first = cells[1];
    ASSERT_EQ(first.size(), 64);
    EXPECT_EQ(first[0], "Acme");
    // The merge reads a doubled quote; a backslash stays as it is.
    EXPECT_EQ(first[16], "Copo \"\"alto\"\" c:\\x");
    // transftitular marks TT and leaves AN blank, and pedido marks Pedido and leaves Registro
    // blank. The stored date prints as dd/MM/yyyy.
    EXPECT_EQ(first[13], "X");
    EXPECT_EQ(first[14], " ");
    EXPECT_EQ(first[18], "X");
    EXPECT_EQ(first[19], " ");
    EXPECT_EQ(first[20], "DI 1");
    EXPECT_EQ(first[21], "01/02/2013");
    // Document 81 prints as d1 "X" with Fl1 "7".
    EXPECT_EQ(first[46], "X");
    EXPECT_EQ(first[47], "7");
    // A document not attached prints no count, whatever the row holds.
    EXPECT_EQ(first[52], " ");
    EXPECT_EQ(first[53], " ");
    // A total of 0 prints as a blank, and an empty signature date prints as an empty cell.
    EXPECT_EQ(first[61], " ");
    EXPECT_EQ(first[63], "");
    // A row with only a number gives empty text cells "", a blank " " in each check and count
    // cell, and an empty date cell.
    const QList<QByteArray>& empty = cells[2];
    ASSERT_EQ(empty.size(), 64);
    EXPECT_EQ(empty[0], "");
    EXPECT_EQ(empty[13], " ");
    EXPECT_EQ(empty[47], " ");
    EXPECT_EQ(empty[21], "");
}

TEST_F(DesignTransferWindowTest, AChangeFromAnotherWorkstationIsNeitherOverwrittenNorDeleted)
{
    other->execute(QStringLiteral("INSERT INTO PedidoPetiçãoTransferência (NumProcesso, Nome, NomeCedente, Título, "
                                  "PatenteDesenho) VALUES ('DI 1', 'Acme', 'Beta', 'Copo', 1)"));
    open();
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 1"));
    // The other connection changes Cidade after the window loaded the row, while the user types
    // Recife over it.
    other->execute(QStringLiteral("UPDATE PedidoPetiçãoTransferência SET Cidade = 'Rio'"));
    type(QStringLiteral("Cidade"), QStringLiteral("Recife"));
    services.clearMessages();
    click(w->Gravar);
    // Refused, then told what of the user's typing was kept and what was not.
    const QStringList told = services.messageTexts();
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.mid(0, 2), (QStringList{QStringLiteral("Salvar Petição?"), db::rowChangedMessage()}));
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("O outro usuário também alterou"))) << told[2].toStdString();
    EXPECT_EQ(design(QStringLiteral("Cidade")).toString(), QStringLiteral("Rio"));

    // The petition shown is renumbered elsewhere: the delete finds nothing to take.
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 1"));
    // The row is renumbered to DI 3 through the other connection, so the delete of DI 1 meets the
    // row-changed message and the row survives.
    other->execute(QStringLiteral("UPDATE PedidoPetiçãoTransferência SET NumProcesso = 'DI 3'"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(design(QStringLiteral("NumProcesso")).toString(), QStringLiteral("DI 3"));
}

TEST_F(DesignTransferWindowTest, ASignatureDateLeftWithNoDateMeetsARealBox)
{
    open();
    w->SSTab1->setTab(1);
    // Real boxes are used here instead of the fixture's recorded messages.
    test::RealMessageBoxes boxes;
    type(QStringLiteral("DataLocal"), QStringLiteral("31/02/2014"));
    // Leaving the impossible date 31/02/2014 for Lugar shows "Data inválida !" and keeps the focus
    // on DataLocal.
    QTest::mouseClick(w->Lugar, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data inválida !")});
    EXPECT_EQ(w->focusWidget(), w->DataLocal);
}

} // namespace
