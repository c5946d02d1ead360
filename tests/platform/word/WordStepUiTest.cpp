// The word step as windows run it: the model dialog and every failure go
// through the program's scripted services.
#include "platform/ui/ScriptedServices.h"
#include "platform/word/OfficeStandIn.h"
#include "platform/word/WordStepUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>

using namespace orv;
using namespace orv::word;

// With no number on its first lines, this test drives the failure paths of runWordStep and the
// model dialog of chooseLetterModel. It uses only queued answers and records what the program asks
// and tells.
TEST(WordStepUi, ModelDialogAndFailuresGoThroughTheServices)
{
    // Only txt is created under the temporary root; the forms folder named in the ini is never
    // created. Each run therefore starts from the same empty layout.
    QTemporaryDir dir;
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("txt"));
    QFile ini(root.filePath(QStringLiteral("Orvantis.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\r\nMailMergeType=2\r\nFormsLocation=" + root.filePath(QStringLiteral("forms")).toUtf8() +
              "\r\n");
    ini.close();
    OfficeEnvironment env; // no LibreOffice is needed to reach the dialog
    // /bin/true exits at once with success, so the environment has a soffice path without any
    // office being installed or started.
    env.soffice = QStringLiteral("/bin/true");
    // The environment is handed over by address. The test resets it to nullptr at its end, before
    // env goes out of scope.
    setOfficeEnvironment(&env);

    // services is only constructed and never passed to the calls below, yet it collects their file
    // requests and messages. Its construction is what routes the dialogs to it for this scope.
    ui::ScriptedServices services;
    MergeTemplateRequest request;
    request.dataFilePath = root.filePath(QStringLiteral("txt/Papeleta.txt"));
    request.modelFileName = QStringLiteral("PapeletaReclame.dot");
    request.dialogTitle = QStringLiteral("Selecione o documento PapeletaReclame.dot");
    // Queues an empty path as the next file-dialog answer, which the word step treats as the user
    // cancelling the model choice.
    services.openFileNext(QString()); // cancelled
    // The third argument becomes the title of every message the step shows. With no model chosen,
    // the step returns false after exactly one file request and one message.
    EXPECT_FALSE(runWordStep(ini.fileName(), request, QStringLiteral("Papeleta de reclamação")));
    ASSERT_EQ(services.fileRequests().size(), 1u);
    EXPECT_EQ(services.fileRequests()[0].title, request.dialogTitle);
    // One filter covers both the LibreOffice and the Word model formats. The letter-model dialog
    // is later checked against this same filter.
    EXPECT_EQ(services.fileRequests()[0].filter,
              QStringLiteral("Modelos do LibreOffice e do Word (*.ott *.odt *.dot *.dotx *.doc *.docx)"));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Papeleta de reclamação"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    // Only the start of the text is fixed, so further detail after it may change without breaking
    // the test.
    EXPECT_TRUE(services.lastMessage().text.startsWith(QStringLiteral("Nenhum modelo foi escolhido")));

    // A missing txt folder is told by the writer, titled the same way.
    root.rmdir(QStringLiteral("txt"));
    // The txt folder was removed just before, so writing request.dataFilePath has to fail. The
    // message count then goes from 1 to 2, again as a Critical message.
    EXPECT_FALSE(writeDataFileTelling(request.dataFilePath, Separator::Comma, {QStringLiteral("A")}, {},
                                      QStringLiteral("Papeleta de reclamação")));
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);

    // A queued non-empty path is returned unchanged by chooseLetterModel, with no check that the
    // file exists.
    services.openFileNext(QStringLiteral("/modelos/Carta.doc"));
    EXPECT_EQ(chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta Avulsa a ser gerado")),
              QStringLiteral("/modelos/Carta.doc"));
    // back() is the request chooseLetterModel just made, compared with the word step's first
    // request.
    EXPECT_EQ(services.fileRequests().back().filter, services.fileRequests()[0].filter);
    // Clears the environment so that no later test sees a pointer to this env after it is
    // destroyed.
    setOfficeEnvironment(nullptr);
}

TEST(WordStepUi, TheRealModelDialogOffersLibreOfficesAndWordsModels)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Six names match the filter's patterns and Notas.txt does not. A correct filter therefore
    // leaves exactly six rows in the list.
    for (const char* name : {"Carta.ott", "Carta.odt", "Carta.dot", "Carta.dotx", "Carta.doc", "Carta.docx", "Notas.txt"}) {
        QFile f(root.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList filters;
    bool listed = false;
    // chooseLetterModel runs the dialog modally and blocks until it closes, so a polling timer is
    // the only code that runs meanwhile. It is heap-allocated because it deletes itself from
    // inside its own callback.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is shown return here, and the timer keeps polling
        // every 10 ms.
        if (!dialog)
            return;
        // The timer is stopped first so the callback cannot run again while qWaitFor below spins
        // the event loop. deleteLater frees it once control returns to the loop.
        timer->stop();
        timer->deleteLater();
        filters = dialog->nameFilters();
        // What the user sees in the folder: every model, nothing else.
        dialog->setDirectory(root.path());
        // If the dialog has no child named listView, view is null and listed stays false, which
        // fails the check at the end.
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // The file system model fills in rows asynchronously, so the count is polled for up to 60
        // s until it reaches six. Only then is Carta.ott looked up among the rows.
        listed = view && QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 6; }, 60000) &&
                 !view->model()
                      ->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                              QStringLiteral("Carta.ott"), 1, Qt::MatchExactly)
                      .isEmpty();
        // The bare name is typed into the dialog, and the test expects it back joined to the
        // directory set above, as root.filePath("Carta.ott").
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typed, nullptr);
        typed->setText(QStringLiteral("Carta.ott"));
        static_cast<QDialog*>(dialog)->accept(); // what its Open button does
    });
    timer->start();
    // Blocks inside the modal dialog until the timer callback accepts it.
    EXPECT_EQ(chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta Avulsa a ser gerado")),
              root.filePath(QStringLiteral("Carta.ott")));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Modelos do LibreOffice e do Word (*.ott *.odt *.dot *.dotx *.doc *.docx)")});
    EXPECT_TRUE(listed);
}

namespace {

// A process that has ended (a zombie nobody reaped included).
bool processGone(qint64 pid)
{
    // /proc/<pid>/stat is the Linux per-process status file. If it cannot be opened, the process
    // no longer exists.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The state letter comes one space after the last ')'. The command name inside parentheses may
    // itself hold spaces or ')'. A 'Z' is a zombie, which counts as gone.
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 || text.mid(end + 2, 1) == "Z";
}

bool pythonHasUno()
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import uno")});
    // Only a normal exit with code 0 within 20 s counts. A missing interpreter or a timeout also
    // gives false, and the fixture then skips.
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The real attach script against a LibreOffice that never answers: a
// stand-in soffice that only sleeps, after writing its own and its
// parent's (the script's) process ids.
class HungOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pythonHasUno())
            GTEST_SKIP() << "python3-uno is not installed: the attach script cannot run here";
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path());
        root.mkpath(QStringLiteral("txt"));
        QFile soffice(root.filePath(QStringLiteral("soffice")));
        ASSERT_TRUE(soffice.open(QIODevice::WriteOnly));
        // The script writes its own and its parent's pid to pids.tmp and renames the file to pids,
        // so a reader never sees it half written. exec sleep keeps the same pid, so the first id
        // is the sleeping process TearDown may kill.
        soffice.write("#!/bin/sh\necho \"$$ $PPID\" > \"$(dirname \"$0\")/pids.tmp\"\n"
                      "mv \"$(dirname \"$0\")/pids.tmp\" \"$(dirname \"$0\")/pids\"\nexec sleep 600\n");
        soffice.close();
        // Without the owner-execute bit the script could not be started as soffice.
        soffice.setPermissions(soffice.permissions() | QFile::ExeOwner);
        QFile model(root.filePath(QStringLiteral("Carta.dot")));
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write("model");
        model.close();
        QFile ini(root.filePath(QStringLiteral("Orvantis.Ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\r\nMailMergeType=1\r\n");
        ini.close();

        // The static counter and the application's pid give each test run in this process, and
        // each concurrent test binary, its own pipe name.
        static int runs = 0;
        env.soffice = soffice.fileName();
        env.python = QStringLiteral("/usr/bin/python3");
        env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
        env.pipeName = QStringLiteral("orvantis_test_hung_%1_%2").arg(QCoreApplication::applicationPid()).arg(++runs);
        env.profileFolder = root.filePath(QStringLiteral("perfil"));
        env.dataSourceFolder = root.filePath(QStringLiteral("odb"));
        // 120000 ms is the wait that the progress box text states as 120 seconds.
        env.attachTimeoutMs = 120000;
        setOfficeEnvironment(&env);

        request.dataFilePath = root.filePath(QStringLiteral("txt/Cartas.txt"));
        QFile data(request.dataFilePath);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write("\"A\"\r\n");
        data.close();
        request.separator = Separator::Tab;
        request.chosenModel = model.fileName();
    }
    // Kills whichever of the two recorded processes still runs, so a failed test leaves no
    // 600-second sleep behind. When no pids file was written the list is empty and nothing is
    // killed.
    void TearDown() override
    {
        setOfficeEnvironment(nullptr);
        for (qint64 pid : pids())
            if (!processGone(pid))
                ::kill(pid_t(pid), SIGKILL);
    }

    // The stand-in's and the script's process ids, once the stand-in runs.
    QList<qint64> pids() const
    {
        QFile f(root.filePath(QStringLiteral("pids")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<qint64> ids;
        // The file holds the two ids separated by one space. trimmed drops echo's trailing newline
        // before the split.
        for (const QByteArray& id : f.readAll().trimmed().split(' '))
            ids << id.toLongLong();
        return ids;
    }

    // Runs the word step while the window's timer counts its ticks.
    bool runCounting(int& ticks, const std::function<void()>& onTick = {})
    {
        // The 20 ms timer can only tick if runWordStep keeps the event loop turning while it
        // waits, which the tests check through ticks.
        QTimer windowTimer;
        QObject::connect(&windowTimer, &QTimer::timeout, [&] {
            ++ticks;
            if (onTick)
                onTick();
        });
        windowTimer.start(20);
        return runWordStep(root.filePath(QStringLiteral("Orvantis.Ini")), request, QStringLiteral("Cartas"));
    }

    // Requires that the pids file exists with both ids, which shows the script really started
    // soffice. Both processes then get up to 10 s to end.
    void expectEnded()
    {
        const QList<qint64> ids = pids();
        ASSERT_EQ(ids.size(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return processGone(ids[0]) && processGone(ids[1]); }, 10000))
            << "soffice " << ids[0] << ", script " << ids[1];
    }

    QTemporaryDir dir;
    QDir root;
    OfficeEnvironment env;
    MergeTemplateRequest request;
};

} // namespace

TEST_F(HungOffice, TheBoxCancelsTheScriptAndTheLibreOfficeItStarted)
{
    ui::ScriptedServices services;
    ui::setProgressService(nullptr); // the real box
    int ticks = 0;
    int ticksUnderTheBox = 0;
    QString boxText;
    QString buttonText;
    const bool ok = runCounting(ticks, [&] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // Acts only once the active modal widget is the box named ProgressBox and both ids are
        // recorded. That way Cancelar is pressed while the sleeping soffice really runs.
        if (!box || box->objectName() != QStringLiteral("ProgressBox") || pids().size() != 2)
            return;
        // A loaded machine may start both before the timer's first tick:
        // the timer has to go on ticking under the box before Cancelar.
        if (++ticksUnderTheBox <= 5)
            return;
        boxText = box->labelText();
        auto* cancel = box->findChild<QPushButton*>(QStringLiteral("Cancelar"));
        ASSERT_NE(cancel, nullptr);
        buttonText = cancel->text();
        // A real mouse click on the button, not a direct call to cancel.
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    EXPECT_GT(ticksUnderTheBox, 5); // the window's timer went on firing while it waited
    // The box says how long it waits at most.
    EXPECT_EQ(boxText, QStringLiteral("Abrindo o modelo no LibreOffice (espera de até 120 segundos)…"));
    EXPECT_EQ(buttonText, QStringLiteral("Cancelar"));
    // Exactly one message, the Exclamation about the cancelling. No success box came before it.
    ASSERT_EQ(services.messages().size(), 1u); // no success box
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Cartas"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
    EXPECT_TRUE(services.lastMessage().text.startsWith(
        QStringLiteral("A abertura do modelo no LibreOffice foi cancelada: o documento não foi aberto.")))
        << services.lastMessage().text.toStdString();
    // The message names the data file, and the file itself is still there after the cancel.
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("Cartas.txt")));
    expectEnded();
    EXPECT_TRUE(QFile::exists(request.dataFilePath));
}

TEST_F(HungOffice, ALibreOfficeThatNeverAnswersIsEndedAndTold)
{
    // The script gives up at the stated wait, the program a little later.
    env.attachTimeoutMs = 4000;
    ui::ScriptedServices services;
    int ticks = 0;
    // No progress service is reset here, so the wait goes to services.waits instead of a real box.
    // More than five ticks shows the event loop kept turning through the timeout.
    EXPECT_FALSE(runCounting(ticks));
    EXPECT_GT(ticks, 5);
    ASSERT_EQ(services.waits().size(), 1u);
    // attachTimeoutMs of 4000 ms is stated as 4 segundos, both in the wait text and in the failure
    // message.
    EXPECT_EQ(services.waits()[0].text, QStringLiteral("Abrindo o modelo no LibreOffice (espera de até 4 segundos)…"));
    EXPECT_EQ(services.waits()[0].title, QStringLiteral("Cartas"));
    ASSERT_EQ(services.messages().size(), 1u);
    const QString told = services.lastMessage().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("O LibreOffice não respondeu em 4 segundos: o documento não foi aberto.")))
        << told.toStdString();
    // Told by the script at the stated wait, in the program's own words.
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nDetalhe: o LibreOffice não atendeu no canal ") + env.pipeName +
                              QStringLiteral(" em 4 segundos")))
        << told.toStdString();
    expectEnded();
}

TEST_F(HungOffice, ALibreOfficeThatEndsAtOnceIsToldAtOnceWithItsOwnErrorAndStartsWithoutItsStartCenter)
{
    // A broken install: LibreOffice says why and ends as soon as it starts.
    // The script would give up waiting for it after ten seconds.
    QFile soffice(env.soffice);
    // Truncate replaces the sleeping script with one that records its arguments one per line,
    // prints two lines to stderr and exits 127. It writes no pids file, so TearDown has nothing to
    // kill.
    ASSERT_TRUE(soffice.open(QIODevice::WriteOnly | QIODevice::Truncate));
    soffice.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/soffice.args\"\n"
                  "echo 'Warning: failed to launch javaldx - java may not function correctly' >&2\n"
                  "echo '/usr/lib/libreoffice/program/soffice.bin: error while loading shared libraries: "
                  "libuno_sal.so.3: cannot open shared object file: No such file or directory' >&2\nexit 127\n");
    soffice.close();
    env.attachTimeoutMs = 20000;
    ui::ScriptedServices services;
    int ticks = 0;
    EXPECT_FALSE(runCounting(ticks));
    ASSERT_EQ(services.messages().size(), 1u);
    const QString told = services.lastMessage().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("O LibreOffice (\"") + env.soffice +
                                QStringLiteral("\") terminou assim que foi iniciado: o documento não foi aberto.")))
        << told.toStdString();
    // Only the last stderr line appears as Detalhe; the javaldx warning printed before it is not
    // expected there.
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nDetalhe: /usr/lib/libreoffice/program/soffice.bin: error while loading "
                                             "shared libraries: libuno_sal.so.3: cannot open shared object file: "
                                             "No such file or directory")))
        << told.toStdString();
    // Started without its Start Center, which would cover the program.
    const QStringList args = orv::test::readLines(root.filePath(QStringLiteral("soffice.args")));
    // The argument list recorded by the script has to include --nodefault.
    EXPECT_TRUE(args.contains(QStringLiteral("--nodefault"))) << args.join(QLatin1Char(' ')).toStdString();
}
