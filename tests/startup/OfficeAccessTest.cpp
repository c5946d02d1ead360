// The office's folders as orvantis-init makes them, and start-up telling an
// office whose folders another member of its group could not write. (Two
// real users at work: SeveralUsersTest.)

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

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orv;

namespace {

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
    const group* found = ::getgrgid(::getegid());
    return found ? QString::fromLocal8Bit(found->gr_name) : QString();
}

class OfficeAccessTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("escritorio"));
    ui::ScriptedServices services;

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
        Globals g(folder);
        return runStartup(g, [](Globals&) { return false; });
    }
    QString path(const char* name) const { return QDir(folder).filePath(QString::fromUtf8(name)); }
    void setMode(const char* name, mode_t mode) const
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), mode), 0) << name;
    }
};

} // namespace

TEST_F(OfficeAccessTest, InitMakesEveryFolderSetGroupIdAndStartUpKeepsItSo)
{
    ASSERT_EQ(prepare(ownGroupName()), QString());
    ASSERT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
    const gid_t office = statOf(folder).group;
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
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    ASSERT_EQ(prepare(), QString());
    EXPECT_EQ(statOf(folder).mode, mode_t(02750)) << "the owner's mode kept, the bit added";

    QTemporaryDir other;
    folder = other.filePath(QStringLiteral("escritorio"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_EQ(prepare(ownGroupName()), QString());
    EXPECT_EQ(statOf(folder).mode, mode_t(02770)) << "a group named may write";

    folder = other.filePath(QStringLiteral("outro"));
    EXPECT_EQ(prepare(QStringLiteral("grupo-que-nao-existe-xq")),
              QStringLiteral("O grupo 'grupo-que-nao-existe-xq' não existe."));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(OfficeAccessTest, AnOfficeMadeBeforeIsToldWithItsMendAndGoesOn)
{
    ASSERT_EQ(prepare(), QString());
    // As an office was made before its folders were set-group-ID, with a
    // file the group may only read.
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList told; // each problem as the message names it
    };
    const std::vector<Case> cases = {
        {"folders without the bit",
         [&] {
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
        EXPECT_EQ(start(), StartupResult::Ready) << c.what;
        ASSERT_EQ(services.messages().size(), 1u) << c.what;
        const ui::Message told = services.lastMessage();
        EXPECT_EQ(told.icon, ui::Icon::Exclamation) << c.what;
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("A pasta do escritório não está pronta para vários usuários")))
            << told.text.toStdString();
        for (const QString& problem : c.told)
            EXPECT_TRUE(told.text.contains(problem)) << c.what << ": " << problem.toStdString() << "\n"
                                                     << told.text.toStdString();
        for (const QString& command : officeMendCommands(folder, ownGroupName()))
            EXPECT_TRUE(told.text.contains(QStringLiteral("\n  ") + command)) << command.toStdString();
    }

    // The mend as told puts it right.
    for (const QString& command : officeMendCommands(folder, ownGroupName())) {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << command.toStdString();
    }
    services.clearMessages();
    EXPECT_EQ(start(), StartupResult::Ready);
    EXPECT_EQ(services.messageTexts(), QStringList());
}

TEST_F(OfficeAccessTest, AFolderItsOwnersGroupCannotWriteIsOneUsersOffice)
{
    ASSERT_EQ(prepare(), QString());
    for (const mode_t mode : {mode_t(0700), mode_t(0750), mode_t(0755)}) {
        setMode("", mode);
        setMode("txt", 0700);
        services.clearMessages();
        EXPECT_EQ(start(), StartupResult::Ready) << std::oct << mode;
        EXPECT_EQ(services.messageTexts(), QStringList()) << std::oct << mode;
    }
}

TEST(OfficeMendCommands, QuoteThePathForTheShell)
{
    EXPECT_EQ(officeMendCommands(QStringLiteral("/srv/Escritório d'Ana"), QStringLiteral("escritorio")),
              (QStringList{QStringLiteral("chgrp -R 'escritorio' '/srv/Escritório d'\\''Ana'"),
                           QStringLiteral("find '/srv/Escritório d'\\''Ana' -type d -exec chmod g+rwxs {} +"),
                           QStringLiteral("find '/srv/Escritório d'\\''Ana' -type f -exec chmod g+rw {} +")}));
}
