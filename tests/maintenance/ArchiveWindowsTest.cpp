/*
 * Drives the backup and restore windows the way a user would, through a fixture that records
 * messages, beeps, the busy state and folder-picker requests instead of showing them. Each test
 * opens a window modeless with open and queues a folder answer before clicking with pick. It then
 * clicks the window's buttons and checks the recorded messages, whether the window is still
 * loaded, and what files lie in a temporary backup folder. Peer processes join the roster as other
 * stations, and the fixture's backUp prepares real archives for the restore tests.
 */
#include "MaintenanceFixture.h"

#include "maintenance/BackupRestore.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmRestaura.h"
#include "platform/ui/Controls.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orv;
using orv::test::MaintenanceTest;
using orv::test::PeerProcess;

namespace {

class ArchiveWindowsTest : public MaintenanceTest {
protected:
    // A fresh folder for each test, taking the backups made and holding the archives the restore
    // tests read; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir backups;

    // Builds the window over the fixture's globals, loads it and shows it modeless, so the test
    // keeps running while the window stays open; the window is destroyed with the returned
    // pointer.
    template <class Window> std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>(*g);
        window->load();
        window->showModeless();
        return window;
    }
    // The answer must be queued before the click, because the click is what makes the folder
    // request. An empty folder answers as a cancelled picker.
    void pick(QPushButton* button, const QString& folder)
    {
        services.pickFolderNext(folder);
        button->click();
    }
};

TEST_F(ArchiveWindowsTest, TheBackupWindowAsksForAFolderThenBacksUpAndCloses)
{
    auto window = open<frmBackup>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"));
    EXPECT_EQ(window->Label3->text(), QStringLiteral("Diretório de Localização do Backup"));
    EXPECT_TRUE(window->txtDestination->isReadOnly());

    // With no folder chosen yet, the backup is refused with a critical message under the program's
    // title, and nothing is written.
    window->InicBackup->click();
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("É necessário especificar o diretório de destino do Backup !"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_EQ(services.lastMessage().title, ui::programTitle());

    pick(window->cmdDestination, backups.path());
    EXPECT_EQ(services.folderRequests().back().title, QStringLiteral("Selecione o Local do Backup"));
    EXPECT_EQ(window->txtDestination->text(), backups.path());
    // A cancelled picker leaves the folder already chosen rather than clearing the box.
    pick(window->cmdDestination, QString()); // cancelled
    EXPECT_EQ(window->txtDestination->text(), backups.path());

    // Cleared so that the count below shows a successful backup says exactly one thing, its end.
    services.clearMessages();
    window->InicBackup->click();

    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Backup"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Backup do Banco de dados"));
    // One beep for a finished backup; the busy indicator is off again and the window unloads
    // itself.
    EXPECT_EQ(services.beeps(), 1);
    EXPECT_FALSE(services.busy());
    EXPECT_FALSE(window->isLoaded());
    EXPECT_TRUE(QFile::exists(backups.filePath(BackupArchiveName)));
    // Remembered in the settings only while its work folder was there.
    EXPECT_TRUE(g->backupFolders().isEmpty());
}

TEST_F(ArchiveWindowsTest, TheFolderBoxTakesNoKeysOnlyTheFolderButtonFillsIt)
{
    // A folder typed where the box is, by someone who clicked it first: the
    // keys never go into a box that would drop them; the one that has them
    // is "...", whose Space opens the folder picker.
    auto window = open<frmBackup>();
    // The window must be active for focus and key events to reach it; focus starts on the "..."
    // button, not on the read-only box.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->cmdDestination);
    // The box's base colour is not white, so it does not look like a box that takes typing.
    EXPECT_NE(window->txtDestination->palette().color(QPalette::Base), QColor(Qt::white));

    // The click on the box does not move focus into it, so the typed keys go to the button, the
    // box stays empty, and typing alone opens no picker.
    test::mouseClick(window->txtDestination);
    test::typeKeys(backups.path());
    EXPECT_EQ(QApplication::focusWidget(), window->cmdDestination);
    EXPECT_TRUE(window->txtDestination->text().isEmpty());
    EXPECT_TRUE(services.folderRequests().empty());

    services.pickFolderNext(backups.path());
    // Space pressed and released on the focused button opens the picker once and fills the box
    // with the queued folder.
    test::keyDown(Qt::Key_Space);
    test::keyUp(Qt::Key_Space);
    ASSERT_EQ(services.folderRequests().size(), 1u);
    EXPECT_EQ(window->txtDestination->text(), backups.path());

    test::mouseClick(window->InicBackup);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Backup"));
    EXPECT_TRUE(QFile::exists(backups.filePath(BackupArchiveName)));
}

TEST_F(ArchiveWindowsTest, ABackupThatCannotRunSaysWhoIsConnectedAndTheWindowStays)
{
    // Another station joins the roster first; waiting for "joined" makes sure it is registered
    // before the backup is tried.
    PeerProcess other(joinPeer("ESTACAO2", "maria"));
    ASSERT_EQ(other.said(), QStringLiteral("joined"));
    auto window = open<frmBackup>();
    pick(window->cmdDestination, backups.path());

    // The backup is refused: the message lists the connected stations in columns with their
    // connected flag, there is no beep, the window stays, and nothing lands in the folder.
    window->InicBackup->click();

    const ui::Message shown = services.lastMessage();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Computador     Login             Conectado   Suspeito")));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("ESTACAO2    maria     True")));
    EXPECT_EQ(shown.title, QStringLiteral("Backup do Banco de dados"));
    EXPECT_TRUE(window->isLoaded());
    EXPECT_EQ(services.beeps(), 0);
    EXPECT_TRUE(filesBelow(backups.path()).isEmpty());
}

TEST_F(ArchiveWindowsTest, TheRestoreWindowTakesOnlyAFolderThatHoldsABackup)
{
    auto window = open<frmRestaura>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ORVANTIS - Sistema de Controle de Patentes"));

    // An empty folder holds no archive, so the choice is refused at once and the box stays empty;
    // the restore button then asks for a folder.
    pick(window->cmdDestination, backups.path());
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Arquivo de Backup não encontrado no diretório selecionado !"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(window->txtDestination->text().isEmpty());

    window->InicRestore->click();
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("É necessário especificar o diretório onde se encontra o Backup !"));

    // A real archive renamed to lower case is still found, and the box takes the archive's own
    // path, not the folder's.
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    QFile::rename(backups.filePath(BackupArchiveName), backups.filePath(QStringLiteral("backuporvantis.zip")));
    pick(window->cmdDestination, backups.path());
    EXPECT_EQ(window->txtDestination->text(), backups.filePath(QStringLiteral("backuporvantis.zip")));
    pick(window->cmdDestination, QString()); // cancelled
    EXPECT_EQ(window->txtDestination->text(), backups.filePath(QStringLiteral("backuporvantis.zip")));
}

TEST_F(ArchiveWindowsTest, TheRestoreIsAnnouncedOnlyOnceTheRestoredBackEndIsOpen)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QStringList saved = clientNames();
    addClients(QStringLiteral("Depois"), 4);
    auto window = open<frmRestaura>();
    pick(window->cmdDestination, backups.path());
    QStringList namesWhenAnnounced;
    int beepsWhenAnnounced = -1;
    // Runs when a message is announced, capturing the client names and the beep count at that
    // moment; this shows the restored back-end is already open and readable when the end is told,
    // and the beep comes only after.
    services.onMessage([&](const ui::Message&) {
        namesWhenAnnounced = clientNames();
        beepsWhenAnnounced = services.beeps();
    });

    window->InicRestore->click();

    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Restauração do Backup"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Restauração Banco de dados"));
    // The names read while announcing are the backup's, not the four clients added after it.
    EXPECT_EQ(namesWhenAnnounced, saved);
    EXPECT_EQ(beepsWhenAnnounced, 0);
    EXPECT_EQ(services.beeps(), 1);
    EXPECT_FALSE(window->isLoaded());
}

TEST_F(ArchiveWindowsTest, ARestoreOfAnotherOfficeAsksFirstNamingBothOfficesAndTheBackupsDate)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    // The archive's modification date as day/month/year, the form the question is expected to
    // show.
    const QString made = QFileInfo(backups.filePath(BackupArchiveName))
                             .lastModified()
                             .toString(QStringLiteral("dd/MM/yyyy"));
    // Renaming the office in place makes the backup's office differ from the current one, so the
    // restore must ask before going on.
    backEnd().execute(QStringLiteral("UPDATE Controle SET nome_escritorio = 'Escritório Novo'"));
    const QByteArray before = bytesOf(g->BackEndPath);
    auto window = open<frmRestaura>();
    pick(window->cmdDestination, backups.path());
    services.clearMessages();
    bool busyWhenAsked = true;
    // Records the busy state at the moment the question appears; it must already be off so that
    // the user can answer.
    services.onMessage([&](const ui::Message&) { busyWhenAsked = services.busy(); });

    // First answer No: a single question naming both offices and the date, the window stays and
    // the back-end bytes are unchanged; then Yes restores and closes.
    services.answerNext(ui::Answer::No);
    window->InicRestore->click();

    ASSERT_EQ(services.messages().size(), 1u);
    const ui::Message question = services.lastMessage();
    for (const QString& named : {QStringLiteral("\"A & B & C\""), QStringLiteral("\"Escritório Novo\""), made})
        EXPECT_TRUE(question.text.contains(named)) << question.text.toStdString();
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.icon, ui::Icon::Question);
    EXPECT_EQ(question.title, QStringLiteral("Restauração Banco de dados"));
    EXPECT_FALSE(busyWhenAsked);
    EXPECT_TRUE(window->isLoaded());
    EXPECT_EQ(bytesOf(g->BackEndPath), before);

    services.answerNext(ui::Answer::Yes);
    window->InicRestore->click();

    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Restauração do Backup"));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(),
              QStringLiteral("A & B & C"));
    EXPECT_FALSE(window->isLoaded());
}

TEST_F(ArchiveWindowsTest, ARefusedRestoreSaysSoAndTheWindowStays)
{
    // The archive file holds plain text, not zip bytes: the restore is refused, says nothing was
    // restored, does not beep, keeps the window, and leaves the back-end byte for byte.
    const QString archive = backups.filePath(BackupArchiveName);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("não é um zip");
    file.close();
    const QByteArray before = bytesOf(g->BackEndPath);
    auto window = open<frmRestaura>();
    pick(window->cmdDestination, backups.path());

    window->InicRestore->click();

    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("Nada foi restaurado")));
    EXPECT_TRUE(window->isLoaded());
    EXPECT_EQ(services.beeps(), 0);
    EXPECT_EQ(bytesOf(g->BackEndPath), before);
}

} // namespace
