#pragma once

// Small definitions built in code and a measurer with round numbers, so a
// layout test can say where every item must land.

#include "platform/report/Layout.h"

#include <QStringList>

#include <initializer_list>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace orv::report::test {

// Every character is 100 twips wide and a line is 200 high; words wrap at
// blanks, and a word wider than the box breaks anywhere. "…" is a character
// like any other.
class FakeMeasurer final : public Measurer {
public:
    static constexpr Twips charWidth = 100;
    static constexpr Twips line = 200;

    Twips lineHeight(const FontSpec&) const override { return line; }
    Twips ascent(const FontSpec&) const override { return 160; }
    TextLines breakLines(const FontSpec&, Twips width, const QString& text, int maxLines) const override
    {
        TextLines out;
        if (text.isEmpty())
            return out;
        const int perLine = std::max(1, width / charWidth);
        QString normal = text;
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (const QString& paragraph : normal.split(u'\n')) {
            if (paragraph.size() <= perLine) {
                out.lines << paragraph;
                out.widths.push_back(static_cast<Twips>(paragraph.size()) * charWidth);
                continue;
            }
            QString current;
            const auto flush = [&] {
                out.lines << current;
                out.widths.push_back(static_cast<Twips>(current.size()) * charWidth);
                current.clear();
            };
            const QStringList words = paragraph.split(u' ');
            for (QString word : words) {
                while (word.size() > perLine) {
                    if (!current.isEmpty())
                        flush();
                    current = word.left(perLine);
                    word = word.mid(perLine);
                    flush();
                }
                const int needed = current.isEmpty() ? word.size() : current.size() + 1 + word.size();
                if (needed > perLine && !current.isEmpty())
                    flush();
                current = current.isEmpty() ? word : current + u' ' + word;
            }
            flush();
        }
        if (maxLines > 0 && out.lines.size() > maxLines) {
            out.lines = out.lines.mid(0, maxLines);
            out.widths.resize(static_cast<size_t>(maxLines));
        }
        return out;
    }
    // As many characters as the box holds with "…" after them and one
    // more to spare.
    TextLines withEllipsis(const FontSpec&, Twips width, const QString& text) const override
    {
        QString shown = text.left(std::max(0, width / charWidth - 2));
        while (shown.endsWith(u' '))
            shown.chop(1);
        shown += QChar(0x2026);
        TextLines out;
        out.lines << shown;
        out.widths.push_back(static_cast<Twips>(shown.size()) * charWidth);
        return out;
    }
};

inline Control label(const QString& name, const QString& caption, Twips left, Twips top, Twips width, Twips height,
                     bool canGrow = false)
{
    Control c;
    c.kind = ControlKind::Label;
    c.name = name;
    c.caption = caption;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.canGrow = canGrow;
    return c;
}

inline Control textBox(const QString& name, const QString& field, Twips left, Twips top, Twips width, Twips height,
                       bool canGrow = false)
{
    Control c = label(name, {}, left, top, width, height, canGrow);
    c.kind = ControlKind::TextBox;
    c.dataField = field;
    return c;
}

inline Control counter(const QString& name, const QString& field, Twips left, Twips top)
{
    Control c = textBox(name, field, left, top, 1000, 200);
    c.kind = ControlKind::RowCount;
    return c;
}

inline Control rule(const QString& name, Twips top)
{
    Control c = label(name, {}, 0, top, 5000, 0);
    c.kind = ControlKind::Line;
    return c;
}

inline Section section(SectionKind kind, const QString& name, Twips height, std::initializer_list<Control> controls = {})
{
    Section s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.controls = controls;
    return s;
}

// A report 6000 twips wide with no margins, so page coordinates are
// section coordinates plus the section's place.
inline Definition definition(std::initializer_list<Section> sections)
{
    Definition d;
    d.name = QStringLiteral("rptTeste");
    d.previewCaption = QStringLiteral("Teste");
    d.reportWidth = 6000;
    d.sections = sections;
    return d;
}

// `count` pages of the report "Relatório de Teste", each with its number
// printed on it.
inline Document numberedPages(int count)
{
    Document doc;
    doc.reportName = QStringLiteral("rptTeste");
    doc.caption = QStringLiteral("Relatório de Teste");
    doc.fonts = {FontSpec()};
    doc.pages.resize(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        Item item;
        item.control = QStringLiteral("Numero");
        item.left = 1000;
        item.top = 1000;
        item.width = 3000;
        item.height = 300;
        item.lines = QStringList{QString::number(p + 1)};
        item.lineWidths = {500};
        item.lineHeight = 250;
        item.ascent = 200;
        doc.pages[static_cast<size_t>(p)].items.push_back(item);
    }
    return doc;
}

} // namespace orv::report::test
