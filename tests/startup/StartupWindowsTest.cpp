/*
 * Exercises the windows that start-up opens: the password dialog, the general menu, the
 * password-change window and the database locate window, driving them with simulated keys and
 * clicks. The StartupWindowsTest fixture starts the program in SetUp, so each of its tests begins
 * at the login dialog. It counts program ends through onProgramEnd and empties the form registry
 * in TearDown, so no window carries over into the next test. Modal windows are scripted through
 * services.onModal, whose callback fills in fields and clicks buttons while the window is open.
 * Messages and shown modals are then read back from the same services object.
 */
#include "OfficeFixture.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "startup/Application.h"
#include "startup/Login.h"
#include "startup/MenuGeral.h"
#include "startup/Startup.h"
#include "startup/frmDialogoSenha.h"
#include "startup/frmFindDB.h"
#include "startup/frmTrocaSenha.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>

using namespace orv;
using orv::test::OfficeTest;

namespace {

// Fixture that reaches the login dialog before each test and leaves no forms behind afterwards.
class StartupWindowsTest : public OfficeTest {
protected:
    // Created in SetUp once the fixture folder exists, and held for the whole test.
    std::unique_ptr<Globals> g;
    // Counts calls to onProgramEnd, so a test can tell the program asked to end while the test
    // process keeps running.
    int programEnded = 0;

    void SetUp() override
    {
        OfficeTest::SetUp();
        g = std::make_unique<Globals>(folder);
        // Minimum cost is used for every password hashed or checked during the test.
        g->passwordCost = PasswordCost::Minimum;
        g->onProgramEnd = [this] { ++programEnded; };
        // A successful start leaves the login dialog registered, ready to be fetched through
        // login().
        ASSERT_TRUE(startProgram(*g));
    }
    void TearDown() override
    {
        // Every form created during the test is dropped before the base fixture tears down its
        // folder.
        ui::FormRegistry::instance().reset();
        OfficeTest::TearDown();
    }

    // The dialog is looked up in the registry on each call rather than cached.
    frmDialogoSenha* login()
    {
        return ui::FormRegistry::instance().formAs<frmDialogoSenha>(QStringLiteral("frmDialogoSenha"));
    }
    MenuGeral* menu()
    {
        return qobject_cast<MenuGeral*>(ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")));
    }
    void typePassword(const QString& password)
    {
        // Cleared first so that text from an earlier attempt is not added to.
        login()->Senha->clear();
        QTest::keyClicks(login()->Senha, password);
    }
    void logIn(const QString& password)
    {
        typePassword(password);
        // Clicking OK counts as an attempt whatever the box holds.
        QTest::mouseClick(login()->OK, Qt::LeftButton);
    }
};

} // namespace

TEST_F(StartupWindowsTest, EnterInEmptyBoxDoesNothingButOkCountsAsAttempt)
{
    // Return in an empty box is ignored: no attempt is counted and no message is shown. OK behaves
    // differently, as checked below.
    login()->Senha->setFocus();
    QTest::keyClick(login()->Senha, Qt::Key_Return);
    EXPECT_EQ(login()->failedAttempts(), 0);
    EXPECT_TRUE(services.messages().empty());

    // OK with nothing typed is the first failed attempt. It shows the invalid-password message
    // with no icon, titled with the program title.
    QTest::mouseClick(login()->OK, Qt::LeftButton);
    EXPECT_EQ(login()->failedAttempts(), 1);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Senha Inválida ! "));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::None);
    EXPECT_EQ(services.lastMessage().title, ui::programTitle());
}

TEST_F(StartupWindowsTest, FourthFailureEndsTheProgramWithoutMessage)
{
    // Three wrong passwords give three messages, and the program keeps running.
    for (int i = 0; i < 3; ++i)
        logIn(QStringLiteral("errada%1").arg(i));
    EXPECT_EQ(services.messages().size(), 3u);
    EXPECT_EQ(programEnded, 0);
    // Enter in a filled box does what OK does.
    typePassword(QStringLiteral("errada9"));
    // The fourth failure, here by Return, ends the program at once: no fourth message is shown,
    // and the back-end is closed.
    QTest::keyClick(login()->Senha, Qt::Key_Return);
    EXPECT_EQ(services.messages().size(), 3u);
    EXPECT_EQ(programEnded, 1);
    EXPECT_FALSE(g->BackEndDatabase->isOpen());
}

TEST_F(StartupWindowsTest, MasterReachesMenuWithOfficeNameAndBuiltButtonsOnly)
{
    logIn(test::MasterPassword);
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_FALSE(login()->isVisible());
    // The label shows the office name held by the fixture's back-end.
    EXPECT_EQ(menu()->Label12->text(), QStringLiteral("A & B & C"));
    EXPECT_GE(services.busyTimes(), 1);
    // Windows this test does not register are not offered.
    EXPECT_FALSE(menu()->Cadastros->isEnabled());
    EXPECT_FALSE(menu()->Utilitários->isEnabled());
    EXPECT_TRUE(menu()->TrocaSenha->isEnabled());
    EXPECT_TRUE(menu()->InfoGeral->isEnabled());
    EXPECT_TRUE(menu()->Command3->isEnabled());

    // In an office with no records every count is zero. The lines are joined with CR LF.
    QTest::mouseClick(menu()->InfoGeral, Qt::LeftButton);
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Numero de Clientes Cadastrados = 0\r\nNúmero de Patentes Cadastradas = 0\r\n"
                             "Número de Desenhos Cadastrados = 0\r\nNúmero de Titulares Cadastrados = 0\r\n"
                             "Número de Históricos Cadastrados = 0"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Information);

    // The about window is shown modally, and the menu stays visible behind it.
    QTest::mouseClick(menu()->Command3, Qt::LeftButton);
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmAbout")});
    EXPECT_TRUE(menu()->isVisible());

    // Command2 ends the program, so onProgramEnd fires exactly once.
    QTest::mouseClick(menu()->Command2, Qt::LeftButton);
    EXPECT_EQ(programEnded, 1);
}

TEST_F(StartupWindowsTest, UtilitiesAreForTheMasterOnly)
{
    // Stands in for the utilities menu, which opens modelessly.
    ui::FormRegistry::instance().registerForm(QStringLiteral("frmMenuUtilitários"), [] {
        return new ui::Form(QStringLiteral("frmMenuUtilitários"));
    });
    // A non-master user whose menu shows the utilities button enabled. Pressing it must still
    // refuse her.
    test::addUser(*g->BackEndDatabase, "Ana", QStringLiteral("usuaria1"), "S", "S", "S");
    logIn(QStringLiteral("usuaria1"));
    ASSERT_TRUE(menu());
    ASSERT_TRUE(menu()->Utilitários->isEnabled());
    QTest::mouseClick(menu()->Utilitários, Qt::LeftButton);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Menu Utilitários"));
    EXPECT_TRUE(menu()->isVisible());
    // The refusal comes before the form is made, so the registered factory never ran.
    EXPECT_FALSE(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuUtilitários")));
}

TEST_F(StartupWindowsTest, PasswordChangeChecksInOrderAndTheNewPasswordLogsIn)
{
    logIn(test::MasterPassword);
    struct Step {
        const char* current;
        const char* newPassword;
        const char* confirmation;
        const char* message;
        const char* focus;
    };
    // The steps run in order in one window. Each expected message and focused box shows which
    // check fired first: a wrong current password is caught before the new one is looked at, the
    // new one needs at least six characters, and the confirmation must match exactly, case
    // included.
    const Step steps[] = {
        {"", "", "", "    Senha Inválida ! ", "SenhaAtual"},
        {"errada1", "", "", "    Senha Inválida ! ", "SenhaAtual"}, // before any test of the new one
        {"mestre123", "", "", "Digite nova senha ! ", "NovaSenha"},
        {"mestre123", "abcde", "", " Senha tem que ter um mínimo de 6 caracteres ! ", "NovaSenha"},
        {"mestre123", "abcdef", "", "Repita digitação da nova senha ! ", "NovaSenha1"},
        {"mestre123", "abcdef", "abcdeF", "Nova Senha digitada incorretamente ! ", "NovaSenha1"},
        {"mestre123", "abcdef", "abcdef", "Senha Alterada com Sucesso ! ", nullptr},
    };
    std::vector<QString> focused;
    // The callback runs while the window is shown modally, so all its clicks happen before the
    // menu button's click returns.
    services.onModal(QStringLiteral("frmTrocaSenha"), [&](ui::Form& form) {
        auto& w = static_cast<frmTrocaSenha&>(form);
        for (const Step& s : steps) {
            w.SenhaAtual->setText(QString::fromUtf8(s.current));
            w.NovaSenha->setText(QString::fromUtf8(s.newPassword));
            w.NovaSenha1->setText(QString::fromUtf8(s.confirmation));
            QTest::mouseClick(w.SelecFile, Qt::LeftButton);
            EXPECT_EQ(services.lastMessage().text, QString::fromUtf8(s.message));
            if (s.focus) {
                // The focused widget's object name shows which box the window put the cursor in.
                // It is empty when nothing has focus.
                EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QString::fromUtf8(s.focus))
                    << s.message;
            }
        }
        // Cancel after the successful step closes the window, and the change already made stays.
        QTest::mouseClick(w.Cancelar, Qt::LeftButton);
    });
    QTest::mouseClick(menu()->TrocaSenha, Qt::LeftButton);
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmTrocaSenha")});
    EXPECT_TRUE(menu()->isVisible());

    // The master's stored password is read from the first row of Controle.
    db::Recordset control(*g->BackEndDatabase, QStringLiteral("Controle"));
    control.moveFirst();
    const QString stored = control.field(QStringLiteral("Senha")).toString();
    EXPECT_NE(stored, QStringLiteral("abcdef")); // a hash, never the password
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("abcdef")));
    // attemptLogin confirms, without the dialog, that the new password now logs in as the master.
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("abcdef")), LoginOutcome::Master);
}

// Every password box takes the same length, and a long password typed into
// any of them is kept whole: a new password and its confirmation always match.
TEST_F(StartupWindowsTest, PasswordBoxesKeepLongPasswordsWhole)
{
    // The text is typed key by key, so any box limit shorter than 64 characters would cut it and
    // fail the check.
    const QString long64 = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_");
    ASSERT_EQ(long64.size(), 64);
    // Each box must keep all 64 characters and carry the same limit, ui::PasswordLength.
    auto keptWhole = [&](ui::TextBox* box) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        QTest::keyClicks(box, long64);
        EXPECT_EQ(box->text(), long64);
        EXPECT_EQ(box->maxLength(), ui::PasswordLength);
    };
    keptWhole(login()->Senha);

    // The office's master password has twelve characters: changed to another
    // twelve-character one, typed into each box, it logs in.
    const QString twelve = QStringLiteral("nova-senha12");
    logIn(test::MasterPassword);
    services.onModal(QStringLiteral("frmTrocaSenha"), [&](ui::Form& form) {
        auto& w = static_cast<frmTrocaSenha&>(form);
        for (ui::TextBox* box : {w.SenhaAtual, w.NovaSenha, w.NovaSenha1})
            keptWhole(box);
        // Typed key by key rather than set, so each box's length limit applies as it would when a
        // person types.
        const std::pair<ui::TextBox*, QString> typed[] = {
            {w.SenhaAtual, test::MasterPassword}, {w.NovaSenha, twelve}, {w.NovaSenha1, twelve}};
        for (const auto& [box, text] : typed) {
            box->clear();
            QTest::keyClicks(box, text);
        }
        // Submits the change, then cancels to close the window.
        QTest::mouseClick(w.SelecFile, Qt::LeftButton);
        QTest::mouseClick(w.Cancelar, Qt::LeftButton);
    });
    QTest::mouseClick(menu()->TrocaSenha, Qt::LeftButton);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Senha Alterada com Sucesso ! "));
    EXPECT_EQ(attemptLogin(*g, twelve), LoginOutcome::Master);
}

TEST_F(StartupWindowsTest, UserChangesTheRowAtTheirPosition)
{
    // Two users are added and the second logs in, so the new password must land in her row, not
    // the first.
    test::addUser(*g->BackEndDatabase, "Ana", QStringLiteral("usuaria1"), "S", "S", "S");
    test::addUser(*g->BackEndDatabase, "Bia", QStringLiteral("usuaria2"), "S", "S", "S");
    logIn(QStringLiteral("usuaria2"));
    services.onModal(QStringLiteral("frmTrocaSenha"), [&](ui::Form& form) {
        auto& w = static_cast<frmTrocaSenha&>(form);
        w.SenhaAtual->setText(QStringLiteral("usuaria2"));
        w.NovaSenha->setText(QStringLiteral("novasenha"));
        w.NovaSenha1->setText(QStringLiteral("novasenha"));
        QTest::mouseClick(w.SelecFile, Qt::LeftButton);
    });
    QTest::mouseClick(menu()->TrocaSenha, Qt::LeftButton);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Senha Alterada com Sucesso ! "));
    // Rows are read in table order: Ana first, Bia second.
    db::Recordset users(*g->BackEndDatabase, QStringLiteral("Usuários"));
    users.moveFirst();
    // The other user's password is unchanged.
    EXPECT_TRUE(verifyPassword(users.field(QStringLiteral("Senha")).toString(), QStringLiteral("usuaria1")));
    users.moveNext();
    EXPECT_TRUE(verifyPassword(users.field(QStringLiteral("Senha")).toString(), QStringLiteral("novasenha")));
}

// The locate window stores the folder of the chosen file, not the file itself. The file may have
// any name, here copia.mdb.
TEST_F(OfficeTest, LocateWindowRemembersTheChosenFolder)
{
    Globals g(folder);
    // Set explicitly so that the chosen folder is written to the fixture's settings file.
    g.IniFilePath = folder + QStringLiteral("/Orvantis.Ini");
    g.LocateDatabaseMode = 1;
    // The next file-open dialog answers with this path.
    services.openFileNext(QStringLiteral("/srv/Dados/copia.mdb"));
    EXPECT_TRUE(frmFindDB::locate(g));
    EXPECT_EQ(g.BackEndPath, QStringLiteral("/srv/Dados"));
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("DatabaseLocation")),
              QStringLiteral("/srv/Dados"));
    ASSERT_EQ(services.fileRequests().size(), 1u);
    EXPECT_EQ(services.fileRequests()[0].title,
              QStringLiteral("Por favor encontre o Banco de Dados 'Orvantis_be2000.mdb' para continuar ..."));
    // The dialog suggests the back-end file name and says that file is needed to continue.
    EXPECT_EQ(services.fileRequests()[0].fileName, QStringLiteral("Orvantis_be2000.mdb"));

    // Cancelled: nothing changes.
    g.LocateDatabaseMode = 2;
    g.FormsDatabasePath = QStringLiteral("antes");
    // No answer is queued, so the dialog is cancelled, and both FormsDatabasePath and
    // FormsLocation stay as they were.
    EXPECT_FALSE(frmFindDB::locate(g));
    EXPECT_EQ(g.FormsDatabasePath, QStringLiteral("antes"));
    EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("FormsLocation")), QString());

    // A file at the root gives the root itself, not an empty folder.
    EXPECT_EQ(folderOfChosenFile(QStringLiteral("/x.mdb")), QStringLiteral("/"));
}

TEST_F(OfficeTest, LocateWindowRefusesAFolderTheSettingsCannotHold)
{
    Globals g(folder);
    g.LocateDatabaseMode = 1;
    g.BackEndPath = QStringLiteral("antes");
    // The settings file's bytes are taken before the attempt, to show afterwards that nothing was
    // written.
    const QByteArray settingsBefore = [&] {
        QFile f(g.IniFilePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // The settings file is Windows-1252: this folder would come back as "/srv/??".
    services.openFileNext(QStringLiteral("/srv/数据/Orvantis_be2000.mdb"));
    EXPECT_FALSE(frmFindDB::locate(g));
    ASSERT_EQ(services.messages().size(), 1u);
    // The critical message names the folder exactly as chosen. BackEndPath keeps its earlier
    // value.
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("O nome da pasta '/srv/数据' tem caracteres")));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(g.BackEndPath, QStringLiteral("antes"));
    QFile ini(g.IniFilePath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), settingsBefore);

    // A settings file that cannot be written is named, and nothing changes.
    services.clearMessages();
    // A settings path inside a folder that does not exist cannot be written.
    g.IniFilePath = folder + QStringLiteral("/sem-pasta/Orvantis.Ini");
    services.openFileNext(QStringLiteral("/srv/Dados/Orvantis_be2000.mdb"));
    EXPECT_FALSE(frmFindDB::locate(g));
    // Exactly one message, naming the settings file, and BackEndPath is left unchanged.
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Não foi possível gravar o arquivo de configuração '%1'.")
                              .arg(g.IniFilePath)});
    EXPECT_EQ(g.BackEndPath, QStringLiteral("antes"));
}

// Uses its own services and temporary folder instead of the office fixture, and runs the
// preparation tool as a separate process.
TEST(RealProgram, FolderMadeByTheInitToolStartsAndLogsIn)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("escritorio"));
    const QString passwordFile = dir.filePath(QStringLiteral("senha.txt"));
    {
        QFile f(passwordFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The master password reaches the tool through a file, not on the command line.
        f.write("senha-mestra\n");
    }
    QProcess init;
    init.start(QStringLiteral(ORV_INIT_TOOL),
               {folder, QStringLiteral("--office"), QStringLiteral("Silva & Souza"),
                QStringLiteral("--master-password-file"), passwordFile});
    // Waits up to sixty seconds for the tool. If it fails, its error output is printed.
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    EXPECT_FALSE(init.readAllStandardOutput().contains("senha-mestra")); // never echoed

    // Preparing the same folder twice never overwrites an office.
    QProcess again;
    again.start(QStringLiteral(ORV_INIT_TOOL), {folder, QStringLiteral("--master-password-file"), passwordFile});
    ASSERT_TRUE(again.waitForFinished(60000));
    // A non-zero exit means the tool refused to prepare a folder that already holds an office.
    EXPECT_NE(again.exitCode(), 0);

    Globals g(folder);
    int ended = 0;
    g.onProgramEnd = [&] { ++ended; };
    ASSERT_TRUE(startProgram(g));
    auto* login = ui::FormRegistry::instance().formAs<frmDialogoSenha>(QStringLiteral("frmDialogoSenha"));
    ASSERT_TRUE(login && login->isVisible());
    EXPECT_EQ(login->lblVersion->text(), QStringLiteral("Versão 3.6.3 - 01/04/2014"));
    // The password is typed and then submitted with Return.
    QTest::keyClicks(login->Senha, QStringLiteral("senha-mestra"));
    QTest::keyClick(login->Senha, Qt::Key_Return);
    auto* menu = qobject_cast<MenuGeral*>(ui::FormRegistry::instance().existing(QStringLiteral("MenuGeral")));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->Label12->text(), QStringLiteral("Silva & Souza"));
    // Made without a group, the folder is one user's office: its login
    // came with nothing said before it, and so it does the next time.
    EXPECT_EQ(services.messageTexts(), QStringList());
    // Forms from the first start are dropped before starting again on the same folder.
    ui::FormRegistry::instance().reset();
    Globals next(folder);
    // The second start gets an end handler that does nothing.
    next.onProgramEnd = [] {};
    ASSERT_TRUE(startProgram(next));
    login = ui::FormRegistry::instance().formAs<frmDialogoSenha>(QStringLiteral("frmDialogoSenha"));
    ASSERT_TRUE(login && login->isVisible());
    EXPECT_EQ(services.messageTexts(), QStringList());
    ui::FormRegistry::instance().reset();
}
