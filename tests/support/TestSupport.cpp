/*
 * Gives tests their own home and XDG folders, finds data files kept beside the project, and reads
 * a PDF's fields by running pdfinfo. useOwnHome changes only the process environment, so its
 * folders take effect only for code that reads those variables after the call.
 */
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace orv::test {

void useOwnHome(const QString& folder)
{
    // Each variable gets the root plus its suffix: with folder "/tmp/t", XDG_CACHE_HOME becomes
    // "/tmp/t/.cache", and HOME is the root itself.
    const QByteArray root = QFile::encodeName(folder);
    const struct {
        const char* variable;
        const char* folder;
    } places[] = {{"HOME", ""},
                  {"XDG_CONFIG_HOME", "/.config"},
                  {"XDG_DATA_HOME", "/.local/share"},
                  {"XDG_CACHE_HOME", "/.cache"},
                  {"XDG_STATE_HOME", "/.local/state"},
                  {"XDG_RUNTIME_DIR", "/run"}};
    for (const auto& place : places) {
        const QByteArray path = root + place.folder;
        // Each folder and its parents are made before the variable points at it.
        QDir().mkpath(QFile::decodeName(path));
        qputenv(place.variable, path);
    }
    // The runtime folder must be the user's alone, or Qt refuses it.
    ::chmod((root + "/run").constData(), 0700);
}

QString sharedFixture(const QString& relativePath)
{
    // ORV_SHARED_FIXTURES must expand to a string literal, since it is joined to "/" at compile
    // time.
    const QString path = QStringLiteral(ORV_SHARED_FIXTURES "/") + relativePath;
    return QFileInfo::exists(path) ? path : QString();
}

QString pdfInfo(const QString& path, const QString& field)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        return {};
    QProcess p;
    p.start(pdfinfo, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    // This waits at most 30 seconds, and whatever output arrived by then is read.
    p.waitForFinished(30000);
    // MultilineOption makes ^ and $ match at each line, and the field is escaped so it matches
    // literally. The first matching line wins, and no match gives an empty string.
    const QRegularExpression line(QStringLiteral("^%1:[ \\t]*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).trimmed();
}

} // namespace orv::test
