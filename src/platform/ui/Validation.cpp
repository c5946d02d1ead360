#include "platform/ui/Validation.h"

#include "platform/ui/InstallOnce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTabWidget>

namespace orv::ui {

namespace {

const char* const kCausesValidation = "orvCausesValidation";

Validatable* validatableOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* v = dynamic_cast<Validatable*>(w))
            return v;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The control a click on `w` would give the focus to or press: the first
// widget up to the window that takes focus by click, or a button.
QWidget* clickTarget(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->isEnabled())
            return nullptr;
        if (qobject_cast<QAbstractButton*>(w) || (w->focusPolicy() & Qt::ClickFocus))
            return w;
    }
    return nullptr;
}

// Runs the Validate of the focused control when the user moves the focus
// away from it (a click on another control, Tab); when it cancels, the focus
// goes back and the click that caused the move does not happen.
//
// Qt moves the focus on a mouse press before anyone sees the press, so the
// gate acts on the focus-out: it puts the focus back and swallows the press
// (and its release) that follows. Buttons that take no focus by click are
// caught on the press itself.
class ValidationGate : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusOut:
            return onFocusOut(watched, static_cast<QFocusEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The release swallowed is only that of the press swallowed: one
            // that never came (it went while a message box was up) is not
            // taken from the next click.
            m_swallowRelease = nullptr;
            if (m_swallowNextPress) {
                m_swallowNextPress = false;
                m_swallowRelease = watched;
                return true;
            }
            if (refusesTab(watched, e)) {
                m_swallowRelease = watched;
                return true;
            }
            return onPress(watched, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            if (m_swallowRelease && watched == m_swallowRelease) {
                m_swallowRelease = nullptr;
                return true;
            }
            return false;
        case QEvent::KeyPress:
            m_swallowNextPress = false;
            return false;
        case QEvent::Shortcut:
            return refusesTab(watched, e);
        default:
            return false;
        }
    }

private:
    // Whether going from the validating control to `target` is a move that
    // validates: another control of the same window that causes validation.
    static bool leavesFor(QWidget* control, QWidget* target)
    {
        return target && target != control && !control->isAncestorOf(target)
            && target->window() == control->window() && causesValidation(target);
    }

    bool onFocusOut(QObject* watched, QFocusEvent* e)
    {
        const Qt::FocusReason reason = e->reason();
        if (m_restoring
            || (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason
                && reason != Qt::BacktabFocusReason))
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        Validatable* v = w ? validatableOf(w) : nullptr;
        if (!v)
            return false;
        auto* vw = dynamic_cast<QWidget*>(v);
        if (!leavesFor(vw, QApplication::focusWidget()) || v->runValidate())
            return false;
        m_restoring = true;
        vw->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        if (reason == Qt::MouseFocusReason)
            m_swallowNextPress = true;
        return true;
    }

    // A tab about to show another page leaves the box that has the focus on
    // the page shown, though the focus has not moved yet (a tab takes none):
    // the box is checked first, and a refusal keeps its page shown, the
    // focus in it.
    static bool refusesTab(QObject* watched, const QEvent* e)
    {
        auto* bar = qobject_cast<QTabBar*>(watched);
        if (!bar || tabAskedFor(bar, e) < 0)
            return false;
        auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
        QWidget* focus = QApplication::focusWidget();
        Validatable* v = focus ? validatableOf(focus) : nullptr;
        auto* vw = dynamic_cast<QWidget*>(v);
        if (!tabs || !vw || !tabs->currentWidget() || !tabs->currentWidget()->isAncestorOf(vw)
            || !causesValidation(tabs))
            return false;
        return !v->runValidate();
    }

    bool onPress(QObject* watched, QMouseEvent* e)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        // A press ignored by a child travels up to its parents; only the
        // widget it first reached decides.
        if (!w || w->childAt(e->position().toPoint()) || e->button() != Qt::LeftButton)
            return false;
        QWidget* focus = QApplication::focusWidget();
        Validatable* v = focus ? validatableOf(focus) : nullptr;
        QWidget* target = clickTarget(w);
        if (!v || !target || (target->focusPolicy() & Qt::ClickFocus))
            return false;
        if (!leavesFor(dynamic_cast<QWidget*>(v), target) || v->runValidate())
            return false;
        m_swallowRelease = w;
        return true;
    }

    bool m_restoring = false;
    bool m_swallowNextPress = false;
    QPointer<QObject> m_swallowRelease;
};


} // namespace

Validatable::Validatable() { installFilterOnce<ValidationGate>(); }

void setCausesValidation(QWidget* widget, bool causes)
{
    widget->setProperty(kCausesValidation, causes);
}

bool causesValidation(const QWidget* widget)
{
    const QVariant v = widget->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

int tabAskedFor(const QTabBar* bar, const QEvent* e)
{
    int tab = -1;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        const auto* press = static_cast<const QMouseEvent*>(e);
        if (press->button() == Qt::LeftButton)
            tab = bar->tabAt(press->position().toPoint());
    } else if (e->type() == QEvent::Shortcut) {
        const auto* shortcut = static_cast<const QShortcutEvent*>(e);
        for (int i = 0; i < bar->count() && tab < 0; ++i) {
            if (QKeySequence::mnemonic(bar->tabText(i)) == shortcut->key())
                tab = i;
        }
    }
    return tab >= 0 && tab != bar->currentIndex() && bar->isTabEnabled(tab) ? tab : -1;
}

} // namespace orv::ui
