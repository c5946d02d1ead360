// orvantis-init FOLDER [--office NAME] [--group GROUP] [--master-password-file FILE]
//
// Prepares a program folder for a new office. With a group, the folder is
// given to it: the office's users are its members. Without one, a folder in
// its maker's private group is one user's office. Without a password file a
// random master password is generated and printed once, framed, as the
// last thing the tool prints. The password file's first line is the
// password exactly as written, less its line end.

#include "startup/NewOffice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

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

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prepara a pasta do programa Orvantis para um novo escritório."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PASTA"), QStringLiteral("pasta do programa a preparar"));
    const QCommandLineOption office(QStringLiteral("office"), QStringLiteral("nome do escritório"),
                                    QStringLiteral("NOME"));
    const QCommandLineOption passwordFile(QStringLiteral("master-password-file"),
                                          QStringLiteral("arquivo com a senha mestra (primeira linha)"),
                                          QStringLiteral("ARQUIVO"));
    const QCommandLineOption group(QStringLiteral("group"),
                                   QStringLiteral("grupo dos usuários do escritório: a pasta passa a ele e, como "
                                                  "todas as que o programa cria, fica set-group-ID (padrão: o "
                                                  "grupo que a pasta já tem; no grupo pessoal de quem a prepara, "
                                                  "o escritório é só desse usuário)"),
                                   QStringLiteral("GRUPO"));
    parser.addOption(office);
    parser.addOption(group);
    parser.addOption(passwordFile);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    orv::NewOfficeOptions options;
    if (parser.isSet(office))
        options.officeName = parser.value(office);
    if (parser.isSet(group))
        options.group = parser.value(group);
    bool generated = false;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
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

    const QString error = orv::prepareOffice(args.first(), options);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Pasta do programa preparada: %s\n", qPrintable(args.first()));
    if (generated)
        printFramed({QStringLiteral("Senha mestra: ") + options.masterPassword,
                     QStringLiteral("Anote-a agora: ela não será mostrada de novo.")});
    std::fflush(stdout);
    return 0;
}
