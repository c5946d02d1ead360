/*
 * The model behind the bound grid answers each cell from the row being typed first, then from the
 * data control's fetched rows, and formats the value by its column's kind. It keeps three parts of
 * the row count in step with the view through begin/end insert and remove calls: the `rows` data
 * rows, an optional pending line for the row being added, and the new-row line after them.
 * cellValueOf turns typed text into the value to store, and defaultRefusal gives the message when
 * it cannot. The selection model passes each current-index change through a callback, and the
 * delegate reports each editor it makes.
 */
#include "platform/ui/GridModel.h"

#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataControl.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace orv::ui {

namespace {

const QLocale& brazil()
{
    // Decimals are shown with this locale's comma as the decimal separator, e.g. 0.5 shows as
    // "0,5".
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// A date comes as a QDate or QDateTime, or as text whose first ten characters are tried as ISO.
// Failing that, the whole text goes to the parser used for typed dates.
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

// Counts only digits, so a sign, the thousands dots and the comma do not count against a column's
// maxDigits.
int digitCount(const QString& text)
{
    return int(std::count_if(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); }));
}

} // namespace

QString defaultRefusal(const GridColumn& column)
{
    // Only Date, Integer and Decimal columns have a default message; any other kind gets an empty
    // one.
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

std::optional<QVariant> cellValueOf(const GridColumn& column, const QString& text)
{
    // Empty text is a null value for every kind, so clearing a cell is never refused.
    if (text.isEmpty())
        return QVariant();
    switch (column.kind) {
    case GridColumn::Kind::Date: {
        const QDate d = text::parseDate(text);
        if (!d.isValid())
            return std::nullopt;
        // A date is stored as ISO text, whatever form the user typed it in.
        return QVariant(text::toIsoDate(d));
    }
    case GridColumn::Kind::Integer: {
        static const QRegularExpression digits(QStringLiteral(R"(^\d+$)"));
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        // The pattern allows digits only, so a sign is refused, and `ok` catches values too large
        // for qlonglong. maxDigits counts characters, so with maxDigits 3 the text "0123" is
        // refused.
        if (!digits.match(text).hasMatch() || !ok || (column.maxDigits > 0 && text.size() > column.maxDigits))
            return std::nullopt;
        return QVariant(n);
    }
    case GridColumn::Kind::Decimal: {
        // An optional minus, then an integer part that is either plain digits or dot-grouped in
        // threes, then an optional comma fraction: "1.234,5" matches, while "12.34" does not.
        static const QRegularExpression number(QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+)?(,\d+)?$)"));
        const int digits = digitCount(text);
        // A zero digit count refuses texts such as "-" or ",", which the pattern alone would let
        // through.
        if (digits == 0 || !number.match(text).hasMatch() || (column.maxDigits > 0 && digits > column.maxDigits))
            return std::nullopt;
        QString plain = text;
        // The dots are removed before the comma becomes a point; in the other order the decimal
        // point would be removed too. "1.234,5" becomes "1234.5".
        plain.remove(u'.').replace(u',', u'.');
        return QVariant(plain.toDouble());
    }
    default:
        return QVariant(text);
    }
}

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

bool GridModel::canType(int row, int col) const
{
    if (col < 0 || col >= int(m_columns.size()) || m_columns[size_t(col)].hidden || m_columns[size_t(col)].readOnly)
        return false;
    // Lines at or after `rows` (the pending line and the new-row line) follow allowAddNew; stored
    // rows follow allowUpdate.
    return row >= rows ? allowAddNew : allowUpdate;
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // With rows 5, a pending line and a new-row line, the count is 7: rows 0-4 are data, row 5 is
    // being added, and row 6 is the new-row line.
    return parent.isValid() ? 0 : newLineRow() + (newLine ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_source && m_source->canFetchMore();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    // The rows fetched arrive later through sync, not through an insert here.
    if (canFetchMore(parent))
        m_source->fetchMore(); // rowsAppended: sync()
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return shownText(index.column(), cellValue(index.row(), index.column()));
    if (role == Qt::EditRole)
        return editText(index.column(), cellValue(index.row(), index.column()));
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (canType(index.row(), index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal) {
        return section >= 0 && section < int(m_columns.size())
            ? QVariant(m_columns[size_t(section)].caption)
            : QVariant();
    }
    // The vertical header shows "*" on the new-row line and a pencil on the typed row while it
    // holds unwritten values.
    if (newLine && section == newLineRow())
        return QStringLiteral("*");
    if (section == typed.row && typed.changed())
        return QStringLiteral("\u270E");
    return QString();
}

QVariant GridModel::cellValue(int row, int col) const
{
    // Typed values come first, and they can answer for the pending line, which the data control
    // does not hold yet.
    if (row == typed.row) {
        const auto it = typed.values.find(col);
        if (it != typed.values.end())
            return it->second;
    }
    if (!m_source || row < 0 || row >= rows || col < 0 || col >= int(m_columns.size()))
        return {};
    return m_source->value(row, m_columns[size_t(col)].field);
}

GridColumn::Kind GridModel::kind(int col) const
{
    return col >= 0 && col < int(m_columns.size()) ? m_columns[size_t(col)].kind : GridColumn::Kind::Text;
}

QString GridModel::editText(int col, const QVariant& v) const
{
    return isSecret(col) ? QString() : shownText(col, v);
}

QString GridModel::shownText(int col, const QVariant& v) const
{
    if (db::isNull(v))
        return {};
    switch (kind(col)) {
    case GridColumn::Kind::Secret:
        // A secret shows the same fixed mask whatever its length.
        return v.toString().isEmpty() ? QString() : QStringLiteral("******");
    case GridColumn::Kind::Date: {
        const QDate d = dateOf(v);
        return d.isValid() ? text::formatDate(d) : v.toString();
    }
    case GridColumn::Kind::Decimal:
        // A string value is shown as it stands, so text set by the window is not reformatted.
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

bool GridModel::wantsNewLine() const
{
    // The new-row line appears only once every row has been fetched, so it never stands above rows
    // still to come.
    return allowAddNew && !(m_source && m_source->canFetchMore());
}

void GridModel::resetAll()
{
    beginResetModel();
    rows = m_source ? m_source->fetchedCount() : 0;
    pendingLine = false;
    newLine = wantsNewLine();
    endResetModel();
}

void GridModel::sync()
{
    const int target = m_source ? m_source->fetchedCount() : 0;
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

void GridModel::syncNewLine()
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

void GridModel::openPendingLine()
{
    // A new-row line must exist to become the pending row. The line at `rows` turns into the
    // pending line, a fresh new-row line is inserted after it, and the header of `rows` is
    // repainted without its "*".
    if (pendingLine || !newLine)
        return;
    beginInsertRows({}, rows + 1, rows + 1);
    pendingLine = true;
    endInsertRows();
    emit headerDataChanged(Qt::Vertical, rows, rows);
}

void GridModel::dropPendingLine()
{
    if (!pendingLine)
        return;
    // Removing line rows+1 leaves the line at `rows` as the new-row line, and rowUpdated repaints
    // it with its "*".
    beginRemoveRows({}, rows + 1, rows + 1);
    pendingLine = false;
    endRemoveRows();
    rowUpdated(rows);
}

void GridModel::dropRow(int row)
{
    if (row < 0 || row >= rows)
        return;
    beginRemoveRows({}, row, row);
    --rows;
    endRemoveRows();
}

void GridModel::rowUpdated(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
    emit headerDataChanged(Qt::Vertical, row, row);
}

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, QObject* parent, BeforeMove beforeMove)
    : QItemSelectionModel(model, parent)
    , m_beforeMove(std::move(beforeMove))
{
}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    QModelIndex target = index;
    // The callback may rewrite `target` through the reference; when it returns false the cursor
    // stays where it is.
    if (!m_beforeMove(target))
        return;
    QItemSelectionModel::setCurrentIndex(target, command);
}

GridDelegate::GridDelegate(const GridModel* model, QObject* parent, std::function<void(QWidget*)> editorMade)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_editorMade(std::move(editorMade))
{
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        // A cell holds one line, as a box does.
        keepOneLine(le);
        if (m_model->isSecret(index.column())) {
            le->setEchoMode(QLineEdit::Password);
            le->setMaxLength(PasswordLength);
        }
    }
    // Every editor is reported, not only the line edits set up above.
    m_editorMade(editor);
    return editor;
}

} // namespace orv::ui
