#include "startup/NewOffice.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/Encoding.h"
#include "platform/text/FileNames.h"
#include "startup/Login.h"

#include <QDir>
#include <QSaveFile>
#include <QUuid>

#include <functional>

namespace orv {

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Creates one database file with its schema under a throw-away connection name.
void createDatabase(const QString& path, db::SchemaKind kind,
                    const std::function<void(db::Database&)>& fill = {})
{
    auto database = db::Database::open(path, QStringLiteral("new-office-") + QUuid::createUuid().toString(),
                                       /*create=*/true);
    db::createSchema(*database, kind);
    if (fill)
        fill(*database);
}

} // namespace

QString prepareOffice(const QString& folder, const NewOfficeOptions& options)
{
    if (options.masterPassword.size() < MinimumPasswordLength)
        return QStringLiteral("A senha mestra tem que ter um mínimo de %1 caracteres.")
            .arg(MinimumPasswordLength);
    if (!QDir().mkpath(folder))
        return QStringLiteral("Não foi possível criar a pasta '%1'.").arg(folder);
    for (const char* name : {"Orvantis.Ini", "Orvantis_be2000.Mdb", "arqusu.mdb"}) {
        if (text::fileExists(folder, QString::fromUtf8(name)))
            return QStringLiteral("A pasta '%1' já tem um escritório ('%2').")
                .arg(folder, QString::fromUtf8(name));
    }

    const QString hash = hashPassword(options.masterPassword, options.cost);
    if (hash.isEmpty())
        return QStringLiteral("Não foi possível gerar o resumo da senha mestra.");

    const QDir dir(folder);
    const QString formsFolder = dir.filePath(QStringLiteral("Formularios INPI"));
    if (!QDir().mkpath(formsFolder) || !QDir().mkpath(dir.filePath(QStringLiteral("txt"))))
        return QStringLiteral("Não foi possível criar as pastas do escritório em '%1'.").arg(folder);

    try {
        createDatabase(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), db::SchemaKind::BackEnd,
                       [&](db::Database& backEnd) {
                           backEnd.execute(QStringLiteral("INSERT INTO Controle (Senha, nome_escritorio) "
                                                          "VALUES (?, ?)"),
                                           {hash, options.officeName});
                       });
        createDatabase(dir.filePath(QStringLiteral("arqusu.mdb")), db::SchemaKind::UserFile);
        createDatabase(QDir(formsFolder).filePath(QStringLiteral("FormsPatentes.Mdb")),
                       db::SchemaKind::Forms);
    } catch (const db::DbError& e) {
        return QStringLiteral("Não foi possível criar os bancos de dados: %1").arg(e.message());
    }

    // Blank locations: the databases are looked for in the program folder
    // and its "Formularios INPI" folder, wherever the folder is moved.
    const QString settings = QStringLiteral("[Database]\r\n"
                                            "DatabaseLocation=\r\n"
                                            "FormsLocation=\r\n"
                                            "MailMergeType=0\r\n"
                                            "\r\n"
                                            "[System]\r\n"
                                            "Dir=\r\n");
    if (!writeFile(dir.filePath(QStringLiteral("Orvantis.Ini")), text::toCp1252(settings)))
        return QStringLiteral("Não foi possível gravar o arquivo 'Orvantis.Ini'.");
    return {};
}

} // namespace orv
