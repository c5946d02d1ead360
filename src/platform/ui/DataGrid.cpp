#include "platform/ui/DataGrid.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MessageService.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>

namespace orv::ui {

namespace {

const QLocale& brazil()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QDate dateOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = v.toString();
    const QDate iso = text::fromIsoDate(text.left(10));
    return iso.isValid() ? iso : text::parseDate(text);
}

int digitCount(const QString& text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); }));
}

QString defaultRefusal(const GridColumn& column)
{
    switch (column.kind) {
    case GridColumn::Kind::Date:
        return QStringLiteral("Data inválida. Digite a data como dd/mm/aaaa.");
    case GridColumn::Kind::Integer:
        return column.maxDigits > 0
            ? QStringLiteral("Digite apenas números, no máximo %1 dígitos.").arg(column.maxDigits)
            : QStringLiteral("Digite apenas números.");
    case GridColumn::Kind::Decimal:
        return column.maxDigits > 0
            ? QStringLiteral("Digite um número (decimais após a vírgula), no máximo %1 dígitos.")
                  .arg(column.maxDigits)
            : QStringLiteral("Digite um número (decimais após a vírgula).");
    default:
        return {};
    }
}

// The value a cell's text stands for in the database; nullopt when the text
// is not of the column's kind. An empty text is null.
std::optional<QVariant> cellValueOf(const GridColumn& column, const QString& text)
{
    if (text.isEmpty())
        return QVariant();
    switch (column.kind) {
    case GridColumn::Kind::Date: {
        const QDate d = text::parseDate(text);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(text::toIsoDate(d));
    }
    case GridColumn::Kind::Integer: {
        static const QRegularExpression digits(QStringLiteral(R"(^\d+$)"));
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!digits.match(text).hasMatch() || !ok || (column.maxDigits > 0 && text.size() > column.maxDigits))
            return std::nullopt;
        return QVariant(n);
    }
    case GridColumn::Kind::Decimal: {
        static const QRegularExpression number(QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+)?(,\d+)?$)"));
        const int digits = digitCount(text);
        if (digits == 0 || !number.match(text).hasMatch() || (column.maxDigits > 0 && digits > column.maxDigits))
            return std::nullopt;
        QString plain = text;
        plain.remove(u'.').replace(u',', u'.');
        return QVariant(plain.toDouble());
    }
    default:
        return QVariant(text);
    }
}

} // namespace

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(DataGrid* grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    {
    }

    // The data rows the view knows, the row being added (not written yet)
    // and the new-row line below them.
    int rows = 0;
    bool pendingLine = false;
    bool newLine = false;

    int newLineRow() const { return rows + (pendingLine ? 1 : 0); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : newLineRow() + (newLine ? 1 : 0);
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_grid->m_source && m_grid->m_source->canFetchMore();
    }

    void fetchMore(const QModelIndex& parent) override
    {
        if (canFetchMore(parent))
            m_grid->m_source->fetchMore(); // rowsAppended: sync()
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return shownText(index.column(), cellValue(index.row(), index.column()));
        if (role == Qt::EditRole)
            return editText(index.column(), cellValue(index.row(), index.column()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const bool onNewLine = index.row() >= rows;
        if (onNewLine ? m_grid->m_allowAddNew : m_grid->m_allowUpdate)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal) {
            return section >= 0 && section < int(m_grid->m_columns.size())
                ? QVariant(m_grid->m_columns[size_t(section)].caption)
                : QVariant();
        }
        if (newLine && section == newLineRow())
            return QStringLiteral("*");
        if (section == m_grid->m_pendingRow && m_grid->rowChanged())
            return QStringLiteral("\u270E");
        return QString();
    }

    QVariant cellValue(int row, int col) const
    {
        if (row == m_grid->m_pendingRow) {
            const auto it = m_grid->m_pending.find(col);
            if (it != m_grid->m_pending.end())
                return it->second;
        }
        if (!m_grid->m_source || row < 0 || row >= rows || col < 0 || col >= int(m_grid->m_columns.size()))
            return {};
        return m_grid->m_source->value(row, m_grid->m_columns[size_t(col)].field);
    }

    GridColumn::Kind kind(int col) const
    {
        return col >= 0 && col < int(m_grid->m_columns.size()) ? m_grid->m_columns[size_t(col)].kind
                                                                : GridColumn::Kind::Text;
    }

    bool isSecret(int col) const { return kind(col) == GridColumn::Kind::Secret; }

    // What an editor opens with: the shown text, but nothing for a secret.
    QString editText(int col, const QVariant& v) const
    {
        return isSecret(col) ? QString() : shownText(col, v);
    }

    QString shownText(int col, const QVariant& v) const
    {
        if (db::isNull(v))
            return {};
        switch (kind(col)) {
        case GridColumn::Kind::Secret:
            return v.toString().isEmpty() ? QString() : QStringLiteral("******");
        case GridColumn::Kind::Date: {
            const QDate d = dateOf(v);
            return d.isValid() ? text::formatDate(d) : v.toString();
        }
        case GridColumn::Kind::Decimal:
            if (v.metaType().id() != QMetaType::QString) {
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (ok)
                    return brazil().toString(d, 'f', QLocale::FloatingPointShortest);
            }
            return v.toString();
        default:
            return v.toString();
        }
    }

    bool wantsNewLine() const
    {
        return m_grid->m_allowAddNew && !(m_grid->m_source && m_grid->m_source->canFetchMore());
    }

    void resetAll()
    {
        beginResetModel();
        rows = m_grid->m_source ? m_grid->m_source->fetchedCount() : 0;
        pendingLine = false;
        newLine = wantsNewLine();
        endResetModel();
    }

    // Rows the data control read or added since the view last looked.
    void sync()
    {
        const int target = m_grid->m_source ? m_grid->m_source->fetchedCount() : 0;
        if (pendingLine && target == rows + 1) {
            // The row being added was written: its line is now the new row.
            pendingLine = false;
            rows = target;
            rowUpdated(rows - 1);
        } else if (target > rows) {
            beginInsertRows({}, rows, target - 1);
            rows = target;
            endInsertRows();
        }
        syncNewLine();
    }

    void syncNewLine()
    {
        const bool want = wantsNewLine();
        const int at = newLineRow();
        if (want && !newLine) {
            beginInsertRows({}, at, at);
            newLine = true;
            endInsertRows();
        } else if (!want && newLine) {
            beginRemoveRows({}, at, at);
            newLine = false;
            endRemoveRows();
        }
    }

    // The new-row line the user began typing into becomes the row being
    // added, and a new-row line opens below it.
    void openPendingLine()
    {
        if (pendingLine || !newLine)
            return;
        beginInsertRows({}, rows + 1, rows + 1);
        pendingLine = true;
        endInsertRows();
        emit headerDataChanged(Qt::Vertical, rows, rows);
    }

    // The row being added was abandoned: its line is the new-row line again.
    void dropPendingLine()
    {
        if (!pendingLine)
            return;
        beginRemoveRows({}, rows + 1, rows + 1);
        pendingLine = false;
        endRemoveRows();
        rowUpdated(rows);
    }

    void dropRow(int row)
    {
        if (row < 0 || row >= rows)
            return;
        beginRemoveRows({}, row, row);
        --rows;
        endRemoveRows();
    }

    void rowUpdated(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, row, row);
    }

private:
    DataGrid* m_grid;
};

class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, DataGrid* grid)
        : QItemSelectionModel(model, grid)
        , m_grid(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        QModelIndex target = index;
        if (!m_grid->beforeMove(target))
            return;
        QItemSelectionModel::setCurrentIndex(target, command);
    }

private:
    DataGrid* m_grid;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* le = qobject_cast<QLineEdit*>(editor); le && m_grid->m_model->isSecret(index.column())) {
            le->setEchoMode(QLineEdit::Password);
            le->setMaxLength(PasswordLength);
        }
        m_grid->m_editor = editor;
        return editor;
    }

    // The grid stores typed values itself, with its events.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setObjectName(name);
    QItemSelectionModel* old = selectionModel();
    setModel(m_model);
    delete old;
    QItemSelectionModel* defaultModel = selectionModel();
    setSelectionModel(new GridSelectionModel(m_model, this));
    delete defaultModel;
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // Whole rows can be selected by their header, to be deleted.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    // One line per row, as the old grid had.
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

DataGrid::~DataGrid()
{
    m_silent = true;
}

int DataGrid::recordCount() const { return m_model->rows; }

void DataGrid::setDataSource(DataControl* control)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = control;
    if (control) {
        connect(control, &DataControl::refreshed, this, &DataGrid::onSourceRefreshed);
        connect(control, &DataControl::rowsAppended, this, [this] {
            const bool prev = m_silent;
            m_silent = true;
            m_model->sync();
            m_silent = prev;
        });
        connect(control, &DataControl::rowChanged, this, [this](int r) { m_model->rowUpdated(r); });
        connect(control, &DataControl::rowRemoved, this, [this](int r) {
            const bool prev = m_silent;
            m_silent = true;
            m_model->dropRow(r);
            m_model->syncNewLine();
            m_silent = prev;
        });
    }
    m_sizedToRows = false;
    onSourceRefreshed();
}

void DataGrid::setColumns(const std::vector<GridColumn>& columns)
{
    m_columns = columns;
    m_autoColumns = columns.empty();
    m_sizedToRows = false;
    const bool prev = m_silent;
    m_silent = true;
    applyColumns();
    m_silent = prev;
}

void DataGrid::applyColumns()
{
    if (m_autoColumns) {
        std::vector<GridColumn> fields;
        if (m_source) {
            for (const QString& f : m_source->fieldNames())
                fields.push_back({f, f, false, GridColumn::Kind::Text});
        }
        const bool same = std::equal(fields.begin(), fields.end(), m_columns.begin(), m_columns.end(),
                                     [](const GridColumn& a, const GridColumn& b) { return a.field == b.field; });
        if (!same) {
            m_columns = fields;
            m_sizedToRows = false;
        }
    }
    m_model->resetAll();
    for (int i = 0; i < int(m_columns.size()); ++i)
        setColumnHidden(i, m_columns[size_t(i)].hidden);
    sizeColumnsOnce();
}

// Widths follow the captions, what each column usually holds and the first
// rows shown, once the grid shows in its window's font: a write or a refresh
// afterwards keeps the widths the user sees. Where the columns do not fit, a
// long text gives way first, so that the columns after it stay in sight.
void DataGrid::sizeColumnsOnce()
{
    if (m_sizedToRows)
        return;
    // Measured without the room the last column takes, which it takes again below.
    horizontalHeader()->setStretchLastSection(false);
    resizeColumnsToContents();
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    std::vector<int> least(m_columns.size(), 0); // what a column never goes below
    int total = 0;
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (isColumnHidden(i))
            continue;
        const GridColumn& column = m_columns[size_t(i)];
        QString usual = column.usualText;
        if (usual.isEmpty() && column.kind == GridColumn::Kind::Date)
            usual = QStringLiteral("00/00/0000");
        const int usualWidth = usual.isEmpty() ? 0 : fontMetrics().horizontalAdvance(usual) + margins;
        least[size_t(i)] = std::max(usualWidth, horizontalHeader()->sectionSizeHint(i));
        setColumnWidth(i, std::max(columnWidth(i), least[size_t(i)]));
        total += columnWidth(i);
    }
    const int room = viewport()->width();
    if (isVisible() && total > room) {
        const int share = std::max(120, room / 4);
        for (int i = 0; i < int(m_columns.size()); ++i) {
            if (!isColumnHidden(i) && columnWidth(i) > share)
                setColumnWidth(i, std::max(share, least[size_t(i)]));
        }
    }
    horizontalHeader()->setStretchLastSection(true);
    m_sizedToRows = m_model->rows > 0 && isVisible();
}

int DataGrid::columnCountShown() const { return int(m_columns.size()); }

GridColumn DataGrid::column(int index) const
{
    return index >= 0 && index < int(m_columns.size()) ? m_columns[size_t(index)] : GridColumn{};
}

int DataGrid::columnOfField(const QString& field) const
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        if (m_columns[size_t(i)].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataGrid::setAllowAddNew(bool allow)
{
    if (allow == m_allowAddNew)
        return;
    if (!allow && m_adding)
        cancelRow();
    const int r = row();
    const int c = col();
    m_allowAddNew = allow;
    const bool prev = m_silent;
    m_silent = true;
    m_model->syncNewLine();
    m_silent = prev;
    placeCursorSilently(std::min(r, m_model->rowCount() - 1), c);
}

void DataGrid::setAllowUpdate(bool allow) { m_allowUpdate = allow; }
void DataGrid::setAllowDelete(bool allow) { m_allowDelete = allow; }

bool DataGrid::confirmDeletion() const
{
    return msgBox(QStringLiteral("Confirma a exclusão deste registro ?"), Buttons::YesNo, Icon::Question)
        == Answer::Yes;
}

int DataGrid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int DataGrid::col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

bool DataGrid::onNewRow() const
{
    return (m_model->newLine || m_model->pendingLine) && row() == recordCount();
}

QVariant DataGrid::bookmark() const
{
    const int r = row();
    return m_source && r >= 0 && r < recordCount() ? m_source->bookmarkAt(r) : QVariant();
}

bool DataGrid::setCurrentCell(int r, int c)
{
    // A row not read yet is read first, as scrolling to it would.
    while (r >= m_model->rowCount() && m_source && m_source->canFetchMore())
        m_source->fetchMore(r + 1 - m_model->rowCount());
    const QModelIndex target = m_model->index(r, c);
    if (!target.isValid())
        return false;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    return row() == r && col() == c;
}

QVariant DataGrid::columnValue(int c) const { return m_model->cellValue(row(), c); }

QString DataGrid::columnText(int c) const { return m_model->shownText(c, columnValue(c)); }

void DataGrid::setColumnValue(int c, const QVariant& value)
{
    const int r = row();
    if (r < 0 || c < 0 || c >= int(m_columns.size()))
        return;
    m_pendingRow = r;
    m_pending[c] = value;
    m_model->rowUpdated(r);
    if (m_editor && m_editIndex.isValid() && m_editIndex.row() == r && m_editIndex.column() == c) {
        if (auto* le = qobject_cast<QLineEdit*>(m_editor.data()))
            le->setText(m_model->editText(c, value));
    }
}

bool DataGrid::isEditingCell() const { return m_editor != nullptr; }

bool DataGrid::rowChanged() const { return m_pendingRow >= 0 && !m_pending.empty(); }

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool byUser = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (!index.isValid() || !byUser || m_editor || m_silent
        || !(m_model->flags(index) & Qt::ItemIsEditable))
        return QTableView::edit(index, trigger, event);
    // Below a row being added only the new-row line lies, and reaching it
    // writes that row first: a cell there is not typed into meanwhile.
    if (m_adding && index.row() != m_pendingRow)
        return false;
    bool cancel = false;
    emit beforeColEdit(index.column(), cancel);
    if (cancel)
        return false;
    if (index.row() == recordCount() && !m_adding) {
        m_adding = true;
        m_rowTouched = false;
        m_addStartCol = index.column();
        m_pendingRow = index.row();
        m_pending.clear();
        m_model->openPendingLine();
        emit onAddNew();
    }
    m_editIndex = index;
    const bool opened = QTableView::edit(index, trigger, event);
    if (!opened) {
        m_editIndex = QModelIndex();
        m_editor = nullptr;
    }
    return opened;
}

void DataGrid::commitData(QWidget* editor)
{
    // The box of a check running now took the focus from the editor: its
    // focus-out is no new edit to store.
    if (m_checkingCell || editor != m_editor || !m_editIndex.isValid())
        return;
    m_cellRefused = false;
    QPointer<QLineEdit> le = qobject_cast<QLineEdit*>(editor);
    if (!le || !le->isModified())
        return;
    const int r = m_editIndex.row();
    const int c = m_editIndex.column();
    const QString typed = le->text();
    m_checkingCell = true;
    const bool stored = storeCell(r, c, typed);
    m_checkingCell = false;
    if (!le)
        return; // the window went away while its check was showing a box
    if (stored) {
        le->setModified(false);
        return;
    }
    m_cellRefused = true;
    if (m_cellCancel == CellCancel::KeepEditing) {
        // Redrawing the row put the stored value into the editor; the user
        // goes on with what was typed.
        m_keepEditor = true;
        le->setText(typed);
        le->setModified(true);
    } else {
        le->setModified(false);
        le->setText(m_editIndex.isValid() ? m_model->data(m_editIndex, Qt::EditRole).toString() : QString());
    }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor stays while its value is being checked; the check decides.
    if (m_checkingCell && editor == m_editor)
        return;
    if (m_keepEditor) {
        m_keepEditor = false;
        m_cellRefused = false;
        if (editor)
            editor->setFocus();
        return;
    }
    // A refused cell keeps the cursor: Tab does not go on to the next one.
    const bool refused = m_cellRefused;
    if (m_cellRefused) {
        m_cellRefused = false;
        if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
            hint = QAbstractItemDelegate::NoHint;
    }
    const int c = m_editIndex.isValid() ? m_editIndex.column() : -1;
    const bool wasOurs = editor == m_editor;
    if (wasOurs) {
        m_editor = nullptr;
        m_editIndex = QModelIndex();
    }
    QTableView::closeEditor(editor, hint);
    if (!wasOurs)
        return;
    if (m_adding && !m_rowTouched) {
        // A new row left before the user stored anything in it; what the
        // window put into it on its own is not a row to write.
        abandonNewRow();
    }
    if (c >= 0)
        emit afterColEdit(c);
    // Enter in a row being added goes on to its next column still empty;
    // where none is left it ends the row: the row is written and the next
    // one begins.
    if (hint == QAbstractItemDelegate::SubmitModelCache && !refused && !m_silent && m_adding && c >= 0) {
        int next = c + 1;
        while (next < int(m_columns.size())
               && (isColumnHidden(next) || !m_model->shownText(next, m_model->cellValue(m_pendingRow, next)).isEmpty()))
            ++next;
        if (next < int(m_columns.size()))
            selectionModel()->setCurrentIndex(m_model->index(m_pendingRow, next), QItemSelectionModel::ClearAndSelect);
        else
            advanceToNewLine();
        return;
    }
    // The user left the grid from inside a cell: the row goes with it.
    QWidget* now = QApplication::focusWidget();
    if (!m_silent && rowChanged() && now && now != this && !isAncestorOf(now)
        && now->window() == window())
        commitRow();
}

bool DataGrid::storeCell(int r, int c, const QString& text)
{
    const GridColumn& column = m_columns[size_t(c)];
    if (!cellValueOf(column, text)) {
        refuseTyped(column);
        return false;
    }
    const QVariant old = m_model->cellValue(r, c);
    const auto prevPending = m_pending;
    m_pendingRow = r;
    m_pending[c] = text;
    bool cancel = false;
    emit beforeColUpdate(c, old, cancel);
    if (cancel) {
        m_pending = prevPending;
        m_pendingRow = (m_pending.empty() && !m_adding) ? -1 : r;
        m_model->rowUpdated(r);
        return false;
    }
    m_rowTouched = true;
    m_model->rowUpdated(r);
    emit afterColUpdate(c);
    return true;
}

void DataGrid::refuseTyped(const GridColumn& column) const
{
    msgBox(column.invalidMessage.isEmpty() ? defaultRefusal(column) : column.invalidMessage, Buttons::Ok,
           Icon::Critical, m_messageTitle);
}

bool DataGrid::finishCellEdit()
{
    if (!m_editor)
        return true;
    QPointer<QWidget> editor = m_editor.data();
    commitData(editor);
    if (!editor)
        return false;
    if (m_keepEditor) {
        m_keepEditor = false;
        m_cellRefused = false;
        editor->setFocus();
        return false;
    }
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool DataGrid::beforeMove(QModelIndex& target)
{
    if (m_silent || !m_source)
        return true;
    const QModelIndex cur = currentIndex();
    if (target == cur)
        return true;
    if (m_editor && (!target.isValid() || target != QModelIndex(m_editIndex))) {
        if (!finishCellEdit())
            return false;
    }
    if (cur.isValid() && (!target.isValid() || target.row() != cur.row()) && rowChanged()) {
        const bool toNewLine = target.isValid() && m_model->newLine && target.row() == m_model->newLineRow();
        const int targetCol = target.isValid() ? target.column() : cur.column();
        const int targetRow = target.isValid() ? target.row() : -1;
        m_moving = true;
        const bool written = writeRow();
        m_moving = false;
        if (!written)
            return false;
        if (targetRow >= 0)
            target = m_model->index(toNewLine ? m_model->newLineRow() : targetRow, targetCol);
    }
    return true;
}

bool DataGrid::writeRow()
{
    if (!rowChanged()) {
        if (m_adding)
            abandonNewRow();
        return true;
    }
    bool cancel = false;
    emit beforeUpdate(cancel);
    if (cancel)
        return false;
    db::Database* database = m_source ? m_source->database() : nullptr;
    if (!database || !m_source->isOpen())
        return false;
    QStringList fields;
    QVariantList values;
    for (const auto& [c, v] : m_pending) {
        const GridColumn& column = m_columns[size_t(c)];
        QVariant stored = v;
        if (v.metaType().id() == QMetaType::QString) {
            // Set by the window as text: a date may come as ISO text too.
            const QDate iso = column.kind == GridColumn::Kind::Date ? text::fromIsoDate(v.toString()) : QDate();
            const auto typed = cellValueOf(column, v.toString());
            if (!iso.isValid() && !typed) {
                refuseTyped(column);
                return false;
            }
            stored = iso.isValid() ? QVariant(text::toIsoDate(iso)) : *typed;
        } else if (db::isNull(v)) {
            stored = QVariant();
        }
        fields << column.field;
        values << stored;
    }
    const int r = m_pendingRow;
    const bool adding = m_adding;
    const QVariant rowBookmark = adding ? QVariant() : m_source->bookmarkAt(r);
    const int c = std::max(0, col());
    QVariant newRowid;
    bool changedMeanwhile = false;
    try {
        db::Transaction transaction(*database);
        changedMeanwhile = !adding && !m_source->isUnchanged(r);
        if (!changedMeanwhile) {
            bool cancelWrite = false;
            emit writingRow(cancelWrite);
            if (cancelWrite)
                return false;
            if (adding)
                newRowid = m_source->insertRow(fields, values);
            else
                changedMeanwhile = !m_source->updateRow(r, fields, values);
            if (!changedMeanwhile)
                transaction.commit();
        }
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return false;
    }
    if (changedMeanwhile) {
        rowChangedElsewhere(rowBookmark, r, c);
        return false;
    }
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    forgetPendingRow();
    const bool prev = m_silent;
    m_silent = true;
    try {
        if (adding) {
            placeCursorSilently(m_source->rowAdded(newRowid), c);
        } else {
            m_source->rowWritten(r);
            // Where the rows were read afresh, the written row may stand elsewhere.
            const int at = m_source->rowOfBookmark(rowBookmark);
            placeCursorSilently(at >= 0 ? at : std::min(r, m_model->rowCount() - 1), c);
        }
    } catch (const db::DbError& e) {
        // Written, but not read back: the rows are read again.
        m_silent = prev;
        reloadKeeping(adding ? newRowid : rowBookmark, r, c);
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
    }
    m_silent = prev;
    emit afterUpdate();
    // A new row written in place: the window follows it as it would a move.
    if (!m_moving)
        announceMoveFrom(lastBookmark, lastCol);
    return true;
}

// The row was changed or deleted by another workstation since it was read:
// nothing was written; the user is told and sees the rows as they are now.
void DataGrid::rowChangedElsewhere(const QVariant& rowBookmark, int r, int c)
{
    msgBox(db::rowChangedMessage(), Buttons::Ok, Icon::Exclamation);
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    reloadKeeping(rowBookmark, r, c);
    announceMoveFrom(lastBookmark, lastCol);
}

void DataGrid::announceMoveFrom(const QVariant& lastBookmark, int lastCol)
{
    if (m_silent || bookmark() == lastBookmark)
        return;
    m_lastBookmark = bookmark();
    m_lastCol = col();
    emit rowColChange(lastBookmark, lastCol);
}

bool DataGrid::commitRow()
{
    if (m_editor && !finishCellEdit())
        return false;
    return writeRow();
}

void DataGrid::closeEditorSilently()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_editIndex = QModelIndex();
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void DataGrid::forgetPendingRow()
{
    m_pending.clear();
    m_adding = false;
    m_rowTouched = false;
    m_pendingRow = -1;
}

void DataGrid::cancelRow()
{
    closeEditorSilently();
    if (m_adding) {
        abandonNewRow();
        return;
    }
    const int r = m_pendingRow;
    forgetPendingRow();
    m_model->rowUpdated(r);
}

void DataGrid::abandonNewRow()
{
    const bool prev = m_silent;
    m_silent = true;
    forgetPendingRow();
    m_model->dropPendingLine();
    m_silent = prev;
}

bool DataGrid::advanceToNewLine()
{
    if (!m_adding)
        return false;
    const int startCol = m_addStartCol >= 0 ? m_addStartCol : std::max(0, col());
    m_moving = true;
    const bool written = writeRow();
    m_moving = false;
    if (!written)
        return false;
    if (!m_model->newLine)
        return true;
    selectionModel()->setCurrentIndex(m_model->index(m_model->newLineRow(), startCol),
                                      QItemSelectionModel::ClearAndSelect);
    return true;
}

bool DataGrid::deleteCurrentRow()
{
    const int r = row();
    if (!m_allowDelete || !m_source || !m_source->isOpen() || r < 0 || r >= recordCount())
        return false;
    // What is asked and checked is the row as stored.
    cancelRow();
    if (m_confirmDelete && !confirmDeletion())
        return false;
    bool cancel = false;
    emit beforeDelete(cancel);
    if (cancel)
        return false;
    const QVariant deleted = bookmark();
    const int c = std::max(0, col());
    bool changedMeanwhile = false;
    try {
        db::Transaction transaction(*m_source->database());
        changedMeanwhile = !m_source->isUnchanged(r);
        if (!changedMeanwhile) {
            bool cancelDelete = false;
            emit deletingRow(cancelDelete);
            if (cancelDelete)
                return false;
            changedMeanwhile = !m_source->deleteRow(r);
            if (!changedMeanwhile)
                transaction.commit();
        }
    } catch (const db::DbError& e) {
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return false;
    }
    if (changedMeanwhile) {
        rowChangedElsewhere(deleted, r, c);
        return false;
    }
    const bool prev = m_silent;
    m_silent = true;
    try {
        m_source->rowDeleted(r);
    } catch (const db::DbError& e) {
        // Deleted, but the rows could not be read again.
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
    }
    placeCursorSilently(std::min(r, m_model->rowCount() - 1), c);
    m_silent = prev;
    emit afterDelete();
    // The cursor now stands on the next row: the window follows it.
    emit rowColChange(deleted, c);
    return true;
}

void DataGrid::reloadKeeping(const QVariant& bm, int r, int c)
{
    const bool prev = m_silent;
    m_silent = true;
    try {
        m_source->refreshKeeping(bm);
    } catch (const db::DbError& e) {
        m_silent = prev;
        msgBox(e.message(), Buttons::Ok, Icon::Critical);
        return;
    }
    int target = m_source->rowOfBookmark(bm);
    if (target < 0)
        target = std::min(r, m_model->rowCount() - 1);
    placeCursorSilently(target, c);
    m_silent = prev;
}

void DataGrid::onSourceRefreshed()
{
    const bool external = !m_silent;
    const bool prev = m_silent;
    m_silent = true;
    closeEditorSilently();
    forgetPendingRow();
    applyColumns();
    if (external) {
        const int first = m_source && m_source->currentRow() >= 0 ? m_source->currentRow() : 0;
        placeCursorSilently(m_model->rowCount() > 0 ? first : -1, 0);
    }
    m_silent = prev;
}

void DataGrid::placeCursorSilently(int r, int c)
{
    const bool prev = m_silent;
    m_silent = true;
    const QModelIndex idx = m_model->index(r, std::max(0, c));
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    // Rows removed or added under the cursor move it without telling.
    if (m_source)
        m_source->setCurrentRow(row() >= 0 && row() < recordCount() ? row() : -1);
    m_lastBookmark = bookmark();
    m_lastCol = col();
    m_silent = prev;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_source && current.isValid())
        m_source->setCurrentRow(current.row() < recordCount() ? current.row() : -1);
    if (m_silent)
        return;
    const QVariant lastBookmark = m_lastBookmark;
    const int lastCol = m_lastCol;
    m_lastBookmark = bookmark();
    m_lastCol = col();
    emit rowColChange(lastBookmark, lastCol);
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    if (!m_editor && e->key() == Qt::Key_Delete && currentIndex().isValid()
        && selectionModel()->isRowSelected(currentIndex().row(), QModelIndex())) {
        deleteCurrentRow();
        return;
    }
    if (!m_editor && e->key() == Qt::Key_Escape && rowChanged()) {
        cancelRow();
        return;
    }
    if (!m_editor && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_adding) {
        advanceToNewLine();
        return;
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::keyboardSearch(const QString&) {}

void DataGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    emit click();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    emit dblClick();
}

void DataGrid::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] { emit gotFocus(); });
}

void DataGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    if (GotFocusTracker::focusIn(this))
        emit gotFocus();
}

void DataGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    GotFocusTracker::focusOut(this, e->reason());
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    QWidget* now = QApplication::focusWidget();
    if (!m_silent && !m_editor && rowChanged() && now && now != this && !isAncestorOf(now)
        && now->window() == window())
        commitRow();
}

void DataGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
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

void DataGrid::hideEvent(QHideEvent* e)
{
    // Closing the window writes the row being edited, as leaving the row does.
    if (!m_silent && rowChanged())
        commitRow();
    QTableView::hideEvent(e);
}

} // namespace orv::ui
