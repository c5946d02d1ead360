/*
 * Turns a report's caption into a PDF file name and picks the folder that a save or print to a
 * file proposes. reportFileName cleans the caption with fileNameText, falls back to the report
 * name and then to a fixed name when no letter or digit survives, and cuts by whole characters to
 * leave room for the suffix. keepReportFileFolder records a written file's folder in g_lastFolder,
 * and reportFileFolder offers that folder first while it is still a writable directory.
 */
#include "platform/report/ReportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

namespace orv::report {

namespace {

// The bytes a file name takes on Linux's file systems, in UTF-8.
constexpr qsizetype nameBytes = 255;
// The suffix's 4 bytes come off the 255, so the name before it may take at most 251 UTF-8 bytes.
constexpr QLatin1String pdfSuffix(".pdf");

QString g_lastFolder; // of this run

QString fileNameText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'/')
            out += u'-';
        else if (c.category() == QChar::Other_Control)
            out += u' ';
        else
            out += c;
    }
    return out.trimmed();
}

bool hasLetterOrDigit(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            return true;
    }
    return false;
}

// `text` cut at the end of its last whole character (an accent with its
// letter) that keeps it within `bytes` in UTF-8.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype used = 0;
    // Each grapheme is measured on its own and added to `used`; `end` stays at the last boundary
    // that still fit, so an accent is never cut from its letter.
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        used += QStringView(text).mid(end, next - end).toUtf8().size();
        if (used > bytes)
            break;
        end = next;
    }
    return text.left(end).trimmed();
}

bool canWriteIn(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace

QString reportFileName(const QString& caption, const QString& reportName)
{
    QString name = fileNameText(caption);
    if (!hasLetterOrDigit(name))
        name = fileNameText(reportName);
    if (!hasLetterOrDigit(name))
        name = QStringLiteral("Relatório");
    return cutToBytes(name, nameBytes - pdfSuffix.size()) + pdfSuffix;
}

QString reportFileFolder()
{
    if (canWriteIn(g_lastFolder))
        return g_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (canWriteIn(documents))
        return documents;
    return QDir::homePath();
}

void keepReportFileFolder(const QString& path)
{
    g_lastFolder = QFileInfo(path).absolutePath();
}

} // namespace orv::report
