// The word step's decisions, with stand-ins for LibreOffice and for python
// that record how they were called: which model, which arguments, which
// failure is told. LibreOfficeTest proves the real thing.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/OfficeFiles.h"
#include "platform/word/DocumentRuns.h"
#include "platform/word/OfficeStandIn.h"
#include "platform/word/WordStep.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>

#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

using namespace orv::word;
using orv::test::readLines;

namespace {

// The forms database as the program makes it, its return-of-deadline table
// holding one request per process number given.
void formsDatabase(const QString& path, const QStringList& processes)
{
    // Each call to Database::open gets a connection name of its own from this counter.
    static int opened = 0;
    try {
        auto forms = orv::db::Database::open(path, QStringLiteral("forms_%1").arg(++opened), true);
        orv::db::createSchema(*forms, orv::db::SchemaKind::Forms);
        // Clearing the table first makes the given processes its only rows, even when the file
        // already held rows from an earlier call.
        forms->execute(QStringLiteral("DELETE FROM FormPedidoDevoluçãoPrazo"));
        for (const QString& process : processes)
            forms->execute(QStringLiteral("INSERT INTO FormPedidoDevoluçãoPrazo (NumProcesso) VALUES (?)"), {process});
    } catch (const orv::db::DbError& e) {
        // A database error fails the test but lets it go on, since ADD_FAILURE does not return.
        ADD_FAILURE() << e.message().toStdString();
    }
}

// The process numbers of the return-of-deadline table of the database at `path`.
QStringList formsProcesses(const QString& path)
{
    // A counter and prefix separate from formsDatabase's, so a reading connection never shares a
    // name with a writing one.
    static int opened = 0;
    QStringList processes;
    try {
        auto forms = orv::db::Database::open(path, QStringLiteral("forms_read_%1").arg(++opened));
        // Ordered by rowid, so the rows come back in the order they were inserted.
        QSqlQuery query = forms->query(QStringLiteral("SELECT NumProcesso FROM FormPedidoDevoluçãoPrazo ORDER BY rowid"));
        while (query.next())
            processes << query.value(0).toString();
    } catch (const orv::db::DbError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    return processes;
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    // A failed ASSERT here only returns from this helper, so the calling test goes on without the
    // file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Now on the system's monotonic clock, in seconds.
double monotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds plus nanoseconds as a fraction, on the same clock the attach script is handed as
    // --began.
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class WordStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        // forms holds the models and txt holds the data file, the two folders the step reads from.
        root.mkpath(QStringLiteral("forms"));
        root.mkpath(QStringLiteral("txt"));
        // Stand-ins: each writes its arguments, one a line, beside itself.
        writeFile(root.filePath(QStringLiteral("soffice")),
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/soffice.tmp\"\n"
                  "mv \"$(dirname \"$0\")/soffice.tmp\" \"$(dirname \"$0\")/soffice.args\"\n",
                  true);
        // The python script exits with the number stored in python.exit, so a test picks the
        // attach script's exit code by rewriting that file. It starts at 0.
        writeFile(root.filePath(QStringLiteral("python")),
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/python.args\"\n"
                  "exit $(cat \"$(dirname \"$0\")/python.exit\")\n",
                  true);
        writeFile(root.filePath(QStringLiteral("python.exit")), "0\n");
        writeFile(root.filePath(QStringLiteral("attach.py")), "# stand-in\n");
        // A few bytes rather than none, because an empty model is refused before anything is
        // launched.
        writeFile(root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")), "model");
        data = root.filePath(QStringLiteral("txt/PagAnuidade.txt"));
        // The data file holds a one-column header, enough for a run to copy it.
        writeFile(data, "\"A\"\r\n");

        env.soffice = root.filePath(QStringLiteral("soffice"));
        env.python = root.filePath(QStringLiteral("python"));
        env.attachScript = root.filePath(QStringLiteral("attach.py"));
        env.pipeName = QStringLiteral("pipe-test");
        env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
        // 20000 ms, which the script receives as --timeout 20.
        env.attachTimeoutMs = 20000;
        // The step reads the installed environment through this pointer. TearDown clears it so no
        // test sees another's.
        setOfficeEnvironment(&env);

        settings.formsLocation = root.filePath(QStringLiteral("forms"));
        request.dataFilePath = data;
        request.separator = Separator::Comma;
        request.modelFileName = QStringLiteral("PagamentoAnuidade.dot");
        request.dialogTitle = QStringLiteral("Selecione o documento PagamentoAnuidade.dot");
    }
    void TearDown() override { setOfficeEnvironment(nullptr); }

    WordStepResult run()
    {
        // Every dialog request is recorded and answered with dialogAnswer, whose empty default
        // counts as a cancelled dialog.
        return OpenMergeTemplate(settings, request, [this](const ModelDialogRequest& r) {
            dialogs.push_back(r);
            return dialogAnswer;
        });
    }

    // The attach script's arguments (one a line) of the last run.
    QStringList scriptArgs() const { return readLines(root.filePath(QStringLiteral("python.args"))); }
    // The value the script was given after `name`; empty when not given.
    QString scriptOption(const char* name) const
    {
        const QStringList args = scriptArgs();
        // indexOf gives -1 when the option is absent, and value() gives an empty string past the
        // end when the option comes last.
        const auto at = args.indexOf(QString::fromUtf8(name));
        return at < 0 ? QString() : args.value(at + 1);
    }
    // The script was asked to open the model only, with no data source.
    bool opensOnly() const
    {
        // An empty argument list means the script never ran, which does not count as opening only.
        const QStringList args = scriptArgs();
        return !args.isEmpty() && !args.contains(QStringLiteral("--data")) &&
               !args.contains(QStringLiteral("--database")) && !args.contains(QStringLiteral("--run"));
    }

    QTemporaryDir dir;
    QDir root;
    QString data;
    OfficeEnvironment env;
    WordSettings settings;
    MergeTemplateRequest request;
    std::vector<ModelDialogRequest> dialogs;
    QString dialogAnswer;
};

} // namespace

TEST(MailMergeType, LeadingNumberDecides)
{
    // The stored text is read as a leading number after spaces. No number or zero gives
    // DataFileOnly, exactly one gives OpenAndAttach (so "1.0" and "01 Word" do too), and any other
    // value, 1.5 and -1 included, gives OpenModel.
    const struct {
        const char* stored;
        MergeMode mode;
    } cases[] = {
        {"", MergeMode::DataFileOnly},       {"0", MergeMode::DataFileOnly},    {"abc", MergeMode::DataFileOnly},
        {"0.0", MergeMode::DataFileOnly},    {"1", MergeMode::OpenAndAttach},   {"  1", MergeMode::OpenAndAttach},
        {"1.0", MergeMode::OpenAndAttach},   {"01 Word", MergeMode::OpenAndAttach}, {"2", MergeMode::OpenModel},
        {"1.5", MergeMode::OpenModel},       {"-1", MergeMode::OpenModel},      {".", MergeMode::DataFileOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mailMergeMode(QString::fromUtf8(c.stored)), c.mode) << c.stored;
}

TEST(MailMergeType, ReadFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Orvantis.Ini"));
    // A space after the equals sign is tolerated: " 2" reads as OpenModel.
    writeFile(ini, "[Database]\r\nMailMergeType= 2\r\nFormsLocation=/srv/modelos\r\n");
    const WordSettings s = readWordSettings(ini);
    EXPECT_EQ(s.mode, MergeMode::OpenModel);
    EXPECT_EQ(s.formsLocation, QStringLiteral("/srv/modelos"));
    // A settings file that does not exist gives DataFileOnly.
    EXPECT_EQ(readWordSettings(dir.filePath(QStringLiteral("none.ini"))).mode, MergeMode::DataFileOnly);
}

TEST_F(WordStepTest, DataFileOnlyStartsNothing)
{
    settings.mode = MergeMode::DataFileOnly;
    // With no LibreOffice path set at all, DataFileOnly still succeeds, so it cannot be trying to
    // start one.
    env.soffice.clear(); // not even needed
    EXPECT_TRUE(run().ok);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(WordStepTest, FormModelFoundInFormsLocationOpensANewDocument)
{
    settings.mode = MergeMode::OpenModel;
    request.modelFileName = QStringLiteral("pagamentoanuidade.DOT"); // found whatever its case
    const WordStepResult result = run();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_TRUE(dialogs.empty());
    // The path handed on is the file's real name on disk, not the requested spelling.
    EXPECT_EQ(scriptOption("--model"), root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")));
    EXPECT_TRUE(opensOnly()) << scriptArgs().join(QLatin1Char(' ')).toStdString();
}

TEST_F(WordStepTest, MissingFormModelIsAskedFor)
{
    settings.mode = MergeMode::OpenModel;
    // With the model gone from the forms folder the user is asked, and the answer names a file
    // outside that folder.
    QFile::remove(root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")));
    writeFile(root.filePath(QStringLiteral("outro.dot")), "model");
    dialogAnswer = root.filePath(QStringLiteral("outro.dot"));
    ASSERT_TRUE(run().ok);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Selecione o documento PagamentoAnuidade.dot"));
    // The dialog offers both LibreOffice and Word template and document types.
    EXPECT_EQ(dialogs[0].filter, QStringLiteral("Modelos do LibreOffice e do Word (*.ott *.odt *.dot *.dotx *.doc *.docx)"));
    EXPECT_EQ(scriptOption("--model"), dialogAnswer);
}

TEST_F(WordStepTest, FailuresAreToldAndStartNothing)
{
    settings.mode = MergeMode::OpenAndAttach;
    // Runs the step and checks that it failed with a message containing the expected text.
    const auto fails = [this](const char* what, const QString& expected) {
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok) << what;
        EXPECT_TRUE(result.message.contains(expected)) << what << ": " << result.message.toStdString();
    };
    // Each later case keeps the earlier changes, so the order shows which check speaks first. For
    // example, with soffice cleared the missing-LibreOffice message is given although the chosen
    // model is still missing.
    QFile::remove(root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")));
    fails("dialog cancelled", QStringLiteral("Nenhum modelo foi escolhido"));
    dialogAnswer = root.filePath(QStringLiteral("nao-existe.dot"));
    fails("model typed that does not exist", QStringLiteral("não existe"));
    request.chosenModel = root.filePath(QStringLiteral("carta-sumida.doc"));
    fails("letter model gone", QStringLiteral("carta-sumida.doc"));
    env.soffice.clear();
    fails("no LibreOffice", QStringLiteral("não está instalado"));
    // Told as every other failure of LibreOffice: with its detail.
    EXPECT_TRUE(run().message.contains(
        QStringLiteral("\nDetalhe: nenhum programa \"soffice\" ou \"libreoffice\" foi encontrado")))
        << run().message.toStdString();
    // Neither script wrote its arguments, so no failure launched anything.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("soffice.args"))));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("python.args"))));
    // A failed step does not remove the data file already written.
    EXPECT_TRUE(QFile::exists(data)); // the data file is kept
}

TEST_F(WordStepTest, LetterModelIsUsedAsChosenWithoutTheFormsFolder)
{
    settings.mode = MergeMode::OpenModel;
    // With an empty forms location the chosen model is still found, because it is taken as given.
    settings.formsLocation.clear();
    writeFile(root.filePath(QStringLiteral("Carta.doc")), "model");
    request.chosenModel = root.filePath(QStringLiteral("Carta.doc"));
    ASSERT_TRUE(run().ok);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(scriptOption("--model"), request.chosenModel);
}

TEST_F(WordStepTest, AnEmptyModelIsRefusedBeforeLibreOfficeCouldBindTheLetterToIt)
{
    writeFile(root.filePath(QStringLiteral("empty.docx")), "");
    request.chosenModel = root.filePath(QStringLiteral("empty.docx"));
    // The empty file is refused in both modes that open a model.
    for (MergeMode mode : {MergeMode::OpenModel, MergeMode::OpenAndAttach}) {
        settings.mode = mode;
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("O LibreOffice não lê o modelo \"") +
                                              request.chosenModel + QStringLiteral("\" como um documento de texto")))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(QStringLiteral("\nDetalhe: o arquivo está vazio (0 bytes).")))
            << result.message.toStdString();
    }
    // Neither script ran: the empty model is caught before LibreOffice is started.
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("soffice.args"))));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("python.args"))));
}

TEST_F(WordStepTest, AttachRunsTheScriptWithTheDataFile)
{
    settings.mode = MergeMode::OpenAndAttach;
    // The two clock readings bracket the run, so the --began value passed to the script must fall
    // between them.
    const double before = monotonicSeconds();
    const WordStepResult result = run();
    const double after = monotonicSeconds();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QStringList args = readLines(root.filePath(QStringLiteral("python.args")));
    ASSERT_FALSE(args.isEmpty());
    // Nothing compiled is left beside the program, in a folder the office's
    // users share.
    EXPECT_EQ(args.value(0), QStringLiteral("-B"));
    EXPECT_EQ(args.value(1), env.attachScript);
    // A missing option gives index -1 + 1 = 0 and so the first argument, not an empty string.
    // These checks expect each option present.
    const auto option = [&args](const char* name) { return args.value(args.indexOf(QString::fromUtf8(name)) + 1); };
    EXPECT_EQ(option("--pipe"), QStringLiteral("pipe-test"));
    EXPECT_EQ(option("--soffice"), env.soffice);
    EXPECT_EQ(option("--model"), root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")));
    // The run's own copy of the data file, under the same name, in its folder.
    EXPECT_EQ(QFileInfo(option("--data")).fileName(), QStringLiteral("PagAnuidade.txt"));
    // The data copy sits directly in the run folder.
    EXPECT_EQ(QFileInfo(option("--data")).absolutePath(), option("--run"));
    // The run folder sits under the runs folder of the data source folder.
    EXPECT_EQ(QFileInfo(option("--run")).absolutePath(), env.dataSourceFolder + QStringLiteral("/runs"));
    EXPECT_EQ(option("--separator"), QStringLiteral("comma"));
    EXPECT_EQ(option("--odb-folder"), env.dataSourceFolder);
    // The profile and ODBC options are passed only when the environment sets them, and this one
    // leaves both empty.
    EXPECT_FALSE(args.contains(QStringLiteral("--profile")));
    EXPECT_FALSE(args.contains(QStringLiteral("--odbc-ini")));
    // The stated wait, counted from the script's start on the clock the
    // script reads: its own start is part of the wait.
    EXPECT_EQ(option("--timeout"), QStringLiteral("20"));
    const double began = option("--began").toDouble();
    EXPECT_GE(began, before - 0.001);
    // A millisecond of slack allows for rounding in the text form of the start time.
    EXPECT_LE(began, after + 0.001);
}

TEST_F(WordStepTest, ThisSessionsProfileAndOdbcFileAreHandedOn)
{
    // Once set, the session's profile and ODBC file must appear among the script's options.
    env.profileFolder = root.filePath(QStringLiteral("perfil"));
    env.odbcIni = root.filePath(QStringLiteral("odb/odbc.ini"));
    settings.mode = MergeMode::OpenAndAttach;
    ASSERT_TRUE(run().ok);
    const QStringList args = readLines(root.filePath(QStringLiteral("python.args")));
    const auto option = [&args](const char* name) { return args.value(args.indexOf(QString::fromUtf8(name)) + 1); };
    EXPECT_EQ(option("--profile"), env.profileFolder);
    EXPECT_EQ(option("--odbc-ini"), env.odbcIni);

    // A model opened without its data goes to the same LibreOffice.
    settings.mode = MergeMode::OpenModel;
    // The old argument file is removed so the checks below read only the second run's.
    QFile::remove(root.filePath(QStringLiteral("python.args")));
    ASSERT_TRUE(run().ok);
    EXPECT_TRUE(opensOnly());
    EXPECT_EQ(scriptOption("--profile"), env.profileFolder);
    EXPECT_EQ(scriptOption("--pipe"), env.pipeName);
}

TEST_F(WordStepTest, TheProgramsProfileIsSetToPortugueseKeepingItsOtherSettings)
{
    env.profileFolder = root.filePath(QStringLiteral("perfil"));
    const QString xcu = root.filePath(QStringLiteral("perfil/user/registrymodifications.xcu"));
    const QString ui = QStringLiteral("<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" oor:op=\"fuse\"><value>pt-BR</value></prop></item>");
    const QString documents = QStringLiteral("<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"DefaultLocale\" oor:op=\"fuse\"><value>pt-BR</value></prop></item>");
    const QString installation = QStringLiteral("<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooLocale\" oor:op=\"fuse\"><value>pt-BR</value></prop></item>");
    const QString formats = QStringLiteral("<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\"><value>pt-BR</value></prop></item>");
    const QString own = QStringLiteral("<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" oor:op=\"fuse\"><value>false</value></prop></item>");
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n");
    const struct {
        const char* what;
        QString before; // empty: no profile yet
    } cases[] = {
        {"a new profile", QString()},
        {"a profile LibreOffice made in English",
         head + own + QLatin1Char('\n') +
             QStringLiteral("<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooLocale\" oor:op=\"fuse\"><value>en-US</value></prop></item>\n"
                            "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" oor:op=\"fuse\"><value>en-US</value></prop></item>\n") +
             QStringLiteral("</oor:items>\n")},
        {"a profile already in Portuguese", head + own + QLatin1Char('\n') + ui + QLatin1Char('\n') + documents + QLatin1Char('\n') +
                                                 installation + QLatin1Char('\n') + formats + QStringLiteral("\n</oor:items>\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own profile, none for the first.
        QDir(env.profileFolder).removeRecursively();
        if (!c.before.isEmpty()) {
            QDir().mkpath(QFileInfo(xcu).absolutePath());
            writeFile(xcu, c.before.toUtf8());
        }
        // Both modes are run on one profile, so a second run must not add the same settings again.
        for (MergeMode mode : {MergeMode::OpenModel, MergeMode::OpenAndAttach}) {
            settings.mode = mode;
            ASSERT_TRUE(run().ok);
        }
        const QStringList lines = readLines(xcu);
        for (const QString& item : {ui, documents, installation, formats})
            EXPECT_EQ(lines.count(item), 1) << item.toStdString();
        EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("en-US")));
        EXPECT_EQ(lines.value(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("</oor:items>"));
        if (!c.before.isEmpty()) {
            // A setting the profile already had survives the rewrite.
            EXPECT_EQ(lines.count(own), 1);
        }
    }
}

TEST_F(WordStepTest, AttachRunsTheScriptWithTheFormsTableInPlaceOfADataFile)
{
    settings.mode = MergeMode::OpenAndAttach;
    request.dataFilePath.clear();
    // Named in another case than the file on disk, as the database layer allows.
    formsDatabase(root.filePath(QStringLiteral("forms/FormsPatentes.Mdb")), {QStringLiteral("PI 1")});
    // The requested path is spelled in lower case, while the file on disk is not.
    request.databasePath = root.filePath(QStringLiteral("forms/formspatentes.mdb"));
    request.databaseTable = QStringLiteral("FormPedidoDevoluçãoPrazo");
    const WordStepResult result = run();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QStringList args = readLines(root.filePath(QStringLiteral("python.args")));
    const auto option = [&args](const char* name) { return args.value(args.indexOf(QString::fromUtf8(name)) + 1); };
    // The run's copy keeps the name as it is on disk, not as it was requested.
    EXPECT_EQ(QFileInfo(option("--database")).fileName(), QStringLiteral("FormsPatentes.Mdb"));
    EXPECT_EQ(QFileInfo(option("--database")).absolutePath(), option("--run"));
    EXPECT_EQ(option("--table"), request.databaseTable);
    EXPECT_EQ(option("--model"), root.filePath(QStringLiteral("forms/PagamentoAnuidade.dot")));
    // A table replaces the data file, so neither --data nor its separator is passed.
    EXPECT_FALSE(args.contains(QStringLiteral("--data")));
    EXPECT_FALSE(args.contains(QStringLiteral("--separator")));

    // A failure names the table that holds the rows, not a data file.
    const struct {
        const char* exitCode;
        const char* text;
    } cases[] = {
        {"6", "a tabela \"FormPedidoDevoluçãoPrazo\""},
        {"8", "Os registros foram gravados na tabela \"FormPedidoDevoluçãoPrazo\""},
        {"4", "FormsPatentes.Mdb"},
    };
    for (const auto& c : cases) {
        // $(cat) in the python script strips any line feed, so a bare number works as well as one
        // with a newline.
        writeFile(root.filePath(QStringLiteral("python.exit")), c.exitCode);
        const WordStepResult failed = run();
        EXPECT_FALSE(failed.ok) << c.exitCode;
        EXPECT_TRUE(failed.message.contains(QString::fromUtf8(c.text))) << failed.message.toStdString();
        // With a table as the source, no message speaks of a data file.
        EXPECT_FALSE(failed.message.contains(QStringLiteral("arquivo de dados"))) << failed.message.toStdString();
    }
}

TEST_F(WordStepTest, ADocumentThatAttachesNothingOnlyOpensTheModel)
{
    settings.mode = MergeMode::OpenAndAttach;
    // attach false reduces OpenAndAttach to opening the model alone, and no run folder is made.
    request.attach = false;
    ASSERT_TRUE(run().ok);
    EXPECT_TRUE(opensOnly()) << scriptArgs().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QDir(env.dataSourceFolder + QStringLiteral("/runs")).exists());
}

TEST_F(WordStepTest, EachAttachFailureHasItsMessage)
{
    settings.mode = MergeMode::OpenAndAttach;
    // Each exit code of the attach script maps to its own message. An unknown code, 12 here, is
    // told with its number.
    const struct {
        const char* exitCode;
        const char* text;
    } cases[] = {
        {"3", "Não foi possível iniciar o LibreOffice"},
        {"4", "O LibreOffice não respondeu"},
        {"5", "não conseguiu abrir o modelo"},
        {"6", "não pôde ser ligado"},
        {"7", "python3-uno"},
        {"8", "libsqliteodbc"},
        {"9", "terminou assim que foi iniciado"},
        {"10", "foi fechado enquanto abria o modelo"},
        {"11", "como um documento de texto"},
        {"12", "erro 12"},
    };
    for (const auto& c : cases) {
        writeFile(root.filePath(QStringLiteral("python.exit")), c.exitCode);
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok) << c.exitCode;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.text))) << result.message.toStdString();
    }
    // With the attach script gone, the message asks for a reinstall.
    QFile::remove(env.attachScript);
    EXPECT_TRUE(run().message.contains(QStringLiteral("reinstale")));
    // The script path is pointed at any file that exists, so the next failure comes from the
    // missing python.
    env.attachScript = root.filePath(QStringLiteral("python")); // present again
    env.python = root.filePath(QStringLiteral("sem-python"));
    EXPECT_TRUE(run().message.contains(QStringLiteral("python3-uno")));
}

namespace {

// What the program's log received while it lives.
class LogCapture {
public:
    // Qt's handler is a plain function, so the lines are reached through a static pointer set for
    // the capture's lifetime, and the previous handler is kept.
    LogCapture() { s_lines = &m_lines; m_previous = qInstallMessageHandler(&LogCapture::keep); }
    ~LogCapture()
    {
        // The previous handler comes back before the pointer is cleared.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        // Messages that arrive while no capture is live are dropped.
        if (s_lines)
            *s_lines << message;
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST_F(WordStepTest, TheScriptsErrorOutputGoesToTheLogAndItsLastLineTheErrorToTheMessage)
{
    settings.mode = MergeMode::OpenAndAttach;
    // An error the script did not foresee: Python's traceback, the error
    // itself on its last line.
    writeFile(root.filePath(QStringLiteral("python")),
              "#!/bin/sh\necho 'loading the model' \n"
              "echo 'Traceback (most recent call last):' >&2\n"
              "echo '  File \"orvantis-word-attach.py\", line 300, in show' >&2\n"
              "echo 'com.sun.star.lang.DisposedException: Binary URP bridge disposed during call' >&2\n"
              "echo >&2\nexit 6\n",
              true);
    // Standard output and error both reach the log. The message gets only the last non-blank line
    // of the error output, so the blank line printed last is skipped.
    LogCapture log;
    const WordStepResult result = run();
    EXPECT_FALSE(result.ok);
    // Exit code 6 is told as the data file not being attached to the opened model.
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("O modelo foi aberto, mas o arquivo de dados")))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.endsWith(
        QStringLiteral("\nDetalhe: com.sun.star.lang.DisposedException: Binary URP bridge disposed during call")))
        << result.message.toStdString();
    EXPECT_FALSE(result.message.contains(QStringLiteral("Traceback")));
    for (const char* kept : {"loading the model", "Traceback (most recent call last):", "line 300, in show",
                             "Binary URP bridge disposed during call"})
        EXPECT_TRUE(log.text().contains(QString::fromUtf8(kept))) << kept << " not in " << log.text().toStdString();

    // A script that says nothing adds nothing.
    writeFile(root.filePath(QStringLiteral("python")), "#!/bin/sh\nexit 5\n", true);
    EXPECT_FALSE(run().message.contains(QStringLiteral("Detalhe")));
}

TEST_F(WordStepTest, AScriptThatNeverEndsIsStoppedAndToldWithTheStatedWaitInTheProgramsOwnWords)
{
    // exec makes sleep the script's own process, so stopping the script stops the wait itself.
    writeFile(root.filePath(QStringLiteral("python")), "#!/bin/sh\nexec sleep 30\n", true);
    // 300 ms is told as 1 second, so the wait is stated in whole seconds rounded up.
    env.attachTimeoutMs = 300;
    EXPECT_EQ(attachWaitText(env), QStringLiteral("Abrindo o modelo no LibreOffice (espera de até 1 segundo)…"));
    // The time limit applies whether or not data is attached.
    for (MergeMode mode : {MergeMode::OpenAndAttach, MergeMode::OpenModel}) {
        settings.mode = mode;
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(
            QStringLiteral("O LibreOffice não respondeu em 1 segundo: o documento não foi aberto.")))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(
            QStringLiteral("\nDetalhe: o programa que abre o modelo no LibreOffice não terminou em 1 segundo.")))
            << result.message.toStdString();
    }
    // 60000 ms gives "60 segundos", the plural.
    env.attachTimeoutMs = 60000;
    EXPECT_EQ(attachWaitText(env), QStringLiteral("Abrindo o modelo no LibreOffice (espera de até 60 segundos)…"));
}

namespace {

// The run folders of the session whose data sources are in `folder`.
QStringList runFolders(const QString& folder)
{
    // Run folders start with a dot, so Hidden is needed to list them. Other folders in runs do not
    // match the pattern.
    return QDir(folder + QStringLiteral("/runs")).entryList({QStringLiteral(".Orvantis-documento-*")},
                                                            QDir::Dirs | QDir::Hidden);
}

// The data file's lines, as the stand-in for LibreOffice would read them.
QStringList dataLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Records end with CR LF, and SkipEmptyParts drops the empty piece after the last one.
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(WordStepTest, EachRunsDocumentKeepsItsOwnRowsWhateverRunsFollow)
{
    settings.mode = MergeMode::OpenAndAttach;
    const QString forms = root.filePath(QStringLiteral("forms/FormsPatentes.Mdb"));
    const struct {
        const char* what;
        bool table;
    } kinds[] = {{"data file", false}, {"forms table", true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        if (kind.table) {
            request.dataFilePath.clear();
            request.databasePath = forms;
            request.databaseTable = QStringLiteral("FormPedidoDevoluçãoPrazo");
        }
        // Each run writes the named file or table anew, then opens its document.
        const auto print = [&](const QString& row) {
            if (kind.table)
                formsDatabase(forms, {row});
            else
                writeFile(data, "\"Nome\"\r\n\"" + row.toLatin1() + "\"\r\n");
            const WordStepResult result = run();
            EXPECT_TRUE(result.ok) << result.message.toStdString();
            // The copy the script was given, from --data or --database.
            return scriptOption(kind.table ? "--database" : "--data");
        };
        const auto rows = [&](const QString& path) {
            // For a data file the header line is skipped, leaving the quoted values.
            return kind.table ? formsProcesses(path) : dataLines(path).mid(1);
        };
        const QString first = print(QStringLiteral("PRIMEIRA"));
        const QString second = print(QStringLiteral("SEGUNDA"));
        ASSERT_FALSE(first.isEmpty());
        // Two runs never share a copy.
        EXPECT_NE(first, second);
        // The first document still reads the first run's rows; the named file
        // or table holds the latest run.
        EXPECT_EQ(rows(first), QStringList{kind.table ? QStringLiteral("PRIMEIRA") : QStringLiteral("\"PRIMEIRA\"")});
        EXPECT_EQ(rows(second), QStringList{kind.table ? QStringLiteral("SEGUNDA") : QStringLiteral("\"SEGUNDA\"")});
        EXPECT_EQ(rows(kind.table ? forms : data), rows(second));
        // Under the same name, so that the model's table is found unchanged.
        EXPECT_EQ(QFileInfo(first).fileName(), QFileInfo(kind.table ? forms : data).fileName());
        // Each in a folder of its own, private to the user.
        EXPECT_EQ(QFileInfo(QFileInfo(first).absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                  QFileDevice::Permissions());
    }
    // Two runs for each source, each in a folder of its own: four in all.
    EXPECT_EQ(runFolders(env.dataSourceFolder).size(), 4);

    // A document that did not open leaves no copy behind.
    for (const char* exitCode : {"5", "11"}) {
        writeFile(root.filePath(QStringLiteral("python.exit")), exitCode);
        EXPECT_FALSE(run().ok);
        EXPECT_EQ(runFolders(env.dataSourceFolder).size(), 4) << exitCode;
    }
}

namespace {

// A socket listening where LibreOffice listens on the pipe `name` (in the
// folder `folder`, a workstation's /tmp), while it lives.
class ListeningPipe {
public:
    ListeningPipe(const QString& folder, const QString& name)
        : m_path(QFile::encodeName(folder) + "/OSL_PIPE_" + QByteArray::number(::getuid()) + '_' + name.toUtf8())
    {
        ::unlink(m_path.constData());
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must fit in sun_path with room for the ending NUL, and the copy below is
        // bounded so that it does.
        EXPECT_LT(size_t(m_path.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, m_path.constData(), std::min(size_t(m_path.size()), sizeof address.sun_path - 1));
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // Only listening matters here; no connection is ever accepted.
        EXPECT_EQ(::listen(m_fd, 4), 0);
    }
    ~ListeningPipe()
    {
        ::close(m_fd);
        ::unlink(m_path.constData());
    }
    ListeningPipe(const ListeningPipe&) = delete;
    ListeningPipe& operator=(const ListeningPipe&) = delete;

private:
    QByteArray m_path;
    int m_fd = -1;
};

// A workstation where the user's home is shared: its name, and its own
// /tmp, where its LibreOffice makes its pipe.
struct Workstation {
    QString host;
    QString tmp;
};

QProcessEnvironment onDisplay(const char* display)
{
    // Only DISPLAY is set, so the session's name depends on the display, the user and the host
    // given.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(display));
    return environment;
}

} // namespace

TEST_F(WordStepTest, ARunGoesAtStartUpOnceNoLibreOfficeOfItsSessionCanReadIt)
{
    const Workstation here{QStringLiteral("estacao"), root.filePath(QStringLiteral("tmp"))};
    ASSERT_TRUE(root.mkpath(QStringLiteral("tmp")));
    // A desktop session of this test's own, named as the program names one.
    const QString session = desktopSessionName(onDisplay(":5"), ::getuid(), here.host);
    const QString sessions = root.filePath(QStringLiteral("sessoes"));
    env.dataSourceFolder = sessions + QLatin1Char('/') + session;
    settings.mode = MergeMode::OpenAndAttach;
    ASSERT_TRUE(run().ok);
    ASSERT_EQ(runFolders(env.dataSourceFolder).size(), 1);
    // A folder named like a run but without the program's mark is the user's.
    QDir(env.dataSourceFolder + QStringLiteral("/runs")).mkdir(QStringLiteral(".Orvantis-documento-abc123"));
    {
        // The session's LibreOffice still runs: its document may be open.
        ListeningPipe office(here.tmp, QStringLiteral("orvantis_") + session);
        // A listening socket in the workstation's /tmp is what counts as the session's LibreOffice
        // running.
        EXPECT_TRUE(officeListensOn(QStringLiteral("orvantis_") + session, {here.tmp}));
        // Nothing is removed while the pipe listens, and the call returns 0.
        EXPECT_EQ(removeUnreadDocumentRuns(sessions, here.host, {here.tmp}), 0);
        // Two folders: the program's run and the user's unmarked folder.
        EXPECT_EQ(runFolders(env.dataSourceFolder).size(), 2);
    }
    // Leaving the scope closed and unlinked the socket, so the pipe no longer listens.
    EXPECT_FALSE(officeListensOn(QStringLiteral("orvantis_") + session, {here.tmp}));
    // Only the program's run is removed; the user's folder of the same pattern stays.
    EXPECT_EQ(removeUnreadDocumentRuns(sessions, here.host, {here.tmp}), 1);
    EXPECT_EQ(runFolders(env.dataSourceFolder), QStringList{QStringLiteral(".Orvantis-documento-abc123")});
}

TEST_F(WordStepTest, TwoWorkstationsOverOneHomeEachKeepTheirOpenDocumentsRunsThroughTheOthersStartUp)
{
    // One user on display :0 of two workstations, the home shared.
    const Workstation a{QStringLiteral("estacao-a"), root.filePath(QStringLiteral("tmp-a"))};
    const Workstation b{QStringLiteral("estacao-b"), root.filePath(QStringLiteral("tmp-b"))};
    ASSERT_TRUE(root.mkpath(QStringLiteral("tmp-a")) && root.mkpath(QStringLiteral("tmp-b")));
    const QString home = root.filePath(QStringLiteral("home"));
    // The XDG variables point at one shared home, so both workstations' per-session paths are made
    // under it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    const OfficeEnvironment onA = sessionOfficeEnvironment(onDisplay(":0"), ::getuid(), a.host);
    const OfficeEnvironment onB = sessionOfficeEnvironment(onDisplay(":0"), ::getuid(), b.host);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    // Everything kept per session is each workstation's own.
    EXPECT_NE(onA.pipeName, onB.pipeName);
    EXPECT_NE(onA.profileFolder, onB.profileFolder);
    EXPECT_NE(onA.dataSourceFolder, onB.dataSourceFolder);
    EXPECT_NE(onA.odbcIni, onB.odbcIni);
    // Both sessions' data source folders share one parent, which is what a start-up scans.
    const QString sessions = QFileInfo(onA.dataSourceFolder).absolutePath();
    ASSERT_EQ(QFileInfo(onB.dataSourceFolder).absolutePath(), sessions);

    // A document open on each.
    settings.mode = MergeMode::OpenAndAttach;
    // One run per workstation, each in its own session's folder.
    for (const OfficeEnvironment* on : {&onA, &onB}) {
        env.dataSourceFolder = on->dataSourceFolder;
        ASSERT_TRUE(run().ok);
        ASSERT_EQ(runFolders(on->dataSourceFolder).size(), 1);
    }
    // Held through a pointer so that A's LibreOffice can be ended part way through the test.
    auto officeOnA = std::make_unique<ListeningPipe>(a.tmp, onA.pipeName);
    const ListeningPipe officeOnB(b.tmp, onB.pipeName);
    // Each starts the program while the other's document stays open.
    for (const Workstation* starting : {&b, &a, &b}) {
        EXPECT_EQ(removeUnreadDocumentRuns(sessions, starting->host, {starting->tmp}), 0) << starting->host.toStdString();
        EXPECT_EQ(runFolders(onA.dataSourceFolder).size(), 1);
        EXPECT_EQ(runFolders(onB.dataSourceFolder).size(), 1);
    }
    // A's LibreOffice ends: B still cannot tell, and leaves A's run; A's own
    // next start removes it.
    officeOnA.reset();
    // B looks only in its own /tmp, so it cannot tell that A's LibreOffice ended, and it leaves
    // A's run.
    EXPECT_EQ(removeUnreadDocumentRuns(sessions, b.host, {b.tmp}), 0);
    EXPECT_EQ(runFolders(onA.dataSourceFolder).size(), 1);
    // A's own start sees no pipe in its /tmp and removes its single run, leaving B's.
    EXPECT_EQ(removeUnreadDocumentRuns(sessions, a.host, {a.tmp}), 1);
    EXPECT_TRUE(runFolders(onA.dataSourceFolder).isEmpty());
    EXPECT_EQ(runFolders(onB.dataSourceFolder).size(), 1);
}

TEST_F(WordStepTest, WorkstationsWhoseNamesReadAlikeKeepEachOthersLettersThroughTheirStartUps)
{
    // Two workstations over one home, on the same display, whose names
    // differ only where a session's name could not show it: a character
    // other than a letter or digit, the domain, the letters' case, the end
    // of a long name.
    const struct {
        const char* one;
        const char* other;
    } pairs[] = {
        {"pc_1", "pc-1"},
        {"pc.1", "pc-1"},
        {"ws1.matriz.local", "ws1.filial.local"},
        {"ws1.matriz.local", "ws1"},
        {"PC1", "pc1"},
        {"estacao-de-atendimento-01.matriz.exemplo.com.br", "estacao-de-atendimento-02.matriz.exemplo.com.br"},
    };
    settings.mode = MergeMode::OpenAndAttach;
    int i = 0;
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair.one) + " / " + pair.other);
        const QString place = QStringLiteral("par%1").arg(++i);
        const Workstation a{QString::fromUtf8(pair.one), root.filePath(place + QStringLiteral("/tmp-a"))};
        const Workstation b{QString::fromUtf8(pair.other), root.filePath(place + QStringLiteral("/tmp-b"))};
        ASSERT_TRUE(QDir().mkpath(a.tmp) && QDir().mkpath(b.tmp));
        const QString sessions = root.filePath(place + QStringLiteral("/sessoes"));
        const QString onA = desktopSessionName(onDisplay(":0"), ::getuid(), a.host);
        const QString onB = desktopSessionName(onDisplay(":0"), ::getuid(), b.host);
        // The two names must differ even where the host names differ only in punctuation, domain,
        // case or the end of a long name.
        ASSERT_NE(onA, onB);
        // Neither session's name may begin with the other workstation's prefix, or one start-up
        // could take the other's runs as its own.
        EXPECT_FALSE(onA.startsWith(sessionNamePrefix(::getuid(), b.host)));
        EXPECT_FALSE(onB.startsWith(sessionNamePrefix(::getuid(), a.host)));
        // A letter printed on each; each workstation's LibreOffice has it open.
        for (const QString& session : {onA, onB}) {
            env.dataSourceFolder = sessions + QLatin1Char('/') + session;
            ASSERT_TRUE(run().ok);
            ASSERT_EQ(runFolders(env.dataSourceFolder).size(), 1);
        }
        auto officeOnA = std::make_unique<ListeningPipe>(a.tmp, QStringLiteral("orvantis_") + onA);
        const ListeningPipe officeOnB(b.tmp, QStringLiteral("orvantis_") + onB);
        // Each starts the program while the other's letter stays open.
        for (const Workstation* starting : {&b, &a}) {
            EXPECT_EQ(removeUnreadDocumentRuns(sessions, starting->host, {starting->tmp}), 0)
                << starting->host.toStdString();
            EXPECT_EQ(runFolders(sessions + QLatin1Char('/') + onA).size(), 1);
            EXPECT_EQ(runFolders(sessions + QLatin1Char('/') + onB).size(), 1);
        }
        // A's LibreOffice ends: B's start-up still leaves A's run; A's own
        // removes it, and only it.
        officeOnA.reset();
        // B's start still leaves A's run; A's removes exactly one, its own.
        EXPECT_EQ(removeUnreadDocumentRuns(sessions, b.host, {b.tmp}), 0);
        EXPECT_EQ(removeUnreadDocumentRuns(sessions, a.host, {a.tmp}), 1);
        EXPECT_TRUE(runFolders(sessions + QLatin1Char('/') + onA).isEmpty());
        EXPECT_EQ(runFolders(sessions + QLatin1Char('/') + onB).size(), 1);
    }
}

TEST_F(WordStepTest, ASessionNamedOtherwiseIsLeftByEveryWorkstationsStartUp)
{
    // Sessions whose names do not tell their workstation exactly: the user's
    // number, the first label of the host name with every character other
    // than a letter or digit as "-", the display; and the user's number and
    // the display alone. Either may be the session of any workstation
    // sharing the home, its LibreOffice still running there.
    const QString uid = QString::number(::getuid());
    const QString sessions = root.filePath(QStringLiteral("sessoes"));
    const Workstation here{QStringLiteral("pc-1"), root.filePath(QStringLiteral("tmp"))};
    ASSERT_TRUE(root.mkpath(QStringLiteral("tmp")));
    settings.mode = MergeMode::OpenAndAttach;
    // Two sessions carry this workstation's label followed by more than a display, and one has no
    // host label at all.
    const QStringList named = {uid + QStringLiteral("_pc-1_x_0"), uid + QStringLiteral("_pc-1_x_84"),
                               uid + QStringLiteral("_x_0")};
    for (const QString& session : named) {
        env.dataSourceFolder = sessions + QLatin1Char('/') + session;
        ASSERT_TRUE(run().ok);
    }
    // The empty host name is tried as well; none of these hosts removes anything.
    for (const char* host : {"pc-1", "pc_1", "pc", "x", ""}) {
        EXPECT_EQ(removeUnreadDocumentRuns(sessions, QString::fromUtf8(host), {here.tmp}), 0) << host;
        for (const QString& session : named)
            EXPECT_EQ(runFolders(sessions + QLatin1Char('/') + session).size(), 1) << host << " " << session.toStdString();
    }
}

TEST_F(WordStepTest, ARunWhoseDocumentWasSavedStaysAtStartUpForAsLongAsTheSavedFileExists)
{
    const Workstation here{QStringLiteral("estacao"), root.filePath(QStringLiteral("tmp"))};
    ASSERT_TRUE(root.mkpath(QStringLiteral("tmp")));
    const QString sessions = root.filePath(QStringLiteral("sessoes"));
    env.dataSourceFolder = sessions + QLatin1Char('/') + desktopSessionName(onDisplay(":0"), ::getuid(), here.host);
    settings.mode = MergeMode::OpenAndAttach;
    // Three documents: one saved (twice, the first file since removed), one
    // saved to a file removed since, one never saved.
    const QString letter = root.filePath(QStringLiteral("Carta ao cliente.odt"));
    writeFile(letter, "saved");
    const struct {
        QStringList savedTo;
        bool stays;
    } cases[] = {
        {{root.filePath(QStringLiteral("removida.odt")), letter}, true},
        {{root.filePath(QStringLiteral("removida.odt"))}, false},
        {{}, false},
    };
    QStringList folders;
    for (const auto& c : cases) {
        // The new run is the folder that was not there before this run.
        const QStringList before = runFolders(env.dataSourceFolder);
        ASSERT_TRUE(run().ok);
        QStringList after = runFolders(env.dataSourceFolder);
        for (const QString& name : before)
            after.removeAll(name);
        ASSERT_EQ(after.size(), 1);
        const QString folder = env.dataSourceFolder + QStringLiteral("/runs/") + after.first();
        folders << folder;
        if (!c.savedTo.isEmpty())
            writeFile(folder + QLatin1Char('/') + savedDocumentsListName(), c.savedTo.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    // Two runs go: the one whose only saved file is gone and the one never saved. The one whose
    // list still names an existing file stays.
    EXPECT_EQ(removeUnreadDocumentRuns(sessions, here.host, {here.tmp}), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QFileInfo::exists(folders[i]), cases[i].stays) << i;
    // Its rows and its data source's file are kept with it.
    EXPECT_TRUE(QFileInfo::exists(folders[0] + QStringLiteral("/PagAnuidade.txt")));
    // Once the saved file is gone, so is the run.
    ASSERT_TRUE(QFile::remove(letter));
    // With the letter removed, the last run has no saved file left and is removed.
    EXPECT_EQ(removeUnreadDocumentRuns(sessions, here.host, {here.tmp}), 1);
    EXPECT_FALSE(QFileInfo::exists(folders[0]));
}

TEST_F(WordStepTest, AModelOpenedWithoutItsDataIsToldAsAFailureWhenLibreOfficeDidNotOpenIt)
{
    settings.mode = MergeMode::OpenModel;
    const struct {
        const char* exitCode;
        const char* told;
    } cases[] = {
        {"3", "Não foi possível iniciar o LibreOffice"},
        {"4", "O LibreOffice não respondeu"},
        {"11", "como um documento de texto"},
        {"10", "foi fechado enquanto abria o modelo"},
    };
    for (const auto& c : cases) {
        writeFile(root.filePath(QStringLiteral("python.exit")), c.exitCode);
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok) << c.exitCode;
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.told))) << result.message.toStdString();
        // Even when opening fails, the script was asked only to open the model.
        EXPECT_TRUE(opensOnly());
    }
    // Opening a model without data makes no run folder.
    EXPECT_TRUE(runFolders(env.dataSourceFolder).isEmpty());
}

namespace {

// While it lives, the calling thread reads files as the user it runs as,
// even when that is root: root's power to read any file is set aside.
class WithoutReadingAnyFile {
public:
    WithoutReadingAnyFile()
    {
        // Version 3 of the capability interface takes two data structures, for bits 0-31 and
        // 32-63.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        // pid 0 names the calling thread.
        m_header.pid = 0;
        // If reading fails nothing is changed, and m_lowered stays false so the destructor does
        // nothing.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Both capabilities are below 32, so only the first structure's effective set is cleared.
        // The permitted set is kept, which lets the destructor restore them.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutReadingAnyFile()
    {
        // Restored only when the lowering took effect.
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutReadingAnyFile(const WithoutReadingAnyFile&) = delete;
    WithoutReadingAnyFile& operator=(const WithoutReadingAnyFile&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

} // namespace

TEST_F(WordStepTest, AModelTheUserMayNotReadIsToldBeforeLibreOfficeIsAsked)
{
    writeFile(root.filePath(QStringLiteral("Carta.dot")), "model");
    request.chosenModel = root.filePath(QStringLiteral("Carta.dot"));
    // Mode 0 takes every permission away from the model.
    ASSERT_EQ(::chmod(QFile::encodeName(request.chosenModel).constData(), 0), 0);
    // Under root the file would still be readable without this, and the test would not see the
    // refusal.
    const WithoutReadingAnyFile asTheUser;
    for (MergeMode mode : {MergeMode::OpenModel, MergeMode::OpenAndAttach}) {
        settings.mode = mode;
        const WordStepResult result = run();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("O modelo \"") + request.chosenModel +
                                              QStringLiteral("\" não pode ser lido: o documento não foi aberto.")))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(QStringLiteral("\nDetalhe: sem permissão de leitura.")))
            << result.message.toStdString();
    }
    // No argument file means the script never ran.
    EXPECT_TRUE(scriptArgs().isEmpty());
    EXPECT_TRUE(runFolders(env.dataSourceFolder).isEmpty());
}

TEST(DesktopSession, EachSessionOfAUserHasItsOwnName)
{
    // Builds an environment from the given variables and names its session for a user, 1000 by
    // default.
    const auto name = [](std::initializer_list<std::pair<const char*, const char*>> vars, uint uid = 1000) {
        QProcessEnvironment env;
        for (const auto& [key, value] : vars)
            env.insert(QString::fromUtf8(key), QString::fromUtf8(value));
        return desktopSessionName(env, uid);
    };
    const QString local = name({{"DISPLAY", ":0"}});
    const QString remote = name({{"DISPLAY", ":10.0"}, {"XDG_SESSION_ID", "7"}});
    EXPECT_NE(local, remote);
    // The screen part after the dot is ignored, so :0 and :0.0 name one session.
    EXPECT_EQ(name({{"DISPLAY", ":0.0"}}), local); // one display, whatever the screen
    EXPECT_NE(name({{"DISPLAY", ":0"}}, 1001), local);
    EXPECT_NE(name({{"DISPLAY", "servidor:0"}}), local);
    EXPECT_NE(name({{"WAYLAND_DISPLAY", "wayland-0"}}), name({{"WAYLAND_DISPLAY", "wayland-1"}}));
    EXPECT_NE(name({{"XDG_SESSION_ID", "3"}}), name({{"XDG_SESSION_ID", "4"}}));
    // Usable in a pipe's and a folder's name.
    for (const QString& n : {local, remote, name({{"DISPLAY", "host/a b:3"}}), name({})})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$")).match(n).hasMatch()) << n.toStdString();
}

TEST(DesktopSession, TheSameDisplayOnTwoWorkstationsHasTwoNamesEachTellingItsWorkstation)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    const struct {
        const char* host;
        const char* other;
    } cases[] = {
        {"estacao", "estacao-b"},  // one name the start of the other
        {"estacao-b", "estacao"},
        {"pc1", "pc2"},
        {"Recepção", "recepcao"},  // letters outside ASCII
        {"", "x"},                 // no name known
        {"pc_1", "pc-1"},          // alike once "_" is written as "-"
        {"ws1.matriz.local", "ws1.filial.local"}, // one first label
        {"ws1", "ws1.matriz.local"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " / " + c.other);
        const QString host = QString::fromUtf8(c.host);
        const QString other = QString::fromUtf8(c.other);
        const QString mine = desktopSessionName(env, 1000, host);
        const QString theirs = desktopSessionName(env, 1000, other);
        EXPECT_NE(mine, theirs);
        // A session's name starts with its own user and host prefix and never with another host's
        // or another user's.
        EXPECT_TRUE(mine.startsWith(sessionNamePrefix(1000, host)));
        EXPECT_FALSE(theirs.startsWith(sessionNamePrefix(1000, host)));
        EXPECT_FALSE(desktopSessionName(env, 1001, host).startsWith(sessionNamePrefix(1000, host)));
    }
    // Without a host, the name is made for this machine's host name.
    EXPECT_EQ(desktopSessionName(env, 1000), desktopSessionName(env, 1000, thisHostName()));
}

TEST(DesktopSession, APipeOfAnyWorkstationFitsWhereLibreOfficeMakesIt)
{
    // The longest host name the system gives, the largest user number, a
    // remote display: the pipe's path still fits in a socket's address, as
    // LibreOffice makes it in the longest of its pipe folders.
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral("localhost:10.0"));
    // The largest user number tried here, near the top of the 32-bit range.
    const uint uid = 4294967294u;
    const QString longest = QString(64, QLatin1Char('a'));
    const QString alike = QString(63, QLatin1Char('a')) + QLatin1Char('b');
    const QString session = desktopSessionName(env, uid, longest);
    // Host names differing only in their last character still give different sessions, however
    // long they are.
    EXPECT_NE(session, desktopSessionName(env, uid, alike));
    const QByteArray pipe = "/var/tmp/OSL_PIPE_" + QByteArray::number(uid) + "_orvantis_" + session.toUtf8();
    // The whole path must leave room for the ending NUL in sun_path.
    EXPECT_LT(size_t(pipe.size()), sizeof(sockaddr_un::sun_path)) << pipe.toStdString();
    // The name starts with the user's number and the host's opening letters.
    EXPECT_TRUE(session.startsWith(QStringLiteral("4294967294-aaaa"))) << session.toStdString();
}

TEST(DesktopSession, TheDefaultPipeAndProfileAreThisSessions)
{
    // The default environment is this process's own session.
    const OfficeEnvironment env = defaultOfficeEnvironment();
    const QString session = desktopSessionName(QProcessEnvironment::systemEnvironment(), ::getuid());
    EXPECT_EQ(env.pipeName, QStringLiteral("orvantis_") + session);
    EXPECT_TRUE(env.profileFolder.endsWith(QStringLiteral("/") + session)) << env.profileFolder.toStdString();
    EXPECT_FALSE(env.odbcIni.isEmpty());
}

namespace {

bool pythonHasUno()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import uno")});
    // True only when python3 ran, exited normally and imported uno within 20 seconds.
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

// The attach script's keeper of a session's runs, its LibreOffice gone: it
// removes the program's runs that no program holds, waits for a held one,
// and touches nothing else (a link in a run's name, a folder of the user's).
TEST(DocumentRunKeeper, WithItsLibreOfficeGoneRemovesOnlyTheProgramsRunsThenEnds)
{
    // The keeper runs inside the real attach script, which needs uno.
    if (!pythonHasUno())
        GTEST_SKIP() << "python3-uno is not installed: the attach script cannot run here";
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QString runs = root.filePath(QStringLiteral("runs"));
    const QString data = root.filePath(QStringLiteral("Papeleta.txt"));
    writeFile(data, "\"Nome\"\r\n\"Alguém\"\r\n");
    QString why;
    const auto closed = DocumentRun::make(runs, data, false, why);
    const auto held = DocumentRun::make(runs, data, false, why);
    const auto outside = DocumentRun::make(root.filePath(QStringLiteral("fora")), data, false, why);
    ASSERT_TRUE(closed && held && outside) << why.toStdString();
    // closed and outside are released now; held stays held until later, so the keeper must wait
    // for it.
    closed->keep();
    outside->keep();
    // A link named like a run, pointing at a real run outside the runs folder.
    const QString link = runs + QStringLiteral("/.Orvantis-documento-link01");
    ASSERT_TRUE(QFile::link(outside->folder(), link));
    // A folder named like a run, made by hand without the program's mark.
    const QString users = runs + QStringLiteral("/.Orvantis-documento-user01");
    ASSERT_TRUE(QDir().mkdir(users));

    QProcess keeper;
    // No LibreOffice listens on a pipe named after this process, so the keeper sees its
    // LibreOffice as gone.
    keeper.start(QStringLiteral("/usr/bin/python3"),
                 {QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName()), QStringLiteral("--pipe"),
                  QStringLiteral("orvantis_nenhum_%1").arg(QCoreApplication::applicationPid()), QStringLiteral("--keep"),
                  runs});
    ASSERT_TRUE(keeper.waitForStarted());
    // Polls for up to 30 seconds until the released run's folder is removed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(closed->folder()); }, 30000));
    // A run still held by the program that prepares it waits for it.
    EXPECT_TRUE(QFileInfo::exists(held->copyPath()));
    // The keeper is still running because held has not been released.
    EXPECT_EQ(keeper.state(), QProcess::Running);
    held->keep();
    // Once the last run is released, the keeper removes it and ends with code 0.
    EXPECT_TRUE(keeper.waitForFinished(30000));
    EXPECT_EQ(keeper.exitCode(), 0) << keeper.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(held->folder()));
    // The link and the user's folder stay, and so does the run the link points to.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside->copyPath()));
    EXPECT_TRUE(QFileInfo(users).isDir());
}
