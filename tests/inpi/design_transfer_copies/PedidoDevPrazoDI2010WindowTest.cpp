/*
 * Tests the 2010 window for design deadline-return requests. Its table is shared with patent
 * requests, and PatenteDesenho tells them apart: 0 for a patent, nonzero for a design. Seeded rows
 * are written through `other`. The tests check that the window only lists, saves, deletes and
 * prints design rows. A patent row with the same number stays beside the design row and is never
 * touched. The tests also cover the save checks, the clear defaults, and the real message box
 * shown for an impossible date.
 */
#include "RequestWindowFixture.h"

#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/design_transfer_copies/frmPedidoDevPrazoDI2010.h"
#include "platform/ui/RealMessageBoxes.h"

#include <QDir>

using namespace orv;

namespace {

const QString Table = QStringLiteral("PedidoDevoluçãoPrazo");
// Title of the save messages. Limpar's message carries a different title, checked below.
const QString Title = QStringLiteral("Petição de Fotocópia");

class DesignDeadlineWindowTest : public test::RequestWindowTest<frmPedidoDevPrazoDI2010> {
protected:
    void open()
    {
        registerDesignTransferCopiesForms(*g);
        RequestWindowTest::open(QStringLiteral("frmPedidoDevPrazoDI2010"));
    }
    void addPatentRequest(const QString& number)
    {
        // PatenteDesenho 0 marks the row as a patent request. The grid and delete must ignore such
        // rows.
        other->execute(QStringLiteral("INSERT INTO PedidoDevoluçãoPrazo (NumProcesso, Nome, Selecionaimp, PatenteDesenho) "
                                      "VALUES (?, 'Patente', 1, 0)"),
                       {number});
    }
    int designRows()
    {
        // Counts design rows only, so the tests can tell design rows from the patent rows that
        // share the table.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM PedidoDevoluçãoPrazo WHERE PatenteDesenho <> 0")).toInt();
    }
};

TEST_F(DesignDeadlineWindowTest, OpensOnTheFirstDesignRequestAndNeverShowsThePatentOnes)
{
    addPatentRequest(QStringLiteral("PI 1"));
    other->execute(QStringLiteral("INSERT INTO PedidoDevoluçãoPrazo (NumProcesso, Nome, Patente, CompAnexo, País, "
                                  "PatenteDesenho) VALUES ('DI 2', 'Acme', 1, 1, NULL, 1)"));
    open();
    // The patent row "PI 1" is filtered out of the grid, leaving one row.
    EXPECT_EQ(w->GridRegExist->model()->rowCount(), 1);
    // Shown at once: the grid took the focus as the window opened.
    EXPECT_EQ(w->NumProcesso->text(), QStringLiteral("DI 2"));
    // Ref[1] reflects the Patente column, which is 1 in the seeded row. The NULL País loads as an
    // empty box.
    EXPECT_TRUE(w->Ref[1]->value());
    EXPECT_EQ(w->CompAnexo->value(), 1);
    EXPECT_TRUE(w->País->text().isEmpty());
}

TEST_F(DesignDeadlineWindowTest, SaveChecksNumberNatureNameAndKeepsThePatentRequestOfTheSameNumber)
{
    addPatentRequest(QStringLiteral("DI 5"));
    open();
    // Defaults for a new request: Ref[0] set, País "BR", and no DataLocal.
    EXPECT_TRUE(w->Ref[0]->value());
    EXPECT_EQ(w->País->boundText(), QStringLiteral("BR"));
    EXPECT_TRUE(w->DataLocal->text().isEmpty());

    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, Title);
    EXPECT_TRUE(w->skipNextGridLoad());
    // Every nature passes, not only the designs'; a number that is none does not.
    type(QStringLiteral("NumProcesso"), QStringLiteral("XX 5"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Natureza do Processo é inválida !")});
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso);
    type(QStringLiteral("NumProcesso"), QStringLiteral("di 5"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Nome do Interessado não pode ficar em branco ! ")});

    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    w->Ref[1]->setValue(true);
    w->Lugar->setText(QStringLiteral("rio"));
    type(QStringLiteral("DataRPI"), QStringLiteral("1/2/2014"));
    // Leaving the box reformats 1/2/2014 to 01/02/2014. The date is stored as 2014-02-01.
    QTest::keyClick(w->findChild<QWidget*>(QStringLiteral("DataRPI")), Qt::Key_Tab);
    EXPECT_EQ(textOf(QStringLiteral("DataRPI")), QStringLiteral("01/02/2014"));
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Salvar Petição de Fotocópia?"),
                                                    QStringLiteral(" Pedido incluído com sucesso.")}));
    // The design request stands beside the patent one of the same number, which is untouched.
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(field(Table, QStringLiteral("Nome"), QStringLiteral("PatenteDesenho = 0")).toString(), QStringLiteral("Patente"));
    const QString design = QStringLiteral("PatenteDesenho <> 0");
    EXPECT_EQ(field(Table, QStringLiteral("NumProcesso"), design).toString(), QStringLiteral("di 5"));
    // Ref[1] chosen means pedido 0 and Patente 1. Lugar is stored in upper case.
    EXPECT_EQ(field(Table, QStringLiteral("pedido"), design).toInt(), 0);
    EXPECT_EQ(field(Table, QStringLiteral("Patente"), design).toInt(), 1);
    EXPECT_EQ(field(Table, QStringLiteral("Lugar"), design).toString(), QStringLiteral("RIO"));
    EXPECT_EQ(field(Table, QStringLiteral("DataRPI"), design).toString(), QStringLiteral("2014-02-01"));
    EXPECT_TRUE(field(Table, QStringLiteral("DataLocal"), design).isNull());

    // Saved again under the same number: that design request changes, nothing is added.
    type(QStringLiteral("Cidade"), QStringLiteral("Niterói"));
    // Same number and PatenteDesenho, so the existing design row is updated.
    click(w->Gravar);
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(field(Table, QStringLiteral("Cidade"), design).toString(), QStringLiteral("Niterói"));
}

TEST_F(DesignDeadlineWindowTest, ClearKeepsTheProofMarkAndDeleteTakesOnlyTheDesignRequest)
{
    addPatentRequest(QStringLiteral("DI 5"));
    other->execute(QStringLiteral("INSERT INTO PedidoDevoluçãoPrazo (NumProcesso, Nome, CompAnexo, PatenteDesenho) "
                                  "VALUES ('DI 5', 'Acme', 1, 1)"));
    open();
    ASSERT_EQ(w->Nome->text(), QStringLiteral("Acme"));
    click(w->Limpar);
    // Clearing shows a message with the patent title, not the window's own Title.
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Petição de Patente"));
    EXPECT_TRUE(w->NumProcesso->text().isEmpty());
    // Clear keeps the attachment mark and fills DataLocal, unlike the window's empty default on
    // opening.
    EXPECT_EQ(w->CompAnexo->value(), 1);
    EXPECT_EQ(w->DataLocal->text(), QStringLiteral("09/07/2024"));
    EXPECT_TRUE(w->Ref[0]->value());

    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    w->GridRegExist->takeFocus(); // the refusal's skip: nothing loaded
    EXPECT_TRUE(w->NumProcesso->text().isEmpty());
    // Reloads the grid's first design row, the seeded DI 5, since the grid shows no patent rows.
    w->CarregaPedido(QString());
    ASSERT_EQ(w->NumProcesso->text(), QStringLiteral("DI 5"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Pedido? "), QStringLiteral("Pedido excluído com sucesso !")}));
    // Only the design row goes. The patent "DI 5" remains, and the grid, which lists designs only,
    // is left empty.
    EXPECT_EQ(designRows(), 0);
    EXPECT_EQ(rows(Table), 1);
    EXPECT_EQ(w->GridRegExist->model()->rowCount(), 0);
}

TEST_F(DesignDeadlineWindowTest, PrintWritesTheMarkedDesignRequestsOnly)
{
    QDir(folder).mkpath(QStringLiteral("txt"));
    addPatentRequest(QStringLiteral("PI 1"));
    other->execute(QStringLiteral("INSERT INTO PedidoDevoluçãoPrazo (NumProcesso, Nome, pedido, Patente, CompAnexo, "
                                  "Lugar, Selecionaimp, PatenteDesenho) VALUES ('DI 1', 'A', 0, 1, 1, 'RIO', 1, 1)"));
    other->execute(QStringLiteral("INSERT INTO PedidoDevoluçãoPrazo (NumProcesso, Nome, pedido, Patente, Especific, "
                                  "DataRPI, Selecionaimp, PatenteDesenho) VALUES ('DI 2', 'B', 1, 0, ?, '2014-02-01', 1, 1)"),
                   {QStringLiteral("linha 1\nlinha 2")});
    open();
    // The screen's mark plays no part in what is printed.
    w->CompAnexo->setValue(0);
    click(w->GerarArquivo);
    // Both design rows have Selecionaimp 1. The patent row is left out, so nothing in the file
    // says "Patente".
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    QFile file(QDir(folder).filePath(QStringLiteral("txt/PedidoDevPrazoDI2010.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // Values are quoted, so a newline inside Especific stays within one cell. That pushes the
    // second record across lines[2] and lines[3].
    EXPECT_TRUE(all.contains("\"linha 1\nlinha 2\""));
    EXPECT_FALSE(all.contains("Patente"));
    const QList<QByteArray> lines = all.split('\n');
    // Each line's last byte is dropped before splitting on tabs into 16 quoted cells.
    const QList<QByteArray> header = lines[0].chopped(1).split('\t');
    ASSERT_EQ(header.size(), 16);
    EXPECT_EQ(header[2], "\"EnderTit\"");
    const QList<QByteArray> first = lines[1].chopped(1).split('\t');
    ASSERT_EQ(first.size(), 16);
    // An empty holder address prints as the blank mask shown, not as an empty cell.
    EXPECT_EQ(first[2], "\" -   -  -  - \"");
    EXPECT_EQ(first[5], "\" \"");
    EXPECT_EQ(first[6], "\"X\"");
    EXPECT_EQ(first[13], "\"X\"");
    EXPECT_EQ(first[14], "\"RIO\"");
    // An unset DataLocal prints as an empty quoted cell.
    EXPECT_EQ(first[15], "\"\"");
    EXPECT_TRUE(lines[2].startsWith("\"B\""));
    EXPECT_TRUE(lines[3].contains("\"01/02/2014\""));
}

TEST_F(DesignDeadlineWindowTest, ADateLeftWithNoDateMeetsARealBox)
{
    open();
    // Real message boxes replace the recorded ones for this test, so the invalid-date box is
    // actually shown.
    test::RealMessageBoxes boxes;
    type(QStringLiteral("DataDepósito"), QStringLiteral("31/02/2014"));
    // 31/02 is no real day. Leaving the box shows the error, and focus goes back to the date box.
    QTest::mouseClick(w->Nome, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data de depósito inválida !")});
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget*>(QStringLiteral("DataDepósito")));
}

} // namespace
