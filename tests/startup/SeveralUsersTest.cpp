// An office of several users, each with a private primary group (Debian's
// default) and all in the office's group: whoever made a file or folder of
// the office first, the others start the program and write in it. The users
// are real processes under their own user and groups (the test program
// must run as root to make them; elsewhere the tests are skipped).

#include "platform/db/Database.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/word/WordStep.h"
#include "startup/NewOffice.h"
#include "startup/OfficeAccess.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

struct User {
    const char* name;
    uid_t uid;
    gid_t group; // the user's own, private
    mode_t umask;
};

constexpr gid_t OfficeGroup = 61000;
// Two umasks seen on real accounts: what one makes the other must still write.
const User Ana{"ana", 61001, 61001, 022};
const User Bia{"bia", 61002, 61002, 077};

// Whether this process may act as another user: root, with the rights to
// change users and groups (a container may withhold them).
bool canActAsOthers()
{
    if (::geteuid() != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t office = OfficeGroup;
        ::_exit(::setgroups(1, &office) == 0 && ::setresgid(Ana.group, Ana.group, Ana.group) == 0
                        && ::setresuid(Ana.uid, Ana.uid, Ana.uid) == 0
                    ? 0
                    : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SeveralUsersTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("escritorio"));
    QString backups = dir.filePath(QStringLiteral("backups"));
    QString officeUser = dir.filePath(QStringLiteral("orv_office_user"));
    ui::ScriptedServices services;

    struct Run {
        int exitCode = -1;
        QString said;
    };

    void SetUp() override
    {
        if (!canActAsOthers())
            GTEST_SKIP() << "only root, free to change users and groups, can run programs as other users";
        // The users reach their office through the test's folder.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
        // The office's folder, given to its group by the administrator;
        // orvantis-init does the rest.
        ASSERT_TRUE(QDir().mkpath(folder));
        ownBy(folder, 0, OfficeGroup, 0770);
        NewOfficeOptions options;
        options.masterPassword = QStringLiteral("mestre123");
        options.cost = PasswordCost::Minimum;
        const word::OfficeEnvironment noWordProcessor;
        word::setOfficeEnvironment(&noWordProcessor);
        const QString refusal = prepareOffice(folder, options);
        word::setOfficeEnvironment(nullptr);
        ASSERT_EQ(refusal, QString());
        // A folder the office picks for its backups, in its group but made
        // by hand: not set-group-ID.
        ASSERT_TRUE(QDir().mkpath(backups));
        ownBy(backups, 0, OfficeGroup, 0770);
        for (const User& user : {Ana, Bia}) {
            const QString home = homeOf(user);
            ASSERT_TRUE(QDir().mkpath(home));
            ownBy(home, user.uid, user.group, 0700);
        }
        // The build tree may lie where only its owner enters (a root's home,
        // a private temporary folder): the users run their own copy of the
        // member's program, from the test's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_OFFICE_USER), officeUser)) << ORV_OFFICE_USER;
        ownBy(officeUser, 0, 0, 0755);
    }

    static void ownBy(const QString& path, uid_t uid, gid_t gid, mode_t mode)
    {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
    QString homeOf(const User& user) const { return dir.filePath(QString::fromUtf8(user.name)); }

    // The program at work under the user's own user and groups.
    Run runAs(const User& user, const QString& client)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("HOME"), homeOf(user));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeOf(user));
        environment.insert(QStringLiteral("USER"), QString::fromUtf8(user.name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(homeOf(user));
        process.setChildProcessModifier([user] {
            const gid_t office = OfficeGroup;
            ::umask(user.umask);
            if (::setgroups(1, &office) != 0 || ::setresgid(user.group, user.group, user.group) != 0
                || ::setresuid(user.uid, user.uid, user.uid) != 0)
                ::_exit(126);
        });
        process.start(officeUser, {folder, backups, client});
        Run run;
        if (!process.waitForFinished(120000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.said = QString::fromUtf8(process.readAllStandardOutput())
                   + QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // What under `root` another member of the office could not write: not
    // in the office's group, a file the group may not write, a folder it may
    // not write or that is not set-group-ID.
    static std::string notTheOffices(const QString& root, bool withRoot)
    {
        QStringList paths;
        if (withRoot)
            paths << root;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        QStringList wrong;
        for (const QString& path : paths) {
            struct stat st;
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode))
                continue;
            const mode_t needed = S_ISDIR(st.st_mode) ? mode_t(S_ISGID | S_IRWXG) : mode_t(S_IRGRP | S_IWGRP);
            if (st.st_gid != OfficeGroup || (st.st_mode & needed) != needed)
                wrong << QStringLiteral("%1 (grupo %2, modo %3)")
                             .arg(QDir(root).relativeFilePath(path))
                             .arg(st.st_gid)
                             .arg(st.st_mode & 07777, 0, 8);
        }
        return wrong.join(QLatin1Char('\n')).toStdString();
    }

    std::string clientNames()
    {
        auto backEnd = db::Database::open(QDir(folder).filePath(QStringLiteral("Orvantis_be2000.Mdb")),
                                          QStringLiteral("several-users-check"));
        QStringList names;
        QSqlQuery q = backEnd->query(QStringLiteral("SELECT Nome_Cliente FROM Clientes ORDER BY Código_Cliente"));
        while (q.next())
            names << q.value(0).toString();
        return names.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(SeveralUsersTest, EachMemberWorksWhoeverMadeTheOfficesFilesFirst)
{
    // Ana comes first and makes the roster, the journal, the data file, the
    // backup and its work folders; Bia works over them, then Ana over Bia's.
    const struct {
        const User& user;
        const char* client;
    } turns[] = {{Ana, "Cliente da Ana"}, {Bia, "Cliente da Bia"}, {Ana, "Segundo cliente da Ana"}};
    for (const auto& turn : turns) {
        const Run run = runAs(turn.user, QString::fromUtf8(turn.client));
        EXPECT_EQ(run.exitCode, 0) << turn.user.name << ":\n" << run.said.toStdString();
        EXPECT_TRUE(run.said.contains(QStringLiteral("backup: ok"))) << turn.user.name << ":\n"
                                                                     << run.said.toStdString();
        EXPECT_FALSE(run.said.contains(QStringLiteral("mensagem:"))) << turn.user.name << ":\n"
                                                                     << run.said.toStdString();
        EXPECT_EQ(notTheOffices(folder, true), "") << "after " << turn.user.name;
        EXPECT_EQ(notTheOffices(backups, false), "") << "after " << turn.user.name;
    }
    EXPECT_EQ(clientNames(), "CLIENTE DA ANA, CLIENTE DA BIA, SEGUNDO CLIENTE DA ANA");
}

TEST_F(SeveralUsersTest, AnOfficeMadeBeforeIsToldWithItsMend)
{
    // As an office was left before its folders were set-group-ID: Ana's
    // program made the roster's folder and gate in her own group.
    for (const char* sub : {"", "/txt", "/Formularios INPI"})
        ownBy(folder + QString::fromUtf8(sub), 0, OfficeGroup, 0770);
    const QString roster = QDir(folder).filePath(QStringLiteral("Orvantis_be2000.Mdb.conectados"));
    ASSERT_TRUE(QDir().mkpath(roster));
    ownBy(roster, Ana.uid, Ana.group, 0770);
    QFile gate(QDir(roster).filePath(QStringLiteral("gate")));
    ASSERT_TRUE(gate.open(QIODevice::WriteOnly));
    gate.close();
    ownBy(gate.fileName(), Ana.uid, Ana.group, 0660);

    // Bia cannot join: she is told what and how to mend, before anything
    // fails on it. (The gate inside she cannot even see.)
    const QStringList mend = officeMendCommands(folder, QString::number(OfficeGroup));
    Run bia = runAs(Bia, QStringLiteral("Cliente da Bia"));
    EXPECT_NE(bia.exitCode, 0) << bia.said.toStdString();
    const QString told = bia.said.section(QStringLiteral("mensagem: "), 1);
    EXPECT_TRUE(told.startsWith(QStringLiteral("O usuário 'bia' não pode gravar"))) << bia.said.toStdString();
    for (const QString& named :
         {roster + QStringLiteral(": pertence ao grupo '61001', não ao grupo '61000' do escritório; falta-lhe o bit "
                                  "set-group-ID"),
          folder + QStringLiteral("/txt: falta-lhe o bit set-group-ID")})
        EXPECT_TRUE(told.contains(named)) << named.toStdString() << "\n" << told.toStdString();
    for (const QString& command : mend)
        EXPECT_TRUE(told.contains(QStringLiteral("\n  ") + command + QLatin1Char('\n'))) << command.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("O programa será encerrado."))) << told.toStdString();
    EXPECT_FALSE(bia.said.contains(QStringLiteral("Permission denied"), Qt::CaseInsensitive));
    EXPECT_FALSE(bia.said.contains(QStringLiteral("permissão negada")));

    // Ana, who can write all she made, is told and goes on.
    const Run ana = runAs(Ana, QStringLiteral("Cliente da Ana"));
    EXPECT_EQ(ana.exitCode, 0) << ana.said.toStdString();
    EXPECT_TRUE(ana.said.contains(QStringLiteral("mensagem: A pasta do escritório não está pronta para vários "
                                                 "usuários")))
        << ana.said.toStdString();
    EXPECT_TRUE(ana.said.contains(gate.fileName() + QStringLiteral(": pertence ao grupo '61001'")))
        << ana.said.toStdString();

    // The mend, exactly as told, and Bia works.
    for (const QString& command : mend) {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << command.toStdString() << shell.readAllStandardError().toStdString();
    }
    bia = runAs(Bia, QStringLiteral("Cliente da Bia"));
    EXPECT_EQ(bia.exitCode, 0) << bia.said.toStdString();
    EXPECT_FALSE(bia.said.contains(QStringLiteral("mensagem:"))) << bia.said.toStdString();
    EXPECT_EQ(notTheOffices(folder, true), "");
    EXPECT_EQ(clientNames(), "CLIENTE DA ANA, CLIENTE DA BIA");
}

TEST_F(SeveralUsersTest, AUserOutsideTheOfficesGroupIsToldHowToJoinIt)
{
    const User outsider{"carla", 61003, 61003, 022};
    const QString home = homeOf(outsider);
    ASSERT_TRUE(QDir().mkpath(home));
    ownBy(home, outsider.uid, outsider.group, 0700);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("USER"), QString::fromUtf8(outsider.name));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([outsider] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(outsider.group, outsider.group, outsider.group) != 0
            || ::setresuid(outsider.uid, outsider.uid, outsider.uid) != 0)
            ::_exit(126);
    });
    process.start(officeUser, {folder, backups, QStringLiteral("Cliente")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString said = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_NE(process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("o usuário 'carla' não pertence ao grupo '61000' do escritório")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\n  usermod -a -G '61000' 'carla'\n"))) << said.toStdString();
}

} // namespace
