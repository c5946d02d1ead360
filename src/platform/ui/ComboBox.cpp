/*
 * Wraps a plain combo box so that clickEvent fires both for the user's picks, through Qt's
 * activated signal, and for code that changes the list index, which setListIndex and setText
 * detect by comparing listIndex before and after. Focus and key handling go through the shared
 * GotFocusTracker, events::pressKey and a KeyUpGate, so this combo raises gotFocus, lostFocus,
 * keyDown, keyPress and keyUp by the same rules as the other controls.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/KeyUpGate.h"

#include <QAbstractItemView>

#include <QLineEdit>

namespace orv::ui {

ComboBox::ComboBox(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setInsertPolicy(QComboBox::NoInsert);
    m_keyUps = new KeyUpGate(this);
    // Qt reports every pick by the user, from the list, the arrow keys, a
    // typed letter or the wheel, as activated; code never causes it.
    connect(this, &QComboBox::activated, this, [this] { emit clickEvent(); });
}

void ComboBox::setEditable(bool editable)
{
    QComboBox::setEditable(editable);
    if (editable) {
        setCompleter(nullptr);
        keepOneLine(lineEdit());
    }
}

void ComboBox::showPopup()
{
    fitListToEntries(this);
    // Enter on the open list picks, and its release comes back to the combo.
    m_keyUps->watch(view());
    QComboBox::showPopup();
}

void ComboBox::addEntry(const QString& text, const QVariant& data) { addItem(text, data); }

void ComboBox::clearList()
{
    clear();
    if (isEditable())
        clearEditText();
}

int ComboBox::entryOf(const QString& t) const
{
    // A case-sensitive match wins and a case-insensitive one is the fallback: with entries "abc"
    // and "ABC", "ABC" gives 1 and "Abc" gives 0.
    const int exact = findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return exact >= 0 ? exact : findText(t, Qt::MatchFixedString);
}

int ComboBox::listIndex() const
{
    const int current = currentIndex();
    // An editable box whose shown text differs from its current entry's text counts as the exact
    // entry of that text, or -1.
    if (!isEditable() || current < 0 || itemText(current) == currentText())
        return current;
    return findText(currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void ComboBox::setListIndex(int index)
{
    // Out of range means none: with 3 entries, index 5 becomes -1.
    if (index < -1 || index >= count())
        index = -1;
    const int before = listIndex();
    setCurrentIndex(index);
    // An editable box would otherwise still show its old text under index -1.
    if (isEditable() && index < 0)
        clearEditText();
    if (isEditable())
        showTextFromStart(lineEdit());
    // Setting the index already shown fires nothing.
    if (listIndex() != before)
        emit clickEvent();
}

QString ComboBox::text() const { return currentText(); }

void ComboBox::setText(const QString& t)
{
    if (!isEditable()) {
        setListIndex(entryOf(t));
        return;
    }
    const int before = listIndex();
    const int entry = findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (entry >= 0)
        setCurrentIndex(entry);
    // A text naming no entry leaves the old current index, but listIndex then reports -1, so an
    // entry shown before and now left fires Click.
    setEditText(t);
    showTextFromStart(lineEdit());
    if (listIndex() != before)
        emit clickEvent();
}

bool ComboBox::runValidate()
{
    bool cancel = false;
    emit validate(cancel);
    // A handler refuses by setting cancel to true.
    return !cancel;
}

void ComboBox::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] { emit gotFocus(); });
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (GotFocusTracker::focusIn(this))
        emit gotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (events::endsFocus(this, e)) {
        // Left by the user, the combo shows its text from the start.
        if (lineEdit())
            lineEdit()->setCursorPosition(0);
        emit lostFocus();
    }
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    const events::TypedKey k = events::pressKey(
        e, [this](int code, Qt::KeyboardModifiers m) { emit keyDown(code, m); },
        [this](int& ascii) { emit keyPress(ascii); });
    if (k.kind == events::TypedKey::Swallowed)
        return;
    if (k.kind == events::TypedKey::Replaced) {
        // The replacement goes to Qt as a key code of 0 carrying the new character as its text.
        QKeyEvent replaced(e->type(), 0, e->modifiers(), QString(k.replacement));
        QComboBox::keyPressEvent(&replaced);
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::keyReleaseEvent(QKeyEvent* e)
{
    QComboBox::keyReleaseEvent(e);
    // Only releases the gate passes become keyUp.
    if (m_keyUps->releases(e))
        emit keyUp(keyCodeOf(e), e->modifiers());
}

} // namespace orv::ui
