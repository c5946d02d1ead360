#include "platform/word/WordStep.h"

#include "platform/ini/IniFile.h"
#include "platform/text/FileNames.h"
#include "platform/text/SystemErrors.h"
#include "platform/word/DocumentRuns.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace orv::word {

namespace {
Q_LOGGING_CATEGORY(wordLog, "orvantis.word")
}

MergeMode mailMergeMode(const QString& stored)
{
    int i = 0;
    while (i < stored.size() && (stored[i] == QLatin1Char(' ') || stored[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < stored.size() && (stored[i] == QLatin1Char('+') || stored[i] == QLatin1Char('-')))
        ++i;
    const int digitsFrom = i;
    while (i < stored.size() && stored[i].isDigit() && stored[i].unicode() < 128)
        ++i;
    bool anyDigit = i > digitsFrom;
    if (i < stored.size() && stored[i] == QLatin1Char('.')) {
        const int fraction = ++i;
        while (i < stored.size() && stored[i].isDigit() && stored[i].unicode() < 128)
            ++i;
        anyDigit = anyDigit || i > fraction;
    }
    if (!anyDigit)
        return MergeMode::DataFileOnly;
    const double number = stored.mid(start, i - start).toDouble();
    if (number == 0)
        return MergeMode::DataFileOnly;
    return number == 1 ? MergeMode::OpenAndAttach : MergeMode::OpenModel;
}

WordSettings readWordSettings(const QString& iniPath)
{
    WordSettings settings;
    const QString section = QStringLiteral("Database");
    settings.mode = mailMergeMode(ini::ReadIniValue(iniPath, section, QStringLiteral("MailMergeType")));
    settings.formsLocation = ini::ReadIniValue(iniPath, section, QStringLiteral("FormsLocation"));
    return settings;
}

QString modelFileFilter()
{
    return QStringLiteral("Modelos do LibreOffice e do Word (*.ott *.odt *.dot *.dotx *.doc *.docx)");
}

bool setProfileToPortuguese(const QString& profileFolder)
{
    // The settings as LibreOffice keeps them, one item a line, in the
    // profile's registrymodifications.xcu: interface language, default
    // language of documents, and the locale of the installation and of
    // formats.
    static const std::pair<const char*, const char*> settings[] = {
        {"/org.openoffice.Office.Linguistic/General", "UILocale"},
        {"/org.openoffice.Office.Linguistic/General", "DefaultLocale"},
        {"/org.openoffice.Setup/L10N", "ooLocale"},
        {"/org.openoffice.Setup/L10N", "ooSetupSystemLocale"},
    };
    const QString path = QDir(profileFolder).filePath(QStringLiteral("user/registrymodifications.xcu"));
    QString text;
    {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(existing.readAll());
    }
    const QString end = QStringLiteral("</oor:items>");
    if (!text.contains(end))
        text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n") +
               end + QLatin1Char('\n');
    bool changed = false;
    for (const auto& [node, name] : settings) {
        const QString item = QStringLiteral("<item oor:path=\"%1\"><prop oor:name=\"%2\" oor:op=\"fuse\">"
                                            "<value>pt-BR</value></prop></item>")
                                 .arg(QString::fromLatin1(node), QString::fromLatin1(name));
        if (text.contains(item))
            continue;
        // The same setting with another value goes.
        const QRegularExpression other(QStringLiteral("<item oor:path=\"%1\"><prop oor:name=\"%2\"[^\n]*?</item>\n?")
                                           .arg(QRegularExpression::escape(QString::fromLatin1(node)),
                                                QString::fromLatin1(name)));
        text.remove(other);
        text.insert(text.lastIndexOf(end), item + QLatin1Char('\n'));
        changed = true;
    }
    if (!changed)
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        qCWarning(wordLog) << "LibreOffice profile" << path << "not set to Portuguese:" << file.errorString();
        return false;
    }
    return true;
}

QString attachScriptName()
{
    return QStringLiteral("orvantis-word-attach.py");
}

namespace {

// The stated wait, in whole seconds.
int waitSeconds(const OfficeEnvironment& env)
{
    return std::max(1, (env.attachTimeoutMs + 999) / 1000);
}

// The stated wait in words: "1 segundo", "60 segundos".
QString waitWords(const OfficeEnvironment& env)
{
    const int seconds = waitSeconds(env);
    return seconds == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(seconds);
}

} // namespace

QString attachWaitText(const OfficeEnvironment& environment)
{
    return QStringLiteral("Abrindo o modelo no LibreOffice (espera de até %1)…").arg(waitWords(environment));
}

QString thisHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

QString sessionNamePrefix(uint userId, const QString& host)
{
    // The whole name, every label of it, as a readable part beside a digest
    // of its exact bytes: names that read alike ("pc_1", "pc-1", "pc.1") or
    // share their first label ("ws1.matriz.local", "ws1.filial.local") keep
    // their own sessions. The readable part is cut so that a pipe's path
    // stays within a socket address, whatever the name's length. A session
    // named otherwise (the user's number followed by "_") never starts so,
    // and is never taken for one of this workstation's, nor removed with
    // them.
    constexpr int ReadableLength = 24;
    constexpr int DigestLength = 12;
    QString readable;
    for (const QChar c : host.left(ReadableLength))
        readable += c.unicode() < 128 && c.isLetterOrNumber() ? c : QLatin1Char('-');
    const QByteArray digest =
        QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha256).toHex().left(DigestLength);
    if (!readable.isEmpty())
        readable += QLatin1Char('-');
    return QString::number(userId) + QLatin1Char('-') + readable + QString::fromLatin1(digest) + QLatin1Char('_');
}

QString desktopSessionName(const QProcessEnvironment& environment, uint userId, const QString& host)
{
    QString place;
    QString display = environment.value(QStringLiteral("DISPLAY"));
    if (!display.isEmpty()) {
        // ":0" and ":0.0" are one display.
        static const QRegularExpression screen(QStringLiteral("\\.\\d+$"));
        display.remove(screen);
        place = QStringLiteral("x") + display;
    } else if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) {
        place = QStringLiteral("w") + environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    } else if (!environment.value(QStringLiteral("XDG_SESSION_ID")).isEmpty()) {
        place = QStringLiteral("s") + environment.value(QStringLiteral("XDG_SESSION_ID"));
    }
    QString name = sessionNamePrefix(userId, host);
    // A pipe's and a folder's name: letters and digits only.
    for (const QChar c : place)
        name += c.unicode() < 128 && c.isLetterOrNumber() ? c : QLatin1Char('_');
    return name;
}

QString desktopSessionName(const QProcessEnvironment& environment, uint userId)
{
    return desktopSessionName(environment, userId, thisHostName());
}

OfficeEnvironment sessionOfficeEnvironment(const QProcessEnvironment& environment, uint userId, const QString& host)
{
    OfficeEnvironment env;
    env.soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (env.soffice.isEmpty())
        env.soffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    // The uno module comes with the system's own python, whatever other
    // python the user's path finds first.
    env.python = QStringLiteral("/usr/bin/python3");
    env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
    const QString session = desktopSessionName(environment, userId, host);
    env.pipeName = QStringLiteral("orvantis_") + session;
    // LibreOffice lets one running copy serve every start over the same
    // profile, whatever the display: a profile per session keeps each
    // session's documents on its own screen, and a profile in a home that
    // several workstations share is never used by two of them at once.
    env.profileFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                            .filePath(QStringLiteral("orvantis/libreoffice/") + session);
    // A session's LibreOffice keeps the data sources it registered open: a
    // second session writing the same files would find them in use.
    env.dataSourceFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                               .filePath(QStringLiteral("orvantis/") + session);
    // The program's own ini file: unixODBC's user file would be found from
    // the password database's home folder, not from HOME.
    env.odbcIni = QDir(env.dataSourceFolder).filePath(QStringLiteral("odbc.ini"));
    return env;
}

OfficeEnvironment sessionOfficeEnvironment(const QProcessEnvironment& environment, uint userId)
{
    return sessionOfficeEnvironment(environment, userId, thisHostName());
}

OfficeEnvironment defaultOfficeEnvironment()
{
    return sessionOfficeEnvironment(QProcessEnvironment::systemEnvironment(), ::getuid());
}

namespace {
const OfficeEnvironment* g_environment = nullptr;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

WordStepResult failure(const QString& message)
{
    return {false, false, message};
}

bool attachesTable(const MergeTemplateRequest& request)
{
    return !request.databaseTable.isEmpty();
}

// Where the rows are, for the user to reach them when the word processor
// could not be given them.
QString keptDataFile(const MergeTemplateRequest& request)
{
    if (attachesTable(request))
        return QStringLiteral("\nOs registros foram gravados na tabela \"%1\" de \"%2\".")
            .arg(request.databaseTable, native(request.databasePath));
    return QStringLiteral("\nO arquivo de dados foi gravado em \"%1\".").arg(native(request.dataFilePath));
}

// The attach script's exit codes.
enum AttachExit {
    Done = 0,
    NoOffice = 3,
    NoAnswer = 4,
    ModelFailed = 5,
    AttachFailed = 6,
    NoUno = 7,
    NoOdbc = 8,
    OfficeEnded = 9,  // the LibreOffice the script started ended at once
    OfficeClosed = 10, // LibreOffice went away while the model opened, twice
    NotText = 11       // LibreOffice does not read the model as a text document
};

QString notATextDocument(const QString& model, const MergeTemplateRequest& request)
{
    return QStringLiteral("O LibreOffice não lê o modelo \"%1\" como um documento de texto do LibreOffice ou do "
                          "Word: o documento não foi aberto.")
               .arg(native(model)) +
           keptDataFile(request);
}

// The script's arguments for what the document gets: the request's data
// file or table, or the run's own copy of it; nothing when it only opens.
QStringList attachedSource(const MergeTemplateRequest& request, const QString& runFolder, const QString& rowsCopy)
{
    if (!request.attach)
        return {};
    QStringList args;
    if (attachesTable(request))
        args << QStringLiteral("--database") << (rowsCopy.isEmpty() ? request.databasePath : rowsCopy)
             << QStringLiteral("--table") << request.databaseTable;
    else
        args << QStringLiteral("--data") << (rowsCopy.isEmpty() ? request.dataFilePath : rowsCopy)
             << QStringLiteral("--separator")
             << (request.separator == Separator::Tab ? QStringLiteral("tab") : QStringLiteral("comma"));
    if (!runFolder.isEmpty())
        args << QStringLiteral("--run") << runFolder;
    return args;
}

QString noAnswer(const OfficeEnvironment& env, const MergeTemplateRequest& request)
{
    return QStringLiteral("O LibreOffice não respondeu em %1: o documento não foi aberto.").arg(waitWords(env)) +
           keptDataFile(request);
}

WordStepResult attachOutcome(int code, const OfficeEnvironment& env, const QString& model,
                             const MergeTemplateRequest& request)
{
    switch (code) {
    case Done:
        return {};
    case NoOffice:
        return failure(QStringLiteral("Não foi possível iniciar o LibreOffice (\"%1\"): o documento não foi aberto.")
                           .arg(native(env.soffice)) +
                       keptDataFile(request));
    case NoAnswer:
        return failure(noAnswer(env, request));
    case OfficeEnded:
        return failure(QStringLiteral("O LibreOffice (\"%1\") terminou assim que foi iniciado: o documento não foi "
                                      "aberto.")
                           .arg(native(env.soffice)) +
                       keptDataFile(request));
    case OfficeClosed:
        return failure(QStringLiteral("O LibreOffice foi fechado enquanto abria o modelo, também na segunda "
                                      "tentativa: o documento não foi aberto.") +
                       keptDataFile(request));
    case NotText:
        return failure(notATextDocument(model, request));
    case ModelFailed:
        return failure(QStringLiteral("O LibreOffice não conseguiu abrir o modelo \"%1\".").arg(native(model)) +
                       keptDataFile(request));
    case AttachFailed:
        if (attachesTable(request))
            return failure(QStringLiteral("O modelo foi aberto, mas a tabela \"%1\" de \"%2\" não pôde ser ligada a "
                                          "ele como fonte de dados da mala direta.")
                               .arg(request.databaseTable, native(request.databasePath)));
        return failure(QStringLiteral("O modelo foi aberto, mas o arquivo de dados \"%1\" não pôde ser ligado a "
                                      "ele como fonte de dados da mala direta.")
                           .arg(native(request.dataFilePath)));
    case NoOdbc:
        return failure(QStringLiteral("O LibreOffice não alcança o banco de formulários por ODBC nesta estação: "
                                      "instale os pacotes unixodbc e libsqliteodbc.") +
                       keptDataFile(request));
    case NoUno:
        return failure(QStringLiteral("O LibreOffice não pode ser comandado por esta estação: instale o pacote "
                                      "python3-uno.") +
                       keptDataFile(request));
    default:
        return failure(QStringLiteral("O LibreOffice não abriu o documento (erro %1).").arg(code) +
                       keptDataFile(request));
    }
}

QString detail(const QString& text)
{
    return QStringLiteral("\nDetalhe: ") + text;
}

// What the script said went wrong, for the message: its last line, which
// is the error itself (above it may stand what led there, such as the
// lines of a Python traceback).
QString reasonLine(const QString& errors)
{
    const QStringList lines = errors.split(QLatin1Char('\n'));
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->trimmed().isEmpty())
            return detail(line->trimmed());
    }
    return {};
}

WordStepResult attachResult(int code, const OfficeEnvironment& env, const QString& model,
                            const MergeTemplateRequest& request, const QString& errors)
{
    WordStepResult result = attachOutcome(code, env, model, request);
    if (!result.ok)
        result.message += reasonLine(errors);
    return result;
}

// How long what the attempt started may take to end after being asked to.
constexpr int GraceMs = 1500;

// How long past the stated wait the script may take to tell it: the
// script's own start (python and its office bridge take seconds on a busy
// machine) is counted in the wait, yet a script that starts after the wait
// is over still needs to reach the point where it tells so.
constexpr int ScriptGraceMs = 5000;

// Now on the system's monotonic clock, in seconds, as the script reads it.
QString monotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return QString::number(double(now.tv_sec) + double(now.tv_nsec) / 1e9, 'f', 3);
}

} // namespace

const OfficeEnvironment& officeEnvironment()
{
    static const OfficeEnvironment standard = defaultOfficeEnvironment();
    return g_environment ? *g_environment : standard;
}

void setOfficeEnvironment(const OfficeEnvironment* environment)
{
    g_environment = environment;
}

AttachRun::AttachRun(const OfficeEnvironment& environment, const QString& model, const MergeTemplateRequest& request,
                     const QString& runFolder, const QString& rowsCopy)
    : m_env(environment), m_model(model), m_request(request), m_runFolder(runFolder), m_rowsCopy(rowsCopy)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &AttachRun::timedOut);
    connect(&m_script, &QProcess::finished, this, &AttachRun::scriptEnded);
    connect(&m_script, &QProcess::readyReadStandardOutput, this, &AttachRun::readScript);
    connect(&m_script, &QProcess::readyReadStandardError, this, &AttachRun::readScript);
}

void AttachRun::readScript()
{
    m_output += QString::fromUtf8(m_script.readAllStandardOutput());
    m_errors += QString::fromUtf8(m_script.readAllStandardError());
}

AttachRun::~AttachRun()
{
    disconnect(&m_script, nullptr, this, nullptr);
    if (m_script.state() != QProcess::NotRunning) {
        endProcessGroup();
        m_script.waitForFinished(GraceMs);
    }
}

bool AttachRun::start()
{
    if (!QFileInfo(m_env.attachScript).isFile()) {
        finish(failure(QStringLiteral("O programa que liga o arquivo de dados ao LibreOffice (\"%1\") não foi "
                                      "encontrado ao lado do Orvantis: reinstale o programa.")
                           .arg(native(m_env.attachScript))));
        return false;
    }
    // -B: the package beside the program is shared by the office's users;
    // no compiled copy of it is left in their folder.
    QStringList args{QStringLiteral("-B"), m_env.attachScript, QStringLiteral("--pipe"), m_env.pipeName, QStringLiteral("--soffice"),
                     m_env.soffice, QStringLiteral("--model"), m_model};
    args << attachedSource(m_request, m_runFolder, m_rowsCopy) << QStringLiteral("--odb-folder")
         << m_env.dataSourceFolder;
    if (!m_env.profileFolder.isEmpty())
        args << QStringLiteral("--profile") << m_env.profileFolder;
    if (!m_env.odbcIni.isEmpty())
        args << QStringLiteral("--odbc-ini") << m_env.odbcIni;
    // The wait counts from now, however long the script then takes to start.
    args << QStringLiteral("--timeout") << QString::number(waitSeconds(m_env)) << QStringLiteral("--began")
         << monotonicNow();
    m_script.setProgram(m_env.python);
    m_script.setArguments(args);
    m_script.setProcessChannelMode(QProcess::SeparateChannels);
    m_script.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, which a LibreOffice the script starts joins.
    m_script.setChildProcessModifier([] { ::setsid(); });
    m_script.start();
    if (!m_script.waitForStarted()) {
        finish(failure(QStringLiteral("Não foi possível executar \"%1\", que liga o arquivo de dados ao "
                                      "LibreOffice: instale o pacote python3-uno.")
                           .arg(native(m_env.python))));
        return false;
    }
    m_group = m_script.processId();
    // The script tells a LibreOffice that never answers, or never finishes
    // loading the model, at the stated wait; the program ends a script that
    // has not told it by then a little later.
    m_deadline.start(waitSeconds(m_env) * 1000 + ScriptGraceMs);
    return true;
}

qint64 AttachRun::scriptProcessId() const
{
    return m_script.state() == QProcess::NotRunning ? 0 : m_script.processId();
}

void AttachRun::cancel()
{
    if (m_finished)
        return;
    endProcessGroup();
    finish({false, true,
            QStringLiteral("A abertura do modelo no LibreOffice foi cancelada: o documento não foi aberto.") +
                keptDataFile(m_request)});
}

void AttachRun::waitForFinished()
{
    if (m_finished)
        return;
    // The script's end comes through scriptEnded.
    if (!m_script.waitForFinished(std::max(0, m_deadline.remainingTime())) && !m_finished)
        timedOut();
}

void AttachRun::scriptEnded(int exitCode, QProcess::ExitStatus status)
{
    if (m_finished)
        return;
    readScript();
    const int code = status == QProcess::NormalExit ? exitCode : -1;
    // A LibreOffice the script started and that never answered is not left
    // running, hung, for the next attempt to find.
    if (code == NoAnswer)
        endProcessGroup();
    finish(attachResult(code, m_env, m_model, m_request, m_errors));
}

void AttachRun::timedOut()
{
    if (m_finished)
        return;
    endProcessGroup();
    finish(failure(noAnswer(m_env, m_request) +
                   detail(QStringLiteral("o programa que abre o modelo no LibreOffice não terminou em %1.")
                              .arg(waitWords(m_env)))));
}

void AttachRun::finish(const WordStepResult& result)
{
    m_deadline.stop();
    // What the script said, where support finds it: the program's log.
    if (m_script.state() != QProcess::NotRunning || !m_output.isEmpty() || !m_errors.isEmpty()) {
        readScript();
        qCInfo(wordLog).noquote() << "attach script" << m_model << "->" << (result.ok ? "ok" : result.message)
                                  << "\n" << m_output.trimmed() << "\n" << m_errors.trimmed();
    }
    m_result = result;
    m_finished = true;
    emit finished();
}

void AttachRun::endProcessGroup()
{
    if (m_group <= 0)
        return;
    const pid_t group = pid_t(m_group);
    ::kill(-group, SIGTERM);
    // Whatever has not ended by then is ended outright.
    QTimer::singleShot(GraceMs, QCoreApplication::instance(), [group] {
        if (::kill(-group, 0) == 0)
            ::kill(-group, SIGKILL);
    });
}

namespace {

WordStepResult runAttach(const OfficeEnvironment& env, const QString& model, const MergeTemplateRequest& request,
                         const AttachWait& wait, DocumentRun* run)
{
    AttachRun attempt(env, model, request, run ? run->folder() : QString(), run ? run->copyPath() : QString());
    if (!attempt.start())
        return attempt.result();
    if (wait)
        wait(attempt);
    else
        attempt.waitForFinished();
    attempt.cancel(); // nothing when it has finished
    // The document reads the run's copy for as long as it is open; a
    // document that did not open leaves nothing behind.
    if (run && attempt.result().ok)
        run->keep();
    return attempt.result();
}

// Why the model cannot be read by this user (and so by the LibreOffice the
// program starts), in the user's words; empty when it can.
QString unreadable(const QString& model)
{
    const int fd = ::open(QFile::encodeName(model).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno == EACCES || errno == EPERM)
        return QStringLiteral("sem permissão de leitura.");
    return text::systemErrorText(errno) + QLatin1Char('.');
}

} // namespace

WordStepResult OpenMergeTemplate(const WordSettings& settings, const MergeTemplateRequest& request,
                                 const ModelDialog& askModel, const AttachWait& wait)
{
    if (settings.mode == MergeMode::DataFileOnly)
        return {};
    const OfficeEnvironment& env = officeEnvironment();
    if (env.soffice.isEmpty())
        return failure(QStringLiteral("O LibreOffice não está instalado nesta estação: o documento não pôde ser "
                                      "aberto.") +
                       keptDataFile(request) +
                       detail(QStringLiteral("nenhum programa \"soffice\" ou \"libreoffice\" foi encontrado nas "
                                             "pastas de programas (PATH).")));

    MergeTemplateRequest sent = request;
    sent.attach = settings.mode == MergeMode::OpenAndAttach && request.attach;
    if (sent.attach && attachesTable(request)) {
        // The database was opened whatever the case of its name; the word
        // processor is given the file as it is on disk.
        const QFileInfo database(request.databasePath);
        const QString found = text::findFile(database.absolutePath(), database.fileName());
        if (!found.isEmpty())
            sent.databasePath = QFileInfo(found).absoluteFilePath();
    }
    // The rows of this run, copied for its document before anything else
    // (the model dialog included) gives another run the time to write the
    // named file or table anew.
    std::unique_ptr<DocumentRun> run;
    if (sent.attach) {
        const QString runs = documentRunsFolder(env.dataSourceFolder);
        QString why;
        run = DocumentRun::make(runs, attachesTable(sent) ? sent.databasePath : sent.dataFilePath,
                                attachesTable(sent), why);
        if (!run)
            return failure(QStringLiteral("Não foi possível guardar a cópia dos dados deste documento em \"%1\": o "
                                          "documento não foi aberto.")
                               .arg(native(runs)) +
                           keptDataFile(request) + detail(why));
    }

    QString model = request.chosenModel;
    if (model.isEmpty()) {
        if (!settings.formsLocation.isEmpty())
            model = text::findFile(settings.formsLocation, request.modelFileName);
        if (model.isEmpty()) {
            model = askModel ? askModel({request.dialogTitle, modelFileFilter()}) : QString();
            if (model.isEmpty())
                return failure(QStringLiteral("Nenhum modelo foi escolhido: o documento não foi aberto.") +
                               keptDataFile(request));
        }
    }
    if (!QFileInfo(model).isFile())
        return failure(QStringLiteral("O modelo \"%1\" não existe: o documento não foi aberto.").arg(native(model)) +
                       keptDataFile(request));
    // LibreOffice would open an empty file as a new document bound to that
    // very file, so that saving the letter wrote over the office's model.
    if (QFileInfo(model).size() == 0)
        return failure(notATextDocument(model, request) + detail(QStringLiteral("o arquivo está vazio (0 bytes).")));
    const QString cannotRead = unreadable(model);
    if (!cannotRead.isEmpty())
        return failure(QStringLiteral("O modelo \"%1\" não pode ser lido: o documento não foi aberto.")
                           .arg(native(model)) +
                       keptDataFile(request) + detail(cannotRead));
    // The program's own profile: LibreOffice in Portuguese, whatever the
    // system's locale (a LibreOffice already running reads it next time).
    if (!env.profileFolder.isEmpty())
        setProfileToPortuguese(env.profileFolder);
    return runAttach(env, QFileInfo(model).absoluteFilePath(), sent, wait, run.get());
}

} // namespace orv::word
