#include "platform/ui/TextBox.h"

#include "platform/ui/KeyUpGate.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PastedText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace orv::ui {

namespace {

// A line break in `input` becomes a blank, and one that ends it is dropped;
// `pos` (the cursor) follows.
void toOneLine(QString& input, int& pos)
{
    if (!input.contains(QLatin1Char('\n')) && !input.contains(QLatin1Char('\r')))
        return;
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QString before = input.left(pos);
    before.replace(lineBreak, QStringLiteral(" "));
    while (input.endsWith(QLatin1Char('\n')) || input.endsWith(QLatin1Char('\r')))
        input.chop(1);
    input.replace(lineBreak, QStringLiteral(" "));
    pos = std::min(int(before.size()), int(input.size()));
}

class OneLine : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        toOneLine(input, pos);
        return Acceptable;
    }
};

} // namespace

void keepOneLine(QLineEdit* line)
{
    if (!line)
        return;
    line->setValidator(new OneLine(line));
    takeOnlyText(line);
    // A text the validator changes is set anew, which clears the line's
    // modified flag; the paste is still the user's edit (a grid stores a
    // cell only when its editor is modified).
    QObject::connect(line, &QLineEdit::textEdited, line, [line] { line->setModified(true); });
}

// A one-line box takes one line: a line break the user's own edit brings
// (a pasted cell or paragraph) becomes a blank, and one that ends the text is
// dropped. It also cuts what such an edit would carry past the box's limit,
// so a paste never overflows the field. Text that code sets is left whole. A text
// longer than the limit, put there by code, may still be shortened by the
// user but not grown.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(TextBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& pos) const override
    {
        if (m_box->m_userEditDepth == 0)
            return Acceptable;
        toOneLine(input, pos);
        if (m_box->m_typingLimit <= 0)
            return Acceptable;
        const int allowed = std::max(m_box->m_typingLimit, m_box->m_lengthBeforeEdit);
        const int excess = int(input.size()) - allowed;
        if (excess > 0) {
            const int start = std::max(0, pos - excess);
            input.remove(start, excess);
            pos = start;
            m_box->m_cutTo = allowed;
        }
        return Acceptable;
    }

private:
    TextBox* m_box;
};

void showTextFromStart(QLineEdit* box)
{
    if (box && !box->hasFocus())
        box->setCursorPosition(0);
}

TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new TypingLimit(this));
    m_keyUps = new KeyUpGate(this);
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
}

void TextBox::setText(const QString& text)
{
    QLineEdit::setText(text);
    showTextFromStart(this);
    setByProgram();
}

void TextBox::setMaxLength(int length)
{
    m_typingLimit = std::max(0, length);
}

template <class F> void TextBox::asUserEdit(F edit, bool typing)
{
    if (m_userEditDepth++ == 0) {
        m_lengthBeforeEdit = int(text().size());
        m_cutTo = -1;
    }
    edit();
    if (--m_userEditDepth == 0 && m_cutTo >= 0 && !typing) {
        // A key past the limit is simply not taken; a paste cut short is
        // told, once, so the user knows part of it is missing.
        const int cutTo = m_cutTo;
        m_cutTo = -1;
        tellTextCut(cutTo);
    }
}

void tellTextCut(int characters)
{
    msgBox(QStringLiteral("O texto colado passou do limite deste campo e foi cortado para %1 caracteres.")
               .arg(characters),
           Buttons::Ok, Icon::Exclamation);
}

void TextBox::inputMethodEvent(QInputMethodEvent* e)
{
    asUserEdit([&] { QLineEdit::inputMethodEvent(e); });
}

void TextBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (bringsNoText(this, e))
        e->ignore();
    else
        QLineEdit::dragEnterEvent(e);
}

void TextBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (bringsNoText(this, e))
        e->ignore();
    else
        QLineEdit::dragMoveEvent(e);
}

void TextBox::dropEvent(QDropEvent* e)
{
    if (bringsNoText(this, e))
        e->ignore();
    else
        asUserEdit([&] { QLineEdit::dropEvent(e); });
}

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu's Paste runs once the menu has closed, after this event.
    showLineMenu(this, e, [this] { asUserEdit([this] { paste(); }); });
}

void TextBox::setPasswordChar(QChar c)
{
    m_passwordChar = c;
    if (c.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
    } else {
        setEchoMode(QLineEdit::Password);
        setStyleSheet(QStringLiteral("lineedit-password-character: %1").arg(c.unicode()));
    }
}

bool TextBox::runValidate()
{
    bool cancel = false;
    emit validate(cancel);
    return !cancel;
}

void TextBox::takeFocus()
{
    GotFocusTracker::takeFocus(this, [this] {
        if (m_selectAllOnFocus)
            selectAll();
        emit gotFocus();
    });
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!GotFocusTracker::focusIn(this))
        return;
    if (m_selectAllOnFocus) {
        selectAll();
        // A click would put the cursor where it landed; keep the selection.
        m_selectOnRelease = e->reason() == Qt::MouseFocusReason;
    }
    emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const bool wasCurrent = GotFocusTracker::isCurrent(this);
    GotFocusTracker::focusOut(this, e->reason());
    if (wasCurrent && !GotFocusTracker::isCurrent(this)) {
        // Left by the user, the box shows its text from the start.
        setCursorPosition(0);
        emit lostFocus();
    }
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    // A middle click pastes the selection here.
    if (!bringsNoText(this, e))
        asUserEdit([&] { QLineEdit::mouseReleaseEvent(e); });
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    emit keyDown(keyCodeOf(e), e->modifiers());
    int ascii = keyAsciiOf(e);
    if (ascii != 0) {
        const int typed = ascii;
        emit keyPress(ascii);
        if (ascii == 0)
            return;
        if (ascii != typed) {
            asUserEdit([&] { insert(QString(QChar(ascii))); }, true);
            return;
        }
    }
    if (bringsNoText(this, e))
        return;
    asUserEdit([&] { QLineEdit::keyPressEvent(e); }, !e->matches(QKeySequence::Paste));
}

void TextBox::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (m_keyUps->releases(e))
        emit keyUp(keyCodeOf(e), e->modifiers());
}

} // namespace orv::ui
