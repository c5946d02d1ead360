// The collision search dialog and the two collision browsers, opened from the
// gazette menu over a small issue.

#include "GazetteWindowFixture.h"

#include "gazette/frmDialogoAtualizaColid.h"
#include "gazette/frmMenuLeitura.h"
#include "platform/ui/ProgressBar.h"
#include "support/TestSupport.h"

#include <QPushButton>

using namespace orv;

namespace {

class CollisionsWindowTest : public test::GazetteWindowTest {
protected:
    frmMenuLeitura* menu = nullptr;

    void SetUp() override
    {
        GazetteWindowTest::SetUp();
        menu = openModeless<frmMenuLeitura>(QStringLiteral("frmMenuLeitura"));
        ASSERT_NE(menu, nullptr);
    }
    void addItem(int ordem, const QString& despacho, const QString& patPed, const QString& classes,
                 const QString& titulo, const QString& texto = {})
    {
        db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, "
                                    "classinternacional, Título, texto) VALUES ('P2861', '2025-11-04', ?, ?, ?, ?, ?, ?)"),
                     {ordem, despacho, patPed, classes, titulo, texto.isEmpty() ? QStringLiteral("texto %1").arg(ordem) : texto});
    }
    void addRoot(const QString& key, const QString& root)
    {
        db().execute(QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) VALUES (?, ?)"),
                     {key, root});
    }
    void addKeyword(int group, const QString& name, const QString& keyword)
    {
        db().execute(QStringLiteral("INSERT OR IGNORE INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"), {group, name});
        db().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                     {group, keyword});
    }
    void search(const std::function<void(frmDialogoAtualizaColid&)>& drive)
    {
        services.onModal(QStringLiteral("frmDialogoAtualizaColid"), [&drive](ui::Form& form) {
            drive(static_cast<frmDialogoAtualizaColid&>(form));
        });
        click(menu->AtualizaColidencias);
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
};

} // namespace

TEST_F(CollisionsWindowTest, SearchFromTheMenuCountsAndEnds)
{
    addItem(1, QStringLiteral("3.1"), QStringLiteral("PI 1"), QStringLiteral("C07D 1/00"), QStringLiteral("SOLAR"));
    addItem(2, QStringLiteral("6.1"), QStringLiteral("PI 2"), QStringLiteral("C07D 2/00"), QStringLiteral("EOLICO"));
    addRoot(QStringLiteral("PI 9"), QStringLiteral("C07D"));
    addKeyword(1, QStringLiteral("ENERGIA"), QStringLiteral("solar"));
    ASSERT_TRUE(menu->AtualizaColidencias->isEnabled());

    bool ran = false;
    search([&](frmDialogoAtualizaColid& d) {
        EXPECT_EQ(d.DespPub->value(), 0);
        services.onMessage([&](const ui::Message& m) {
            if (m.text != QStringLiteral("Final de Pesquisa"))
                return;
            // the counters show the item last checked and the rows before it
            EXPECT_EQ(d.RegistrosProcessados->text(), QStringLiteral("2"));
            EXPECT_EQ(d.Percent->text(), QStringLiteral("100,00%"));
        });
        d.DespPub->setValue(1); // only 1.3 and 3.x: item 2 is left out
        click(d.SimButton);
        ran = true;
        EXPECT_FALSE(d.isLoaded());
    });
    ASSERT_TRUE(ran);
    const ui::Message end = services.lastMessage();
    EXPECT_EQ(end.text, QStringLiteral("Final de Pesquisa"));
    EXPECT_EQ(end.title, QStringLiteral("Pesquisa Colidencias"));
    EXPECT_EQ(end.icon, ui::Icon::Exclamation);
    EXPECT_EQ(services.beeps(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Colidencias")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ColidenciasGrupos")), 1);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(CollisionsWindowTest, NothingToSearchKeepsTheDialogOpen)
{
    addItem(1, QStringLiteral("3.1"), QStringLiteral("PI 1"), QStringLiteral("C07D"), QStringLiteral("T"));
    db().execute(QStringLiteral("INSERT INTO Colidencias (pat_ped_orig) VALUES ('antigo')"));
    search([&](frmDialogoAtualizaColid& d) {
        click(d.SimButton);
        EXPECT_TRUE(d.isLoaded());
        EXPECT_TRUE(d.SimButton->isEnabled());
        const ui::Message m = services.lastMessage();
        EXPECT_EQ(m.text,
                  QStringLiteral("Não existem classificações e nem palavras chaves para pesquisa de colidências !"));
        EXPECT_EQ(m.title, QStringLiteral("Pesquisa de Colidências"));
        click(d.Cancelar);
        EXPECT_FALSE(d.isLoaded());
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Colidencias")), 0);
}
