#pragma once

// Windows-1252, the code page of the settings file and of the data files the
// word processor reads. Qt 6 has no codec for it, so iconv does the work.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orv::text {

// A character Windows-1252 cannot hold becomes "?".
QByteArray toCp1252(const QString& text);
QString fromCp1252(QByteArrayView bytes);
// The same into `out`, over its buffer: for text decoded line by line.
void assignFromCp1252(QString& out, QByteArrayView bytes);

// UTF-8 when all the bytes are valid UTF-8, else Windows-1252, the whole
// text at once.
QString decodeUtf8OrCp1252(const QByteArray& bytes);

// Control characters other than tab and the line ends (C0 and C1, a NUL
// above all): nothing a register stores or a letter prints, and a NUL makes
// LibreOffice's flat-file reader swallow the next record.
bool isStrayControl(QChar c);
void dropStrayControls(QString& text);

} // namespace orv::text
