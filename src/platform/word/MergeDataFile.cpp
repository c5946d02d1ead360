/*
 * Builds the whole merge data file in memory, then puts it in place in one save: `appendLine`
 * quotes each value after `withoutControlCharacters` strips it, joins them with the chosen
 * separator, encodes the line to Windows-1252 and ends it with CR LF. `writeMergeDataFile` emits
 * the header first, then each record, and only afterwards touches the disk. Every failure reaches
 * the user as a `WordError` with a Portuguese message.
 */
#include "platform/word/MergeDataFile.h"

#include "platform/text/Encoding.h"
#include "platform/text/OfficeFiles.h"
#include "platform/text/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orv::word {

WordError::WordError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

QString mergeDataFilePath(const QString& programFolder, const QString& fileName)
{
    return QDir(programFolder).filePath(QStringLiteral("txt/") + fileName);
}

namespace {

QString withoutControlCharacters(QString value)
{
    text::dropStrayControls(value);
    return value;
}

void appendLine(QByteArray& out, const QStringList& values, QChar separator)
{
    QString line;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += separator;
        // Quotes inside a value are left as they are; for example, values a and b with a comma
        // separator give "a","b".
        line += QLatin1Char('"') + withoutControlCharacters(values[i]) + QLatin1Char('"');
    }
    out += text::toCp1252(line);
    out += "\r\n";
}

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

} // namespace

int writeMergeDataFile(const QString& path, Separator separator, const QStringList& header,
                       const std::vector<QStringList>& records)
{
    const QChar sep = separator == Separator::Tab ? QLatin1Char('\t') : QLatin1Char(',');
    QByteArray bytes;
    appendLine(bytes, header, sep);
    for (const QStringList& record : records) {
        // Checked while building, before any file is opened, so a mismatched record leaves an
        // earlier data file untouched.
        if (record.size() != header.size())
            throw std::invalid_argument("a record's values do not match the data file's columns");
        appendLine(bytes, record, sep);
    }

    // Checked first so a missing "txt" folder gets its own message instead of the save's generic
    // error.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw WordError(QStringLiteral("A pasta \"%1\" não existe: o arquivo de dados não pôde ser gravado.\n"
                                       "Essa pasta faz parte da instalação do programa (orvantis-init a cria).")
                            .arg(folderOf(path)));
    // Written beside and then put in place, so a failure leaves no half file.
    const text::OfficeUmask officeOnly;
    QSaveFile file(path);
    // A short write counts as failure; without commit the temporary file is dropped and the old
    // file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw WordError(QStringLiteral("Não foi possível gravar o arquivo de dados \"%1\":\n%2")
                            .arg(QDir::toNativeSeparators(path), text::portugueseFileError(file.errorString())));
    text::setOfficeFileMode(path); // an older file's mode is kept by the save
    // The header line is not counted.
    return int(records.size());
}

void deleteMergeDataFile(const QString& path)
{
    QFile file(path);
    // A file that is already absent is not an error.
    if (file.exists() && !file.remove())
        throw WordError(QStringLiteral("Não foi possível apagar o arquivo de dados \"%1\":\n%2")
                            .arg(QDir::toNativeSeparators(path), text::portugueseFileError(file.errorString())));
}

} // namespace orv::word
