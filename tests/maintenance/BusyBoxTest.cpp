// Backup, restore and compaction under the one busy box, driven through the
// scripted progress service: what the box says as they work, what Cancelar
// leaves, and when Cancelar can no longer be pressed.

#include "MaintenanceFixture.h"

#include "maintenance/CompactionDialog.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmRestaura.h"
#include "platform/text/OfficeFiles.h"
#include "platform/ui/Controls.h"
#include "platform/zip/ZipArchive.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace orv;
using orv::test::MaintenanceTest;
using orv::test::PeerProcess;

namespace {

class BusyBoxTest : public MaintenanceTest {
protected:
    QTemporaryDir backups;

    void SetUp() override
    {
        MaintenanceTest::SetUp();
        // Enough rows for every step to tell more than once.
        addClients(QStringLiteral("Cliente grande"), 3000, 300);
    }

    ui::ScriptedProgress& progress() { return services.progress(); }
    QString archive() const { return backups.filePath(BackupArchiveName); }

    template <class Window> std::unique_ptr<Window> open()
    {
        auto window = std::make_unique<Window>(*g);
        window->load();
        window->showModeless();
        services.pickFolderNext(backups.path());
        window->cmdDestination->click();
        return window;
    }
    // The hidden work folders the program made in `where`.
    static QStringList workFolders(const QString& where)
    {
        return QDir(where).entryList({QStringLiteral(".Orvantis-*")}, QDir::Dirs | QDir::Hidden);
    }
    // The box's texts that contain `part`.
    QStringList told(const QString& part)
    {
        return services.progress().boxes().empty() ? QStringList()
                                                   : services.progress().boxes().back().done.filter(part);
    }
};

TEST_F(BusyBoxTest, ABackupTellsThePagesAndTheArchiveAndCancelarKeepsTheOlderBackup)
{
    auto window = open<frmBackup>();
    window->InicBackup->click();
    ASSERT_EQ(services.lastMessage().text, QStringLiteral("Final de Backup"));
    ASSERT_EQ(progress().boxes().size(), 1u);
    EXPECT_EQ(progress().boxes().back().title, QStringLiteral("Backup do Banco de dados"));
    EXPECT_FALSE(told(QStringLiteral("Compactando o Banco de Dados")).isEmpty());
    EXPECT_FALSE(told(QStringLiteral("Copiando o Banco de Dados: página ")).isEmpty());
    EXPECT_FALSE(told(QStringLiteral("Gravando o arquivo de backup: ")).isEmpty());
    const int steps = int(progress().boxes().back().done.size());
    ASSERT_GE(steps, 4);
    const QByteArray older = bytesOf(archive());
    addClients(QStringLiteral("Depois"), 3);

    // Cancelar at every step the box tells, until a backup tells fewer than
    // the step cancelled at (the engine's steps are told a tenth of a second
    // apart, as many as its work takes): the older backup stays whole, no
    // work folder is left, and nothing is said.
    for (int at = 1; at <= 1000; ++at) {
        window = open<frmBackup>();
        services.clearMessages();
        progress().cancelAt(at);
        window->InicBackup->click();
        if (int(progress().boxes().back().done.size()) < at) {
            EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Backup"));
            EXPECT_GT(at, 4); // at least at the steps every backup tells
            break;
        }
        EXPECT_TRUE(services.messages().empty()) << at << ": " << services.lastMessage().text.toStdString();
        EXPECT_TRUE(window->isLoaded()) << at;
        EXPECT_EQ(bytesOf(archive()), older) << at;
        EXPECT_EQ(workFolders(backups.path()), QStringList()) << at;
        EXPECT_EQ(workFolders(folder), QStringList()) << at;
        EXPECT_EQ(backEnd().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
}

TEST_F(BusyBoxTest, ACompactionTellsItWorksAndCancelarRollsItBack)
{
    addClients(QStringLiteral("Antigo"), 1000, 500);
    backEnd().execute(QStringLiteral("DELETE FROM Clientes WHERE Nome_Cliente LIKE 'Antigo*'"));
    const QByteArray before = bytesOf(g->BackEndPath);
    const QStringList names = clientNames();

    progress().cancelAt(2); // once the engine is at work
    CompactBackEnd(*g);

    ASSERT_EQ(progress().boxes().size(), 1u);
    EXPECT_EQ(progress().boxes().back().title, QStringLiteral("Compactação de Banco de Dados"));
    EXPECT_EQ(progress().boxes().back().done.size(), 2);
    EXPECT_EQ(services.messages().size(), 1u); // the question only
    EXPECT_EQ(bytesOf(g->BackEndPath), before);
    EXPECT_EQ(clientNames(), names);

    CompactBackEnd(*g);

    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivos Compactados!"));
    EXPECT_LT(QFileInfo(g->BackEndPath).size(), before.size());
    // The pages written over the back-end are told, the last at their total.
    const QStringList pages = told(QStringLiteral("Compactando o Banco de Dados: página "));
    ASSERT_FALSE(pages.isEmpty());
    const QStringList ends = pages.last().section(QStringLiteral("página "), 1).split(QStringLiteral(" de "));
    ASSERT_EQ(ends.size(), 2);
    EXPECT_EQ(ends[0], ends[1]) << pages.last().toStdString();
}

TEST_F(BusyBoxTest, ARestoreTellsBytesAndRowsAndCancelarBeforeTheSwapKeepsTheBackEnd)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    const QStringList saved = clientNames();
    addClients(QStringLiteral("Depois"), 2);

    auto window = open<frmRestaura>();
    window->InicRestore->click();

    ASSERT_EQ(services.lastMessage().text, QStringLiteral("Final de Restauração do Backup"));
    ASSERT_EQ(progress().boxes().size(), 1u);
    const ui::ScriptedProgress::Box box = progress().boxes().back();
    EXPECT_EQ(box.title, QStringLiteral("Restauração Banco de dados"));
    EXPECT_FALSE(told(QStringLiteral(" MB de ")).isEmpty()) << box.done.join(u'|').toStdString();
    // Rows copied so far, of all the backup holds, to the last one.
    const QStringList copied = told(QStringLiteral("Copiando os registros do backup: "));
    ASSERT_GE(copied.size(), 2) << box.done.join(u'|').toStdString();
    const QStringList counts = copied.last().section(QStringLiteral(": "), 1).split(QStringLiteral(" de "));
    ASSERT_EQ(counts.size(), 2) << copied.last().toStdString();
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_GT(QString(counts[1]).remove(u'.').toInt(), 3030);
    // Cancelar is disabled, with the reason shown, before the back-end is
    // replaced, and not before the rows were copied.
    EXPECT_TRUE(box.cancelDisabled.contains(QStringLiteral("não pode mais ser cancelada")));
    ASSERT_GT(box.doneWhenDisabled, 0);
    EXPECT_EQ(box.done[box.doneWhenDisabled - 1], QStringLiteral("Os registros do backup foram copiados."));
    EXPECT_EQ(clientNames(), saved);

    // Cancelar at each step before that point leaves the back-end in place.
    addClients(QStringLiteral("Depois"), 2);
    const QByteArray current = bytesOf(g->BackEndPath);
    const QStringList currentNames = clientNames();
    for (int at = 1; at <= box.doneWhenDisabled; ++at) {
        window = open<frmRestaura>();
        services.clearMessages();
        progress().cancelAt(at);
        window->InicRestore->click();
        EXPECT_TRUE(services.messages().empty()) << at << ": " << services.lastMessage().text.toStdString();
        EXPECT_TRUE(window->isLoaded()) << at;
        EXPECT_EQ(bytesOf(g->BackEndPath), current) << at;
        EXPECT_EQ(clientNames(), currentNames) << at;
        EXPECT_EQ(workFolders(QFileInfo(g->BackEndPath).absolutePath()), QStringList()) << at;
    }
}

TEST_F(BusyBoxTest, ARestoreOfAnotherOfficeAsksBeforeOtherWorkstationsAreKeptOut)
{
    ASSERT_EQ(backUp(backups.path()).status, MaintenanceOutcome::Status::Done);
    backEnd().execute(QStringLiteral("UPDATE Controle SET nome_escritorio = 'Escritório Novo'"));
    auto window = open<frmRestaura>();
    services.clearMessages();
    // While the question waits another workstation starts, and leaves
    // before the answer.
    QString peerSaid;
    services.onMessage([&](const ui::Message&) {
        if (!peerSaid.isEmpty())
            return;
        PeerProcess other(joinPeer("ESTACAO2", "maria"));
        peerSaid = other.said();
    });

    services.answerNext(ui::Answer::Yes);
    window->InicRestore->click();

    EXPECT_EQ(peerSaid, QStringLiteral("joined"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Final de Restauração do Backup"));
    EXPECT_EQ(backEnd().scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(),
              QStringLiteral("A & B & C"));
}

TEST(ArchiveMessagesLoop, TheArchiveCallbacksNeverRunTheEventLoop)
{
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    zip::ZipPrintCallback(QStringLiteral("zip: mensagem\n"));
    zip::UnzipPrintCallback(QStringLiteral("mensagem\n"));
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

} // namespace
