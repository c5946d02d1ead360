// The word step against the real LibreOffice: our own model, made here as a
// flat ODF text with database fields and converted by soffice to .dot,
// .docx and .ott; the attach script run through OpenMergeTemplate against a
// headless LibreOffice listening on the test's own pipe; then a headless
// merge of a copy of the document it opened must show every data value in
// its own field. The forms database's table is attached the same way,
// through ODBC, and refilled while LibreOffice keeps its data source.
// Skipped, saying so, where LibreOffice, python3-uno or the ODBC driver for
// SQLite is not installed.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/word/WordStep.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

#include <signal.h>
#include <unistd.h>

using namespace orv::word;

namespace {

const char* const Model = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>
<text:p>Nome=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Nome">&lt;Nome&gt;</text:database-display>]</text:p>
<text:p>Pasta=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Pasta">&lt;Pasta&gt;</text:database-display>]</text:p>
<text:p>Codigo=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Codigo">&lt;Codigo&gt;</text:database-display>]</text:p>
<text:p>Data=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Data">&lt;Data&gt;</text:database-display>]</text:p>
<text:p><text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Vazio">&lt;Vazio&gt;</text:database-display></text:p>
<text:p>Longo=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Longo">&lt;Longo&gt;</text:database-display>]</text:p>
<text:p>Fim=[<text:database-display text:database-name="Antiga" text:table-name="Dados" text:table-type="table" text:column-name="Fim">&lt;Fim&gt;</text:database-display>]</text:p>
</office:text></office:body></office:document>
)";

// A model of the return-of-deadline form: Model's document, each paragraph
// "Label=[field]" with the field on a table of another database.
QByteArray formsModel()
{
    const QByteArray model(Model);
    const QByteArray text("<office:text>\n");
    QByteArray body = model.left(model.indexOf(text) + text.size());
    const std::pair<const char*, const char*> fields[] = {{"N", "NumProcesso"}, {"P", "pedido"},
                                                          {"Nome", "Nome"},     {"End", "Endereço"},
                                                          {"Fax", "Fax"},       {"J", "Justificativa"},
                                                          {"L", "Lugar"}};
    for (const auto& [label, column] : fields)
        body += QStringLiteral("<text:p>%1=[<text:database-display text:database-name=\"Formularios\" "
                               "text:table-name=\"Antiga\" text:table-type=\"table\" text:column-name=\"%2\">"
                               "&lt;%2&gt;</text:database-display>]</text:p>\n")
                    .arg(QString::fromUtf8(label), QString::fromUtf8(column))
                    .toUtf8();
    return body + "</office:text></office:body></office:document>\n";
}

const QString Helper = QStringLiteral(ORV_WORD_TEST_HELPER);
const QString Python = QStringLiteral("/usr/bin/python3");

bool pythonHasUno()
{
    QProcess p;
    p.start(Python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct ProcessRun {
    int code = -1;
    QString out;
};

ProcessRun run(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(3000);
        return {-1, QStringLiteral("timed out")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QString readUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The processes started with `pipe` among their arguments: pid and
// arguments of each.
std::vector<std::pair<QString, QList<QByteArray>>> processesOn(const QString& pipe)
{
    std::vector<std::pair<QString, QList<QByteArray>>> found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        if (std::any_of(args.begin(), args.end(), [&](const QByteArray& a) { return a.contains(pipe.toUtf8()); }))
            found.emplace_back(pid, args);
    }
    return found;
}

// What the processes speaking on `pipe` are doing, and whether LibreOffice
// still answers there: told when a wait on LibreOffice runs out, so that a
// failure on a loaded machine says which side stopped.
QString officeState(const QString& pipe)
{
    QString state;
    for (const auto& [pid, args] : processesOn(pipe)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArray status = stat.open(QIODevice::ReadOnly) ? stat.readAll().split(')').value(1).trimmed().left(1) : "?";
        state += QStringLiteral("process %1 (%2): %3\n")
                     .arg(pid, QString::fromLatin1(status), QString::fromUtf8(args.join(' ').trimmed().left(300)));
    }
    const ProcessRun frames = run(Python, {Helper, QStringLiteral("frames"), pipe}, 30000);
    return state + QStringLiteral("frames (exit %1): %2").arg(frames.code).arg(frames.out.simplified());
}

// A headless LibreOffice on the test's own pipe, with its own profile, as
// the attach script finds a user's; stopped at the end of the test.
class LibreOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || !pythonHasUno())
            GTEST_SKIP() << "LibreOffice (soffice) or python3-uno is not installed: the real word step is not tested here";
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        root.mkpath(QStringLiteral("models"));
        root.mkpath(QStringLiteral("txt"));
        profile = QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(root.filePath(QStringLiteral("profile"))).toString();
    }
    void TearDown() override
    {
        setOfficeEnvironment(nullptr);
        quit(office, pipe);
        for (auto& [sessionPipe, sessionOffice] : sessionOffices)
            quit(*sessionOffice, sessionPipe);
    }

    static void quit(QProcess& process, const QString& onPipe)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        run(Python, {Helper, QStringLiteral("quit"), onPipe}, 20000);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    static void waitForAnswer(const QString& onPipe)
    {
        // A loaded machine may take minutes to start LibreOffice.
        QDeadlineTimer answering(300000);
        while (run(Python, {Helper, QStringLiteral("ping"), onPipe}, 20000).code != 0) {
            ASSERT_FALSE(answering.hasExpired()) << "LibreOffice did not answer on its pipe " << onPipe.toStdString();
            QThread::msleep(250);
        }
    }

    // The word step's places for a desktop session of this user on
    // `display`, with the user's folders under the test's own; the program
    // itself runs the script with the installed LibreOffice.
    OfficeEnvironment session(const QString& display)
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("home/config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("home/data"))));
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("DISPLAY"), display);
        OfficeEnvironment s = sessionOfficeEnvironment(environment, ::getuid());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        s.soffice = soffice;
        s.python = Python;
        s.attachTimeoutMs = 120000;
        return s;
    }

    // The session's own LibreOffice, running before its first letter (as
    // the attach script leaves it), headless here.
    void startSessionOffice(const OfficeEnvironment& s)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ODBCINI"), s.odbcIni);
        process->setProcessEnvironment(environment);
        process->start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(s.profileFolder).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                                 QStringLiteral("--accept=pipe,name=%1;urp;").arg(s.pipeName)});
        ASSERT_TRUE(process->waitForStarted());
        sessionOffices.emplace_back(s.pipeName, std::move(process));
        waitForAnswer(s.pipeName);
    }

    // Our own model, with the given body, converted by soffice to each format.
    void makeModels(const QByteArray& body, std::initializer_list<const char*> formats)
    {
        {
            QFile f(root.filePath(QStringLiteral("models/Carta.fodt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(body);
        }
        for (const char* format : formats) {
            const ProcessRun r = run(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                        QString::fromUtf8(format), QStringLiteral("--outdir"), root.filePath(QStringLiteral("models")),
                                        root.filePath(QStringLiteral("models/Carta.fodt"))},
                              300000);
            ASSERT_TRUE(QFile::exists(root.filePath(QStringLiteral("models/Carta.") + QString::fromUtf8(format))))
                << format << ": " << r.out.toStdString();
        }
    }

    // models/Longo.fodt: the letter model with 40,000 paragraphs more, long
    // enough to take LibreOffice seconds to load.
    void writeLongModel()
    {
        QFile f(root.filePath(QStringLiteral("models/Longo.fodt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray model(Model);
        f.write(model.left(model.indexOf("<text:p>")));
        for (int i = 0; i < 40000; ++i)
            f.write(QStringLiteral("<text:p>Parágrafo %1 de um modelo longo, com texto que enche a linha e passa "
                                   "dela um pouco.</text:p>\n").arg(i).toUtf8());
        f.write(model.mid(model.indexOf("<text:p>")));
    }

    // Starts LibreOffice listening on the pipe and points the word step at it.
    void startOffice()
    {
        // A pipe of its own for each test, as an earlier one may still be ending.
        static int started = 0;
        pipe = QStringLiteral("orvantis_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++started);
        office.start(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                               QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)});
        ASSERT_TRUE(office.waitForStarted());
        waitForAnswer(pipe);
        env.soffice = soffice;
        env.python = Python;
        env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
        env.pipeName = pipe;
        env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
        env.attachTimeoutMs = 120000;
        setOfficeEnvironment(&env);
    }

    // The word step attaching the data file `data` to a new document from
    // `model`, through the environment in force.
    static WordStepResult attachDataFile(const QString& data, Separator separator, const QString& model)
    {
        WordSettings settings;
        settings.mode = MergeMode::OpenAndAttach;
        MergeTemplateRequest request;
        request.dataFilePath = data;
        request.separator = separator;
        request.chosenModel = model;
        return OpenMergeTemplate(settings, request, {});
    }

    // A letter for `who` written into `data` (one row of the letters'
    // columns) and attached to a new document from the letter model.
    WordStepResult attachLetterFor(const QString& data, const char* who)
    {
        writeMergeDataFile(data, Separator::Comma,
                           {QStringLiteral("Nome"), QStringLiteral("Pasta"), QStringLiteral("Codigo"), QStringLiteral("Data"),
                            QStringLiteral("Vazio"), QStringLiteral("Longo"), QStringLiteral("Fim")},
                           {{QString::fromUtf8(who), QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("01/02/2026"),
                             QString(), QStringLiteral("l"), QStringLiteral("f")}});
        return attachDataFile(data, Separator::Comma, root.filePath(QStringLiteral("models/Carta.dot")));
    }

    // Merges the document the attach script opened into `name`/merged0.txt
    // and returns its lines; `report` gets what the helper printed.
    QStringList merge(const QString& name, QString* report = nullptr, const QString& onPipe = {})
    {
        const QString out = root.filePath(name);
        QDir().mkpath(out);
        const QString on = onPipe.isEmpty() ? pipe : onPipe;
        const ProcessRun merged = run(Python, {Helper, QStringLiteral("merge"), on, out}, 120000);
        EXPECT_EQ(merged.code, 0) << merged.out.toStdString() << "\n" << (merged.code == 0 ? QString() : officeState(on)).toStdString();
        if (report)
            *report = merged.out;
        QStringList lines = readUtf8(QDir(out).filePath(QStringLiteral("merged0.txt"))).split(QLatin1Char('\n'));
        lines.removeAll(QStringLiteral("\f"));
        return lines;
    }

    // Merges every document the attach script opened, each with its own data
    // source, into `name`/N/merged0.txt; the lines of each, in the order
    // LibreOffice lists the documents.
    std::vector<QStringList> mergeEach(const QString& name)
    {
        const QString out = root.filePath(name);
        QDir().mkpath(out);
        const ProcessRun merged = run(Python, {Helper, QStringLiteral("merge-each"), pipe, out}, 240000);
        EXPECT_EQ(merged.code, 0) << merged.out.toStdString() << "\n" << (merged.code == 0 ? QString() : officeState(pipe)).toStdString();
        std::vector<QStringList> documents;
        for (int n = 1; QFile::exists(QStringLiteral("%1/%2/merged0.txt").arg(out).arg(n)); ++n) {
            QStringList lines = readUtf8(QStringLiteral("%1/%2/merged0.txt").arg(out).arg(n)).split(QLatin1Char('\n'));
            lines.removeAll(QStringLiteral("\f"));
            documents.push_back(lines);
        }
        return documents;
    }

    // The run folders of the environment in force.
    QStringList runFolders() const
    {
        return QDir(env.dataSourceFolder + QStringLiteral("/runs"))
            .entryList({QStringLiteral(".Orvantis-documento-*")}, QDir::Dirs | QDir::Hidden);
    }

    QString soffice;
    QTemporaryDir dir;
    QDir root;
    QString profile;
    QString pipe;
    QProcess office;
    OfficeEnvironment env;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> sessionOffices;
};

} // namespace

TEST_F(LibreOffice, AttachesTheDataFileToANewDocumentFromEachKindOfModel)
{
    makeModels(Model, {"dot", "docx", "ott"});
    startOffice();

    const QString longValue = QString(2000, QLatin1Char('x')) + QStringLiteral("fim");
    const struct {
        const char* model;
        Separator separator;
        const char* dataFile;
    } cases[] = {
        {"Carta.dot", Separator::Tab, "CartasTab.txt"},
        {"Carta.docx", Separator::Comma, "CartasVirgula.txt"},
        {"Carta.ott", Separator::Tab, "CartasOtt.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const QString data = root.filePath(QStringLiteral("txt/") + QString::fromUtf8(c.dataFile));
        // Values as the windows convert them: a quote doubled, a backslash kept.
        writeMergeDataFile(data, c.separator,
                           {QStringLiteral("Nome"), QStringLiteral("Pasta"), QStringLiteral("Codigo"), QStringLiteral("Data"),
                            QStringLiteral("Vazio"), QStringLiteral("Longo"), QStringLiteral("Fim")},
                           {{QStringLiteral("Indústria \"\"Ação\"\", Ltda"), QStringLiteral("C:\\cartas\\"),
                             QStringLiteral("007"), QStringLiteral("05/03/2014"), QString(), longValue,
                             QStringLiteral("último")},
                            {QStringLiteral("Segunda"), QStringLiteral("b"), QStringLiteral("12"),
                             QStringLiteral("31/12/2020"), QString(), QStringLiteral("curto"), QStringLiteral("fim2")}});

        const WordStepResult result =
            attachDataFile(data, c.separator, root.filePath(QStringLiteral("models/") + QString::fromUtf8(c.model)));
        ASSERT_TRUE(result.ok) << result.message.toStdString() << "\n" << officeState(pipe).toStdString();
        // Opened as a template: the model itself is not locked.
        EXPECT_TRUE(QDir(root.filePath(QStringLiteral("models"))).entryList({QStringLiteral(".~lock*")}, QDir::Hidden | QDir::Files).isEmpty());

        QString report;
        const QStringList lines = merge(QStringLiteral("out-") + QString::fromUtf8(c.model), &report);
        EXPECT_TRUE(report.contains(QStringLiteral("hides=False"))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("table=") + QString::fromUtf8(c.dataFile).chopped(4)))
            << report.toStdString();

        const QStringList first = lines.mid(0, 7);
        EXPECT_EQ(first, (QStringList{QStringLiteral("Nome=[Indústria \"Ação\", Ltda]"),
                                      QStringLiteral("Pasta=[C:\\cartas\\]"), QStringLiteral("Codigo=[007]"),
                                      QStringLiteral("Data=[05/03/2014]"), QString(),
                                      QStringLiteral("Longo=[") + longValue + QLatin1Char(']'),
                                      QStringLiteral("Fim=[último]")}));
        EXPECT_TRUE(lines.contains(QStringLiteral("Fim=[fim2]"))) << lines.join(QLatin1Char('|')).left(300).toStdString();
    }
}

TEST_F(LibreOffice, AttachesTheFormsTableThroughOdbcAndLetsTheNextPrintRefillIt)
{
    makeModels(formsModel(), {"dot"});
    // The ODBC data source goes into this test's own user file, never the
    // user's; LibreOffice and the attach script both read it from there.
    const QString odbcIni = root.filePath(QStringLiteral("odbc.ini"));
    qputenv("ODBCINI", QFile::encodeName(odbcIni));
    const auto restoreIni = qScopeGuard([] { qunsetenv("ODBCINI"); });
    startOffice();

    // The forms database as the program makes it, in a folder whose name
    // has an accent and a blank.
    root.mkpath(QStringLiteral("Formulários INPI"));
    const QString forms = root.filePath(QStringLiteral("Formulários INPI/FormsPatentes.Mdb"));
    {
        auto created = orv::db::Database::open(forms, QStringLiteral("schema"), true);
        orv::db::createSchema(*created, orv::db::SchemaKind::Forms);
    }
    const QString table = QStringLiteral("FormPedidoDevoluçãoPrazo");
    // Emptied and refilled in one transaction, as each print does.
    const auto fill = [&](const std::vector<QStringList>& rows) {
        try {
            auto db = orv::db::Database::open(forms, QStringLiteral("fill"));
            orv::db::Transaction transaction(*db);
            db->execute(QStringLiteral("DELETE FROM [%1]").arg(table));
            for (const QStringList& row : rows) {
                QVariantList values;
                for (const QString& v : row)
                    values << v;
                db->execute(QStringLiteral("INSERT INTO [%1] (NumProcesso, pedido, Nome, Endereço, Fax, Justificativa, "
                                           "Lugar) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                .arg(table),
                            values);
            }
            transaction.commit();
        } catch (const orv::db::DbError& e) {
            ADD_FAILURE() << "the forms table could not be filled: " << e.message().toStdString();
        }
    };
    // Each print opens its document, left open for the user to merge later.
    const auto print = [&]() {
        WordSettings settings;
        settings.mode = MergeMode::OpenAndAttach;
        MergeTemplateRequest request;
        request.databasePath = forms;
        request.databaseTable = table;
        request.chosenModel = root.filePath(QStringLiteral("models/Carta.dot"));
        const WordStepResult result = OpenMergeTemplate(settings, request, {});
        if (!result.ok && result.message.contains(QStringLiteral("libsqliteodbc")))
            return false;
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        return true;
    };

    const QString longValue = QString(3000, QLatin1Char('j')) + QStringLiteral("fim");
    fill({{QStringLiteral("PI 0000001-1"), QStringLiteral("X"), QStringLiteral("Indústria \"Ação\" Ltda"),
           QStringLiteral("Rua \"Alfa\", 1 São Paulo  SP BR"), QString(), longValue, QStringLiteral("SÃO PAULO")},
          {QStringLiteral("PI 0000002-2"), QStringLiteral(" "), QStringLiteral("Segunda"), QStringLiteral("Rua B"),
           QStringLiteral("81 5555"), QStringLiteral("curta"), QStringLiteral("RECIFE")}});
    if (!print())
        GTEST_SKIP() << "unixODBC or the SQLite ODBC driver (libsqliteodbc) is not installed: the forms table is not "
                        "attached here";
    // The next print empties and refills the table while the first
    // document is still open, unmerged.
    fill({{QStringLiteral("PI 0000003-3"), QStringLiteral(" "), QStringLiteral("Terceira"), QString(), QString(),
           QString(), QStringLiteral("NATAL")}});
    ASSERT_TRUE(print());
    // The session's one ODBC data source, whatever the number of prints.
    QFile ini(odbcIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ini.readAll()).count(QStringLiteral("[Orvantis-Formularios]")), 1);

    // Both merged afterwards: each document reads the rows of its own print.
    const std::vector<QStringList> merged = mergeEach(QStringLiteral("out"));
    ASSERT_EQ(merged.size(), 2u);
    const bool firstListedFirst = merged[0].value(0) == QStringLiteral("N=[PI 0000001-1]");
    const QStringList first = merged[firstListedFirst ? 0 : 1];
    const QStringList second = merged[firstListedFirst ? 1 : 0];
    EXPECT_EQ(first.mid(0, 7), (QStringList{QStringLiteral("N=[PI 0000001-1]"), QStringLiteral("P=[X]"),
                                            QStringLiteral("Nome=[Indústria \"Ação\" Ltda]"),
                                            QStringLiteral("End=[Rua \"Alfa\", 1 São Paulo  SP BR]"),
                                            QStringLiteral("Fax=[]"), QStringLiteral("J=[") + longValue + QLatin1Char(']'),
                                            QStringLiteral("L=[SÃO PAULO]")}));
    EXPECT_TRUE(first.contains(QStringLiteral("N=[PI 0000002-2]"))) << first.join(QLatin1Char('|')).left(300).toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Fax=[81 5555]")));
    EXPECT_EQ(second.mid(0, 7), (QStringList{QStringLiteral("N=[PI 0000003-3]"), QStringLiteral("P=[ ]"),
                                             QStringLiteral("Nome=[Terceira]"), QStringLiteral("End=[]"),
                                             QStringLiteral("Fax=[]"), QStringLiteral("J=[]"), QStringLiteral("L=[NATAL]")}));
    EXPECT_FALSE(second.join(QLatin1Char('|')).contains(QStringLiteral("PI 0000001-1")));
    fill({});
}

TEST_F(LibreOffice, TwoRunsOfOneLetterEachMergeTheirOwnRowsAndLeaveNothingOnceClosed)
{
    makeModels(Model, {"dot"});
    startOffice();
    // One data file, written anew by each run, as the letters do.
    const QString data = root.filePath(QStringLiteral("txt/Papeleta.txt"));
    for (const char* who : {"SESSAO-75-DADOS", "SESSAO-76-DADOS"}) {
        const WordStepResult result = attachLetterFor(data, who);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
    }
    EXPECT_EQ(runFolders().size(), 2);
    const std::vector<QStringList> merged = mergeEach(QStringLiteral("out"));
    ASSERT_EQ(merged.size(), 2u);
    QStringList names{merged[0].value(0), merged[1].value(0)};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nome=[SESSAO-75-DADOS]"), QStringLiteral("Nome=[SESSAO-76-DADOS]")}));
    // The documents closed, what their runs left goes.
    EXPECT_TRUE(QTest::qWaitFor([this] { return runFolders().isEmpty(); }, 60000)) << runFolders().join(QLatin1Char(' ')).toStdString();
}

TEST_F(LibreOffice, ALetterSavedClosedAndReopenedMergesItsOwnRowsUntilTheSavedFileIsRemoved)
{
    makeModels(Model, {"dot"});
    startOffice();
    const QString data = root.filePath(QStringLiteral("txt/Papeleta.txt"));
    const auto letter = [&](const char* who) {
        const WordStepResult result = attachLetterFor(data, who);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
    };
    // The user saves a half-done letter and closes it.
    letter("CARTA-SALVA");
    const QStringList savedRun = runFolders();
    ASSERT_EQ(savedRun.size(), 1);
    QDir().mkpath(root.filePath(QStringLiteral("Documentos")));
    const QString saved = root.filePath(QStringLiteral("Documentos/Carta salva.odt"));
    const ProcessRun save = run(Python, {Helper, QStringLiteral("save"), pipe, saved}, 120000);
    ASSERT_EQ(save.code, 0) << save.out.toStdString();
    // Another letter, merged and closed unsaved: its run goes, the saved
    // one's stays.
    letter("CARTA-NAO-SALVA");
    EXPECT_EQ(merge(QStringLiteral("nao-salva")).value(0), QStringLiteral("Nome=[CARTA-NAO-SALVA]"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runFolders() == savedRun; }, 60000)) << runFolders().join(QLatin1Char(' ')).toStdString();

    // LibreOffice closed and started again, as the next day.
    quit(office, pipe);
    office.start(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                           QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)});
    ASSERT_TRUE(office.waitForStarted());
    waitForAnswer(pipe);
    EXPECT_EQ(runFolders(), savedRun);
    const QString out = root.filePath(QStringLiteral("reaberta"));
    QDir().mkpath(out);
    const ProcessRun reopened = run(Python, {Helper, QStringLiteral("merge-saved"), pipe, saved, out}, 120000);
    EXPECT_EQ(reopened.code, 0) << reopened.out.toStdString();
    EXPECT_TRUE(reopened.out.contains(QStringLiteral("source=") + savedRun.first().mid(1))) << reopened.out.toStdString();
    EXPECT_EQ(readUtf8(QDir(out).filePath(QStringLiteral("merged0.txt"))).split(QLatin1Char('\n')).value(0),
              QStringLiteral("Nome=[CARTA-SALVA]"));

    // The saved file removed, the keeper of the next letter removes its run.
    ASSERT_TRUE(QFile::remove(saved));
    letter("OUTRA-CARTA");
    EXPECT_EQ(merge(QStringLiteral("outra")).value(0), QStringLiteral("Nome=[OUTRA-CARTA]"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return runFolders().isEmpty(); }, 60000)) << runFolders().join(QLatin1Char(' ')).toStdString();
}

TEST_F(LibreOffice, TwoSessionsOfOneUserAttachTheirDataInTurn)
{
    makeModels(Model, {"dot"});
    // Two desktops of one user, each with the LibreOffice its first letter
    // left running, which keeps the data sources it was given.
    const QString displays = QStringLiteral(":%1").arg(QCoreApplication::applicationPid());
    const OfficeEnvironment sessions[] = {session(displays + QStringLiteral("1")), session(displays + QStringLiteral("2"))};
    for (const OfficeEnvironment& s : sessions)
        startSessionOffice(s);

    // Each letter stays open in its session while the other session asks
    // for the next one.
    int letter = 0;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::pair<const OfficeEnvironment*, QString>> opened;
        for (const OfficeEnvironment& s : sessions) {
            SCOPED_TRACE(s.pipeName.toStdString() + " round " + std::to_string(round));
            const QString name = QStringLiteral("Carta%1").arg(++letter);
            const QString data = root.filePath(QStringLiteral("txt/") + name + QStringLiteral(".txt"));
            writeMergeDataFile(data, Separator::Comma,
                               {QStringLiteral("Nome"), QStringLiteral("Pasta"), QStringLiteral("Codigo"), QStringLiteral("Data"),
                                QStringLiteral("Vazio"), QStringLiteral("Longo"), QStringLiteral("Fim")},
                               {{name, QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("01/02/2026"), QString(),
                                 QStringLiteral("l"), QStringLiteral("f")}});
            setOfficeEnvironment(&s);
            const WordStepResult result = attachDataFile(data, Separator::Comma, root.filePath(QStringLiteral("models/Carta.dot")));
            EXPECT_TRUE(result.ok) << result.message.toStdString();
            if (result.ok)
                opened.emplace_back(&s, name);
        }
        for (const auto& [s, name] : opened) {
            const QStringList lines = merge(QStringLiteral("out-") + name, nullptr, s->pipeName);
            EXPECT_EQ(lines.value(0), QStringLiteral("Nome=[") + name + QLatin1Char(']'));
        }
    }
}

namespace {

// The attach script's watchers still running on `pipe` (they close the
// document of an attempt given up).
int watchersOn(const QString& pipe)
{
    int count = 0;
    for (const auto& [pid, args] : processesOn(pipe))
        count += args.contains("--withdraw") && args.contains(pipe.toUtf8()) ? 1 : 0;
    return count;
}

// Once LibreOffice has loaded `model` again (so it is done with the load the
// attempt gave up) and the watchers that close such a document have ended,
// no text document is open on `pipe`.
void expectNoDocumentOnceLoaded(const QString& pipe, const QString& model)
{
    const ProcessRun after = run(Python, {Helper, QStringLiteral("load"), pipe, model}, 300000);
    EXPECT_EQ(after.code, 0) << after.out.toStdString();
    QStringList frames;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (watchersOn(pipe) > 0)
                return false;
            frames = run(Python, {Helper, QStringLiteral("frames"), pipe}, 60000).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return !frames.contains(QStringLiteral("loading"));
        },
        300000);
    EXPECT_TRUE(settled) << frames.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(frames.contains(QStringLiteral("text"))) << frames.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST_F(LibreOffice, CancelarWhileTheUsersLibreOfficeLoadsALongModelLeavesNoDocument)
{
    // A model long enough to load for seconds, in the user's LibreOffice,
    // already running.
    writeLongModel();
    ASSERT_FALSE(HasFatalFailure());
    startOffice();
    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    MergeTemplateRequest request;
    request.dataFilePath = data;
    request.separator = Separator::Tab;

    AttachRun attempt(env, root.filePath(QStringLiteral("models/Longo.fodt")), request);
    ASSERT_TRUE(attempt.start()) << attempt.result().message.toStdString();
    // Cancelar once LibreOffice has been asked for the model.
    ASSERT_TRUE(QTest::qWaitFor([&] { return attempt.isFinished() || attempt.scriptOutput().contains(QStringLiteral("loading")); },
                                120000));
    ASSERT_FALSE(attempt.isFinished()) << "the model loaded before Cancelar: " << attempt.result().message.toStdString();
    attempt.cancel();
    EXPECT_TRUE(attempt.result().cancelled);
    EXPECT_TRUE(attempt.result().message.contains(QStringLiteral("o documento não foi aberto")));

    // Once LibreOffice has finished with the model (it loads the same model
    // again after it), and whatever closes the attempt's document has done
    // its work, no document is open.
    expectNoDocumentOnceLoaded(pipe, root.filePath(QStringLiteral("models/Longo.fodt")));
}

TEST_F(LibreOffice, TheLibreOfficeTheProgramStartsIsInPortugueseWhateverTheSystemsLocale)
{
    makeModels(Model, {"dot"});
    // The program starts LibreOffice itself (headless here), from a system
    // whose locale is the plain C one.
    const QString headless = root.filePath(QStringLiteral("soffice"));
    {
        QFile f(headless);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nunset LANGUAGE LC_MESSAGES LC_CTYPE\nexport LANG=C.UTF-8 LC_ALL=C.UTF-8\nexec '" +
                QFile::encodeName(soffice) + "' --headless --invisible \"$@\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    static int started = 0;
    pipe = QStringLiteral("orvantis_test_language_%1_%2").arg(QCoreApplication::applicationPid()).arg(++started);
    env.soffice = headless;
    env.python = Python;
    env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
    env.pipeName = pipe;
    env.profileFolder = root.filePath(QStringLiteral("perfil da sessão"));
    env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
    env.attachTimeoutMs = 180000;
    setOfficeEnvironment(&env);
    const auto quitStarted = qScopeGuard([this] { run(Python, {Helper, QStringLiteral("quit"), pipe}, 20000); });

    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    const WordStepResult result = attachDataFile(data, Separator::Tab, root.filePath(QStringLiteral("models/Carta.dot")));
    ASSERT_TRUE(result.ok) << result.message.toStdString();

    const ProcessRun language = run(Python, {Helper, QStringLiteral("language"), pipe}, 120000);
    ASSERT_EQ(language.code, 0) << language.out.toStdString();
    EXPECT_TRUE(language.out.contains(QStringLiteral("style=Estilo de parágrafo Padrão"))) << language.out.toStdString();
    EXPECT_TRUE(language.out.contains(QStringLiteral("language=pt-BR"))) << language.out.toStdString();
}

TEST_F(LibreOffice, AModelLibreOfficeDoesNotReadAsATextDocumentIsRefusedAndNeverBoundToTheModelsFile)
{
    startOffice();
    const QDir models(root.filePath(QStringLiteral("models")));
    QByteArray noise;
    quint32 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.append(char(seed >> 24));
    }
    const struct {
        const char* model;
        QByteArray bytes;
    } cases[] = {
        {"corrupt.ott", noise}, // LibreOffice would show it as garbled plain text
        {"empty.docx", {}},     // LibreOffice would open it as the model file itself
    };
    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const QString model = models.filePath(QString::fromUtf8(c.model));
        {
            QFile f(model);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        const WordStepResult result = attachDataFile(data, Separator::Tab, model);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("O LibreOffice não lê o modelo \"") + model +
                                              QStringLiteral("\" como um documento de texto")))
            << result.message.toStdString();
        const QStringList lines = result.message.split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Detalhe: "))) << result.message.toStdString();
        // The model is as it was, with no lock beside it, and no document
        // is left open in LibreOffice.
        QFile f(model);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes);
        EXPECT_TRUE(models.entryList({QStringLiteral(".~lock*")}, QDir::Hidden | QDir::Files).isEmpty());
        const QStringList frames =
            run(Python, {Helper, QStringLiteral("frames"), pipe}, 60000).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_FALSE(frames.contains(QStringLiteral("text"))) << frames.join(QLatin1Char(' ')).toStdString();
    }
}

namespace {

// The processes of the LibreOffice listening on `pipe`.
QList<pid_t> officeOn(const QString& pipe)
{
    QList<pid_t> found;
    const QByteArray accept = "pipe,name=" + pipe.toUtf8() + ";";
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& arg : cmdline.readAll().split('\0')) {
            if (arg.startsWith("--accept=") && arg.contains(accept)) {
                found << pid_t(pid.toInt());
                break;
            }
        }
    }
    return found;
}

} // namespace

TEST_F(LibreOffice, ALibreOfficeClosedWhileTheModelOpensIsTriedOnceMoreThenToldInPortuguese)
{
    // A model long enough to load for seconds.
    writeLongModel();
    ASSERT_FALSE(HasFatalFailure());
    // The script starts LibreOffice itself (headless here), again after it
    // went away.
    const QString headless = root.filePath(QStringLiteral("soffice"));
    {
        QFile f(headless);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexec '" + QFile::encodeName(soffice) + "' --headless --invisible \"$@\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    static int started = 0;
    pipe = QStringLiteral("orvantis_test_closed_%1_%2").arg(QCoreApplication::applicationPid()).arg(++started);
    env.soffice = headless;
    env.python = Python;
    env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
    env.pipeName = pipe;
    env.profileFolder = root.filePath(QStringLiteral("perfil"));
    env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
    env.attachTimeoutMs = 600000;
    const auto endOffice = qScopeGuard([this] {
        for (pid_t pid : officeOn(pipe))
            ::kill(pid, SIGKILL);
    });
    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    MergeTemplateRequest request;
    request.dataFilePath = data;
    request.separator = Separator::Tab;

    AttachRun attempt(env, root.filePath(QStringLiteral("models/Longo.fodt")), request);
    ASSERT_TRUE(attempt.start()) << attempt.result().message.toStdString();
    // The user closes LibreOffice while it loads the model, and again when
    // the script has started it anew and asked for the model once more.
    for (int loading = 1; loading <= 2; ++loading) {
        SCOPED_TRACE(loading);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return attempt.isFinished() || attempt.scriptOutput().count(QStringLiteral("loading")) >= loading; },
            300000));
        ASSERT_FALSE(attempt.isFinished()) << attempt.result().message.toStdString();
        const QList<pid_t> office = officeOn(pipe);
        ASSERT_FALSE(office.isEmpty());
        for (pid_t pid : office)
            ::kill(pid, SIGKILL);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return attempt.isFinished(); }, 300000));
    const QString told = attempt.result().message;
    EXPECT_FALSE(attempt.result().ok);
    EXPECT_TRUE(told.startsWith(QStringLiteral("O LibreOffice foi fechado enquanto abria o modelo, também na segunda "
                                               "tentativa: o documento não foi aberto.")))
        << told.toStdString() << "\n" << attempt.scriptErrors().toStdString();
    const QString detail = told.split(QLatin1Char('\n')).last();
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Detalhe: o LibreOffice foi fechado durante a abertura do modelo")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("Traceback")));
}

TEST_F(LibreOffice, ATruncatedModelLibreOfficeRefusesLeavesNoEmptyFrame)
{
    makeModels(Model, {"docx"});
    startOffice();
    const QString model = root.filePath(QStringLiteral("models/Truncado.docx"));
    {
        QFile whole(root.filePath(QStringLiteral("models/Carta.docx")));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(model);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() / 2));
    }
    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    for (MergeMode mode : {MergeMode::OpenAndAttach, MergeMode::OpenModel}) {
        WordSettings settings;
        settings.mode = mode;
        MergeTemplateRequest request;
        request.dataFilePath = data;
        request.separator = Separator::Tab;
        request.chosenModel = model;
        const WordStepResult result = OpenMergeTemplate(settings, request, {});
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QStringLiteral("Detalhe: "))) << result.message.toStdString();
        const QStringList frames =
            run(Python, {Helper, QStringLiteral("frames"), pipe}, 60000).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(frames.isEmpty()) << frames.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(runFolders().isEmpty());
    }
}

TEST_F(LibreOffice, ALoadThatDoesNotReturnWithinTheStatedWaitIsToldThenAndLeavesNoDocument)
{
    writeLongModel();
    ASSERT_FALSE(HasFatalFailure());
    startOffice();
    env.attachTimeoutMs = 1000;
    const QString data = root.filePath(QStringLiteral("txt/Cartas.txt"));
    writeMergeDataFile(data, Separator::Tab, {QStringLiteral("Nome")}, {{QStringLiteral("Alguém")}});
    const WordStepResult result = attachDataFile(data, Separator::Tab, root.filePath(QStringLiteral("models/Longo.fodt")));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("O LibreOffice não respondeu em 1 segundo: o documento não foi aberto.")))
        << result.message.toStdString();
    EXPECT_TRUE(result.message.endsWith(QStringLiteral("\nDetalhe: o LibreOffice não terminou de abrir o modelo em 1 segundo")))
        << result.message.toStdString();
    EXPECT_TRUE(runFolders().isEmpty());
    // Once LibreOffice has loaded it, the document is closed: none is left.
    expectNoDocumentOnceLoaded(pipe, root.filePath(QStringLiteral("models/Longo.fodt")));
}
