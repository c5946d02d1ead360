#include "platform/ui/GotFocus.h"

#include "platform/ui/InstallOnce.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include <unordered_map>

namespace orv::ui {

namespace {

// The control that last got the focus in each window, so that a window
// coming back to the front does not count as a new got-focus.
std::unordered_map<const QWidget*, QPointer<QWidget>>& focusedPerWindow()
{
    static std::unordered_map<const QWidget*, QPointer<QWidget>> map;
    return map;
}

// Any other widget of the window taking the focus (a plain box, a grid's
// cell editor moving elsewhere) ends the tracked control's focus.
class FocusWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        auto& map = focusedPerWindow();
        const auto it = map.find(w->window());
        if (it != map.end() && it->second && it->second != w && !it->second->isAncestorOf(w))
            it->second = nullptr;
        return false;
    }
};


} // namespace

bool GotFocusTracker::focusIn(QWidget* control)
{
    installFilterOnce<FocusWatcher>();
    auto& map = focusedPerWindow();
    QPointer<QWidget>& current = map[control->window()];
    if (current == control)
        return false;
    current = control;
    return true;
}

void GotFocusTracker::resume(QWidget* control)
{
    installFilterOnce<FocusWatcher>();
    focusedPerWindow()[control->window()] = control;
}

bool GotFocusTracker::isCurrent(const QWidget* control)
{
    const auto& map = focusedPerWindow();
    const auto it = map.find(control->window());
    return it != map.end() && it->second == control;
}

void GotFocusTracker::focusOut(QWidget* control, Qt::FocusReason reason)
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The control's own parts keep it focused: a grid's cell editor, and a
    // combo's open list, which is a window of its own (so isAncestorOf, which
    // stops at windows, would not see it).
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == control)
            return;
    auto& map = focusedPerWindow();
    const auto it = map.find(control->window());
    if (it != map.end() && it->second == control)
        it->second = nullptr;
}

} // namespace orv::ui
