#include "platform/word/WordStep.h"

#include "platform/ini/IniFile.h"
#include "platform/text/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace orv::word {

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

QString attachScriptName()
{
    return QStringLiteral("orvantis-word-attach.py");
}

OfficeEnvironment defaultOfficeEnvironment()
{
    OfficeEnvironment env;
    env.soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (env.soffice.isEmpty())
        env.soffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    // The uno module comes with the system's own python, whatever other
    // python the user's path finds first.
    env.python = QStringLiteral("/usr/bin/python3");
    env.attachScript = QDir(QCoreApplication::applicationDirPath()).filePath(attachScriptName());
    env.pipeName = QStringLiteral("orvantis_%1").arg(::getuid());
    env.dataSourceFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("orvantis"));
    return env;
}

namespace {
const OfficeEnvironment* g_environment = nullptr;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

WordStepResult failure(const QString& message)
{
    return {false, message};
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
enum AttachExit { Done = 0, NoOffice = 3, NoAnswer = 4, ModelFailed = 5, AttachFailed = 6, NoUno = 7, NoOdbc = 8 };

QStringList attachedSource(const MergeTemplateRequest& request)
{
    if (attachesTable(request))
        return {QStringLiteral("--database"), request.databasePath, QStringLiteral("--table"), request.databaseTable};
    return {QStringLiteral("--data"), request.dataFilePath, QStringLiteral("--separator"),
            request.separator == Separator::Tab ? QStringLiteral("tab") : QStringLiteral("comma")};
}

WordStepResult runAttach(const OfficeEnvironment& env, const QString& model, const MergeTemplateRequest& request)
{
    if (!QFileInfo(env.attachScript).isFile())
        return failure(QStringLiteral("O programa que liga o arquivo de dados ao LibreOffice (\"%1\") não foi "
                                      "encontrado ao lado do Orvantis: reinstale o programa.")
                           .arg(native(env.attachScript)));
    QProcess script;
    script.setProgram(env.python);
    script.setArguments(QStringList{env.attachScript, QStringLiteral("--pipe"), env.pipeName,
                                    QStringLiteral("--soffice"), env.soffice, QStringLiteral("--model"), model} +
                        attachedSource(request) +
                        QStringList{QStringLiteral("--odb-folder"), env.dataSourceFolder, QStringLiteral("--timeout"),
                                    QString::number(std::max(1, env.attachTimeoutMs / 2000))});
    script.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    script.start();
    if (!script.waitForStarted())
        return failure(QStringLiteral("Não foi possível executar \"%1\", que liga o arquivo de dados ao "
                                      "LibreOffice: instale o pacote python3-uno.")
                           .arg(native(env.python)));
    if (!script.waitForFinished(env.attachTimeoutMs)) {
        script.kill();
        script.waitForFinished(3000);
        return failure(QStringLiteral("O LibreOffice não respondeu: o documento não foi aberto.") +
                       keptDataFile(request));
    }
    const int code = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    switch (code) {
    case Done:
        return {};
    case NoOffice:
        return failure(QStringLiteral("Não foi possível iniciar o LibreOffice (\"%1\"): o documento não foi aberto.")
                           .arg(native(env.soffice)) +
                       keptDataFile(request));
    case NoAnswer:
        return failure(QStringLiteral("O LibreOffice não respondeu: o documento não foi aberto.") +
                       keptDataFile(request));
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

WordStepResult OpenMergeTemplate(const WordSettings& settings, const MergeTemplateRequest& request,
                                 const ModelDialog& askModel)
{
    if (settings.mode == MergeMode::DataFileOnly)
        return {};
    const OfficeEnvironment& env = officeEnvironment();
    if (env.soffice.isEmpty())
        return failure(QStringLiteral("O LibreOffice não está instalado nesta estação: o documento não pôde ser "
                                      "aberto.") +
                       keptDataFile(request));

    QString model = request.chosenModel;
    if (model.isEmpty()) {
        if (!settings.formsLocation.isEmpty())
            model = text::findFile(settings.formsLocation, request.modelFileName);
        if (model.isEmpty()) {
            const QString filter = QStringLiteral("*.dot|*.dot");
            model = askModel ? askModel({request.dialogTitle, filter}) : QString();
            if (model.isEmpty())
                return failure(QStringLiteral("Nenhum modelo foi escolhido: o documento não foi aberto.") +
                               keptDataFile(request));
        }
    }
    if (!QFileInfo(model).isFile())
        return failure(QStringLiteral("O modelo \"%1\" não existe: o documento não foi aberto.").arg(native(model)) +
                       keptDataFile(request));

    if (settings.mode == MergeMode::OpenAndAttach && request.attach) {
        if (!attachesTable(request))
            return runAttach(env, QFileInfo(model).absoluteFilePath(), request);
        // The database was opened whatever the case of its name; the word
        // processor is given the file as it is on disk.
        MergeTemplateRequest onDisk = request;
        const QFileInfo database(request.databasePath);
        const QString found = text::findFile(database.absolutePath(), database.fileName());
        if (!found.isEmpty())
            onDisk.databasePath = QFileInfo(found).absoluteFilePath();
        return runAttach(env, QFileInfo(model).absoluteFilePath(), onDisk);
    }

    // "-n": a new document from the model, which stays untouched.
    if (!QProcess::startDetached(env.soffice, {QStringLiteral("-n"), QFileInfo(model).absoluteFilePath()}))
        return failure(QStringLiteral("Não foi possível iniciar o LibreOffice (\"%1\"): o documento não foi aberto.")
                           .arg(native(env.soffice)) +
                       keptDataFile(request));
    return {};
}

} // namespace orv::word
