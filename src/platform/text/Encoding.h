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

// UTF-8 when the bytes are valid UTF-8, else Windows-1252 (gazette files).
QString decodeUtf8OrCp1252(const QByteArray& bytes);

} // namespace orv::text
