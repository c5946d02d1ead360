/*
 * Wires the multi-line box's focus, key and paste handling onto PlainTextBox. On focus it can
 * select the whole text, and keeps that selection through the click that gave the focus. Typed
 * keys first reach the forms' keyDown and keyPress handlers, which may swallow or replace them.
 * room() then holds typing and pasting to the maximum length, while text set by code is kept
 * whole.
 */
#include "platform/ui/MultiLineTextBox.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/KeyUpGate.h"
#include "platform/ui/PastedText.h"

#include <QMouseEvent>
#include <QTextCursor>

#include <limits>

namespace orv::ui {

MultiLineTextBox::MultiLineTextBox(const QString& name, QWidget* parent)
    : PlainTextBox(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_keyUps = new KeyUpGate(this);
}

void MultiLineTextBox::setText(const QString& t)
{
    QString plain = t;
    // "\r\n" is replaced before lone "\r", so a pair becomes one "\n" rather than two.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

int MultiLineTextBox::room() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    // The selection is subtracted because typing replaces it: limit 10, text 8, 3 selected gives
    // 10 - (8 - 3) = 5.
    const QTextCursor c = textCursor();
    const int selected = c.selectionEnd() - c.selectionStart();
    // Clamped at 0 because text set through setText may already be longer than the limit.
    return std::max(0, m_maxLength - (int(toPlainText().size()) - selected));
}

void MultiLineTextBox::selectWholeText()
{
    QTextCursor c = textCursor();
    c.select(QTextCursor::Document);
    setTextCursor(c);
}

bool MultiLineTextBox::runValidate()
{
    bool cancel = false;
    emit validate(cancel);
    return !cancel;
}

void MultiLineTextBox::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] {
        if (m_selectAllOnFocus)
            selectWholeText();
        emit gotFocus();
    });
}

void MultiLineTextBox::focusInEvent(QFocusEvent* e)
{
    PlainTextBox::focusInEvent(e);
    if (!GotFocusTracker::focusIn(this))
        return;
    if (m_selectAllOnFocus) {
        selectWholeText();
        // A click would put the cursor where it landed; keep the selection.
        m_selectOnRelease = e->reason() == Qt::MouseFocusReason;
    }
    emit gotFocus();
}

void MultiLineTextBox::focusOutEvent(QFocusEvent* e)
{
    PlainTextBox::focusOutEvent(e);
    if (events::endsFocus(this, e))
        emit lostFocus();
}

void MultiLineTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    PlainTextBox::mouseReleaseEvent(e);
    // Set by focusInEvent only for mouse focus; the release's own cursor placement is undone here,
    // once.
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectWholeText();
    }
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* e)
{
    const events::TypedKey k = events::pressKey(
        e, [this](int code, Qt::KeyboardModifiers m) { emit keyDown(code, m); },
        [this](int& ascii) { emit keyPress(ascii); });
    if (k.kind == events::TypedKey::Swallowed)
        return;
    // Backspace and Esc type nothing; every other character takes room.
    const int ascii = keyAsciiOf(e);
    // Tab is excluded because the box passes it on as a focus move; Enter counts, as it breaks the
    // line.
    const bool types = ascii != 0 && ascii != key::Backspace && ascii != key::Escape
                       && ascii != key::Tab;
    if (types && room() < 1)
        return;
    // A keyPress handler changed the character, so the replacement is inserted instead of Qt's
    // handling of the original key.
    if (k.kind == events::TypedKey::Replaced) {
        insertPlainText(QString(k.replacement));
        return;
    }
    PlainTextBox::keyPressEvent(e);
}

void MultiLineTextBox::keyReleaseEvent(QKeyEvent* e)
{
    PlainTextBox::keyReleaseEvent(e);
    // keyUp is emitted only for releases the gate lets through.
    if (m_keyUps->releases(e))
        emit keyUp(keyCodeOf(e), e->modifiers());
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    // With no limit, the base class alone refuses data that brings no text.
    if (m_maxLength <= 0) {
        PlainTextBox::insertFromMimeData(source);
        return;
    }
    QString pasted = pastedText(source);
    if (pasted.isEmpty())
        return;
    pasted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int room = this->room();
    // Room 3 and a paste of "abcdef" inserts "abc" and reports the cut; "\r\n" pairs were already
    // joined, so each counts as one character.
    insertPlainText(pasted.left(room));
    if (pasted.size() > room)
        tellTextCut(m_maxLength);
}

} // namespace orv::ui
