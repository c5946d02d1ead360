/*
 * Decides whether a folder's mount keeps file locks on each machine. folderLockingProblem stats
 * the folder for its device number, reads this process's mount table and hands both to
 * lockingProblem, which reads the filesystem type and options from the mount lines of that device.
 * Only cifs/smb3 with nobrl, and nfs/nfs4 with nolock or local_lock=all/posix, yield a reason,
 * which the wrapper turns into a full Portuguese message. A failed stat or unreadable table gives
 * empty text, the same as no problem found.
 */
#include "platform/db/FolderLocking.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace orv::db {

QString lockingProblem(const QString& mountInfo, dev_t device)
{
    // Mount lines name the device as major:minor in their third field, so the stat device is
    // written the same way in order to match.
    const QString wanted = QStringLiteral("%1:%2").arg(major(device)).arg(minor(device));
    // Each matching line overwrites the verdict, so the last mount of the device in the table
    // decides, and a mount of any other type clears it.
    QString problem;
    for (const QString& line : mountInfo.split(u'\n', Qt::SkipEmptyParts)) {
        // id parent major:minor root mount-point options [optional…] - type source super-options
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        const qsizetype separator = fields.indexOf(QStringLiteral("-"));
        // The count of optional fields before "-" varies, so the type and super-options are
        // located from the separator; a line too short for both is skipped.
        if (fields.size() < 6 || fields.at(2) != wanted || separator < 6 || separator + 3 >= fields.size())
            continue;
        const QString type = fields.value(separator + 1);
        // Mount options, the sixth field, and the super-options after the source are searched
        // together, since either can carry nobrl or nolock.
        const QStringList options = fields.value(separator + 3).split(u',') + fields.at(5).split(u',');
        if (type == QLatin1String("cifs") || type == QLatin1String("smb3")) {
            problem = options.contains(QStringLiteral("nobrl"))
                          ? QStringLiteral("está num compartilhamento SMB montado com a opção nobrl, que deixa as "
                                           "travas de arquivo em cada computador")
                          : QString();
        } else if (type == QLatin1String("nfs") || type == QLatin1String("nfs4")) {
            const bool local = options.contains(QStringLiteral("nolock"))
                               || options.contains(QStringLiteral("local_lock=all"))
                               || options.contains(QStringLiteral("local_lock=posix"));
            problem = local ? QStringLiteral("está num compartilhamento NFS montado sem travas de arquivo na rede "
                                             "(nolock ou local_lock), que as deixa em cada computador")
                            : QString();
        } else {
            problem.clear();
        }
    }
    return problem;
}

QString folderLockingProblem(const QString& folder)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return {};
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QString problem = lockingProblem(QString::fromUtf8(table.readAll()), st.st_dev);
    if (problem.isEmpty())
        return {};
    return QStringLiteral("A pasta %1 do Banco de Dados %2: as estações não se veriam umas às outras, e a "
                          "manutenção poderia substituir o Banco de Dados em uso.\nMonte o compartilhamento com "
                          "travas de arquivo (NFS com locking; SMB sem a opção nobrl) ou use um disco local.")
        .arg(QDir::toNativeSeparators(folder), problem);
}

} // namespace orv::db
