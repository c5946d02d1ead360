#pragma once

// What a paste or a drag may carry that holds no text, as the desktop and
// other programs give it, and a text, for the tests of what boxes take.

#include <QImage>
#include <QMimeData>
#include <QString>
#include <QUrl>

namespace orv::test {

// Data of no format at all: what the clipboard gives where no program
// holds it.
inline QMimeData* noFormat() { return new QMimeData; }

inline QMimeData* anImage()
{
    auto* data = new QMimeData;
    data->setImageData(QImage(8, 8, QImage::Format_RGB32));
    return data;
}

// Two files, as a file manager copies them.
inline QMimeData* aListOfFiles()
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/escritorio/Procuração.pdf")),
                   QUrl::fromLocalFile(QStringLiteral("/home/escritorio/Relatório.odt"))});
    return data;
}

inline QMimeData* textData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace orv::test
