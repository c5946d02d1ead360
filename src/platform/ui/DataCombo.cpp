#include "platform/ui/DataCombo.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace orv::ui {

namespace {

QString valueText(const QVariant& v) { return db::isNull(v) ? QString() : v.toString(); }

} // namespace

DataCombo::DataCombo(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        matchText(t);
        emit textChangedByUser();
    });
    // Arrow keys and the list move the current entry without a text edit.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (m_settingText)
            return;
        m_matchedRow = row;
        m_boundText = row >= 0 ? valueText(itemData(row)) : QString();
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        const bool fromList = m_popupPick;
        m_popupPick = false;
        setShownText(itemText(row), row);
        if (fromList)
            emit picked();
    });
}

void DataCombo::setRowSource(DataControl* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &DataControl::refreshed, this, &DataCombo::reloadList);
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

void DataCombo::reloadList()
{
    const QString shown = text();
    const QString bound = m_boundText;
    m_settingText = true;
    clear();
    if (m_source && !m_listField.isEmpty()) {
        const int listIdx = m_source->fieldIndex(m_listField);
        const int boundIdx = m_source->fieldIndex(m_boundColumn.isEmpty() ? m_listField
                                                                          : m_boundColumn);
        for (int r = 0; r < m_source->recordCount(); ++r)
            addItem(valueText(m_source->value(r, listIdx)), m_source->value(r, boundIdx));
    }
    m_settingText = false;
    // The entry shown before stays shown when the new list still has it.
    if (!shown.isEmpty())
        setText(shown);
    else {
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
    m_settingText = false;
    m_matchedRow = row;
    m_boundText = row >= 0 ? valueText(itemData(row)) : QString();
}

void DataCombo::matchText(const QString& t)
{
    int row = -1;
    if (!t.isEmpty()) {
        row = findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (row < 0)
            row = findText(t, Qt::MatchFixedString);
    }
    m_matchedRow = row;
    m_boundText = row >= 0 ? valueText(itemData(row)) : QString();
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
}

void DataCombo::setBoundText(const QString& value)
{
    int row = -1;
    for (int r = 0; r < count() && !value.isEmpty(); ++r) {
        if (valueText(itemData(r)) == value) {
            row = r;
            break;
        }
    }
    setShownText(row >= 0 ? itemText(row) : QString(), row);
    m_boundText = value;
}

bool DataCombo::runValidate()
{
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
        matchText(text());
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
    if (wasCurrent && !GotFocusTracker::isCurrent(this))
        emit lostFocus();
}

} // namespace orv::ui
