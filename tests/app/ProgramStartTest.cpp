// The program and orvantis-init started from a shell as a user starts them,
// in a session without XDG_RUNTIME_DIR (su, ssh, a console): every line
// they print is their own Portuguese, and where all is well, none at all.

#include "OfficeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/WorkstationRoster.h"
#include "support/RealDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::test {
namespace {

const QString Program = QStringLiteral(ORV_PROGRAM);
const QString InitTool = QStringLiteral(ORV_INIT_TOOL);

const QString NoScreen = QStringLiteral(
    "orvantis: o programa precisa de uma tela (DISPLAY ou WAYLAND_DISPLAY); rode-o numa sessão gráfica.\n");

// A session without a runtime folder, with a temporary folder of its own:
// the folder Qt would pick in it is `usual`.
struct Session {
    QTemporaryDir dir;
    QString tmp = dir.filePath(QStringLiteral("tmp"));
    QString usual = tmp + QStringLiteral("/runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);

    Session() { QDir().mkpath(tmp); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        return environment;
    }
    // The same, where no screen can be opened.
    QProcessEnvironment withoutScreen() const
    {
        QProcessEnvironment environment = this->environment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(variable));
        return environment;
    }
};

struct stat statOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

// Qt's demand of a runtime folder: a folder (no link), the user's, 0700.
void expectPrivateFolder(const QString& path)
{
    const struct stat st = statOf(path);
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << qPrintable(path) << " is no folder";
    EXPECT_EQ(st.st_uid, ::geteuid()) << qPrintable(path);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << qPrintable(path);
}

// What a program that ended printed, as text (a failure shows it so).
struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

Ended run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
        const QString& folder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << qPrintable(program) << " did not end";
    Ended ran;
    ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.out = process.readAllStandardOutput().toStdString();
    ran.err = process.readAllStandardError().toStdString();
    return ran;
}

// A new office, as orvantis-init prepares one.
class ProgramInAnOffice : public OfficeTest {};

// The first time and every time after: the program started from a new
// office's folder on a real screen made its application object and came
// to its login (it joined the office's roster) with not a line printed,
// and the runtime folder it made is the user's alone.
TEST_F(ProgramInAnOffice, ASessionWithoutARuntimeFolderComesToTheLoginWithNothingSaid)
{
    if (!display::unavailable().isEmpty())
        GTEST_SKIP() << qPrintable(display::unavailable());
    const Session session;
    // The program folder is the program's own: it runs from there.
    const QString placed = folder + QStringLiteral("/orvantis");
    if (::link(QFile::encodeName(Program).constData(), QFile::encodeName(placed).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(Program, placed));
    }
    const QString backEnd = folder + QStringLiteral("/Orvantis_be2000.Mdb");

    for (const char* time : {"the first time", "the next time"}) {
        SCOPED_TRACE(time);
        QProcess program;
        program.setProcessEnvironment(session.environment());
        program.start(placed, {});
        const QDeadlineTimer longAfterItShouldHave(120000);
        bool atLogin = false;
        while (!atLogin && !program.waitForFinished(100) && !longAfterItShouldHave.hasExpired())
            atLogin = !db::connectedWorkstations(backEnd, nullptr).isEmpty();
        program.terminate();
        program.waitForFinished(120000);
        EXPECT_TRUE(atLogin) << "the program did not come to its login";
        EXPECT_EQ(program.readAllStandardError().toStdString(), "");
        expectPrivateFolder(session.usual);
        EXPECT_EQ(QDir(session.tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(session.usual).fileName()});
    }
}

// The folder Qt would pick is not taken unless it is the user's alone:
// one of the user's own serves in its place, and the program says so, in
// Portuguese, before it tells the screen it lacks. What was there stays.
TEST(ProgramStart, ARuntimeFolderNotTheUsersAloneIsToldAndReplacedByAPrivateOne)
{
    using Step = void (*)(const Session&);
    const struct {
        const char* what;
        bool replaced;
        bool byRootOnly; // only root gives a folder to another user
        Step make;
        Step unchanged;
    } cases[] = {
        {"missing", false, false, [](const Session&) {}, [](const Session&) {}},
        {"a link to a private folder of the user's", true, false,
         [](const Session& s) {
             ASSERT_TRUE(QDir().mkdir(s.tmp + QStringLiteral("/real")));
             ASSERT_EQ(::chmod(QFile::encodeName(s.tmp + QStringLiteral("/real")).constData(), 0700), 0);
             ASSERT_TRUE(QFile::link(QStringLiteral("real"), s.usual));
         },
         [](const Session& s) {
             EXPECT_EQ(QFileInfo(s.usual).symLinkTarget(), s.tmp + QStringLiteral("/real"));
             EXPECT_TRUE(QDir(s.tmp + QStringLiteral("/real")).isEmpty());
         }},
        {"the user's, open to others", true, false,
         [](const Session& s) {
             ASSERT_TRUE(QDir().mkdir(s.usual));
             ASSERT_EQ(::chmod(QFile::encodeName(s.usual).constData(), 0755), 0);
         },
         [](const Session& s) { EXPECT_EQ(statOf(s.usual).st_mode & 07777, 0755u); }},
        {"another user's", true, true,
         [](const Session& s) {
             ASSERT_TRUE(QDir().mkdir(s.usual));
             ASSERT_EQ(::chmod(QFile::encodeName(s.usual).constData(), 0700), 0);
             ASSERT_EQ(::chown(QFile::encodeName(s.usual).constData(), 65534, -1), 0);
         },
         [](const Session& s) { EXPECT_EQ(statOf(s.usual).st_uid, 65534u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.byRootOnly && ::geteuid() != 0)
            continue;
        const Session session;
        c.make(session);
        if (::testing::Test::HasFatalFailure())
            return;
        const Ended ran = run(Program, {}, session.withoutScreen());
        EXPECT_EQ(ran.status, 2);
        if (!c.replaced) {
            EXPECT_EQ(ran.err, NoScreen.toStdString());
            expectPrivateFolder(session.usual);
            continue;
        }
        const QRegularExpression told(
            QStringLiteral("^orvantis: a pasta %1 não é só deste usuário \\(é de outro, um link ou aberta a "
                           "outros\\); o programa usa em seu lugar (%1-[A-Za-z0-9]{6})\\.\n")
                .arg(QRegularExpression::escape(session.usual)));
        const QString err = QString::fromStdString(ran.err);
        const QRegularExpressionMatch match = told.match(err);
        ASSERT_TRUE(match.hasMatch()) << ran.err;
        EXPECT_EQ(err.mid(match.capturedLength()).toStdString(), NoScreen.toStdString());
        expectPrivateFolder(match.captured(1));
        c.unchanged(session);
    }
}

// A screen the program cannot open is told in Portuguese, and the program
// ends with status 2, never with Qt's English lines and abort.
TEST(ProgramStart, AScreenThatCannotBeOpenedIsToldInPortuguese)
{
    const Session session;
    QProcessEnvironment noScreen = session.withoutScreen();
    noScreen.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.usual);
    QDir().mkdir(session.usual);
    ::chmod(QFile::encodeName(session.usual).constData(), 0700);
    // A display no server answers: no socket, no lock of a server.
    int number = 4000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
        ++number;
    QProcessEnvironment deadDisplay = noScreen;
    deadDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));

    const struct {
        const char* what;
        QProcessEnvironment environment;
        QString told;
    } cases[] = {
        {"no display in the session", noScreen, NoScreen},
        {"a display no server answers", deadDisplay,
         QStringLiteral("orvantis: não foi possível abrir a tela :%1; rode o programa numa sessão gráfica que "
                        "este usuário possa usar.\n")
             .arg(number)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ended ran = run(Program, {}, c.environment);
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.err, c.told.toStdString());
        EXPECT_EQ(ran.out, "");
    }
}

const QString Usage =
    QStringLiteral("Uso: orvantis-init PASTA [--office NOME] [--group GRUPO] [--master-password-file ARQUIVO]\n");

// Its help is Portuguese, names every option it reads, and is all it says.
TEST(InitTool, HelpIsPortugueseAndNamesEveryOption)
{
    const Session session;
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const Ended ran = run(InitTool, {QString::fromLatin1(asked)}, session.environment());
        EXPECT_EQ(ran.status, 0);
        EXPECT_EQ(ran.err, "");
        const QString help = QString::fromStdString(ran.out);
        EXPECT_TRUE(help.startsWith(Usage)) << ran.out;
        for (const char* part : {"Prepara a pasta do programa Orvantis para um novo escritório.", "Argumentos:",
                                 "  PASTA ", "Opções:", "  --office NOME ", "  --group GRUPO ",
                                 "  --master-password-file ARQUIVO ", "  -h, --help ", "Mostra esta ajuda."})
            EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
        for (const char* english : {"Usage", "Options", "Arguments", "Displays", "help on", "<"})
            EXPECT_FALSE(help.contains(QString::fromLatin1(english))) << english;
    }
}

// A command line it cannot read is told in Portuguese with the usage, ends
// it with status 2 and prepares nothing.
TEST(InitTool, ACommandLineItCannotReadIsToldInPortuguese)
{
    const Session session;
    const QString folder = session.dir.filePath(QStringLiteral("escritorio"));
    const struct {
        QStringList arguments;
        QString told;
    } cases[] = {
        {{folder, QStringLiteral("--escritorio")}, QStringLiteral("opção desconhecida: '--escritorio'.")},
        {{QStringLiteral("-x"), folder}, QStringLiteral("opção desconhecida: '-x'.")},
        {{QStringLiteral("--help=sim")}, QStringLiteral("opção desconhecida: '--help=sim'.")},
        {{folder, QStringLiteral("--office")}, QStringLiteral("falta o valor de '--office'.")},
        {{QStringLiteral("--group"), QStringLiteral("escritorio")},
         QStringLiteral("falta a PASTA do programa a preparar.")},
        {{}, QStringLiteral("falta a PASTA do programa a preparar.")},
        {{folder, QStringLiteral("outra")},
         QStringLiteral("uma só PASTA por vez; foram dadas 2: '%1', 'outra'.").arg(folder)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const Ended ran = run(InitTool, c.arguments, session.environment(), session.dir.path());
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.out, "");
        EXPECT_EQ(ran.err, (QStringLiteral("orvantis-init: ") + c.told + u'\n' + Usage
                            + QStringLiteral("Ajuda: orvantis-init --help\n"))
                               .toStdString());
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// An option's value after "=", and after "--" a folder whose name starts
// like an option.
TEST(InitTool, ReadsAValueAfterAnEqualsSignAndAFolderAfterTwoDashes)
{
    const Session session;
    const QString passwordFile = session.dir.filePath(QStringLiteral("senha.txt"));
    {
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mestre123\n");
    }
    const QStringList arguments{QStringLiteral("--office=Silva & Souza"),
                                QStringLiteral("--master-password-file=") + passwordFile, QStringLiteral("--"),
                                QStringLiteral("-escritorio")};
    const Ended ran = run(InitTool, arguments, session.environment(), session.dir.path());
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    const auto backEnd = db::Database::open(session.dir.filePath(QStringLiteral("-escritorio/Orvantis_be2000.Mdb")),
                                            QStringLiteral("init-tool-office"));
    EXPECT_EQ(backEnd->scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(),
              QStringLiteral("Silva & Souza"));
}

} // namespace
} // namespace orv::test
