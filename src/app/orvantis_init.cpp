// orvantis-init FOLDER [--office NAME] [--group GROUP] [--master-password-file FILE]
//
// Prepares a program folder for a new office. With a group, the folder is
// given to it: the office's users are its members. Without one, a folder in
// its maker's private group is one user's office. Without a password file a
// random master password is generated and printed once, framed, as the
// last thing the tool prints. The password file's first line is the
// password exactly as written, less its line end. A command line it cannot
// read is told in Portuguese, with the usage, and ends it with status 2.

#include "startup/NewOffice.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const char* const Usage =
    "Uso: orvantis-init PASTA [--office NOME] [--group GRUPO] [--master-password-file ARQUIVO]\n";

const char* const Help =
    "Prepara a pasta do programa Orvantis para um novo escritório.\n"
    "\n"
    "Argumentos:\n"
    "  PASTA                           Pasta do programa a preparar.\n"
    "\n"
    "Opções:\n"
    "  --office NOME                   Nome do escritório.\n"
    "  --group GRUPO                   Grupo dos usuários do escritório: a pasta\n"
    "                                  passa a ele e, como todas as que o programa\n"
    "                                  cria, fica set-group-ID (padrão: o grupo que\n"
    "                                  a pasta já tem; no grupo pessoal de quem a\n"
    "                                  prepara, o escritório é só desse usuário).\n"
    "  --master-password-file ARQUIVO  Arquivo com a senha mestra (a primeira\n"
    "                                  linha); sem ele, uma senha é gerada e\n"
    "                                  mostrada uma só vez, por último.\n"
    "  -h, --help                      Mostra esta ajuda.\n";

// The command line as the tool reads it. An option's value follows it as
// the next argument or after "=" ("--office=NOME"); the last one given
// counts. After "--" every argument is a folder, whatever it starts with.
struct Arguments {
    QStringList folders;
    std::optional<QString> office;
    std::optional<QString> group;
    std::optional<QString> passwordFile;
    bool help = false;
    QString error; // in Portuguese; empty when the line reads well
};

Arguments readArguments(const QStringList& line)
{
    Arguments read;
    const struct {
        QString name;
        std::optional<QString> Arguments::*value;
    } valued[] = {{QStringLiteral("--office"), &Arguments::office},
                  {QStringLiteral("--group"), &Arguments::group},
                  {QStringLiteral("--master-password-file"), &Arguments::passwordFile}};
    bool options = true;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QString& argument = line.at(i);
        if (!options || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
            read.folders << argument;
            continue;
        }
        if (argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        if (argument == QStringLiteral("-h") || argument == QStringLiteral("--help")) {
            read.help = true;
            continue;
        }
        bool known = false;
        for (const auto& option : valued) {
            if (argument == option.name) {
                if (i + 1 == line.size()) {
                    read.error = QStringLiteral("falta o valor de '%1'.").arg(option.name);
                    return read;
                }
                read.*option.value = line.at(++i);
            } else if (argument.startsWith(option.name + u'=')) {
                read.*option.value = argument.mid(option.name.size() + 1);
            } else {
                continue;
            }
            known = true;
            break;
        }
        if (!known) {
            read.error = QStringLiteral("opção desconhecida: '%1'.").arg(argument);
            return read;
        }
    }
    if (read.help)
        return read;
    if (read.folders.isEmpty())
        read.error = QStringLiteral("falta a PASTA do programa a preparar.");
    else if (read.folders.size() > 1)
        read.error = QStringLiteral("uma só PASTA por vez; foram dadas %1: '%2'.")
                         .arg(read.folders.size())
                         .arg(read.folders.join(QStringLiteral("', '")));
    return read;
}

// The lines in a box, so that they stand out of whatever was printed before.
void printFramed(const QStringList& lines)
{
    qsizetype width = 0;
    for (const QString& line : lines)
        width = std::max(width, line.size());
    const QString border = QLatin1Char('+') + QString(width + 4, QLatin1Char('-')) + QLatin1Char('+');
    std::printf("\n%s\n", qPrintable(border));
    for (const QString& line : lines)
        std::printf("|  %s  |\n", qPrintable(line.leftJustified(width)));
    std::printf("%s\n", qPrintable(border));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvantis-init"));

    const Arguments args = readArguments(QCoreApplication::arguments());
    if (!args.error.isEmpty()) {
        std::fprintf(stderr, "orvantis-init: %s\n%sAjuda: orvantis-init --help\n", qPrintable(args.error), Usage);
        return 2;
    }
    if (args.help) {
        std::printf("%s\n%s", Usage, Help);
        return 0;
    }

    orv::NewOfficeOptions options;
    if (args.office)
        options.officeName = *args.office;
    if (args.group)
        options.group = *args.group;
    bool generated = false;
    if (args.passwordFile) {
        QFile file(*args.passwordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Não foi possível ler o arquivo de senha '%s'.\n",
                         qPrintable(file.fileName()));
            return 1;
        }
        // The first line as written: blanks are part of a password.
        QByteArray line = file.readLine();
        if (line.endsWith("\r\n"))
            line.chop(2);
        else if (line.endsWith('\n'))
            line.chop(1);
        options.masterPassword = QString::fromUtf8(line);
    } else {
        options.masterPassword = orv::generatePassword();
        generated = true;
    }

    const QString folder = args.folders.first();
    const QString error = orv::prepareOffice(folder, options);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Pasta do programa preparada: %s\n", qPrintable(folder));
    if (generated)
        printFramed({QStringLiteral("Senha mestra: ") + options.masterPassword,
                     QStringLiteral("Anote-a agora: ela não será mostrada de novo.")});
    std::fflush(stdout);
    return 0;
}
