/*
 * Checks the compaction of the back-end run by CompactBackEnd: the question asked first, the
 * message told after it, and what the file and the open connection look like afterwards. Most
 * tests first add rows and delete them to leave free pages, then compact and compare the file's
 * size or bytes, the messages and whether the busy state was left on. Another workstation holding
 * a session, whether in this process or in a child process, stops the compaction and is listed in
 * the failure text. A peer that was killed after joining does not stop it.
 */
#include "MaintenanceFixture.h"

#include "maintenance/Compaction.h"
#include "maintenance/CompactionDialog.h"
#include "platform/ui/DataControl.h"

using namespace orv;
using orv::test::MaintenanceTest;
using orv::test::PeerProcess;

namespace {

// The question is compared whole, with its "\n\r" break, so any change to its wording breaks the
// message checks below.
const QString Question = QStringLiteral("Para compactar o Banco de Dados, não pode haver \n\r"
                                        "nenhum outro Usuário ativo ! Pode continuar ? ");
// Every failure text starts with this header; what follows is either the roster lines of the other
// workstations or, when the engine itself fails, a blank line and the reason.
const QString FailureIntro =
    QStringLiteral("Houve um êrro na compactação dos Arquivos e os mesmos não foram compactados !\r\n\r\n"
                   "Computador     Login             Conectado   Suspeito\r\n\r\n");

class CompactionTest : public MaintenanceTest {
protected:
    // Rows deleted leave free pages that a compaction gives back.
    void leaveFreePages()
    {
        addClients(QStringLiteral("Antigo"), 400, 500);
        backEnd().execute(QStringLiteral("DELETE FROM Clientes WHERE Nome_Cliente LIKE 'Antigo*'"));
    }
};

TEST(ConnectedUsersText, KeepsTheRosterLayout)
{
    const QList<db::Workstation> others = {{QStringLiteral("ESTACAO2"), QStringLiteral("maria"), {}},
                                           {QStringLiteral("RECEPCAO"), QStringLiteral("joao"), {}}};
    EXPECT_EQ(connectedUsersText(others), QStringLiteral("ESTACAO2    maria     True              ??     \r\n"
                                                         "RECEPCAO    joao     True              ??     \r\n"));
    EXPECT_EQ(connectedUsersText({}), QString());
}

TEST_F(CompactionTest, CompactsInPlaceAndTheOpenWindowsReadOn)
{
    leaveFreePages();
    // More rows than a control fetches at once, so the refresh below leaves it only partly read,
    // as the next assertion requires.
    addClients(QStringLiteral("Depois"), 300); // more than a control reads at once
    const QStringList before = clientNames();
    const qint64 sizeBefore = QFileInfo(g->BackEndPath).size();
    ui::DataControl control;
    control.setDatabase(&backEnd());
    control.setRecordSource(QStringLiteral("Clientes"));
    control.refresh();
    ASSERT_LT(control.fetchedCount(), before.size());
    // Kept to prove afterwards that the compaction worked on the same connection and did not
    // reopen it.
    const quint64 generation = backEnd().generation();

    CompactBackEnd(*g);

    EXPECT_EQ(services.messageTexts(), (QStringList{Question, QStringLiteral("Arquivos Compactados!")}));
    EXPECT_EQ(services.messages().at(0).title, QStringLiteral("Compactação de arquivos"));
    EXPECT_EQ(services.messages().at(0).buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(services.messages().at(1).title, QStringLiteral("Compactação de Banco de Dados"));
    EXPECT_LT(QFileInfo(g->BackEndPath).size(), sizeBefore);
    EXPECT_EQ(clientNames(), before);
    EXPECT_FALSE(services.busy());
    // The same connection, untouched; the control reads on from where it was,
    // by the rows' keys, which the compaction kept.
    EXPECT_EQ(backEnd().generation(), generation);
    // The generation is unchanged, so the control is not refreshed; it reads the remaining rows by
    // key, up to the last name.
    EXPECT_FALSE(control.refreshIfReopened());
    EXPECT_EQ(control.recordCount(), before.size());
    EXPECT_EQ(control.value(before.size() - 1, QStringLiteral("Nome_Cliente")).toString(), before.last());
    // No compaction work file matching *emp.mdb is left beside the back-end.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*emp.mdb")}, QDir::Files).isEmpty());
}

TEST_F(CompactionTest, CancelLeavesEverythingAsItWas)
{
    leaveFreePages();
    const QByteArray before = bytesOf(g->BackEndPath);
    // Cancelling the question must show no busy state and leave the file byte for byte as it was.
    services.answerNext(ui::Answer::Cancel);
    CompactBackEnd(*g);
    EXPECT_EQ(services.messageTexts(), QStringList{Question});
    EXPECT_EQ(services.busyTimes(), 0);
    EXPECT_EQ(bytesOf(g->BackEndPath), before);
}

TEST_F(CompactionTest, AnotherRunningProgramStopsItAndIsListed)
{
    leaveFreePages();
    const QByteArray before = bytesOf(g->BackEndPath);
    // Runs twice: first with a session started inside this process, then with a peer in a child
    // process; both must be listed the same way.
    for (const bool childProcess : {false, true}) {
        services.clearMessages();
        std::unique_ptr<PeerProcess> child;
        std::unique_ptr<db::WorkstationSession> inProcess;
        if (childProcess) {
            child = std::make_unique<PeerProcess>(joinPeer("ESTACAO2", "maria"));
            ASSERT_EQ(child->said(), QStringLiteral("joined"));
        } else {
            inProcess = db::WorkstationSession::start(
                            g->BackEndPath, {QStringLiteral("ESTACAO2"), QStringLiteral("maria"), {}})
                            .session;
            ASSERT_NE(inProcess, nullptr);
        }

        CompactBackEnd(*g);

        ASSERT_EQ(services.messages().size(), 2u) << childProcess;
        const ui::Message failure = services.messages().at(1);
        EXPECT_EQ(failure.text, FailureIntro + QStringLiteral("ESTACAO2    maria     True              ??     \r\n"))
            << childProcess;
        EXPECT_EQ(failure.title, QStringLiteral("Compactação de Arquivos"));
        EXPECT_EQ(failure.icon, ui::Icon::Critical);
        // After the failure the file is unchanged and the back-end connection is still open.
        EXPECT_EQ(bytesOf(g->BackEndPath), before) << childProcess;
        EXPECT_TRUE(backEnd().isOpen());
    }
}

TEST_F(CompactionTest, AProgramThatDiedDoesNotStopIt)
{
    leaveFreePages();
    const qint64 sizeBefore = QFileInfo(g->BackEndPath).size();
    PeerProcess died(joinPeer("ESTACAO2", "maria"));
    ASSERT_EQ(died.said(), QStringLiteral("joined"));
    died.kill();

    CompactBackEnd(*g);

    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Arquivos Compactados!"));
    EXPECT_LT(QFileInfo(g->BackEndPath).size(), sizeBefore);
    // After the dead peer, the roster folder holds only this workstation's own lock file.
    EXPECT_EQ(QDir(db::rosterFolder(g->BackEndPath)).entryList({QStringLiteral("*.lock")}, QDir::Files),
              QStringList{QFileInfo(own().ownFile()).fileName()});
}

TEST_F(CompactionTest, AFailureOfTheEngineIsToldWithTheRosterAndItsReason)
{
    // A statement still being read keeps the engine from compacting.
    QSqlQuery reading = backEnd().query(QStringLiteral("SELECT Nome_Cliente FROM Clientes"));
    // Reading one row keeps the statement open while the compaction runs.
    ASSERT_TRUE(reading.next());
    const QByteArray before = bytesOf(g->BackEndPath);

    CompactBackEnd(*g);

    const ui::Message failure = services.lastMessage();
    // No other workstation is connected, so the roster part is empty; a blank line and the
    // engine's reason follow, which makes the text longer than the header plus two characters.
    EXPECT_TRUE(failure.text.startsWith(FailureIntro + QStringLiteral("\r\n"))) << failure.text.toStdString();
    EXPECT_GT(failure.text.size(), FailureIntro.size() + 2);
    EXPECT_EQ(bytesOf(g->BackEndPath), before);
    EXPECT_FALSE(services.busy());
}

} // namespace
