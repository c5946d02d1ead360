// orvantis-init FOLDER [--office NAME] [--master-password-file FILE]
//
// Prepares a program folder for a new office. Without a password file a
// random master password is generated and printed once.

#include "startup/NewOffice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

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
    parser.addOption(office);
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
    bool generated = false;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Não foi possível ler o arquivo de senha '%s'.\n",
                         qPrintable(file.fileName()));
            return 1;
        }
        options.masterPassword = QString::fromUtf8(file.readLine()).trimmed();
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
        std::printf("Senha mestra (anote-a; ela não será mostrada de novo): %s\n",
                    qPrintable(options.masterPassword));
    return 0;
}
