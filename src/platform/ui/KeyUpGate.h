#pragma once

// A control's key-up event fires only for a key whose press the control
// itself received. A release whose press went elsewhere does nothing in it:
// Enter or Esc pressed on a message box's button, whose release reaches the
// box left behind once the box has closed; Tab or Enter pressed in the
// control the focus came from. The press is kept until its release; the
// control losing the focus, a modal box coming over its window, or the
// control hidden, forget every key held, as the release will not be its own.
// A held key repeating goes up once, when it is let go.

#include <QObject>
#include <QVarLengthArray>

class QKeyEvent;
class QWidget;

namespace orv::ui {

class KeyUpGate : public QObject {
public:
    // Watches `control`, whose child it becomes.
    explicit KeyUpGate(QWidget* control);

    // Keys pressed in `part` (a combo's own line or open list) count as
    // pressed in the control. Watching again puts the gate first.
    void watch(QObject* part);

    // Whether the release `e` lets go of a key the control received; the
    // key is then no longer held.
    bool releases(const QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_control;
    QVarLengthArray<int, 4> m_held;
};

} // namespace orv::ui
