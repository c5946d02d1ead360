// The word step against the real LibreOffice: our own model, made here as a
// flat ODF text with database fields and converted by soffice to .dot,
// .docx and .ott; the attach script run through OpenMergeTemplate against a
// headless LibreOffice listening on the test's own pipe; then a headless
// merge of a copy of the document it opened must show every data value in
// its own field. Skipped, saying so, where LibreOffice is not installed.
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
#include <QThread>
#include <QUrl>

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

} // namespace

TEST(LibreOffice, AttachesTheDataFileToANewDocumentFromEachKindOfModel)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || !pythonHasUno())
        GTEST_SKIP() << "LibreOffice (soffice) or python3-uno is not installed: the real word step is not tested here";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("models"));
    root.mkpath(QStringLiteral("txt"));
    const QString profile = QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(root.filePath(QStringLiteral("profile"))).toString();
    {
        QFile f(root.filePath(QStringLiteral("models/Carta.fodt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Model);
    }
    for (const char* format : {"dot", "docx", "ott"}) {
        const ProcessRun r = run(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                    QString::fromUtf8(format), QStringLiteral("--outdir"), root.filePath(QStringLiteral("models")),
                                    root.filePath(QStringLiteral("models/Carta.fodt"))},
                          120000);
        ASSERT_TRUE(QFile::exists(root.filePath(QStringLiteral("models/Carta.") + QString::fromUtf8(format))))
            << format << ": " << r.out.toStdString();
    }

    // The LibreOffice the attach script finds on its pipe, as a user's would be.
    const QString pipe = QStringLiteral("orvantis_test_%1").arg(QCoreApplication::applicationPid());
    QProcess office;
    office.start(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                           QStringLiteral("--accept=pipe,name=%1;urp;").arg(pipe)});
    ASSERT_TRUE(office.waitForStarted());
    const auto stopOffice = qScopeGuard([&] {
        run(Python, {Helper, QStringLiteral("quit"), pipe}, 20000);
        if (!office.waitForFinished(10000)) {
            office.kill();
            office.waitForFinished(5000);
        }
    });
    QDeadlineTimer answering(90000);
    while (run(Python, {Helper, QStringLiteral("ping"), pipe}, 20000).code != 0) {
        ASSERT_FALSE(answering.hasExpired()) << "LibreOffice did not answer on its pipe";
        QThread::msleep(250);
    }

    OfficeEnvironment env;
    env.soffice = soffice;
    env.python = Python;
    env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
    env.pipeName = pipe;
    env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
    env.attachTimeoutMs = 120000;
    setOfficeEnvironment(&env);
    const auto restore = qScopeGuard([] { setOfficeEnvironment(nullptr); });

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

        WordSettings settings;
        settings.mode = MergeMode::OpenAndAttach;
        MergeTemplateRequest request;
        request.dataFilePath = data;
        request.separator = c.separator;
        request.chosenModel = root.filePath(QStringLiteral("models/") + QString::fromUtf8(c.model));
        const WordStepResult result = OpenMergeTemplate(settings, request, {});
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        // Opened as a template: the model itself is not locked.
        EXPECT_TRUE(QDir(root.filePath(QStringLiteral("models"))).entryList({QStringLiteral(".~lock*")}, QDir::Hidden | QDir::Files).isEmpty());

        const QString out = root.filePath(QStringLiteral("out-") + QString::fromUtf8(c.model));
        QDir().mkpath(out);
        const ProcessRun merged = run(Python, {Helper, QStringLiteral("merge"), pipe, out}, 120000);
        ASSERT_EQ(merged.code, 0) << merged.out.toStdString();
        EXPECT_TRUE(merged.out.contains(QStringLiteral("hides=False"))) << merged.out.toStdString();
        EXPECT_TRUE(merged.out.contains(QStringLiteral("table=") + QString::fromUtf8(c.dataFile).chopped(4)))
            << merged.out.toStdString();

        QStringList lines = readUtf8(QDir(out).filePath(QStringLiteral("merged0.txt"))).split(QLatin1Char('\n'));
        lines.removeAll(QStringLiteral("\f"));
        const QStringList first = lines.mid(0, 7);
        EXPECT_EQ(first, (QStringList{QStringLiteral("Nome=[Indústria \"Ação\", Ltda]"),
                                      QStringLiteral("Pasta=[C:\\cartas\\]"), QStringLiteral("Codigo=[007]"),
                                      QStringLiteral("Data=[05/03/2014]"), QString(),
                                      QStringLiteral("Longo=[") + longValue + QLatin1Char(']'),
                                      QStringLiteral("Fim=[último]")}));
        EXPECT_TRUE(lines.contains(QStringLiteral("Fim=[fim2]"))) << lines.join(QLatin1Char('|')).left(300).toStdString();
    }
}
