#include "platform/ui/DataCombo.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyUpGate.h"
#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace orv::ui {

namespace {

} // namespace

// The list: the row source's rows as they are read, the list field shown
// and the bound column as the item's data.
class ComboListModel : public QAbstractListModel {
public:
    explicit ComboListModel(DataCombo* combo)
        : QAbstractListModel(combo)
        , m_combo(combo)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        DataControl* source = m_combo->m_source;
        if (!source || !index.isValid() || index.row() >= m_rows)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return db::textOf(source->value(index.row(), m_listIdx));
        if (role == Qt::UserRole)
            return source->value(index.row(), m_boundIdx);
        return {};
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_listIdx >= 0 && m_combo->m_source && m_combo->m_source->canFetchMore();
    }

    void fetchMore(const QModelIndex& parent) override
    {
        if (canFetchMore(parent))
            m_combo->m_source->fetchMore();
    }

    void reset()
    {
        beginResetModel();
        DataControl* source = m_combo->m_source;
        const bool shown = source && !m_combo->m_listField.isEmpty();
        m_listIdx = shown ? source->fieldIndex(m_combo->m_listField) : -1;
        m_boundIdx = shown ? source->fieldIndex(m_combo->m_boundColumn.isEmpty() ? m_combo->m_listField
                                                                                 : m_combo->m_boundColumn)
                           : -1;
        m_rows = m_listIdx >= 0 ? source->fetchedCount() : 0;
        endResetModel();
    }

    void rowsRead(int last)
    {
        if (m_listIdx < 0 || last < m_rows)
            return;
        beginInsertRows({}, m_rows, last);
        m_rows = last + 1;
        endInsertRows();
    }

    void rowGone(int row)
    {
        if (row < 0 || row >= m_rows)
            return;
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    }

    void rowChanged(int row)
    {
        if (row >= 0 && row < m_rows)
            emit dataChanged(index(row), index(row));
    }

private:
    DataCombo* m_combo;
    int m_rows = 0;
    int m_listIdx = -1;
    int m_boundIdx = -1;
};

DataCombo::DataCombo(const QString& name, QWidget* parent)
    : QComboBox(parent)
    , m_list(new ComboListModel(this))
{
    setObjectName(name);
    setModel(m_list);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    keepOneLine(lineEdit());
    setMaxVisibleItems(16);
    // Its rows come from the database and may be of any length: the combo
    // takes the width its window gives it, never its longest row's, or one
    // long name would stretch the window past the screen.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // Installed last, it sees a key pressed before the combo's own handling.
    m_keyUps = new KeyUpGate(this);
    m_keyUps->watch(lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        matchText(t, true);
        emit textChangedByUser();
    });
    // Arrow keys and the list move the current entry without a text edit.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (m_settingText)
            return;
        m_matchedRow = row;
        m_boundText = row >= 0 ? db::textOf(itemData(row)) : QString();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        const bool fromList = m_popupPick;
        m_popupPick = false;
        setShownText(itemText(row), row);
        if (fromList) {
            // A name picked from the list shows from its start, as one set by
            // code does, and the next typing replaces it whole.
            const auto length = int(lineEdit()->text().size());
            lineEdit()->setSelection(length, -length);
            emit picked();
        }
    });
}

void DataCombo::setRowSource(DataControl* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataControl::refreshed, this, &DataCombo::reloadList);
        connect(source, &DataControl::rowsAppended, this,
                [this](int, int last) { keepText(m_matchedRow, [&] { m_list->rowsRead(last); }); });
        connect(source, &DataControl::rowRemoved, this, [this](int row) {
            const int matched = m_matchedRow == row ? -1 : m_matchedRow - (m_matchedRow > row ? 1 : 0);
            keepText(matched, [&] { m_list->rowGone(row); });
        });
        connect(source, &DataControl::rowChanged, this, [this](int row) { m_list->rowChanged(row); });
    }
    reloadList();
}

void DataCombo::setListField(const QString& field)
{
    m_listField = field;
    reloadList();
}

void DataCombo::setBoundColumn(const QString& field)
{
    m_boundColumn = field;
    reloadList();
}

// Changes the list under the text shown: an empty list that gets rows would
// otherwise show its first entry.
void DataCombo::keepText(int matchedRow, const std::function<void()>& change)
{
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    const QString bound = m_boundText;
    m_settingText = true;
    change();
    if (currentIndex() != matchedRow)
        setCurrentIndex(matchedRow);
    if (lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
        lineEdit()->setCursorPosition(cursor);
    }
    m_settingText = false;
    m_matchedRow = matchedRow;
    m_boundText = bound;
}

void DataCombo::reloadList()
{
    const QString shown = text();
    const QString bound = m_boundText;
    const bool typed = m_typedUnsettled;
    m_settingText = true;
    m_list->reset();
    m_settingText = false;
    // The entry shown before stays shown when the new list still has it;
    // what the user was typing is still the user's, to be settled on leaving.
    if (!shown.isEmpty()) {
        setText(shown);
        if (typed)
            matchText(shown, true);
    } else {
        setShownText(QString(), -1);
        m_boundText = bound;
    }
}

QString DataCombo::text() const { return lineEdit()->text(); }

void DataCombo::setShownText(const QString& text, int row)
{
    m_settingText = true;
    setCurrentIndex(row);
    lineEdit()->setText(text);
    showTextFromStart(lineEdit());
    m_settingText = false;
    m_matchedRow = row;
    m_boundText = row >= 0 ? db::textOf(itemData(row)) : QString();
    m_typedUnsettled = false;
}

int DataCombo::findListRow(const QString& t) const
{
    if (t.isEmpty() || !m_source || m_listField.isEmpty())
        return -1;
    const int exact = m_source->findRow(m_listField, t, Qt::CaseSensitive);
    return exact >= 0 ? exact : m_source->findRow(m_listField, t, Qt::CaseInsensitive);
}

int DataCombo::findTypedRow(const QString& t) const
{
    if (t.isEmpty() || !m_source || m_listField.isEmpty())
        return -1;
    const QString code = !m_codeColumn.isEmpty() ? m_codeColumn : m_boundColumn;
    const int byCode = code.isEmpty() ? -1 : m_source->findRow(code, t, Qt::CaseInsensitive);
    if (byCode >= 0)
        return byCode;
    const int byName = findListRow(t);
    return byName >= 0 ? byName : m_source->findRowStartingWith(m_listField, t);
}

void DataCombo::matchText(const QString& t, bool typed)
{
    const bool broad = typed && m_limitToList;
    m_typedUnsettled = broad;
    const int row = broad ? findTypedRow(t) : findListRow(t);
    m_matchedRow = row;
    m_boundText = row >= 0 ? db::textOf(itemData(row)) : QString();
    if (currentIndex() != row) {
        m_settingText = true;
        const int pos = lineEdit()->cursorPosition();
        setCurrentIndex(row);
        lineEdit()->setText(t);
        lineEdit()->setCursorPosition(pos);
        m_settingText = false;
    }
}

void DataCombo::setText(const QString& t)
{
    matchText(t);
    if (lineEdit()->text() != t) {
        m_settingText = true;
        lineEdit()->setText(t);
        m_settingText = false;
    }
    showTextFromStart(lineEdit());
}

void DataCombo::setBoundText(const QString& value)
{
    int row = -1;
    if (!value.isEmpty() && m_source && !m_listField.isEmpty())
        row = m_source->findRow(m_boundColumn.isEmpty() ? m_listField : m_boundColumn, value);
    setShownText(row >= 0 ? itemText(row) : QString(), row);
    m_boundText = value;
}

QString DataCombo::caption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        const auto forms = p->findChildren<QFormLayout*>();
        for (QFormLayout* form : forms) {
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<DataCombo*>(this)))) {
                QString text = label->text();
                text.remove(u'&');
                while (text.endsWith(u':') || text.endsWith(u' '))
                    text.chop(1);
                if (!text.isEmpty())
                    return text;
            }
        }
        if (p->isWindow())
            break;
    }
    return objectName();
}

bool DataCombo::settleTyped()
{
    if (!m_typedUnsettled)
        return true;
    const QString typed = text();
    if (typed.isEmpty() || m_matchedRow >= 0) {
        setShownText(m_matchedRow >= 0 ? itemText(m_matchedRow) : QString(), m_matchedRow);
        return true;
    }
    msgBox(QStringLiteral("%1 \"%2\" não encontrado !\nDigite o código ou o início do nome.").arg(caption(), typed),
           Buttons::Ok, Icon::Critical);
    // The text stays as typed, for correcting, the cursor at its end: keys
    // that follow (typed on before the refusal was read) add to it and are
    // refused with it, never replace it with another row's code or name.
    lineEdit()->end(false);
    return false;
}

bool DataCombo::runValidate()
{
    if (!settleTyped())
        return false;
    bool cancel = false;
    emit validate(cancel);
    return !cancel;
}

void DataCombo::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] { emit gotFocus(); });
}

void DataCombo::showPopup()
{
    m_popupPick = true;
    fitListToEntries(this);
    // Enter on the open list picks, and its release comes back to the combo.
    m_keyUps->watch(view());
    QComboBox::showPopup();
}

bool DataCombo::handleKeyPress(QKeyEvent* e)
{
    m_popupPick = false;
    emit keyDown(keyCodeOf(e), e->modifiers());
    int ascii = keyAsciiOf(e);
    if (ascii == 0 || ascii == key::Tab)
        return false;
    const int typed = ascii;
    emit keyPress(ascii);
    if (ascii == 0)
        return true;
    if (ascii != typed) {
        lineEdit()->insert(QString(QChar(ascii)));
        matchText(text(), true);
        return true;
    }
    return false;
}

bool DataCombo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != this && watched != lineEdit())
        return QComboBox::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress:
        if (handleKeyPress(static_cast<QKeyEvent*>(e)))
            return true;
        break;
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (m_keyUps->releases(k))
            emit keyUp(keyCodeOf(k), k->modifiers());
        break;
    }
    case QEvent::MouseButtonPress:
        emit mouseDown();
        break;
    case QEvent::MouseButtonRelease:
        emit mouseUp();
        break;
    default:
        break;
    }
    return QComboBox::eventFilter(watched, e);
}

void DataCombo::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (GotFocusTracker::focusIn(this))
        emit gotFocus();
}

void DataCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    const bool wasCurrent = GotFocusTracker::isCurrent(this);
    GotFocusTracker::focusOut(this, e->reason());
    // Left another way than the checked ones (a window moving the focus on
    // Enter): what was typed is settled here, and a refused text keeps the box.
    if (wasCurrent && !GotFocusTracker::isCurrent(this) && isVisible() && !settleTyped()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (wasCurrent && !GotFocusTracker::isCurrent(this)) {
        // Left by the user, the combo shows its name from the start.
        if (lineEdit())
            lineEdit()->setCursorPosition(0);
        emit lostFocus();
    }
}

} // namespace orv::ui
