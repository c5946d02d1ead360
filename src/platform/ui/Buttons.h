#pragma once

// Check and option boxes whose click fires also when code sets them, option
// groups that may have none selected, picture and repeat buttons.

#include <QCheckBox>
#include <QIcon>
#include <QRadioButton>
#include <QString>
#include <QToolButton>

#include <utility>
#include <vector>

class QTimer;

namespace orv::ui {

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

} // namespace orv::ui
