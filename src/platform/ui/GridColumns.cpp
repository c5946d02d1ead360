#include "platform/ui/DataGrid.h"

#include "platform/ui/GridModel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace orv::ui {

void DataGrid::setColumns(const std::vector<GridColumn>& columns)
{
    m_model->setColumns(columns);
    m_autoColumns = columns.empty();
    m_sizedToRows = false;
    const QScopedValueRollback silent(m_silent, true);
    applyColumns();
}

void DataGrid::applyColumns()
{
    if (m_autoColumns) {
        std::vector<GridColumn> fields;
        if (m_source) {
            for (const QString& f : m_source->fieldNames())
                fields.push_back({f, f, false, GridColumn::Kind::Text});
        }
        const std::vector<GridColumn>& now = m_model->columns();
        const bool same = std::equal(fields.begin(), fields.end(), now.begin(), now.end(),
                                     [](const GridColumn& a, const GridColumn& b) { return a.field == b.field; });
        if (!same) {
            m_model->setColumns(fields);
            m_sizedToRows = false;
        }
    }
    m_model->resetAll();
    const std::vector<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < int(columns.size()); ++i)
        setColumnHidden(i, columns[size_t(i)].hidden);
    sizeColumnsOnce();
}

namespace {

// A long text that gives way keeps at least about this many characters.
constexpr int LongTextLeastChars = 18;

// The widest word of a caption: what it needs once it may wrap.
int widestWord(const QFontMetrics& metrics, const QString& caption)
{
    int widest = 0;
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

// Widths follow what each column usually holds, the first rows shown and the
// captions, once the grid shows in its window's font: a write or a refresh
// afterwards keeps the widths the user sees. Where the columns do not fit, a
// caption wider than its column's content wraps onto a second line first,
// then a long text gives way, so that the columns after it stay in sight.
void DataGrid::sizeColumnsOnce()
{
    if (m_sizedToRows)
        return;
    QHeaderView* header = horizontalHeader();
    // Measured without the room the last column takes, which it takes again below.
    header->setStretchLastSection(false);
    const QFontMetrics metrics = fontMetrics();
    // Around a cell's text: the focus frame's margins and a character's room.
    const int margins =
        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + metrics.averageCharWidth();
    const int headerMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + margins;
    const std::vector<GridColumn>& shown = m_model->columns();
    const int columns = int(shown.size());
    std::vector<int> content(size_t(columns), 0); // what the column's text takes
    std::vector<int> least(size_t(columns), 0);   // what a column never goes below
    std::vector<int> caption(size_t(columns), 0); // its caption on one line
    int total = 0;
    for (int i = 0; i < columns; ++i) {
        if (isColumnHidden(i))
            continue;
        const GridColumn& column = shown[size_t(i)];
        QString usual = column.usualText;
        if (usual.isEmpty() && column.kind == GridColumn::Kind::Date)
            usual = QStringLiteral("00/00/0000");
        const int usualWidth = usual.isEmpty() ? 0 : metrics.horizontalAdvance(usual) + margins;
        content[size_t(i)] = std::max(usualWidth, sizeHintForColumn(i));
        caption[size_t(i)] = header->sectionSizeHint(i);
        least[size_t(i)] = std::max(usualWidth, widestWord(metrics, column.caption) + headerMargins);
        setColumnWidth(i, std::max(content[size_t(i)], caption[size_t(i)]));
        total += columnWidth(i);
    }
    const int room = viewport()->width();
    bool wrapped = false;
    if (isVisible() && total > room) {
        total = 0;
        for (int i = 0; i < columns; ++i) {
            if (isColumnHidden(i))
                continue;
            if (caption[size_t(i)] > content[size_t(i)]) {
                setColumnWidth(i, std::max(content[size_t(i)], least[size_t(i)]));
                wrapped = wrapped || columnWidth(i) < caption[size_t(i)];
            }
            total += columnWidth(i);
        }
    }
    if (isVisible() && total > room) {
        const int share = std::max(metrics.averageCharWidth() * LongTextLeastChars, room / 4);
        for (int i = 0; i < columns; ++i) {
            if (!isColumnHidden(i) && columnWidth(i) > share)
                setColumnWidth(i, std::max(share, least[size_t(i)]));
        }
    }
    if (wrapped) {
        header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        header->setMinimumHeight(2 * metrics.lineSpacing() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    }
    header->setStretchLastSection(true);
    m_sizedToRows = m_model->rows > 0 && isVisible();
}

int DataGrid::columnCountShown() const { return int(m_model->columns().size()); }

GridColumn DataGrid::column(int index) const
{
    const std::vector<GridColumn>& columns = m_model->columns();
    return index >= 0 && index < int(columns.size()) ? columns[size_t(index)] : GridColumn{};
}

int DataGrid::columnOfField(const QString& field) const
{
    const std::vector<GridColumn>& columns = m_model->columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        if (columns[size_t(i)].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool DataGrid::canType(int r, int c) const { return m_model->canType(r, c); }

std::vector<bool> DataGrid::typableColumns(int r) const
{
    std::vector<bool> typable(m_model->columns().size());
    for (int c = 0; c < int(typable.size()); ++c)
        typable[size_t(c)] = canType(r, c);
    return typable;
}

void DataGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    watchTabs();
    sizeColumnsOnce();
}

void DataGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // Widths measured in another font would cut the texts of this one.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        m_sizedToRows = false;
        sizeColumnsOnce();
    }
}

} // namespace orv::ui
