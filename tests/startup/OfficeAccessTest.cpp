// The office's folders as orvantis-init makes them, and start-up telling an
// office whose folders another member of its group could not write. (Two
// real users at work: SeveralUsersTest.)

#include "PrivateGroup.h"

#include "platform/db/WorkstationRoster.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/word/WordStep.h"
#include "startup/Globals.h"
#include "startup/NewOffice.h"
#include "startup/OfficeAccess.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <algorithm>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;
using orv::test::isPrivateGroup;

namespace {

// The mode keeps the set-user-ID, set-group-ID and sticky bits, unlike a plain permission mask.
struct ModeAndGroup {
    mode_t mode;
    gid_t group;
};

ModeAndGroup statOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, gid_t(-1)};
    return {st.st_mode & 07777, st.st_gid};
}

QString ownGroupName()
{
    // Uses the effective group; empty when the group database has no entry for it.
    const group* found = ::getgrgid(::getegid());
    return found ? QString::fromLocal8Bit(found->gr_name) : QString();
}

// A group that several users may share and this process may give its files
// to (root: any; another user: one of his own), by name; empty when there is
// none.
QString sharedGroupName()
{
    std::vector<gid_t> mine;
    // root may give files to any group, so only other users collect their own groups. The first
    // getgroups call asks for the count and the second fills the list. Each result is raised to at
    // least 0, so an error gives an empty list. The effective group is added because getgroups
    // need not include it.
    if (::geteuid() != 0) {
        mine.resize(size_t(std::max(::getgroups(0, nullptr), 0)));
        mine.resize(size_t(std::max(::getgroups(int(mine.size()), mine.data()), 0)));
        mine.push_back(::getegid());
    }
    QString name;
    ::setgrent();
    // The first group in the database's order that this process may use, is not gid 0 and is not
    // someone's private group is taken. Tests skip when none is found.
    while (const group* g = ::getgrent()) {
        const bool allowed = ::geteuid() == 0 || std::find(mine.begin(), mine.end(), g->gr_gid) != mine.end();
        if (allowed && g->gr_gid != 0 && !isPrivateGroup(*g)) {
            name = QString::fromLocal8Bit(g->gr_name);
            break;
        }
    }
    ::endgrent();
    return name;
}

// folder is declared after dir, so dir already has its temporary path when folder is built from
// it.
class OfficeAccessTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("escritorio"));
    ui::ScriptedServices services;

    // A default OfficeEnvironment, with no soffice set, is installed only while prepareOffice
    // runs, so no word processor is found. It returns the refusal text, which is empty on success;
    // an empty group names none.
    QString prepare(const QString& group = {})
    {
        NewOfficeOptions options;
        options.masterPassword = QStringLiteral("mestre123");
        options.cost = PasswordCost::Minimum;
        options.group = group;
        const word::OfficeEnvironment noWordProcessor;
        word::setOfficeEnvironment(&noWordProcessor);
        const QString refusal = prepareOffice(folder, options);
        word::setOfficeEnvironment(nullptr);
        return refusal;
    }
    StartupResult start()
    {
        // A fresh Globals on each call, so every start reads the folder as it is now.
        Globals g(folder);
        return runStartup(g, [](Globals&) { return false; });
    }
    QString path(const char* name) const { return QDir(folder).filePath(QString::fromUtf8(name)); }
    // An empty name is the office folder itself. A failed ASSERT here returns only from this
    // helper, not from the test.
    void setMode(const char* name, mode_t mode) const
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0) << name;
    }
};

} // namespace

TEST_F(OfficeAccessTest, InitMakesEveryFolderSetGroupIdAndStartUpKeepsItSo)
{
    const QString shared = sharedGroupName();
    if (shared.isEmpty())
        GTEST_SKIP() << "this user is in no group that others may share";
    ASSERT_EQ(prepare(shared), QString());
    ASSERT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
    // The folder's group after prepare; every file made, at init or start-up, must carry it.
    const gid_t office = statOf(folder).group;
    // The roster's folder follows from the back-end path, and it and its gate file are checked
    // like the others.
    const QString roster = db::rosterFolder(path("Orvantis_be2000.Mdb"));
    for (const QString& made : {folder, path("txt"), path("Formularios INPI"), roster})
        EXPECT_EQ(statOf(made).mode, mode_t(02770)) << made.toStdString();
    for (const QString& made :
         {path("Orvantis.Ini"), path("arqusu.mdb"), path("Orvantis_be2000.Mdb"), path("Orvantis.udl"),
          path("Formularios INPI/FormsPatentes.Mdb"), roster + QStringLiteral("/gate")}) {
        EXPECT_EQ(statOf(made).mode, mode_t(0660)) << made.toStdString();
        EXPECT_EQ(statOf(made).group, office) << made.toStdString();
    }
}

TEST_F(OfficeAccessTest, InitGivesAnExistingFolderItsGroupAndTheSetGroupIdBit)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    // Without a named group the owner's 0750 is kept and only the set-group-ID bit is added,
    // giving 02750.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    ASSERT_EQ(prepare(), QString());
    EXPECT_EQ(statOf(folder).mode, mode_t(02750)) << "the owner's mode kept, the bit added";

    // The rest uses a second temporary folder, so the fixture's folder is left as it was.
    QTemporaryDir other;
    folder = other.filePath(QStringLiteral("escritorio"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    // Naming a group adds group write even to a folder that was 0700, giving 02770.
    ASSERT_EQ(prepare(ownGroupName()), QString());
    EXPECT_EQ(statOf(folder).mode, mode_t(02770)) << "a group named may write";

    folder = other.filePath(QStringLiteral("outro"));
    // An unknown group is refused before anything is made, so the folder does not exist
    // afterwards.
    EXPECT_EQ(prepare(QStringLiteral("grupo-que-nao-existe-xq")),
              QStringLiteral("O grupo 'grupo-que-nao-existe-xq' não existe."));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(OfficeAccessTest, AnOfficeMadeBeforeIsToldWithItsMendAndGoesOn)
{
    const QString shared = sharedGroupName();
    if (shared.isEmpty())
        GTEST_SKIP() << "this user is in no group that others may share";
    ASSERT_EQ(prepare(shared), QString());
    // As an office was made before its folders were set-group-ID, with a
    // file the group may only read.
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList told; // each problem as the message names it
    };
    // The cases build on one office and nothing is undone between them, so later starts also see
    // earlier damage. told lists only each case's new problems, checked by containment.
    const std::vector<Case> cases = {
        {"folders without the bit",
         [&] {
             // 0770 drops the set-group-ID bit but leaves group write.
             setMode("", 0770);
             setMode("txt", 0770);
         },
         {folder + QStringLiteral(": falta-lhe o bit set-group-ID."),
          path("txt") + QStringLiteral(": falta-lhe o bit set-group-ID.")}},
        {"a database the group may only read", [&] { setMode("arqusu.mdb", 0640); },
         {path("arqusu.mdb") + QStringLiteral(": o grupo não pode gravar nele.")}},
        {"a folder the group may only read", [&] { setMode("Formularios INPI", 02750); },
         {path("Formularios INPI") + QStringLiteral(": o grupo não pode gravar nela.")}},
    };
    for (const Case& c : cases) {
        c.make();
        services.clearMessages();
        // The problems do not stop start-up: it reports them in one exclamation message and goes
        // on.
        EXPECT_EQ(start(), StartupResult::Ready) << c.what;
        ASSERT_EQ(services.messages().size(), 1u) << c.what;
        const ui::Message told = services.lastMessage();
        EXPECT_EQ(told.icon, ui::Icon::Exclamation) << c.what;
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("A pasta do escritório não está pronta para vários usuários")))
            << told.text.toStdString();
        for (const QString& problem : c.told)
            EXPECT_TRUE(told.text.contains(problem)) << c.what << ": " << problem.toStdString() << "\n"
                                                     << told.text.toStdString();
        // Every mend command must appear in the message on its own indented line.
        for (const QString& command : officeMendCommands(folder, shared))
            EXPECT_TRUE(told.text.contains(QStringLiteral("\n  ") + command)) << command.toStdString();
    }

    // The mend as told puts it right.
    for (const QString& command : officeMendCommands(folder, shared)) {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << command.toStdString();
    }
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
}

TEST_F(OfficeAccessTest, AnOfficeInAUsersPrivateGroupIsToldItHasNoSharedGroupWithTheStepsThatMakeOne)
{
    const group* own = ::getgrgid(::getegid());
    // Skipped unless the effective group exists and is the user's private group.
    if (!own || !isPrivateGroup(*own))
        GTEST_SKIP() << "this user's primary group is not a private one";
    const QString mine = QString::fromLocal8Bit(own->gr_name);
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_TRUE(me);
    const QString login = QString::fromLocal8Bit(me->pw_name);
    // The office's folder as an older build left it for its first user:
    // open to her own group; then as she would mend it with commands that
    // give it to that group again, a file left that the group may only read.
    ASSERT_EQ(prepare(), QString());
    // The rounds build on each other. The first makes the folder 02770 in her own group. The
    // second runs the mend commands for that same group and then leaves arqusu.mdb readable only
    // by the group.
    const std::vector<std::function<void()>> rounds = {
        [&] { setMode("", 02770); },
        [&] {
            for (const QString& command : officeMendCommands(folder, mine))
                ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}), 0);
            setMode("arqusu.mdb", 0640);
        },
    };
    for (size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE(round);
        rounds[round]();
        services.clearMessages();
        // She can write it all: she is told, and goes on.
        EXPECT_EQ(start(), StartupResult::Ready);
        ASSERT_EQ(services.messages().size(), 1u);
        const ui::Message told = services.lastMessage();
        EXPECT_EQ(told.icon, ui::Icon::Exclamation);
        // The newline added makes the last line end in one too, so the search at 899 can match it.
        const QString text = told.text + QLatin1Char('\n');
        EXPECT_TRUE(text.startsWith(QStringLiteral("A pasta do escritório não está pronta para vários usuários: o "
                                                   "escritório ainda não tem um grupo compartilhado")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(folder + QStringLiteral(": pertence ao grupo pessoal do usuário '%1'").arg(mine)))
            << text.toStdString();
        if (round == 1) {
            EXPECT_TRUE(text.contains(path("arqusu.mdb") + QStringLiteral(": o grupo não pode gravar nele.")))
                << text.toStdString();
        }
        // The steps: a group made, the users in it, the office given to it;
        // never to her own group again, nor anyone into it.
        QStringList steps = {QStringLiteral("groupadd 'escritorio'"),
                             login == QStringLiteral("root")
                                 ? QStringLiteral("usermod -a -G 'escritorio' USUARIO")
                                 : QStringLiteral("usermod -a -G 'escritorio' '%1'").arg(login)};
        steps += officeMendCommands(folder, QStringLiteral("escritorio"));
        // at moves forward to each step's position, so each must come after the one before.
        // Because a miss gives -1, at never falls back, and the later steps are still checked.
        qsizetype at = 0;
        for (const QString& step : steps) {
            const qsizetype found = text.indexOf(QStringLiteral("\n  ") + step, at);
            EXPECT_GT(found, at) << step.toStdString() << "\n" << text.toStdString();
            at = std::max(at, found);
        }
        // Never advises giving the office back to her private group, or adding anyone to it.
        EXPECT_FALSE(text.contains(QStringLiteral("chgrp -R '%1'").arg(mine))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("usermod -a -G '%1'").arg(mine))) << text.toStdString();
        // Or kept as hers alone.
        const QString hersAlone = QStringLiteral("  chmod g-w '%1'").arg(folder);
        EXPECT_TRUE(text.contains(QLatin1Char('\n') + hersAlone + QLatin1Char('\n'))) << text.toStdString();
        // Each command is a line of its own, which the box keeps whole.
        steps << hersAlone.trimmed();
        const QStringList lines = told.text.split(QLatin1Char('\n'));
        for (const QString& step : steps) {
            const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const QString& l) {
                return l.startsWith(QStringLiteral("  ") + step);
            });
            ASSERT_NE(line, lines.cend()) << step.toStdString();
            EXPECT_TRUE(told.wholeLines.contains(*line)) << line->toStdString();
        }
        for (const QString& whole : told.wholeLines)
            EXPECT_TRUE(lines.contains(whole)) << whole.toStdString();
        EXPECT_EQ(told.wholeLines.size(), steps.size()) << told.wholeLines.join(QLatin1Char('\n')).toStdString();
    }

    // Hers alone, as told: nothing to tell.
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), QStringLiteral("chmod g-w '%1'").arg(folder)}),
              0);
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());

    // Given to a group that others share, as the steps do: nothing to tell.
    const QString shared = sharedGroupName();
    // Without a shared group the rest cannot run, so the test ends here.
    if (shared.isEmpty())
        return;
    for (const QString& command : officeMendCommands(folder, shared))
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}), 0);
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
}

TEST_F(OfficeAccessTest, ANewOfficeOfOneUserIsToldNothingTheFirstTimeNorAfterADaysWork)
{
    if (!orv::test::ownGroupIsPrivate())
        GTEST_SKIP() << "this user's primary group is not his private one";
    // Prepared by the tool itself, as scripts/run.sh prepares local/.
    const QString passwordFile = dir.filePath(QStringLiteral("senha.txt"));
    QFile password(passwordFile);
    ASSERT_TRUE(password.open(QIODevice::WriteOnly));
    password.write("mestre123\n");
    password.close();
    // Run the same way runInit does in the other file. For a user whose group is private, the
    // folder becomes 02750.
    QProcess init;
    init.start(QStringLiteral(ORV_INIT_TOOL), {folder, QStringLiteral("--master-password-file"), passwordFile});
    ASSERT_TRUE(init.waitForFinished(60000));
    ASSERT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    EXPECT_EQ(statOf(folder).mode, mode_t(02750)) << "one user's office: its group may not write it";

    // Started, a day's work done (the roster, journals, a client, a data
    // file in txt, a backup and its work folders), started again.
    const QString home = dir.filePath(QStringLiteral("casa"));
    const QString backups = dir.filePath(QStringLiteral("backups"));
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(backups));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        services.clearMessages();
        EXPECT_EQ(start(), StartupResult::Ready);
        EXPECT_EQ(services.messageTexts(), QStringList());
        // Each round starts, then a separate program does a day's work with the folder, the backup
        // folder and a client name. HOME points at a temporary folder and the XDG variables are
        // removed, so its settings stay there. The offscreen platform means no display is needed.
        QProcess work;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        work.setProcessEnvironment(environment);
        work.start(QStringLiteral(ORV_OFFICE_USER), {folder, backups, QStringLiteral("Cliente %1").arg(round)});
        ASSERT_TRUE(work.waitForFinished(120000));
        const QString said = QString::fromUtf8(work.readAllStandardOutput() + work.readAllStandardError());
        EXPECT_EQ(work.exitCode(), 0) << said.toStdString();
        // Its output must report a good backup and contain no line marked "mensagem:".
        EXPECT_TRUE(said.contains(QStringLiteral("backup: ok"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("mensagem:"))) << said.toStdString();
    }
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
    // Two days of work and starts have not widened the folder's mode.
    EXPECT_EQ(statOf(folder).mode, mode_t(02750));

    // Given later to a group that others share, by the steps the README
    // gives: still nothing to tell, and the group may write it all.
    const QString shared = sharedGroupName();
    if (shared.isEmpty())
        return;
    for (const QString& command : officeMendCommands(folder, shared))
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command}), 0)
            << command.toStdString();
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
    // After the mend commands for the shared group, the group may write the folder.
    EXPECT_EQ(statOf(folder).mode, mode_t(02770));
}

TEST_F(OfficeAccessTest, AFolderItsOwnersGroupCannotWriteIsOneUsersOffice)
{
    ASSERT_EQ(prepare(), QString());
    // In each mode the owner's group cannot write the folder, so it counts as one user's office. A
    // txt folder closed to the group does not change that.
    for (const mode_t mode : {mode_t(0700), mode_t(0750), mode_t(0755)}) {
        setMode("", mode);
        setMode("txt", 0700);
        services.clearMessages();
        // std::oct prints the mode in octal when a check fails.
        EXPECT_EQ(start(), StartupResult::Ready) << std::oct << mode;
        EXPECT_EQ(services.messageTexts(), QStringList()) << std::oct << mode;
    }
}

TEST(OfficeMendCommands, QuoteThePathForTheShell)
{
    // Single quotes wrap each path, and a quote inside it becomes '\'' (close, escaped quote,
    // reopen). Three commands come out, in order: the group given to everything, then folders set
    // to g+rwxs, then files set to g+rw.
    EXPECT_EQ(officeMendCommands(QStringLiteral("/srv/Escritório d'Ana"), QStringLiteral("escritorio")),
              (QStringList{QStringLiteral("chgrp -R 'escritorio' '/srv/Escritório d'\\''Ana'"),
                           QStringLiteral("find '/srv/Escritório d'\\''Ana' -type d -exec chmod g+rwxs {} +"),
                           QStringLiteral("find '/srv/Escritório d'\\''Ana' -type f -exec chmod g+rw {} +")}));
}
