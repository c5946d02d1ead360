// The collision search dialog and the two collision browsers, opened from the
// gazette menu over a small issue.

#include "GazetteMenuFixture.h"

#include "gazette/Collisions.h"
#include "gazette/frmDialogoAtualizaColid.h"
#include "gazette/frmMenuLeitura.h"
#include "gazette/frmPesqColid.h"
#include "gazette/frmPesqColidGrupo.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/RealMessageBoxes.h"
#include "platform/ui/ProgressBar.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv;

namespace {

// Fixture over the gazette menu: helpers store items, patent roots and keywords, run the search
// through the dialog or directly, and read grids through their data sources.
class CollisionsWindowTest : public test::GazetteMenuTest {
protected:
    // Without an explicit texto an item's text is "texto N"; the browsers show this text on a
    // double-click.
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
    // The group row is written with INSERT OR IGNORE, so a conflicting group insert is skipped
    // instead of failing before the keyword is added.
    void addKeyword(int group, const QString& name, const QString& keyword)
    {
        db().execute(QStringLiteral("INSERT OR IGNORE INTO Grupos (NumGrupo, NomeGrupo) VALUES (?, ?)"), {group, name});
        db().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                     {group, keyword});
    }
    // The dialog opens modally, so its handler is registered before the menu item is clicked;
    // drive receives the open dialog.
    void search(const std::function<void(frmDialogoAtualizaColid&)>& drive)
    {
        services.onModal(QStringLiteral("frmDialogoAtualizaColid"), [&drive](ui::Form& form) {
            drive(static_cast<frmDialogoAtualizaColid&>(form));
        });
        click(menu->AtualizaColidencias);
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // Three items; the classification roots of two office processes and two
    // keyword groups (two of them named alike) that they hit.
    void collisions()
    {
        addItem(1, QStringLiteral("3.1"), QStringLiteral("PI 1"), QStringLiteral("C07D 1/00"),
                QStringLiteral("PAINEL SOLAR"));
        addItem(2, QStringLiteral("3.1"), QStringLiteral("PI 2"), QStringLiteral("C07D 2/00, A01B"),
                QStringLiteral("TURBINA"));
        addItem(3, QStringLiteral("3.1"), QStringLiteral("PI 3"), QStringLiteral("A01B 3"), QStringLiteral("SOLAR"));
        addRoot(QStringLiteral("PI 0000009-9"), QStringLiteral("C07D"));
        addRoot(QStringLiteral("DI 0000008-8"), QStringLiteral("A01B"));
        db().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente) VALUES (?, 1)"),
                     {QStringLiteral("PI 0000009-9")});
        addKeyword(1, QStringLiteral("ENERGIA"), QStringLiteral("solar"));
        addKeyword(2, QStringLiteral("AR"), QStringLiteral("turbina"));
        addKeyword(3, QStringLiteral("AR"), QStringLiteral("painel"));
        gazette::AtualizaColidencias(db());
    }
    // Makes the cell current, failing the test if it cannot be, then double-clicks the cell's
    // center in the viewport.
    void doubleClick(ui::DataGrid* grid, int row, int col)
    {
        ASSERT_TRUE(grid->setCurrentCell(row, col));
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Reads the field bound to grid column col from every record of the grid's data source, in the
    // source's order.
    QStringList column(ui::DataGrid* grid, int col)
    {
        QStringList values;
        ui::DataControl* source = grid->dataSource();
        for (int r = 0; r < source->recordCount(); ++r)
            values << source->value(r, grid->column(col).field).toString();
        return values;
    }
};

// A register of the office as the browser finds it by name: a number box and
// the hidden origin box.
class StandInRegister : public ui::Form {
public:
    // The key box gets the name passed in and the origin box the name OrigemForm; these are the
    // two boxes the browser fills when it opens a register.
    explicit StandInRegister(const QString& name, const QString& keyBox) : ui::Form(name)
    {
        auto* layout = new QVBoxLayout(this);
        key = new QLineEdit(this);
        key->setObjectName(keyBox);
        origin = new QLineEdit(this);
        origin->setObjectName(QStringLiteral("OrigemForm"));
        layout->addWidget(key);
        layout->addWidget(origin);
    }
    QLineEdit* key;
    QLineEdit* origin;
};

} // namespace

// Item 2 has dispatch 6.1; with DespPub set to 1 it is left out, leaving one class row and one
// group row for item 1. The end message comes with one beep, the dialog unloads and the menu shows
// again. Percent uses a comma as the decimal mark.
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

// No roots and no keywords: the dialog stays loaded with its Yes button enabled for another try,
// while the old Colidencias row is still removed.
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

// The browser opens on DI 0000008-8, first in text order, with 2 processes and 4 collisions in
// all; column 3 holds the item orders each process hits, 2 and 3 for DI, 1 and 2 for PI. The grid
// is read-only and the steps stop at either end.
TEST_F(CollisionsWindowTest, ClassificationBrowserSelectsStepsAndShowsTheText)
{
    collisions();
    auto* w = openFromMenu<frmPesqColid>(menu->PesqColidGeral, QStringLiteral("frmPesqColid"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("DI 0000008-8"));
    EXPECT_EQ(w->NumRevista->text(), QStringLiteral("P2861"));
    EXPECT_EQ(w->TotProcsColid->text(), QStringLiteral("2"));
    EXPECT_EQ(w->TotColid->text(), QStringLiteral("4"));
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"2", "3"}));
    EXPECT_FALSE(w->GridDadosProcColid->allowUpdate() || w->GridDadosProcColid->allowAddNew() ||
                 w->GridDadosProcColid->allowDelete());

    press(w->NextProc);
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("PI 0000009-9"));
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"1", "2"}));
    EXPECT_EQ(w->NextProc->interval(), 100);
    press(w->NextProc); // the last: nothing changes
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("PI 0000009-9"));
    press(w->PrevProc);
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("DI 0000008-8"));

    // Esc empties the selector and leaves the grid; Enter applies a text.
    w->ProcOrig->takeFocus();
    QTest::keyClick(w->ProcOrig, Qt::Key_Escape);
    EXPECT_EQ(w->ProcOrig->text(), QString());
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"2", "3"}));
    QTest::keyClicks(w->ProcOrig, QStringLiteral("PI 0000009-9"));
    QTest::keyClick(w->ProcOrig, Qt::Key_Return);
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"1", "2"}));
    EXPECT_TRUE(w->GridDadosProcColid->hasFocus());

    // Only the "Processo Colidente" column shows the item's text.
    doubleClick(w->GridDadosProcColid, 1, 2);
    EXPECT_TRUE(services.messages().empty());
    doubleClick(w->GridDadosProcColid, 1, 4);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("texto 2"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Texto da Revista"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Information);

    // Another issue read since the search: its item 2 is another item.
    db().execute(QStringLiteral("UPDATE Revista SET NumRevista = 'P2862'"));
    services.clearMessages();
    // The text is found by issue number and item order, so with the issue renamed to P2862 nothing
    // is shown.
    doubleClick(w->GridDadosProcColid, 1, 4);
    EXPECT_TRUE(services.messages().empty());

    // Unloading the browser brings the menu back.
    w->unload();
    EXPECT_TRUE(menu->isVisible());
}

// With real message boxes, a double-click on the group browser's first row shows item 2's text and
// the browser stays visible.
TEST_F(CollisionsWindowTest, TheItemTextInARealBox)
{
    collisions();
    auto* w = openFromMenu<frmPesqColidGrupo>(menu->PesqColidGrupo, QStringLiteral("frmPesqColidGrupo"));
    ASSERT_NE(w, nullptr);
    test::RealMessageBoxes boxes;
    doubleClick(w->GridDadosProcColid, 0, 2);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("texto 2")});
    EXPECT_TRUE(w->isVisible());
}

// VerOrig is enabled only for a process in PatentesDesenhos whose register form can be built. The
// register opens with the process number in its key box and 3 in OrigemForm and the browser hides;
// unloading the register shows the browser again on the same process and rows.
TEST_F(CollisionsWindowTest, VerOrigOpensTheRegisterWithOriginThreeAndComesBack)
{
    collisions();
    auto* w = openFromMenu<frmPesqColid>(menu->PesqColidGeral, QStringLiteral("frmPesqColid"));
    ASSERT_NE(w, nullptr);
    // The design is not in the process index; the patent's register is not built.
    EXPECT_FALSE(w->VerOrig->isEnabled());
    press(w->NextProc);
    EXPECT_FALSE(w->VerOrig->isEnabled());

    StandInRegister* reg = nullptr;
    ui::FormRegistry::instance().registerForm(QStringLiteral("frmPatentes"), [&reg] {
        return reg = new StandInRegister(QStringLiteral("frmPatentes"), QStringLiteral("Patente"));
    });
    // Stepping away and back re-evaluates VerOrig now that frmPatentes is registered.
    press(w->PrevProc);
    press(w->NextProc);
    ASSERT_TRUE(w->VerOrig->isEnabled());
    click(w->VerOrig);
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(reg->key->text(), QStringLiteral("PI 0000009-9"));
    EXPECT_EQ(reg->origin->text(), QStringLiteral("3"));
    reg->unload();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("PI 0000009-9"));
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"1", "2"}));
    ui::FormRegistry::instance().unregisterForm(QStringLiteral("frmPatentes"));
}

// Groups are stepped by name and then by number: AR (2), AR (3), ENERGIA (1). TotColidGrupo counts
// the rows of the shown group and TotColid all rows; boundText gives the group number behind the
// name.
TEST_F(CollisionsWindowTest, GroupBrowserStepsByGroupNumber)
{
    collisions();
    auto* w = openFromMenu<frmPesqColidGrupo>(menu->PesqColidGrupo, QStringLiteral("frmPesqColidGrupo"));
    ASSERT_NE(w, nullptr);
    // "AR" twice (groups 2 and 3), then "ENERGIA".
    EXPECT_EQ(w->Grupo->text(), QStringLiteral("AR"));
    EXPECT_EQ(w->Grupo->boundText(), QStringLiteral("2"));
    EXPECT_EQ(w->TotColidGrupo->text(), QStringLiteral("1"));
    EXPECT_EQ(w->TotColid->text(), QStringLiteral("4"));
    EXPECT_EQ(column(w->GridDadosProcColid, 1), QStringList{"turbina"});

    press(w->NextProc);
    EXPECT_EQ(w->Grupo->boundText(), QStringLiteral("3"));
    EXPECT_EQ(column(w->GridDadosProcColid, 1), QStringList{"painel"});
    press(w->NextProc);
    EXPECT_EQ(w->Grupo->text(), QStringLiteral("ENERGIA"));
    EXPECT_EQ(w->TotColidGrupo->text(), QStringLiteral("2"));
    EXPECT_EQ(column(w->GridDadosProcColid, 0), (QStringList{"1", "3"}));
    press(w->NextProc);
    EXPECT_EQ(w->Grupo->text(), QStringLiteral("ENERGIA"));
    press(w->PrevProc);
    press(w->PrevProc);
    EXPECT_EQ(w->Grupo->boundText(), QStringLiteral("2"));

    // A name that is no group selects nothing, and the grid keeps its rows.
    w->Grupo->takeFocus();
    QTest::keyClick(w->Grupo, Qt::Key_Escape);
    // The typed name holds a quote and an OR clause; it is matched as plain text, finds no group,
    // and the grid keeps group 2's rows.
    QTest::keyClicks(w->Grupo, QStringLiteral("NENHUM' OR 1=1"));
    QTest::keyClick(w->Grupo, Qt::Key_Return);
    EXPECT_EQ(column(w->GridDadosProcColid, 1), QStringList{"turbina"});

    // Group 2's only row is item 2, so its text is shown.
    doubleClick(w->GridDadosProcColid, 0, 2);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("texto 2"));
}

// Another workstation runs the search again while the browser is open: the
// browser reads what is there now and never shows a process that is gone.
TEST_F(CollisionsWindowTest, AnotherStationsSearchReplacesWhatTheBrowserSteps)
{
    collisions();
    auto* w = openFromMenu<frmPesqColid>(menu->PesqColidGeral, QStringLiteral("frmPesqColid"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("DI 0000008-8"));
    {
        // A second connection to the same file stands for the other station; its search drops DI
        // 0000008-8 and adds PI 0000010-0, which hits items 2 and 3 through A01B. The block closes
        // the connection before the browser steps.
        auto second = db::Database::open(db().path(), QStringLiteral("segunda_estacao"));
        second->execute(QStringLiteral("DELETE FROM PchavePatentes WHERE Nat_Número_Patente = 'DI 0000008-8'"));
        second->execute(QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) "
                                       "VALUES ('PI 0000010-0', 'A01B')"));
        gazette::AtualizaColidencias(*second);
    }
    // The process shown has no collisions any more: a step finds nothing to
    // move from.
    press(w->NextProc);
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("DI 0000008-8"));
    // Once PI 0000009-9 is chosen by hand, the next step reaches PI 0000010-0, written by the
    // other station, with its items 2 and 3.
    w->ProcOrig->takeFocus();
    w->ProcOrig->setText(QStringLiteral("PI 0000009-9"));
    QTest::keyClick(w->ProcOrig, Qt::Key_Return);
    press(w->NextProc);
    EXPECT_EQ(w->ProcOrig->text(), QStringLiteral("PI 0000010-0"));
    EXPECT_EQ(column(w->GridDadosProcColid, 3), (QStringList{"2", "3"}));
}
