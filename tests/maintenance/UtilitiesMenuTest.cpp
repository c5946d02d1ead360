/*
 * Tests for the utilities menu and for the orphan clean-up that its Marcas button runs.
 * OrphanCleanupTest fills the Grupos, PalavrasChave and PatentesDesenhos tables through small
 * insert helpers. It then checks which rows removeOrphans deletes, what it counts and that a
 * failure deletes nothing. UtilitiesMenuTest registers the startup and maintenance forms and
 * reaches the utilities form the way a user does, through the main menu's Utilitários button. It
 * then checks the form's texts, who may open it, each button's effect and how a missing window
 * disables its button. Messages, modal windows and answers are read from the fixture's scripted
 * services.
 */
#include "MaintenanceFixture.h"

#include "maintenance/MaintenanceForms.h"
#include "maintenance/OrphanCleanup.h"
#include "maintenance/frmMenuUtilitarios.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLook.h"
#include "startup/Application.h"
#include "startup/MenuGeral.h"

#include <QLabel>
#include <QPointer>

using namespace orv;
using orv::test::MaintenanceTest;

namespace {

class UtilitiesMenuTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        // The fixture's own setup runs before any form is registered, so registration works on a
        // fully prepared fixture.
        MaintenanceTest::SetUp();
        // Both sets are registered so that MenuGeral, the utilities form and the windows its
        // buttons open all exist in the form registry.
        registerStartupForms(*g);
        registerMaintenanceForms(*g);
    }

    // The main menu as the login leaves it, then its "Utilitários" button.
    frmMenuUtilitários* openFromMainMenu()
    {
        // The form registry supplies the menu by name, and clicking Utilitários runs the same
        // access check and form creation that a real user triggers.
        menu = ui::FormRegistry::instance().formAs<MenuGeral>(QStringLiteral("MenuGeral"));
        menu->showModeless();
        menu->Utilitários->click();
        // existing returns null when the click built no utilities form, which is how the
        // refused-user case detects the refusal.
        return dynamic_cast<frmMenuUtilitários*>(
            ui::FormRegistry::instance().existing(QStringLiteral("frmMenuUtilitários")));
    }

    // A QPointer reads as null once the menu widget is destroyed, so later isVisible checks cannot
    // reach a deleted form.
    QPointer<MenuGeral> menu;
};

class OrphanCleanupTest : public MaintenanceTest {
protected:
    void addGroup(int number)
    {
        backEnd().execute(QStringLiteral("INSERT INTO Grupos (NumGrupo) VALUES (?)"), {number});
    }
    // The group is a QVariant so that a null QVariant can store a keyword with no group at all.
    void addKeyword(const QVariant& group, const char* word)
    {
        backEnd().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (?, ?)"),
                          {group, QString::fromUtf8(word)});
    }
    // Both flags false marks a contract number, as the contract row in the index test uses.
    void addIndexRow(const char* number, bool patent, bool design)
    {
        backEnd().execute(QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho) "
                                         "VALUES (?, ?, ?)"),
                          {QString::fromUtf8(number), patent, design});
    }
    // Returns the first column of each row as text, in the order the query yields them, or an
    // empty list when there are no rows.
    QStringList column(const char* sql)
    {
        QStringList values;
        QSqlQuery q = backEnd().query(QString::fromUtf8(sql));
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

TEST_F(OrphanCleanupTest, KeywordsOfMissingGroupsGo)
{
    addKeyword(1, "roda");
    addKeyword(2, "eixo");
    // A keyword whose group is NULL counts as an orphan too, so this round removes all three.
    addKeyword(QVariant(), "solta");
    // No group at all: every keyword is an orphan.
    EXPECT_EQ(removeOrphans(backEnd()).keywords, 3);

    // The first call emptied PalavrasChave, so this round starts fresh: group 1 exists and only
    // "eixo" of group 2 is removed, which gives a count of 1.
    addGroup(1);
    addKeyword(1, "roda");
    addKeyword(2, "eixo");
    const OrphanCounts counts = removeOrphans(backEnd());
    EXPECT_EQ(counts.keywords, 1);
    EXPECT_EQ(column("SELECT PalavraChave FROM PalavrasChave"), QStringList{QStringLiteral("roda")});
}

TEST_F(OrphanCleanupTest, IndexRowsWithoutTheirProcessGoButContractsAndProgramsStay)
{
    // The match is made against the full numbers stored in nat_número_patente, nat_número_desenho
    // and the contract's Processo.
    backEnd().execute(QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente) "
                                     "VALUES ('PI', '0101010', 'PI 0101010-1')"));
    backEnd().execute(QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, "
                                     "nat_número_desenho) VALUES ('DI', '5050505', 'di 5050505-5')"));
    backEnd().execute(QStringLiteral("INSERT INTO Contratos (Tipo, Processo) VALUES ('C', '900.123.456')"));
    addIndexRow("PI 0101010-1", true, false);     // its patent exists
    addIndexRow("PI 0202020-2", true, false);     // its patent is gone
    addIndexRow("DI 5050505-5", false, true);     // its design exists (case aside)
    addIndexRow("DI 6060606-6", false, true);     // its design is gone
    addIndexRow("900.123.456", false, false);     // a contract
    addIndexRow("MU 7'07070-7", false, true);     // a quote in the number is just a character

    // Three rows go: PI 0202020-2, DI 6060606-6 and MU 7'07070-7. The contract row stays even
    // though no patent or design carries its number.
    const OrphanCounts counts = removeOrphans(backEnd());

    EXPECT_EQ(counts.processes, 3);
    // Ordering by rowid keeps insertion order, so the survivors are compared in the order they
    // were added.
    EXPECT_EQ(column("SELECT num_patente_desenho FROM PatentesDesenhos ORDER BY rowid"),
              (QStringList{QStringLiteral("PI 0101010-1"), QStringLiteral("DI 5050505-5"),
                           QStringLiteral("900.123.456")}));
}

TEST_F(OrphanCleanupTest, AFailureDeletesNothing)
{
    addKeyword(9, "orfã");
    // With Contratos gone, removeOrphans throws, and the orphan keyword that is still there shows
    // that the deletions are undone together.
    backEnd().execute(QStringLiteral("DROP TABLE Contratos"));
    EXPECT_THROW(removeOrphans(backEnd()), db::DbError);
    EXPECT_EQ(column("SELECT PalavraChave FROM PalavrasChave"), QStringList{QStringLiteral("orfã")});
}

TEST_F(UtilitiesMenuTest, OnlyTheMasterReachesItAndLeavingShowsTheMainMenu)
{
    frmMenuUtilitários* utilities = openFromMainMenu();
    ASSERT_NE(utilities, nullptr);
    EXPECT_TRUE(utilities->isVisible());
    // While the utilities form is open, the main menu is hidden.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(utilities->windowTitle(), QStringLiteral("ORVANTIs - Sistema de Controle de Patentes"));
    EXPECT_EQ(utilities->Label1->text(), QStringLiteral("Menu de Utilitários"));
    EXPECT_EQ(utilities->Escritório->text(), ui::officeNameText(g->OfficeName));
    // All three buttons are enabled here because every window they open is registered.
    for (QWidget* b : std::initializer_list<QWidget*>{utilities->ClassificAntiga, utilities->ClassificInterbacional,
                                                     utilities->AfinClassAntiga})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // Command1 shows the main menu again and leaves no utilities form in the registry.
    utilities->Command1->click();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuUtilitários")), nullptr);

    // The close box does the same.
    utilities = openFromMainMenu();
    ASSERT_NE(utilities, nullptr);
    utilities->close();
    EXPECT_TRUE(menu->isVisible());

    // An ordinary user is turned away.
    g->rights = Rights{};
    // Clearing first makes lastMessage the refusal itself and not an earlier message.
    services.clearMessages();
    EXPECT_EQ(openFromMainMenu(), nullptr);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Menu Utilitários"));
}

TEST_F(UtilitiesMenuTest, ItsButtonsDoWhatTheySay)
{
    frmMenuUtilitários* utilities = openFromMainMenu();
    ASSERT_NE(utilities, nullptr);

    // Clearing before each click makes messageTexts hold exactly the one message from that button,
    // and its title must be the program title.
    for (ui::PictureButton* b : {utilities->Processos, utilities->Titulares, utilities->Escritórios,
                                 utilities->VoltarMenuPrinc}) {
        services.clearMessages();
        b->click();
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Função ainda não implementada")})
            << b->objectName().toStdString();
        EXPECT_EQ(services.lastMessage().title, ui::programTitle());
    }

    utilities->ClassificAntiga->click();
    utilities->ClassificInterbacional->click();
    utilities->AfinClassAntiga->click();
    // modalsShown keeps click order: ClassificAntiga opens frmBackup, ClassificInterbacional opens
    // frmRestaura and AfinClassAntiga opens frmUsuarios.
    EXPECT_EQ(services.modalsShown(), (QStringList{QStringLiteral("frmBackup"), QStringLiteral("frmRestaura"),
                                                   QStringLiteral("frmUsuarios")}));
    EXPECT_TRUE(utilities->isVisible());

    services.clearMessages();
    // Cancel is queued for the prompt that Compacta raises, so only the prompt's title is checked.
    services.answerNext(ui::Answer::Cancel);
    utilities->Compacta->click();
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Compactação de arquivos"));

    services.clearMessages();
    // Group 77 has no Grupos row, so this keyword is an orphan that Marcas must remove.
    backEnd().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (77, 'solta')"));
    utilities->Marcas->click();
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Inconsistências acertadas")});
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT count(*) FROM PalavrasChave")).toInt(), 0);

    // The clean-up changes register data: it takes the edit right.
    services.clearMessages();
    // Without the edit right, Marcas refuses and the orphan keyword stays, so the count reads 1.
    g->rights.edit = false;
    backEnd().execute(QStringLiteral("INSERT INTO PalavrasChave (NumGrupo, PalavraChave) VALUES (77, 'solta')"));
    utilities->Marcas->click();
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Acesso não autorizado !")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Acertar Inconsistências"));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT count(*) FROM PalavrasChave")).toInt(), 1);
}

TEST_F(UtilitiesMenuTest, AWindowNotBuiltHasItsButtonDisabled)
{
    // frmRestaura is unregistered before the menu opens, so only its button,
    // ClassificInterbacional, starts disabled.
    ui::FormRegistry::instance().unregisterForm(QStringLiteral("frmRestaura"));
    frmMenuUtilitários* utilities = openFromMainMenu();
    ASSERT_NE(utilities, nullptr);
    EXPECT_FALSE(utilities->ClassificInterbacional->isEnabled());
    EXPECT_TRUE(utilities->ClassificAntiga->isEnabled());
}

} // namespace
