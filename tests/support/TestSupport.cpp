#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orv::test {

QString sharedFixture(const QString& relativePath)
{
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
    p.waitForFinished(30000);
    const QRegularExpression line(QStringLiteral("^%1:[ \\t]*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).trimmed();
}

} // namespace orv::test
