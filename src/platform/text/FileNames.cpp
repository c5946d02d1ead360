/*
 * Finds a file in a folder without regard to case, and lists the files of a folder that match a
 * wildcard pattern. Both work from the regular files QDir lists. findFile tries the exact path
 * before it scans the listing. listFiles turns the pattern into an anchored, case-insensitive
 * regular expression, keeps the names that match it and sorts them.
 */
#include "platform/text/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orv::text {

QString findFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The exact spelling is tried first, so it wins over another file whose name differs only in
    // case.
    const QFileInfo exact(dir.filePath(name));
    if (exact.isFile())
        return exact.filePath();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        // When several names differ from `name` only in case, the first one in the listing's order
        // is returned.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

QStringList listFiles(const QString& folder, const QString& pattern)
{
    QString expression;
    // Each '*' becomes ".*" and each '?' becomes '.'; any other character is escaped, so "P2861*"
    // becomes "P2861.*" and a literal '.' or '[' matches only itself.
    if (pattern != QLatin1String("*.*")) {
        for (const QChar c : pattern) {
            if (c == QLatin1Char('*'))
                expression += QLatin1String(".*");
            else if (c == QLatin1Char('?'))
                expression += QLatin1Char('.');
            else
                expression += QRegularExpression::escape(QString(c));
        }
    } else {
        expression = QStringLiteral(".*");
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption
                                    | QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (re.match(name).hasMatch())
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are ordered by their exact text, which gives a fixed order:
        // "A.txt" comes before "a.txt".
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace orv::text
