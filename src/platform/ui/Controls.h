#pragma once

// The program's controls: text box (max length, password
// character, select-all on focus, Validate that can cancel), check and option
// boxes whose click fires also when code sets them, option groups that may
// have none selected, control arrays, picture and repeat buttons, tab control.

#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QToolButton>

#include <map>
#include <vector>

class QComboBox;
class QEvent;
class QTabBar;
class QTimer;

namespace orv::ui {

class KeyUpGate;

// A control with a Validate event. Validate runs when the user moves the
// focus away from it to another control of the window that causes validation
// (a click on a control or button, Tab); when a handler cancels, the focus
// stays and the click or key that caused it does not happen.
class Validatable {
public:
    Validatable();
    virtual ~Validatable() = default;
    // Runs the Validate handlers; false when one of them cancelled.
    virtual bool runValidate() = 0;
};

// Whether a click on `widget` runs the Validate of the control that has the
// focus (true by default, so a box's check runs before a button acts).
void setCausesValidation(QWidget* widget, bool causes);
bool causesValidation(const QWidget* widget);

// A text that code put into `box` while the user is elsewhere shows from its
// first character, so a long name reads from its start (Qt leaves the
// cursor, and so the view of a long text, at its end).
void showTextFromStart(QLineEdit* box);
// Before a combo's list opens: entries show whole, the list as wide as its
// widest entry within the screen, and a longer one cut at its end; each row
// as tall as an accented capital of the list's font needs.
void fitListToEntries(QComboBox* combo);

// A line that is part of another control (an editable combo's own line, a
// grid's cell editor) takes one line, as a TextBox does: a pasted line break
// becomes a blank. Text that code sets is left whole.
void keepOneLine(QLineEdit* line);

// Got-focus as the windows' handlers expect it: once when the control becomes the
// focused control of its window, not again when the window itself is
// re-activated (a message box closed) or a popup closes.
class GotFocusTracker {
public:
    // true when this focus-in is a got-focus.
    static bool focusIn(QWidget* control);
    static void focusOut(QWidget* control, Qt::FocusReason reason);
    // `control` is its window's focused control again, as it was before a
    // button or a box took the focus for a moment: the focus it gets back
    // next is no got-focus.
    static void resume(QWidget* control);
    // Whether `control` is its window's focused control in that sense.
    static bool isCurrent(const QWidget* control);
    // Gives `control` the focus; the got-focus handler runs before this
    // returns even when the window is not active yet. `emitGotFocus` is the
    // control's signal.
    template <class F> static void takeFocus(QWidget* control, F emitGotFocus)
    {
        control->setFocus(Qt::OtherFocusReason);
        if (focusIn(control))
            emitGotFocus();
    }
};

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

// Value 0 unchecked, 1 checked, 2 greyed. clickEvent fires on every change of
// the value, by the user or by code.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& name = {}, const QString& caption = {},
                      QWidget* parent = nullptr);
    int value() const;
    void setValue(int value);

signals:
    void clickEvent();
};

// An option button: selecting it (user or code) fires clickEvent; clicking a
// selected one leaves it selected; code may unselect it.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& name = {}, const QString& caption = {},
                          QWidget* parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

signals:
    void clickEvent();

protected:
    void nextCheckState() override;
};

// The option buttons of one frame: at most one selected, possibly none.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject* parent = nullptr);
    // Adds `button` with the given index (its position by default).
    void add(OptionButton* button, int index = -1);
    // The selected button's index; -1 when none is selected.
    int selectedIndex() const;
    // -1 unselects all.
    void setSelectedIndex(int index);
    OptionButton* button(int index) const;

signals:
    void selectionChanged(int index);

private:
    std::vector<std::pair<int, OptionButton*>> m_buttons;
};

// "Name(3)" for element 3 of the control array "Name".
QString arrayName(const QString& name, int index);
// The index of a control named "Name(3)"; -1 when the name has none.
int arrayIndex(const QObject* control);

// A control array: controls sharing a name, told apart by an index.
template <class T> class ControlArray {
public:
    explicit ControlArray(const QString& name) : m_name(name) {}
    T* add(int index, T* control)
    {
        control->setObjectName(arrayName(m_name, index));
        m_items[index] = control;
        return control;
    }
    T* operator[](int index) const
    {
        const auto it = m_items.find(index);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool contains(int index) const { return m_items.count(index) != 0; }
    int count() const { return int(m_items.size()); }
    QString name() const { return m_name; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    QString m_name;
    std::map<int, T*> m_items;
};

// A graphical button on the pale-yellow face, with a hover effect. It takes
// the focus when clicked, so the box left behind runs its check first.
// A disabled picture button shows its picture grey and faded, whatever the
// style or icon theme would make of it, so that it plainly cannot be used.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    explicit PictureButton(const QString& name = {}, const QString& caption = {},
                           const QString& toolTip = {}, QWidget* parent = nullptr);
    void setPicture(const QIcon& icon);

protected:
    void changeEvent(QEvent* e) override;

private:
    void showPicture();

    QIcon m_picture;
};

// A button that acts when the mouse button goes down and then every
// `intervalMs` while it is held on it. The keyboard does not drive it.
// A press ends at its release, and with anything that keeps its release
// from the button: a step that asks something or refuses (a modal box over
// the window), the window losing the front, the button hidden or disabled.
// A press that ended steps no more, so a question raised by a step is
// asked once and its answer stands. A press that raised a question before
// it reached the button (the box it left asked something) ended there, and
// does not step at all.
class RepeatButton : public PictureButton {
    Q_OBJECT
public:
    explicit RepeatButton(const QString& name = {}, const QString& caption = {},
                          const QString& toolTip = {}, int intervalMs = 200,
                          QWidget* parent = nullptr);
    void setInterval(int ms);
    int interval() const;
    bool repeating() const;

signals:
    void step();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void repeat();
    void endPress();

    QTimer* m_timer;
    bool m_pressed = false; // a left press on the button is going on
    bool m_onButton = false; // ... with the mouse on the button
    int m_boxes = 0; // modal boxes that came over the button's window
    int m_boxesAtPress = -1; // m_boxes when the window got the press under way; -1: none
};

// The tab that a press or an access key (Alt+letter) on `bar` is about to
// show, when it is another than the one shown; -1 otherwise. The box being
// left with the page shown is checked first, and a refusal keeps its page.
int tabAskedFor(const QTabBar* bar, const QEvent* e);

// Tab control: `tab()` is the current tab from 0; dblClick fires on a double
// click on the tabs or the page.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(const QString& name = {}, QWidget* parent = nullptr);
    int tab() const { return currentIndex(); }
    void setTab(int index) { setCurrentIndex(index); }

signals:
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace orv::ui
