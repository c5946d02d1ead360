// A request window that prints into a table of the forms database, as the
// petitions do, driven through its print button.

#include "OfficeFixture.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestWindow.h"
#include "platform/db/Database.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The deposit request's table, printed as two columns into "FormTeste".
class FormsTableWindow : public inpi::RequestWindow {
public:
    // build() runs in the constructor, so the window is fully built from the spec before load.
    explicit FormsTableWindow(Globals& g) : RequestWindow(g, spec()) { build(); }

    static inpi::RequestWindowSpec spec()
    {
        inpi::RequestWindowSpec s;
        s.formName = QStringLiteral("frmFormsTableTest");
        s.heading = QStringLiteral("Teste");
        s.tabs = {QStringLiteral("Dados")};
        s.table = inpi::depositRequestTable();
        s.gridQuery = QStringLiteral("QryPedDepPatente");
        s.gridColumns = {{QStringLiteral("Nome"), QStringLiteral("Nome")}};
        s.formsTable = QStringLiteral("FormTeste");
        s.templateName = QStringLiteral("Teste.dot");
        // Nome prints as text. Fls prints the flsguia count for the guia document, so the saved
        // request with guia set and flsguia 3 prints "3".
        s.printColumns = {inpi::textColumn(QStringLiteral("Nome"), QStringLiteral("Nome")),
                          inpi::countColumn(QStringLiteral("Fls"), QStringLiteral("flsguia"), QStringLiteral("guia"))};
        return s;
    }

protected:
    void buildPages(const std::vector<QWidget*>& pages) override
    {
        // The only page holds just the grid frame.
        auto* g = new QGridLayout(pages[0]);
        g->addWidget(inpi::RequestBuilder(*this).gridFrame(pages[0]), 0, 0);
    }
    // Empty overrides: the window has no defaults to clear and nothing to set up when it loads.
    void clearDefaults() override {}
    void setUpAtLoad() override {}
};

class FormsTablePrintTest : public test::StartedOfficeTest {};

TEST_F(FormsTablePrintTest, ThePrintRefillsTheFormsTableAndCountsItsRows)
{
    {
        // The table is filled in advance with a row of an earlier print. The inner block ends this
        // connection before the window prints.
        auto forms = db::Database::open(g->FormsDatabasePath, QStringLiteral("prepare"), true);
        forms->execute(QStringLiteral("CREATE TABLE FormTeste (Nome TEXT, Fls TEXT)"));
        forms->execute(QStringLiteral("INSERT INTO FormTeste VALUES ('of the last print', '9')"));
    }
    inpi::RequestStore store(*g->BackEndDatabase, inpi::depositRequestTable());
    // The request goes in through the store, not the window, and Selecionaimp marks it for
    // printing. The apostrophe in the name tests that quoting holds through the print.
    store.save({{QStringLiteral("Nome"), QStringLiteral("D'Ávila")},
                {QStringLiteral("Título"), QStringLiteral("Roda")},
                {QStringLiteral("guia"), true},
                {QStringLiteral("flsguia"), 3},
                {QStringLiteral("Selecionaimp"), true}},
               nullptr);
    FormsTableWindow w(*g);
    w.load();
    w.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    services.clearMessages();
    // The print reports one row written, the saved request alone.
    QTest::mouseClick(w.GerarArquivo, Qt::LeftButton);
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Arquivo para Impressão Gerado com sucesso ! \nTotal de registros gravados = 1"));
    auto forms = db::Database::open(g->FormsDatabasePath, QStringLiteral("check"));
    // Only "D'Ávila=3" remains, so the print emptied the table of the earlier row before writing
    // the new one.
    EXPECT_EQ(forms->scalar(QStringLiteral("SELECT group_concat(Nome || '=' || Fls, '|') FROM FormTeste")).toString(),
              QStringLiteral("D'Ávila=3"));
    w.unload();
}

} // namespace
