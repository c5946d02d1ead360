/*
 * Tests the design photocopy request window over the PedidoFotocópia table. That table holds
 * design rows (PatenteDesenho nonzero) beside patent rows (PatenteDesenho 0). Each test seeds rows
 * through the other connection before calling open(), so the window's first load already sees
 * them. It then drives buttons and checks the messages, the focus and the stored columns. The
 * seeded patent rows show that saving, deleting and printing act only on design rows, even when a
 * patent row has the same number.
 */
#include "RequestWindowFixture.h"

#include "inpi/design_transfer_copies/DesignTransferCopiesForms.h"
#include "inpi/design_transfer_copies/frmPedidoFotocopiaDI2010.h"

#include <QDir>

using namespace orv;

namespace {

// Holds both natures of request; the PatenteDesenho column tells a design row from a patent row.
const QString Table = QStringLiteral("PedidoFotocópia");

class DesignPhotocopyWindowTest : public test::RequestWindowTest<frmPedidoFotocópiaDI2010> {
protected:
    // Registers this module's forms before the window is opened by its form name; every test calls
    // it only after seeding its rows.
    void open()
    {
        registerDesignTransferCopiesForms(*g);
        RequestWindowTest::open(QStringLiteral("frmPedidoFotocópiaDI2010"));
    }
    // Seeds a patent row with Ref2 1, NumProcesso1 'PI 9' and Selecionaimp 1, so a test can check
    // that a design save or print leaves it out and unchanged.
    void addPatentRequest(const QString& number)
    {
        other->execute(QStringLiteral("INSERT INTO PedidoFotocópia (NumProcesso, Nome, Ref2, NumProcesso1, Selecionaimp, "
                                      "PatenteDesenho) VALUES (?, 'Patente', 1, 'PI 9', 1, 0)"),
                       {number});
    }
    // Reads a column of the design row; the filter picks whichever row has PatenteDesenho nonzero,
    // so it presumes a single design row.
    QVariant designField(const QString& f)
    {
        return field(Table, f, QStringLiteral("PatenteDesenho <> 0"));
    }
};

TEST_F(DesignPhotocopyWindowTest, SavesByTheNumberBoxAndLeavesThePatentRequestOfTheSameNumberWhole)
{
    addPatentRequest(QStringLiteral("DI 5"));
    open();
    EXPECT_EQ(w->Ref1->value(), 1);
    EXPECT_EQ(w->Ref2->value(), 0);
    EXPECT_TRUE(w->TipoFls[0]->value());
    EXPECT_EQ(w->GridRegExist->model()->rowCount(), 0);

    click(w->Gravar);
    // An empty number is refused before any confirmation is asked, and the focus goes back to the
    // number box.
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Número do Processo não pode ficar em branco ! ")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Petição de Fotocópia DI"));
    EXPECT_EQ(QApplication::focusWidget(), w->NumProcesso1);
    // A patent nature passes as well.
    type(QStringLiteral("NumProcesso1"), QStringLiteral("DI 5"));
    type(QStringLiteral("Nome"), QStringLiteral("Acme"));
    // Clicking Ref2 clears Ref1, so the two boxes act as a single choice.
    QTest::mouseClick(w->Ref2, Qt::LeftButton);
    EXPECT_EQ(w->Ref1->value(), 0);
    w->TipoFls[1]->setValue(true);
    services.clearMessages();
    click(w->Gravar);
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Salvar Pedido de Fotocópia DI?"),
                                                    QStringLiteral(" Pedido incluído com sucesso.")}));
    // Two rows: the seeded patent row plus the new design row, even though the design number
    // equals the patent row's NumProcesso.
    EXPECT_EQ(rows(Table), 2);
    EXPECT_EQ(designField(QStringLiteral("Ref1")).toInt(), 0);
    // The TipoFls[1] choice is stored as flautent 1 with flsimples 0.
    EXPECT_EQ(designField(QStringLiteral("flautent")).toInt(), 1);
    EXPECT_EQ(designField(QStringLiteral("flsimples")).toInt(), 0);
    EXPECT_EQ(field(Table, QStringLiteral("Ref2"), QStringLiteral("PatenteDesenho = 0")).toInt(), 1);
    EXPECT_EQ(field(Table, QStringLiteral("NumProcesso1"), QStringLiteral("PatenteDesenho = 0")).toString(),
              QStringLiteral("PI 9"));

    // Shown again from the grid: the second box shows the opposite of the stored one.
    ASSERT_EQ(w->NumProcesso1->text(), QStringLiteral("DI 5"));
    EXPECT_EQ(w->Ref2->value(), 1);
    EXPECT_TRUE(w->TipoFls[1]->value());
}

TEST_F(DesignPhotocopyWindowTest, DeleteWithoutANumberDoesNothingAndARefusalGoesBackToTheGrid)
{
    other->execute(QStringLiteral("INSERT INTO PedidoFotocópia (NumProcesso, Nome, PatenteDesenho) VALUES ('DI 1', 'A', 1)"));
    open();
    ASSERT_EQ(w->NumProcesso1->text(), QStringLiteral("DI 1"));
    type(QStringLiteral("NumProcesso1"), QString());
    services.clearMessages();
    click(w->Excluir);
    // With the number box empty, Excluir shows nothing and deletes nothing.
    EXPECT_TRUE(services.messageTexts().isEmpty());

    // The lower-case "di 1" does not match the stored "DI 1", so the delete is refused, the focus
    // moves to the grid, and the row stays.
    type(QStringLiteral("NumProcesso1"), QStringLiteral("di 1"));
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Selecione Pedido a ser excluído !")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Pedido Fotocópia DI"));
    EXPECT_EQ(QApplication::focusWidget(), w->GridRegExist);
    EXPECT_EQ(rows(Table), 1);

    type(QStringLiteral("NumProcesso1"), QStringLiteral("DI 1"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              (QStringList{QStringLiteral("Exclui Pedido? "), QStringLiteral("Pedido excluído com sucesso !")}));
    EXPECT_EQ(rows(Table), 0);
    // After the delete the form is cleared, and Ref1 returns to its default of 1.
    EXPECT_TRUE(textOf(QStringLiteral("Email")).isEmpty());
    EXPECT_EQ(w->Ref1->value(), 1);
}

TEST_F(DesignPhotocopyWindowTest, PrintPutsTheCountryCodeBeforeAFullNumber)
{
    // The print is written into the txt subfolder of the fixture folder, so the test creates that
    // subfolder first.
    QDir(folder).mkpath(QStringLiteral("txt"));
    addPatentRequest(QStringLiteral("PI 1"));
    other->execute(QStringLiteral("INSERT INTO PedidoFotocópia (NumProcesso, Nome, Ref1, flsimples, DataDepósito1, "
                                  "Selecionaimp, PatenteDesenho) VALUES ('302013001234-56', 'A', 1, 1, '2014-02-01', 1, 1)"));
    other->execute(QStringLiteral("INSERT INTO PedidoFotocópia (NumProcesso, Nome, Ref1, Selecionaimp, PatenteDesenho) "
                                  "VALUES ('3020130012345-67', 'B', 0, 1, 1)"));
    open();
    click(w->GerarArquivo);
    // The total counts only the two design rows; the marked patent row is left out.
    EXPECT_EQ(lastText(), QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 2"));
    QFile file(QDir(folder).filePath(QStringLiteral("txt/PedidoFotocópiaDI2010.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Four pieces: the header, two rows, and the empty piece after the final newline.
    ASSERT_EQ(lines.size(), 4);
    // Drops the last character of each line, then splits it into 18 quoted, tab-separated cells.
    const QList<QByteArray> header = lines[0].chopped(1).split('\t');
    ASSERT_EQ(header.size(), 18);
    EXPECT_EQ(header[10], "\"NumProc\"");
    const QList<QByteArray> a = lines[1].chopped(1).split('\t');
    const QList<QByteArray> b = lines[2].chopped(1).split('\t');
    EXPECT_EQ(a[10], "\"302013001234-56\"");
    EXPECT_EQ(b[10], "\"BR 3020130012345-67\"");
    // Ref1 1 marks column 9 and blanks column 12; Ref1 0 does the reverse.
    EXPECT_EQ(a[9], "\"X\"");
    EXPECT_EQ(a[12], "\" \"");
    EXPECT_EQ(b[9], "\" \"");
    EXPECT_EQ(b[12], "\"X\"");
    // The stored ISO date is printed as dd/MM/yyyy, and flsimples 1 marks column 14 with X.
    EXPECT_EQ(a[11], "\"01/02/2014\"");
    EXPECT_EQ(a[14], "\"X\"");
}

} // namespace
