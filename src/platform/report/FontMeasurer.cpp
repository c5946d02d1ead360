/*
 * Measures report text and breaks it into lines. Text is measured with Liberation fonts loaded
 * once from their files, on a fixed 1440-dpi image where one pixel is one twip. Metrics per
 * FontSpec are built on first use and cached; lineHeight, ascent, breakLines and withEllipsis all
 * go through that cache. breakLines tries one whole-text measurement before falling back to
 * QTextLayout, and withEllipsis finds the longest start that fits by halving.
 */
#include "platform/report/FontMeasurer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <cmath>

namespace orv::report {

namespace {

// Where Debian's fonts-liberation2 (and the older fonts-liberation) put them.
const char* const fontFolders[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
// Each file is looked for in the folders in order; the first copy that loads wins, and a file
// found nowhere is left to the system's fonts.
const char* const fontFiles[] = {
    "LiberationSans-Regular.ttf",  "LiberationSans-Bold.ttf",  "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"};

void loadLiberationFonts()
{
    // A function-local static: the files are loaded at most once per process, however many fonts
    // are built.
    static const bool loaded = [] {
        for (const char* file : fontFiles) {
            for (const char* folder : fontFolders) {
                const QString path = QString::fromLatin1(folder) + u'/' + QString::fromLatin1(file);
                if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
                    break;
            }
        }
        return true;
    }();
    Q_UNUSED(loaded)
}

QString printedFamily(const QString& family)
{
    if (sameName(family, QStringLiteral("Arial")))
        return QStringLiteral("Liberation Sans");
    if (sameName(family, QStringLiteral("Times New Roman")))
        return QStringLiteral("Liberation Serif");
    // Any other family is passed through unchanged.
    return family;
}

// 1440 dots per inch: one device pixel is one twip.
QImage& referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 56693 dots per metre is the 1440 dots per inch above, in the unit QImage takes.
        image.setDotsPerMeterX(56693);
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return device;
}

Twips ceilTwips(qreal v)
{
    // The small offset keeps floating-point noise from adding a twip: 240.0000001 gives 240, while
    // 240.3 gives 241.
    return static_cast<Twips>(std::ceil(v - 1e-6));
}

} // namespace

QFont reportQFont(const FontSpec& spec)
{
    loadLiberationFonts();
    QFont font(printedFamily(spec.family));
    // A pixel size equal to the twips, so on the reference device every measurement comes out in
    // twips.
    font.setPixelSize(spec.twips());
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Unhinted glyphs keep their widths proportional to size, so a width does not depend on
    // snapping to pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

struct FontMeasurer::Metrics {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    Twips lineHeight = 0;
    Twips ascent = 0;

    // Font and metrics are both bound to the reference device, so no screen's resolution enters a
    // measurement.
    explicit Metrics(const FontSpec& s)
        : spec(s), font(reportQFont(s), &referenceDevice()), metrics(font, &referenceDevice())
    {
        lineHeight = ceilTwips(metrics.lineSpacing());
        ascent = ceilTwips(metrics.ascent());
    }
};

FontMeasurer::FontMeasurer() = default;
FontMeasurer::~FontMeasurer() = default;

const FontMeasurer::Metrics& FontMeasurer::metrics(const FontSpec& font) const
{
    // A linear search over specs met so far; each Metrics sits behind its own unique_ptr, so a
    // returned reference stays valid when the vector grows.
    for (const auto& m : m_metrics) {
        if (m->spec == font)
            return *m;
    }
    m_metrics.push_back(std::make_unique<Metrics>(font));
    return *m_metrics.back();
}

Twips FontMeasurer::lineHeight(const FontSpec& font) const
{
    return metrics(font).lineHeight;
}

Twips FontMeasurer::ascent(const FontSpec& font) const
{
    return metrics(font).ascent;
}

TextLines FontMeasurer::breakLines(const FontSpec& font, Twips width, const QString& text, int maxLines) const
{
    TextLines out;
    if (text.isEmpty())
        return out;
    const Metrics& m = metrics(font);
    // Most texts are one line that fits its box: one measurement, and the
    // line shares the text's own string.
    const bool oneParagraph = !text.contains(u'\n') && !text.contains(u'\r');
    if (oneParagraph) {
        const qreal advance = m.metrics.horizontalAdvance(text);
        if (advance <= width) {
            out.lines << text;
            out.widths.push_back(ceilTwips(advance));
            return out;
        }
    }
    // "a\r\nb\rc" becomes the paragraphs "a", "b", "c"; an empty paragraph measures 0, fits, and
    // stays as a blank line.
    QString normal = text;
    if (!oneParagraph) {
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normal.replace(u'\r', u'\n');
    }
    // A maxLines of zero or less means no limit.
    const auto full = [&] { return maxLines > 0 && out.lines.size() >= maxLines; };
    for (const QString& paragraph : oneParagraph ? QStringList{text} : normal.split(u'\n')) {
        if (full())
            break;
        const qreal advance = m.metrics.horizontalAdvance(paragraph);
        if (advance <= width) {
            out.lines << paragraph;
            out.widths.push_back(ceilTwips(advance));
            continue;
        }
        QTextLayout layout(paragraph, m.font, &referenceDevice());
        QTextOption option;
        // A word wider than the box is broken inside itself instead of overflowing.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Blanks at a break are not printed; the width recorded is naturalTextWidth.
            while (piece.endsWith(u' '))
                piece.chop(1);
            out.lines << piece;
            out.widths.push_back(ceilTwips(line.naturalTextWidth()));
            if (full())
                break;
        }
        layout.endLayout();
    }
    return out;
}

TextLines FontMeasurer::withEllipsis(const FontSpec& font, Twips width, const QString& text) const
{
    const QFontMetricsF& m = metrics(font).metrics;
    // Builds the first length characters with trailing blanks removed and "…" appended: "ABC DE"
    // at length 4 gives "ABC…".
    const auto shown = [&](qsizetype length) {
        // A pair of surrogates is one character: never split it.
        if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
            --length;
        QString s = text.left(length);
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return s + QChar(0x2026);
    };
    // Two blanks to spare: the mark stands as clear of the next box as a
    // word would.
    const qreal room = width - 2 * m.horizontalAdvance(u' ');
    // The longest start that fits with the mark, found by halving: a
    // longer start is never narrower.
    qsizetype fits = 0;
    // Invariant: shown(fits) fits the room, and tooLong starts past any real length; when even "…"
    // alone is too wide, the result is still "…".
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (m.horizontalAdvance(shown(mid)) <= room)
            fits = mid;
        else
            tooLong = mid;
    }
    TextLines out;
    out.lines << shown(fits);
    out.widths.push_back(ceilTwips(m.horizontalAdvance(out.lines.front())));
    return out;
}

} // namespace orv::report
