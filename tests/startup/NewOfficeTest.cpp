/*
 * Tests how a new office is made, both in process by prepareOffice and by the init tool at
 * ORV_INIT_TOOL run as a child process. It checks the permission bits of the folders and files
 * made, how the tool reads or generates the master password, and whether the office records mail
 * merge through soffice. Each office is then started with runStartup and logged into, to show it
 * can be used. Tests under UmaskZero clear the umask, so the modes seen are the ones the code sets
 * itself.
 */
#include "PrivateGroup.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/word/WordStep.h"
#include "startup/Globals.h"
#include "startup/Login.h"
#include "startup/NewOffice.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace orv;

namespace {

// Runs the real tool; its standard output, or a failure.
QString runInit(const QStringList& args, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // Waits up to 60 seconds. A nonzero exit prints the tool's standard error, yet the output is
    // still returned to the caller.
    QProcess init;
    init.setProcessEnvironment(environment);
    init.start(QStringLiteral(ORV_INIT_TOOL), args);
    EXPECT_TRUE(init.waitForFinished(60000));
    EXPECT_EQ(init.exitCode(), 0) << init.readAllStandardError().toStdString();
    return QString::fromUtf8(init.readAllStandardOutput());
}

// Start-up over the folder, then one login.
LoginOutcome logIn(const QString& folder, const QString& password)
{
    Globals g(folder);
    // The callback answers false to runStartup. Any result other than Ready counts as a failed
    // login.
    if (runStartup(g, [](Globals&) { return false; }) != StartupResult::Ready)
        return LoginOutcome::Failed;
    return attemptLogin(g, password);
}

// The permission bits in octal, as ls shows them.
QString mode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    // Masking with 0777 drops the file type and the set-group-ID bit, so a folder with mode 02770
    // reads "770". Base 8 turns 0660 into "660". A missing path gives "missing", so the comparison
    // fails with readable output.
    return QString::number(st.st_mode & 0777, 8);
}

class UmaskZero : public ::testing::Test {
protected:
    // Members start in declaration order, so the umask is cleared before dir makes its temporary
    // folder. The destructor puts the earlier umask back.
    mode_t before = ::umask(0);
    ~UmaskZero() override { ::umask(before); }
    QTemporaryDir dir;
    ui::ScriptedServices services;
};

} // namespace

TEST_F(UmaskZero, OfficeFolderAndFilesAreForOwnerAndGroupOnly)
{
    const QString folder = dir.filePath(QStringLiteral("escritorio"));
    NewOfficeOptions options;
    options.masterPassword = QStringLiteral("mestre123");
    options.cost = PasswordCost::Minimum;
    ASSERT_EQ(prepareOffice(folder, options), QString());

    // In its maker's private group, the folder is his office alone: its
    // group may not write it (what it holds stays the group's to write,
    // should the office be given a group of its own later).
    const QString top = orv::test::ownGroupIsPrivate() ? QStringLiteral("750") : QStringLiteral("770");
    for (const char* sub : {"", "/Formularios INPI", "/txt"}) {
        // The empty suffix is the office folder itself, which gets top; its subfolders always get
        // 770.
        EXPECT_EQ(mode(folder + QString::fromUtf8(sub)), *sub ? QStringLiteral("770") : top) << sub;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(folder + QString::fromUtf8(sub)).constData(), &st), 0);
        // Checked apart because mode() masks this bit out.
        EXPECT_TRUE(st.st_mode & S_ISGID) << sub << ": what any member makes in it takes the office's group";
    }
    for (const char* file : {"/Orvantis.Ini", "/Orvantis_be2000.Mdb", "/arqusu.mdb",
                             "/Formularios INPI/FormsPatentes.Mdb"})
        EXPECT_EQ(mode(folder + QString::fromUtf8(file)), QStringLiteral("660")) << file;

    // What start-up writes, and the journal of a write, follow.
    Globals g(folder);
    ASSERT_EQ(runStartup(g, [](Globals&) { return false; }), StartupResult::Ready);
    EXPECT_EQ(mode(folder + QStringLiteral("/Orvantis.udl")), QStringLiteral("660"));
    // The open transaction and the update create the journal beside the back end. Its mode shows
    // that files the database makes later are also 660.
    db::Transaction write(*g.BackEndDatabase);
    g.BackEndDatabase->execute(QStringLiteral("UPDATE Controle SET nome_escritorio = 'X'"));
    const QString journal = g.BackEndPath + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo::exists(journal));
    EXPECT_EQ(mode(journal), QStringLiteral("660"));
}

TEST_F(UmaskZero, ExistingFolderKeepsItsModeAndGetsPrivateFiles)
{
    const QString folder = dir.filePath(QStringLiteral("existente"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder that already exists keeps its owner's bits; only group write is removed where the
    // group is private, so 0775 becomes 755.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0775), 0);
    NewOfficeOptions options;
    options.masterPassword = QStringLiteral("mestre123");
    options.cost = PasswordCost::Minimum;
    ASSERT_EQ(prepareOffice(folder, options), QString());
    // Its owner's mode, less the group's write where the group is his own.
    EXPECT_EQ(mode(folder), orv::test::ownGroupIsPrivate() ? QStringLiteral("755") : QStringLiteral("775"));
    EXPECT_EQ(mode(folder + QStringLiteral("/Orvantis_be2000.Mdb")), QStringLiteral("660"));
}

TEST(InitTool, PasswordFileLineIsTakenAsWrittenLessItsLineEnd)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        QString password;
    };
    // Line ends are removed, the second line is ignored, and spaces and tabs around the password
    // are kept.
    const Case cases[] = {
        {"CR LF", "  senha com espa\xC3\xA7os \r\nsegunda linha\r\n", QStringLiteral("  senha com espaços ")},
        {"LF, no second line", "\tsenha-tab \n", QStringLiteral("\tsenha-tab ")},
        {"no line end", "sem-fim-de-linha", QStringLiteral("sem-fim-de-linha")},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString folder = dir.filePath(QStringLiteral("escritorio%1").arg(++n));
        const QString passwordFile = dir.filePath(QStringLiteral("senha%1.txt").arg(n));
        QFile f(passwordFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        runInit({folder, QStringLiteral("--master-password-file"), passwordFile});
        EXPECT_EQ(logIn(folder, c.password), LoginOutcome::Master) << c.what;
        // Where the password has spaces or tabs around it, the trimmed form must fail, which shows
        // they belong to it.
        if (c.password != c.password.trimmed()) {
            EXPECT_EQ(logIn(folder, c.password.trimmed()), LoginOutcome::Failed) << c.what;
        }
    }
}

TEST(InitTool, GeneratedPasswordIsPrintedLastInAFrame)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("escritorio"));
    // Empty lines are skipped. The frame's top border is fourth from last, the password line third
    // from last, and the last line is the bottom border.
    const QStringList lines = runInit({folder}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    const QString border = lines.last();
    EXPECT_TRUE(border.startsWith(QStringLiteral("+---")) && border.endsWith(QLatin1Char('+')));
    EXPECT_EQ(lines[lines.size() - 4], border);
    const QString passwordLine = lines[lines.size() - 3];
    // Padded to the border's width, so the frame's right edge lines up.
    EXPECT_EQ(passwordLine.size(), border.size());
    const QString prefix = QStringLiteral("|  Senha mestra: ");
    ASSERT_TRUE(passwordLine.startsWith(prefix));
    // Removes the prefix, the closing frame character and the padding before it, leaving the
    // 12-character password.
    const QString password = passwordLine.mid(prefix.size()).chopped(1).trimmed();
    EXPECT_EQ(password.size(), 12);
    EXPECT_EQ(logIn(folder, password), LoginOutcome::Master);
}

// A new office merges its letters and forms through LibreOffice where the
// word step finds it, and writes their data files only where it does not.
TEST(NewOffice, MergesThroughLibreOfficeWhereItIsInstalled)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QString soffice;
        QString stored;
        word::MergeMode mode;
    };
    // A soffice path gives MailMergeType "1" and OpenAndAttach; an empty one gives "0" and
    // DataFileOnly.
    const Case cases[] = {
        {"LibreOffice installed", QStringLiteral("/usr/bin/soffice"), QStringLiteral("1"),
         word::MergeMode::OpenAndAttach},
        {"no LibreOffice", QString(), QStringLiteral("0"), word::MergeMode::DataFileOnly},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        word::OfficeEnvironment environment;
        environment.soffice = c.soffice;
        word::setOfficeEnvironment(&environment);
        const QString folder = dir.filePath(QStringLiteral("escritorio%1").arg(++n));
        NewOfficeOptions options;
        options.masterPassword = QStringLiteral("mestre123");
        options.cost = PasswordCost::Minimum;
        const QString refusal = prepareOffice(folder, options);
        // Unset before the assertion, so a failing ASSERT never leaves the global pointing at this
        // loop's object.
        word::setOfficeEnvironment(nullptr);
        ASSERT_EQ(refusal, QString());
        const QString ini = folder + QStringLiteral("/Orvantis.Ini");
        Globals g(folder);
        EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("MailMergeType")), c.stored);
        // Read both through Globals and through word::readWordSettings, so the two readers must
        // agree.
        EXPECT_EQ(word::readWordSettings(ini).mode, c.mode);
    }
}

// The tool finds LibreOffice on the path, as the program does.
TEST(InitTool, ANewOfficeMergesThroughTheLibreOfficeOnThePath)
{
    ui::ScriptedServices services;
    QTemporaryDir dir;
    const QString withOffice = dir.filePath(QStringLiteral("bin-com"));
    const QString without = dir.filePath(QStringLiteral("bin-sem"));
    ASSERT_TRUE(QDir().mkpath(withOffice) && QDir().mkpath(without));
    // The fake soffice is an empty shell script; it only needs to exist and be executable by its
    // owner.
    QFile soffice(withOffice + QStringLiteral("/soffice"));
    ASSERT_TRUE(soffice.open(QIODevice::WriteOnly));
    soffice.write("#!/bin/sh\n");
    soffice.close();
    ASSERT_TRUE(soffice.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString passwordFile = dir.filePath(QStringLiteral("senha.txt"));
    QFile password(passwordFile);
    ASSERT_TRUE(password.open(QIODevice::WriteOnly));
    password.write("mestre123\n");
    password.close();
    struct Case {
        QString path;
        QString stored;
    };
    int n = 0;
    for (const Case& c : {Case{withOffice, QStringLiteral("1")}, Case{without, QStringLiteral("0")}}) {
        SCOPED_TRACE(c.path.toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH is replaced whole by one folder, so the tool can find only the fake soffice, or
        // nothing.
        environment.insert(QStringLiteral("PATH"), c.path);
        const QString folder = dir.filePath(QStringLiteral("escritorio%1").arg(++n));
        runInit({folder, QStringLiteral("--master-password-file"), passwordFile}, environment);
        Globals g(folder);
        EXPECT_EQ(g.ReadIniValue(QStringLiteral("Database"), QStringLiteral("MailMergeType")), c.stored);
    }
}
