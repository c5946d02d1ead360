#pragma once

// A data file as the word processor's merge reads it: one list of values per
// line (each line ended by CR LF), every value taken out of its quotes.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <vector>

namespace orv::test {

inline std::vector<QList<QByteArray>> mergeFileCells(const QString& path)
{
    std::vector<QList<QByteArray>> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QList<QByteArray> raw = file.readAll().split('\n');
    for (const QByteArray& line : raw) {
        if (!line.endsWith('\r'))
            continue; // the empty end after the last CR LF
        QList<QByteArray> cells = line.chopped(1).split('\t');
        for (QByteArray& c : cells)
            c = c.mid(1, c.size() - 2);
        lines.push_back(cells);
    }
    return lines;
}

} // namespace orv::test
