#pragma once

// Layout: a pure function from a definition, a title and the rows to pages
// of positioned items, in twips. No painter, widget or device is involved
// beyond the measurer, which breaks text into lines; drawing never breaks
// text again, so what is laid out is what prints.

#include "platform/report/ReportData.h"
#include "platform/report/ReportModel.h"

#include <QRgb>
#include <QStringList>
#include <QVarLengthArray>

#include <exception>
#include <functional>
#include <vector>

namespace orv::report {

// The natural width of each line of a text; most texts are one line, kept
// without an allocation of its own.
using LineWidths = QVarLengthArray<Twips, 1>;

// A text broken into lines for one font and width.
struct TextLines {
    QStringList lines;
    LineWidths widths;
};

class Measurer {
public:
    virtual ~Measurer() = default;
    // Height of one line of `font`, and the baseline's distance from its top.
    virtual Twips lineHeight(const FontSpec& font) const = 0;
    virtual Twips ascent(const FontSpec& font) const = 0;
    // `text` broken at its line breaks (CR LF, LF or CR) and wrapped at word
    // boundaries (anywhere in a word wider than `width`). `maxLines` > 0
    // stops after that many lines. An empty text has no line.
    virtual TextLines breakLines(const FontSpec& font, Twips width, const QString& text, int maxLines) const = 0;
    // One line: the longest start of `text` (blanks before the cut dropped)
    // followed by "…" that fits `width` with a little room to spare, so that
    // the mark never runs into what follows its box; "…" alone when nothing
    // more fits.
    virtual TextLines withEllipsis(const FontSpec& font, Twips width, const QString& text) const = 0;
};

// One printed thing. A long listing holds hundreds of thousands of them, so
// an item is kept small: its font is an index into the document's fonts,
// its colours are plain RGBA values, and its texts share the rows' strings.
struct Item {
    enum Kind : quint8 { Text, Line, Box };
    Kind kind = Text;
    SectionKind section = SectionKind::Detail;
    Alignment alignment = Alignment::Left;
    quint16 font = 0;        // Document::fonts
    QString control;         // the control it came from
    Twips left = 0;          // page coordinates
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    // Text
    QStringList lines;
    LineWidths lineWidths;
    Twips lineHeight = 0;
    Twips ascent = 0;
    QRgb color = 0xff000000; // text and line colour; a box's border
    QRgb fill = 0;           // a box's fill
    QString text() const { return lines.join(u'\n'); }
    Twips bottom() const { return top + height; }
};

struct Page {
    std::vector<Item> items;
};

// A text that did not fit a box that cannot grow: it printed only the lines
// its box holds, the last ending in "…".
struct CutText {
    int page = 0;
    SectionKind section = SectionKind::Detail;
    QString control;
    QString text; // the whole text
};

// A4 portrait. A report wider than A4 is laid out on a larger page of A4's
// proportions, which painting scales down to A4.
struct Document {
    static constexpr Twips a4Width = 11906;
    static constexpr Twips a4Height = 16838;

    QString reportName;
    QString caption; // the preview window's: the report's title, else its definition's caption
    Twips pageWidth = a4Width;
    Twips pageHeight = a4Height;
    std::vector<Page> pages;
    std::vector<FontSpec> fonts; // the fonts items print in
    std::vector<CutText> cuts;   // in page order

    int pageCount() const { return static_cast<int>(pages.size()); }
    // A4 width over the page width: 1 unless the report is wider than A4.
    double scale() const { return double(a4Width) / pageWidth; }
};

// Told how many pages are laid out as each next page begins; answering
// false stops the layout, which then throws LayoutCancelled.
using LayoutProgress = std::function<bool(int pagesDone)>;

class LayoutCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "layout cancelled"; }
};

// Lays `data` out in `definition`. The title replaces "%i" in labels; "%p"
// and "%P" become the page number and the page count. A detail row and a
// group heading are never split across pages, and a heading starts on the
// page of its group's first row; a page that starts inside a group repeats
// nothing of its heading. Throws ReportError
// when a text box or counter names a column the data lack, or when a report
// with group sections gets rows that are not grouped.
Document layoutReport(const Definition& definition, const QString& title, const ReportData& data,
                      const Measurer& measurer, const LayoutProgress& progress = {});

// What a report's windows and its PDF are titled: the report's title, its
// lines joined, where the launch gives one; a report printed without a
// title, its definition's caption, the heading its pages print.
QString captionOf(const Definition& definition, const QString& title);

} // namespace orv::report
