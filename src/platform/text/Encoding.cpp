#include "platform/text/Encoding.h"

#include <QHash>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <array>

namespace orv::text {

namespace {

// The upper half of Windows-1252, read once through iconv. The five bytes
// the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, as Windows itself reads them.
struct Cp1252Table {
    std::array<char16_t, 128> upper{};
    QHash<char16_t, char> reverse;

    Cp1252Table()
    {
        iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
        for (int b = 0x80; b <= 0xFF; ++b) {
            char16_t decoded = static_cast<char16_t>(b);
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char in = static_cast<char>(b);
                char out[4];
                char* inPtr = &in;
                char* outPtr = out;
                size_t inLeft = 1;
                size_t outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)
                    && outLeft == 2)
                    decoded = static_cast<char16_t>(static_cast<unsigned char>(out[0])
                                                    | (static_cast<unsigned char>(out[1]) << 8));
            }
            upper[static_cast<size_t>(b - 0x80)] = decoded;
            reverse.insert(decoded, static_cast<char>(b));
        }
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

const Cp1252Table& table()
{
    static const Cp1252Table t;
    return t;
}

} // namespace

QByteArray toCp1252(const QString& text)
{
    const Cp1252Table& t = table();
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            continue;
        }
        // A surrogate pair never fits, and counts as one unknown character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const auto found = t.reverse.constFind(c.unicode());
        out.append(found != t.reverse.constEnd() ? *found : '?');
    }
    return out;
}

void assignFromCp1252(QString& out, QByteArrayView bytes)
{
    const Cp1252Table& t = table();
    out.resize(bytes.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *to++ = u < 0x80 ? char16_t(u) : t.upper[u - 0x80];
    }
}

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    assignFromCp1252(out, bytes);
    return out;
}

QString decodeUtf8OrCp1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return fromCp1252(bytes);
}

namespace {

inline bool strayControl(char16_t u)
{
    return (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F);
}

} // namespace

bool isStrayControl(QChar c)
{
    return strayControl(c.unicode());
}

void dropStrayControls(QString& text)
{
    // Runs on every line of a gazette issue, so the scan stays a plain loop.
    const char16_t* const begin = QStringView(text).utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* p = begin;
    while (p != end && !strayControl(*p))
        ++p;
    if (p != end)
        text.removeIf(isStrayControl);
}

} // namespace orv::text
