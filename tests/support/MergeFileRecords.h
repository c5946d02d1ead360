#pragma once

// A data file read back as LibreOffice's flat-file reader reads it: records
// ended by CR LF outside quotes, values split at the separator outside
// quotes, a doubled quote inside a quoted value read as one quote; the bytes
// are Windows-1252.

#include "platform/text/Encoding.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace orv::test {

inline std::vector<QStringList> mergeFileRecords(const QString& path, QChar separator)
{
    std::vector<QStringList> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QString text = text::fromCp1252(file.readAll());
    QStringList record;
    QString value;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                value += c;
            else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                value += text[++i];
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            record << value;
            value.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            ++i;
            record << value;
            value.clear();
            records.push_back(record);
            record.clear();
        } else {
            value += c;
        }
    }
    if (!record.isEmpty() || !value.isEmpty())
        records.push_back(record << value); // a last record without its CR LF
    return records;
}

} // namespace orv::test
