#include "startup/NewOffice.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/Encoding.h"
#include "platform/text/FileNames.h"
#include "platform/text/OfficeFiles.h"
#include "platform/text/SystemErrors.h"
#include "platform/word/WordStep.h"
#include "startup/Login.h"
#include "startup/OfficeAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

#include <cerrno>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

std::optional<gid_t> groupId(const QString& name)
{
    group entry;
    group* found = nullptr;
    std::vector<char> buffer(65536);
    if (::getgrnam_r(QFile::encodeName(name).constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || !found)
        return std::nullopt;
    return found->gr_gid;
}

// An empty file that only its owner and the office's group can read and
// write, made so before anything is written to it, whatever the umask. The
// engine's journal takes the database's mode.
bool createPrivateFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && text::setOfficeFileMode(path);
}

// The program folder: one made here is the office's (2770); one that was
// there already keeps the mode its owner gave it, set-group-ID added so that
// what is made in it takes its group. A group named takes the folder and is
// let write in it. Without one, a folder in its owner's own private group is
// that user's office alone: its group may not write it, and start-up has
// nothing to tell it until it is given the office's group. Empty, or why
// not.
QString prepareProgramFolder(const QString& folder, const std::optional<gid_t>& group, const QString& groupName)
{
    const bool existed = QFileInfo(folder).isDir();
    if (!existed && !text::makeOfficeFolder(folder))
        return QStringLiteral("Não foi possível criar a pasta '%1': %2.").arg(folder, text::systemErrorText(errno));
    const QByteArray native = QFile::encodeName(folder);
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return QStringLiteral("Não foi possível criar a pasta '%1': %2.").arg(folder, text::systemErrorText(errno));
    if (group && st.st_gid != *group && ::chown(native.constData(), uid_t(-1), *group) != 0)
        return QStringLiteral("Não foi possível passar a pasta '%1' ao grupo '%2': %3.")
            .arg(folder, groupName, text::systemErrorText(errno));
    mode_t mode = existed ? (st.st_mode & 07777) | S_ISGID : text::OfficeFolderMode;
    if (group)
        mode |= S_IRWXG;
    else if (inOwnersPrivateGroup(folder))
        mode &= ~mode_t(S_IWGRP);
    if (::chmod(native.constData(), mode) != 0)
        return QStringLiteral("Não foi possível dar à pasta '%1' o bit set-group-ID: %2.")
            .arg(folder, text::systemErrorText(errno));
    return {};
}

// Creates one database file with its schema under a throw-away connection name.
void createDatabase(const QString& path, db::SchemaKind kind,
                    const std::function<void(db::Database&)>& fill = {})
{
    if (!createPrivateFile(path))
        throw db::DbError(QStringLiteral("Não foi possível criar o arquivo '%1'.").arg(path));
    auto database = db::Database::open(path, QStringLiteral("new-office-") + QUuid::createUuid().toString());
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
    for (const char* name : {"Orvantis.Ini", "Orvantis_be2000.Mdb", "arqusu.mdb"}) {
        if (text::fileExists(folder, QString::fromUtf8(name)))
            return QStringLiteral("A pasta '%1' já tem um escritório ('%2').")
                .arg(folder, QString::fromUtf8(name));
    }
    std::optional<gid_t> group;
    if (!options.group.isEmpty()) {
        group = groupId(options.group);
        if (!group)
            return QStringLiteral("O grupo '%1' não existe.").arg(options.group);
    }
    if (const QString refused = prepareProgramFolder(folder, group, options.group); !refused.isEmpty())
        return refused;

    const QString hash = hashPassword(options.masterPassword, options.cost);
    if (hash.isEmpty())
        return QStringLiteral("Não foi possível gerar o resumo da senha mestra.");

    const QDir dir(folder);
    const QString formsFolder = dir.filePath(QStringLiteral("Formularios INPI"));
    if (!text::makeOfficeFolder(formsFolder) || !text::makeOfficeFolder(dir.filePath(QStringLiteral("txt"))))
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
    // Where LibreOffice is installed (found as the word step finds it), a
    // letter or form opens its model there with its data attached; else it
    // only writes its data file.
    const bool libreOffice = !word::officeEnvironment().soffice.isEmpty();
    const QString settings = QStringLiteral("[Database]\r\n"
                                            "DatabaseLocation=\r\n"
                                            "FormsLocation=\r\n"
                                            "MailMergeType=%1\r\n"
                                            "\r\n"
                                            "[System]\r\n"
                                            "Dir=\r\n")
                                 .arg(libreOffice ? 1 : 0);
    const QString iniPath = dir.filePath(QStringLiteral("Orvantis.Ini"));
    const QByteArray bytes = text::toCp1252(settings);
    QFile ini(iniPath);
    if (!createPrivateFile(iniPath) || !ini.open(QIODevice::WriteOnly) || ini.write(bytes) != bytes.size()
        || !ini.flush()) {
        QFile::remove(iniPath);
        return QStringLiteral("Não foi possível gravar o arquivo 'Orvantis.Ini'.");
    }
    return {};
}

} // namespace orv
