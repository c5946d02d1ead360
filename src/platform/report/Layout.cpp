#include "platform/report/Layout.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace orv::report {

namespace {

bool isGroupSection(SectionKind kind)
{
    return kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter;
}

bool hasPageNumber(const QString& caption)
{
    return caption.contains(QLatin1String("%p")) || caption.contains(QLatin1String("%P"));
}

// One pass, so that a title holding "%p" prints as typed.
QString fillPlaceholders(const QString& caption, const QString& title, int page, int pageCount)
{
    QString out;
    out.reserve(caption.size() + title.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'%' && i + 1 < caption.size()) {
            const QChar next = caption[i + 1];
            if (next == u'i') {
                out += title;
                ++i;
                continue;
            }
            if (page > 0 && next == u'p') {
                out += QString::number(page);
                ++i;
                continue;
            }
            if (page > 0 && next == u'P') {
                out += QString::number(pageCount);
                ++i;
                continue;
            }
        }
        out += caption[i];
    }
    return out;
}

// What a control is bound to, resolved once before layout.
struct ControlPlan {
    const Control* control = nullptr;
    FontSpec font;
    quint16 fontIndex = 0;    // in the document's fonts
    Twips lineHeight = 0;
    Twips ascent = 0;
    int column = -1;          // text box: the column it prints
    ColumnType type = ColumnType::Text;
    bool deferred = false;    // a label with the page number or count
    // A label prints the same on every instance: broken into lines once.
    bool fixed = false;
    TextLines fixedLines;
    QString fixedCut;         // its whole text, when its box cut it
    std::vector<int> above;   // controls wholly above this one: their growth pushes it down
    // A text box's values repeat from row to row (dates, codes, a process's
    // situation under each of its history rows): each value is formatted and
    // broken once, and its items share the lines.
    struct Broken {
        TextLines lines;
        QString cut;
    };
    mutable QHash<QString, Broken> byText;
    mutable QHash<qint64, Broken> byNumber;
};

// Beyond this many values a box stops remembering new ones (a column of
// keys repeats nothing). What it remembers shares the rows' and the items'
// strings, so it costs little more than the table.
constexpr qsizetype rememberedValues = 4096;

struct SectionPlan {
    const Section* section = nullptr;
    std::vector<ControlPlan> controls; // visible ones, by their top
    Twips lowestBottom = 0;
};

// An item of a section instance, placed relative to the section's top; a
// label with page numbers keeps its caption until the page count is known.
struct PendingItem {
    Item item;
    QString pageCaption;
    QString cutText; // the whole text of a text its box cut
};

struct Instance {
    SectionKind kind = SectionKind::Detail;
    std::vector<PendingItem> items;
    Twips height = 0;
    bool keepTogether = false;
    bool newPageBefore = false;
};

// The rows a section instance prints from.
struct RowContext {
    const Row* row = nullptr;
    int count = 0;
};

// Where `line` starts in `text`, searching from `from`; -1 when the
// measurer's line is not a piece of the text as written.
qsizetype lineStart(const QString& text, const QString& line, qsizetype from)
{
    return from < 0 ? -1 : text.indexOf(line, from);
}

// The last line a box keeps ends with "…", so that a cut text is seen to go
// on. The mark takes the place of the line's end, and what follows in the
// same paragraph fills the room left before it: "ELETRÔNICOS DE PRECI…".
void markCut(const Measurer& measurer, const FontSpec& font, Twips width, const QString& text, TextLines& broken,
             int fit)
{
    const QString& last = broken.lines[fit - 1];
    const QString& next = broken.lines[fit];
    qsizetype from = 0;
    for (int i = 0; i < fit - 1; ++i) {
        from = lineStart(text, broken.lines[i], from);
        if (from >= 0)
            from += broken.lines[i].size();
    }
    const qsizetype lastAt = lineStart(text, last, from);
    const qsizetype lastEnd = lastAt < 0 ? -1 : lastAt + last.size();
    const qsizetype nextAt = lineStart(text, next, lastEnd);
    QString shown = last;
    if (nextAt >= 0) {
        const QStringView between = QStringView(text).mid(lastEnd, nextAt - lastEnd);
        if (!between.contains(u'\n') && !between.contains(u'\r'))
            shown = text.mid(lastAt, nextAt + next.size() - lastAt);
    }
    TextLines marked = measurer.withEllipsis(font, width, shown);
    broken.lines.erase(broken.lines.begin() + fit, broken.lines.end());
    broken.widths.resize(fit);
    broken.lines[fit - 1] = marked.lines.value(0);
    broken.widths[fit - 1] = marked.widths.value(0);
}

// Breaks a text for a control. A key (a process number, a code) is never
// wrapped: it keeps one line per line of its own. A box that can grow takes
// every line; one that cannot keeps the lines it holds, the last ending in
// "…", and `cut` gets the whole text.
TextLines breakFor(const Measurer& measurer, const ControlPlan& cp, const QString& text, QString& cut)
{
    const Control& c = *cp.control;
    if (c.key)
        return measurer.breakLines(cp.font, std::numeric_limits<Twips>::max(), text, 0);
    if (c.canGrow)
        return measurer.breakLines(cp.font, c.width, text, 0);
    const int fit = std::max(1, c.height / cp.lineHeight);
    // One line more than the box holds tells whether it cut.
    TextLines broken = measurer.breakLines(cp.font, c.width, text, fit + 1);
    if (broken.lines.size() > fit) {
        markCut(measurer, cp.font, c.width, text, broken, fit);
        cut = text;
    }
    return broken;
}

class Planner {
public:
    Planner(const Definition& def, const QString& title, const ReportData& data, const Measurer& measurer,
            std::vector<FontSpec>& fonts)
        : m_def(def), m_title(title), m_data(data), m_measurer(measurer), m_fonts(fonts)
    {
    }

    SectionPlan plan(const Section& section) const
    {
        SectionPlan plan;
        plan.section = &section;
        for (const Control& c : section.controls) {
            if (!c.visible)
                continue;
            ControlPlan cp;
            cp.control = &c;
            cp.font = c.font ? *c.font : m_def.reportFont;
            cp.fontIndex = fontIndex(cp.font);
            if (c.kind == ControlKind::Label || c.kind == ControlKind::TextBox || c.kind == ControlKind::RowCount) {
                cp.lineHeight = std::max(1, m_measurer.lineHeight(cp.font));
                cp.ascent = m_measurer.ascent(cp.font);
            }
            if (c.kind == ControlKind::Label) {
                cp.deferred = hasPageNumber(c.caption);
                if (!cp.deferred) {
                    cp.fixed = true;
                    cp.fixedLines = breakFor(m_measurer, cp, fillPlaceholders(c.caption, m_title, 0, 0), cp.fixedCut);
                }
            }
            if ((c.kind == ControlKind::TextBox || c.kind == ControlKind::RowCount) && !c.dataField.isEmpty()) {
                cp.column = resolve(section, c);
                cp.type = m_data.type(cp.column);
            }
            plan.controls.push_back(cp);
        }
        std::stable_sort(plan.controls.begin(), plan.controls.end(), [](const ControlPlan& a, const ControlPlan& b) {
            return a.control->top < b.control->top;
        });
        for (size_t i = 0; i < plan.controls.size(); ++i) {
            const Control& ci = *plan.controls[i].control;
            plan.lowestBottom = std::max(plan.lowestBottom, ci.bottom());
            for (size_t j = 0; j < i; ++j) {
                const Control& cj = *plan.controls[j].control;
                if (cj.bottom() <= ci.top && cj.top < ci.top)
                    plan.controls[i].above.push_back(static_cast<int>(j));
            }
        }
        return plan;
    }

private:
    quint16 fontIndex(const FontSpec& font) const
    {
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            if (m_fonts[i] == font)
                return static_cast<quint16>(i);
        }
        m_fonts.push_back(font);
        return static_cast<quint16>(m_fonts.size() - 1);
    }

    int resolve(const Section& section, const Control& c) const
    {
        const int column = m_data.columnIndex(c.dataField);
        if (column < 0)
            throw ReportError(QStringLiteral("O relatório %1 não encontrou a coluna \"%2\" do controle %3.")
                                  .arg(m_def.name, c.dataField, c.name));
        // A group's own text boxes print its grouping columns; the child rows
        // are reached through a data member of their own.
        const bool parentMember = c.dataMember.isEmpty() || sameName(c.dataMember, m_def.dataMember);
        if (isGroupSection(section.kind) && c.kind == ControlKind::TextBox && parentMember
            && std::find(m_data.keyColumns().begin(), m_data.keyColumns().end(), column) == m_data.keyColumns().end())
            throw ReportError(QStringLiteral("O relatório %1 não encontrou a coluna de agrupamento \"%2\" do controle %3.")
                                  .arg(m_def.name, c.dataField, c.name));
        return column;
    }

    const Definition& m_def;
    const QString& m_title;
    const ReportData& m_data;
    const Measurer& m_measurer;
    std::vector<FontSpec>& m_fonts;
};

// A key wider than its box prints whole on its line: the box widens away
// from the side it is aligned to.
void widenToLines(Item& item)
{
    Twips widest = 0;
    for (const Twips w : item.lineWidths)
        widest = std::max(widest, w);
    const Twips excess = widest - item.width;
    if (excess <= 0)
        return;
    if (item.alignment == Alignment::Right)
        item.left -= excess;
    else if (item.alignment == Alignment::Centre)
        item.left -= excess / 2;
    item.width = widest;
}

class Builder {
public:
    explicit Builder(const Measurer& measurer) : m_measurer(measurer) {}

    Instance build(const SectionPlan& plan, const RowContext& ctx) const
    {
        const Section& section = *plan.section;
        Instance inst;
        inst.kind = section.kind;
        inst.keepTogether = section.keepTogether;
        inst.newPageBefore = section.newPageBefore;
        inst.items.reserve(plan.controls.size());
        QVarLengthArray<Twips, 64> growth(static_cast<qsizetype>(plan.controls.size()), 0); // new bottom less design bottom
        Twips lowest = plan.lowestBottom;
        for (size_t i = 0; i < plan.controls.size(); ++i) {
            const ControlPlan& cp = plan.controls[i];
            const Control& c = *cp.control;
            Twips shift = 0;
            for (int j : cp.above)
                shift = std::max(shift, growth[j]);
            PendingItem pending;
            Item& item = pending.item;
            item.control = c.name;
            item.section = section.kind;
            item.left = c.left;
            item.top = c.top + shift;
            item.width = c.width;
            item.height = c.height;
            item.color = c.foreColor.rgba();
            switch (c.kind) {
            case ControlKind::Line:
                item.kind = Item::Line;
                item.height = 0;
                break;
            case ControlKind::Shape:
                item.kind = Item::Box;
                item.fill = c.backColor.rgba();
                item.color = c.borderColor.rgba();
                break;
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::RowCount: {
                item.kind = Item::Text;
                item.font = cp.fontIndex;
                item.alignment = c.alignment;
                item.lineHeight = cp.lineHeight;
                item.ascent = cp.ascent;
                if (cp.deferred) {
                    pending.pageCaption = c.caption;
                    break;
                }
                if (cp.fixed) {
                    item.lines = cp.fixedLines.lines;
                    item.lineWidths = cp.fixedLines.widths;
                    pending.cutText = cp.fixedCut;
                } else if (const ControlPlan::Broken* known = remembered(cp, ctx)) {
                    item.lines = known->lines.lines;
                    item.lineWidths = known->lines.widths;
                    pending.cutText = known->cut;
                } else {
                    TextLines broken = breakFor(m_measurer, cp, textOf(cp, ctx), pending.cutText);
                    item.lines = std::move(broken.lines);
                    item.lineWidths = std::move(broken.widths);
                }
                if (c.canGrow || c.key)
                    item.height = std::max(c.height, static_cast<Twips>(item.lines.size()) * cp.lineHeight);
                if (c.key)
                    widenToLines(item);
                break;
            }
            }
            growth[static_cast<qsizetype>(i)] = item.bottom() - c.bottom();
            lowest = std::max(lowest, item.bottom());
            if (item.kind != Item::Text || !item.lines.isEmpty() || !pending.pageCaption.isEmpty())
                inst.items.push_back(std::move(pending));
        }
        // A section grows by as much as its lowest content went down: the
        // space under its controls is kept.
        inst.height = section.height + std::max(0, lowest - plan.lowestBottom);
        return inst;
    }

private:
    // The value's lines as an earlier row of this box printed them, looked
    // up (and remembered) by the value itself; null for a value not worth
    // remembering.
    const ControlPlan::Broken* remembered(const ControlPlan& cp, const RowContext& ctx) const
    {
        if (cp.control->kind != ControlKind::TextBox || cp.column < 0 || !ctx.row)
            return nullptr;
        const QVariant& value = (*ctx.row)[static_cast<size_t>(cp.column)];
        const int type = value.typeId();
        const auto find = [&](auto& known, const auto& key) -> const ControlPlan::Broken* {
            const auto it = known.constFind(key);
            if (it != known.constEnd())
                return &*it;
            if (known.size() >= rememberedValues)
                return nullptr;
            ControlPlan::Broken broken;
            broken.lines = breakFor(m_measurer, cp, textOf(cp, ctx), broken.cut);
            return &*known.insert(key, std::move(broken));
        };
        if (type == QMetaType::QString) {
            return find(cp.byText, value.toString());
        } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                   || type == QMetaType::ULongLong) {
            return find(cp.byNumber, value.toLongLong());
        }
        return nullptr;
    }

    QString textOf(const ControlPlan& cp, const RowContext& ctx) const
    {
        const Control& c = *cp.control;
        switch (c.kind) {
        case ControlKind::RowCount:
            return QString::number(ctx.count);
        case ControlKind::TextBox:
            if (cp.column < 0 || !ctx.row)
                return {};
            return formatValue((*ctx.row)[static_cast<size_t>(cp.column)], cp.type, c.format);
        default:
            return {};
        }
    }

    const Measurer& m_measurer;
};

struct DeferredText {
    int page;
    size_t item;
    QString caption;
};

// Places section instances on pages: the page header at the top of every
// page (after the report header on the first), the page footer at the
// bottom, and the flow in between.
class Paginator {
public:
    Paginator(Document& doc, const Definition& def, const Instance* pageHeader, const Instance* pageFooter,
              bool reportHeaderFirst, const LayoutProgress& progress)
        : m_doc(doc), m_def(def), m_pageHeader(pageHeader), m_pageFooter(pageFooter),
          m_reportHeaderFirst(reportHeaderFirst), m_progress(progress)
    {
        const Twips footer = m_pageFooter ? m_pageFooter->height : 0;
        m_footerTop = m_doc.pageHeight - m_def.margins.bottom - footer;
        m_fullBody = m_footerTop - m_def.margins.top - (m_pageHeader ? m_pageHeader->height : 0);
        startPage();
    }

    // Places one instance in the flow. `keptWith` is the height of what must
    // start on the same page below it (a group heading's first row).
    void place(Instance inst, Twips keptWith = 0)
    {
        const bool header = inst.kind == SectionKind::ReportHeader;
        if (inst.newPageBefore && m_hasContent)
            startPage();
        // A detail row split over two pages reads as two rows, the second
        // with no date or code; a group heading split, or left at a page's
        // foot without its rows, reads as the heading of the rows that
        // follow it on the next page: each moves whole, as a block kept
        // together.
        const bool whole =
            inst.keepTogether || inst.kind == SectionKind::Detail || inst.kind == SectionKind::GroupHeader;
        for (;;) {
            const Twips avail = m_footerTop - m_y;
            const bool fresh = !m_hasContent;
            // On a fresh page, or when the two together fill more than a
            // page, the instance goes without what it is kept with.
            const Twips needed =
                fresh || inst.height + keptWith > m_fullBody ? inst.height : inst.height + keptWith;
            if (needed <= avail) {
                put(inst, inst.height);
                break;
            }
            if (whole && !fresh && inst.height <= m_fullBody) {
                startPage();
                continue;
            }
            const Twips cut = cutPoint(inst, avail, fresh);
            if (cut <= 0) {
                startPage();
                continue;
            }
            Instance rest = remainder(inst, cut);
            put(inst, cut);
            // Only blank space left: it would open a page for nothing.
            if (rest.items.empty())
                break;
            startPage();
            inst = std::move(rest);
        }
        if (!header)
            m_hasContent = true;
        else if (!m_pageHeaderPlaced)
            placePageHeader();
    }

    const std::vector<DeferredText>& deferred() const { return m_deferred; }

private:
    void startPage()
    {
        if (m_progress && !m_doc.pages.empty() && !m_progress(m_doc.pageCount()))
            throw LayoutCancelled();
        // Pages of a listing hold about as many items as the fullest one so
        // far: a page that ends with much room to spare gives it back.
        if (!m_doc.pages.empty()) {
            std::vector<Item>& last = m_doc.pages.back().items;
            m_itemsPerPage = std::max(m_itemsPerPage, last.size());
            if (last.capacity() - last.size() > last.size() / 4)
                last.shrink_to_fit();
        }
        m_doc.pages.emplace_back();
        m_doc.pages.back().items.reserve(m_itemsPerPage);
        m_y = m_def.margins.top;
        m_hasContent = false;
        m_pageHeaderPlaced = false;
        if (m_pageFooter)
            putAt(*m_pageFooter, m_footerTop);
        if (!(m_reportHeaderFirst && m_doc.pages.size() == 1))
            placePageHeader();
    }

    void placePageHeader()
    {
        m_pageHeaderPlaced = true;
        if (!m_pageHeader)
            return;
        putAt(*m_pageHeader, m_y);
        m_y += m_pageHeader->height;
    }

    // Page headers and footers are copied onto every page; the flow's
    // instances are placed once, and give their items up.
    template <class Items>
    void putAt(Items&& items, Twips y)
    {
        Page& page = m_doc.pages.back();
        const int pageIndex = static_cast<int>(m_doc.pages.size()) - 1;
        for (auto& p : items) {
            if (!p.pageCaption.isEmpty())
                m_deferred.push_back({pageIndex, page.items.size(), p.pageCaption});
            if (!p.cutText.isEmpty())
                m_doc.cuts.push_back({pageIndex, p.item.section, p.item.control, p.cutText});
            if constexpr (std::is_const_v<std::remove_reference_t<decltype(p)>>)
                page.items.push_back(p.item);
            else
                page.items.push_back(std::move(p.item));
            Item& item = page.items.back();
            item.left += m_def.margins.left;
            item.top += y;
        }
    }

    void putAt(const Instance& inst, Twips y) { putAt(inst.items, y); }

    void put(Instance& inst, Twips height)
    {
        putAt(inst.items, m_y);
        m_y += height;
    }

    // The lowest point at or above `avail` where the instance can be cut:
    // no text line and no box crosses it. A page with nothing but headers
    // always takes something, so the flow goes on.
    static Twips cutPoint(const Instance& inst, Twips avail, bool fresh)
    {
        Twips cut = avail;
        bool moved = true;
        while (moved && cut > 0) {
            moved = false;
            for (const PendingItem& p : inst.items) {
                const Item& it = p.item;
                if (!(it.top < cut && cut < it.bottom()))
                    continue;
                Twips at = it.top;
                if (it.kind == Item::Text && p.pageCaption.isEmpty()) {
                    const Twips linesBottom = it.top + static_cast<Twips>(it.lines.size()) * it.lineHeight;
                    at = cut >= linesBottom ? cut : it.top + ((cut - it.top) / it.lineHeight) * it.lineHeight;
                }
                if (at < cut) {
                    cut = at;
                    moved = true;
                }
            }
        }
        if (cut <= 0 && fresh)
            return avail > 0 ? avail : inst.height; // headers that fill the page: print over the footer
        return cut;
    }

    // What is left of `inst` below `cut`, moved up to start at 0; `inst`
    // keeps what lies above.
    static Instance remainder(Instance& inst, Twips cut)
    {
        Instance rest;
        rest.kind = inst.kind;
        rest.height = inst.height - cut;
        std::vector<PendingItem> above;
        for (PendingItem& p : inst.items) {
            Item& it = p.item;
            if (it.top >= cut) {
                it.top -= cut;
                rest.items.push_back(std::move(p));
                continue;
            }
            if (it.bottom() > cut && it.kind == Item::Text) {
                // A text that crosses the cut: its lines that start below go on.
                int keep = 0;
                while (keep < it.lines.size() && it.top + keep * it.lineHeight < cut)
                    ++keep;
                if (keep < it.lines.size()) {
                    PendingItem next = p;
                    next.cutText.clear(); // told once, where the text starts
                    Item& n = next.item;
                    const Twips firstTop = it.top + keep * it.lineHeight;
                    n.lines = it.lines.mid(keep);
                    n.lineWidths.clear();
                    for (qsizetype w = keep; w < it.lineWidths.size(); ++w)
                        n.lineWidths.append(it.lineWidths[w]);
                    n.top = firstTop - cut;
                    n.height = it.bottom() - firstTop;
                    rest.items.push_back(std::move(next));
                    it.lines = it.lines.mid(0, keep);
                    it.lineWidths.resize(keep);
                }
                it.height = cut - it.top;
            }
            above.push_back(std::move(p));
        }
        inst.items = std::move(above);
        return rest;
    }

    Document& m_doc;
    const Definition& m_def;
    const Instance* m_pageHeader;
    const Instance* m_pageFooter;
    bool m_reportHeaderFirst;
    const LayoutProgress& m_progress;
    size_t m_itemsPerPage = 0;
    Twips m_footerTop = 0;
    Twips m_fullBody = 0;
    Twips m_y = 0;
    bool m_hasContent = false;
    bool m_pageHeaderPlaced = false;
    std::vector<DeferredText> m_deferred;
};

// The plans of a definition's sections, every binding resolved.
class SectionPlans {
public:
    SectionPlans(const Definition& def, const Planner& planner)
    {
        m_plans.reserve(def.sections.size());
        for (const Section& s : def.sections)
            m_plans.push_back(planner.plan(s));
    }

    // Null when the definition has no such section.
    const SectionPlan* of(SectionKind kind) const
    {
        for (const SectionPlan& p : m_plans) {
            if (p.section->kind == kind)
                return &p;
        }
        return nullptr;
    }

private:
    std::vector<SectionPlan> m_plans;
};

// A report wider than A4 gets a page of A4's proportions as wide as it.
void sizePage(Document& doc, const Definition& def)
{
    const Twips needed = def.reportWidth + def.margins.left + def.margins.right;
    if (needed > Document::a4Width) {
        doc.pageWidth = needed;
        doc.pageHeight = static_cast<Twips>(std::lround(double(Document::a4Height) * needed / Document::a4Width));
    }
}

// Places the report's flow, in print order: the report header, then each
// group's heading, rows and footing (or every row, where the rows are not
// grouped), then the report footer.
class Flow {
public:
    Flow(Paginator& pages, const SectionPlans& plans, const Builder& builder, const ReportData& data,
         const RowContext& whole, bool groupCounts)
        : m_pages(pages), m_builder(builder), m_data(data), m_groupCounts(groupCounts), m_whole(whole),
          m_reportHeader(plans.of(SectionKind::ReportHeader)), m_groupHeader(plans.of(SectionKind::GroupHeader)),
          m_detail(plans.of(SectionKind::Detail)), m_groupFooter(plans.of(SectionKind::GroupFooter)),
          m_reportFooter(plans.of(SectionKind::ReportFooter))
    {
    }

    void placeAll()
    {
        if (m_reportHeader)
            m_pages.place(m_builder.build(*m_reportHeader, m_whole));
        if (m_data.grouped()) {
            for (const Group& g : m_data.groups())
                placeGroup(g);
        } else if (m_detail) {
            for (int r = 0; r < m_data.rowCount(); ++r)
                m_pages.place(row(r, m_data.rowCount()));
        }
        if (m_reportFooter)
            m_pages.place(m_builder.build(*m_reportFooter, m_whole));
    }

private:
    Instance row(int r, int count) const { return m_builder.build(*m_detail, RowContext{&m_data.row(r), count}); }

    // The heading starts on the page where its first row starts.
    void placeGroup(const Group& g)
    {
        const int count = static_cast<int>(g.rows.size());
        const int rowCount = m_groupCounts ? count : m_data.rowCount();
        const RowContext ctx{&m_data.row(g.rows.front()), count};
        std::optional<Instance> first;
        if (m_detail)
            first = row(g.rows.front(), rowCount);
        if (m_groupHeader)
            m_pages.place(m_builder.build(*m_groupHeader, ctx), first ? first->height : 0);
        if (first) {
            m_pages.place(std::move(*first));
            for (size_t i = 1; i < g.rows.size(); ++i)
                m_pages.place(row(g.rows[i], rowCount));
        }
        if (m_groupFooter)
            m_pages.place(m_builder.build(*m_groupFooter, ctx));
    }

    Paginator& m_pages;
    const Builder& m_builder;
    const ReportData& m_data;
    bool m_groupCounts;
    RowContext m_whole;
    const SectionPlan* m_reportHeader;
    const SectionPlan* m_groupHeader;
    const SectionPlan* m_detail;
    const SectionPlan* m_groupFooter;
    const SectionPlan* m_reportFooter;
};

// The page count is known: the page numbers are filled in. These labels
// keep their height, so nothing moves.
void fillPageNumbers(Document& doc, const std::vector<DeferredText>& deferred, const QString& title,
                     const Measurer& measurer)
{
    const int count = doc.pageCount();
    for (const DeferredText& d : deferred) {
        Item& item = doc.pages[static_cast<size_t>(d.page)].items[d.item];
        const QString text = fillPlaceholders(d.caption, title, d.page + 1, count);
        const int fit = std::max(1, item.height / item.lineHeight);
        TextLines broken = measurer.breakLines(doc.fonts[item.font], item.width, text, fit);
        item.lines = std::move(broken.lines);
        item.lineWidths = std::move(broken.widths);
    }
}

} // namespace

QString captionOf(const Definition& def, const QString& title)
{
    QStringList lines;
    for (const QString& line : QString(title).replace(u'\r', u'\n').split(u'\n')) {
        const QString shown = line.trimmed();
        if (!shown.isEmpty())
            lines << shown;
    }
    return lines.isEmpty() ? def.previewCaption : lines.join(QStringLiteral(" - "));
}

Document layoutReport(const Definition& def, const QString& title, const ReportData& data, const Measurer& measurer,
                      const LayoutProgress& progress)
{
    if (def.hasGroupSections() && !data.grouped())
        throw ReportError(QStringLiteral("O relatório %1 agrupa as linhas, mas os dados não vieram agrupados.")
                              .arg(def.name));
    Document doc;
    doc.reportName = def.name;
    doc.caption = captionOf(def, title);
    sizePage(doc, def);

    // Every binding is resolved before anything is laid out.
    const SectionPlans plans(def, Planner(def, title, data, measurer, doc.fonts));
    const Builder builder(measurer);

    // Page headers and footers print the first row's values on every page.
    const RowContext whole{data.rowCount() > 0 ? &data.row(0) : nullptr, data.rowCount()};
    std::optional<Instance> pageHeader;
    std::optional<Instance> pageFooter;
    if (const SectionPlan* p = plans.of(SectionKind::PageHeader))
        pageHeader = builder.build(*p, whole);
    if (const SectionPlan* p = plans.of(SectionKind::PageFooter))
        pageFooter = builder.build(*p, whole);

    Paginator pages(doc, def, pageHeader ? &*pageHeader : nullptr, pageFooter ? &*pageFooter : nullptr,
                    plans.of(SectionKind::ReportHeader) != nullptr, progress);
    Flow(pages, plans, builder, data, whole, def.hasGroupSections()).placeAll();
    fillPageNumbers(doc, pages.deferred(), title, measurer);
    return doc;
}

} // namespace orv::report
