#pragma once

// The text box (max length, password character, select-all on focus,
// Validate that can cancel), and the one-line rules every line of the
// program follows. A paste or a drop that brings no text does nothing in it
// (PastedText.h).

#include "platform/ui/GotFocus.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Validation.h"

#include <QLineEdit>
#include <QString>

namespace orv::ui {

class KeyUpGate;

// A text that code put into `box` while the user is elsewhere shows from its
// first character, so a long name reads from its start (Qt leaves the
// cursor, and so the view of a long text, at its end).
void showTextFromStart(QLineEdit* box);

// A line that is part of another control (an editable combo's own line, a
// grid's cell editor) takes one line, as a TextBox does: a pasted line break
// becomes a blank, and a paste or a drop that brings no text does nothing
// (PastedText.h). Text that code sets is left whole.
void keepOneLine(QLineEdit* line);

// Tells the user, once, that a paste was cut to the box's `characters`.
void tellTextCut(int characters);

// What every password box takes (login, change, the users grid): one limit,
// so a password typed whole in one box is never cut in another.
inline constexpr int PasswordLength = 128;

class TextBox : public QLineEdit, public Validatable {
    Q_OBJECT
public:
    explicit TextBox(const QString& name = {}, QWidget* parent = nullptr);

    // Text set by code shows from its start (see showTextFromStart).
    void setText(const QString& text);

    // A null character shows the text; any other shows that character for
    // each one typed.
    void setPasswordChar(QChar c);
    QChar passwordChar() const { return m_passwordChar; }
    void setSelectAllOnFocus(bool on) { m_selectAllOnFocus = on; }

    // One line: a line break the user pastes becomes a blank.
    // The most characters the user may type or paste (0: no limit). Unlike
    // QLineEdit's own limit it binds typing only: text that code puts into
    // the box (a loaded row, a holder's address) is kept whole.
    void setMaxLength(int length);
    int maxLength() const { return m_typingLimit > 0 ? m_typingLimit : QLineEdit::maxLength(); }

    bool runValidate() override;
    void takeFocus();

signals:
    void validate(bool& cancel);
    void gotFocus();
    void lostFocus();
    // Character code of the key typed; set it to 0 to swallow the key.
    void keyPress(int& keyAscii);
    void keyDown(int keyCode, Qt::KeyboardModifiers modifiers);
    void keyUp(int keyCode, Qt::KeyboardModifiers modifiers);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    friend class TypingLimit;
    // Runs `edit` as the user's own editing, which the typing limit binds;
    // `typing` when it is a key typed, not a paste.
    template <class F> void asUserEdit(F edit, bool typing = false);

    int m_typingLimit = 0;
    int m_userEditDepth = 0;
    int m_lengthBeforeEdit = 0;
    int m_cutTo = -1; // the length a paste was cut to, during the edit
    QChar m_passwordChar;
    bool m_selectAllOnFocus = true;
    bool m_selectOnRelease = false;
    KeyUpGate* m_keyUps = nullptr;
};

} // namespace orv::ui
