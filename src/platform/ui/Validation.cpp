#include "platform/ui/Validation.h"

#include "platform/ui/InstallOnce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <utility>
#include <vector>

namespace orv::ui {

namespace {

const char* const kCausesValidation = "orvCausesValidation";
const char* const kCheckedAtSave = "orvCheckedAtSave";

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
            return refusesTab(watched, e);
        case QEvent::Shortcut:
        case QEvent::Wheel:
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
        if (!leavesFor(vw, QApplication::focusWidget()) || v->check())
            return false;
        m_restoring = true;
        vw->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        if (reason == Qt::MouseFocusReason)
            m_swallowNextPress = true;
        return true;
    }

    // A tab about to show another page leaves the box that has the focus on
    // the page shown, though the focus has not moved yet (a tab takes none,
    // and Ctrl+Tab moves none): the box is checked first, and a refusal
    // keeps its page shown, the focus in it, and the event that asked for
    // the page does nothing.
    static bool refusesTab(QObject* watched, QEvent* e)
    {
        QTabWidget* tabs = nullptr;
        if (auto* bar = qobject_cast<QTabBar*>(watched)) {
            tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
            if (!tabs || tabAskedFor(bar, e) < 0)
                return false;
        } else if ((tabs = qobject_cast<QTabWidget*>(watched))) {
            if (tabAskedFor(tabs, e) < 0)
                return false;
        } else {
            return false;
        }
        QWidget* focus = QApplication::focusWidget();
        Validatable* v = focus ? validatableOf(focus) : nullptr;
        auto* vw = dynamic_cast<QWidget*>(v);
        if (!vw || !tabs->currentWidget() || !tabs->currentWidget()->isAncestorOf(vw)
            || !causesValidation(tabs) || v->check())
            return false;
        e->accept();
        return true;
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
        if (!leavesFor(dynamic_cast<QWidget*>(v), target) || v->check())
            return false;
        m_swallowRelease = w;
        return true;
    }

    bool m_restoring = false;
    bool m_swallowNextPress = false;
    QPointer<QObject> m_swallowRelease;
};


// The next enabled tab of `bar` from the one shown, `step` tabs at a time
// (1 or -1), going round from the last to the first when `wrap`; -1 when
// there is none.
int nextEnabledTab(const QTabBar* bar, int step, bool wrap)
{
    const int count = bar->count();
    int tab = bar->currentIndex();
    for (int tried = 1; tried < count; ++tried) {
        tab += step;
        if (tab < 0 || tab >= count) {
            if (!wrap)
                return -1;
            tab = (tab + count) % count;
        }
        if (bar->isTabEnabled(tab))
            return tab;
    }
    return -1;
}

// The page a box of `widget` shows on: each page of a tab control between
// it and its window, outermost last.
std::vector<std::pair<QTabWidget*, QWidget*>> pagesOf(QWidget* widget)
{
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            pages.emplace_back(tabs, w);
    }
    return pages;
}

// A box the user may have typed in: enabled, and shown whenever its page
// is (a box the window hid holds nothing it saves).
bool mayHoldTyping(QWidget* box, QWidget* window)
{
    if (!box->isEnabled())
        return false;
    for (QWidget* w = box; w && w != window; w = w->parentWidget()) {
        const bool page = qobject_cast<QStackedWidget*>(w->parentWidget()) != nullptr;
        if (w->isHidden() && !page)
            return false;
    }
    return true;
}

} // namespace

Validatable::Validatable() { installFilterOnce<ValidationGate>(); }

bool Validatable::check()
{
    const bool passed = runValidate();
    m_uncheckedEdit = !passed;
    return passed;
}

void setCheckedAtSave(QWidget* widget, bool checked)
{
    widget->setProperty(kCheckedAtSave, checked);
}

bool boxesPassTheirChecks(QWidget* window)
{
    if (!window)
        return true;
    std::vector<QWidget*> boxes;
    QWidget* focus = QApplication::focusWidget();
    Validatable* focused = focus && window->isAncestorOf(focus) ? validatableOf(focus) : nullptr;
    if (focused)
        boxes.push_back(dynamic_cast<QWidget*>(focused));
    // In the order Tab goes from the window.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (dynamic_cast<Validatable*>(w) && dynamic_cast<Validatable*>(w) != focused && window->isAncestorOf(w))
            boxes.push_back(w);
    }
    for (QWidget* box : boxes) {
        auto* v = dynamic_cast<Validatable*>(box);
        const QVariant checked = box->property(kCheckedAtSave);
        if (!v || !v->holdsUncheckedEdit() || (checked.isValid() && !checked.toBool())
            || !mayHoldTyping(box, window))
            continue;
        // The box's page is shown and the focus put in it before its check,
        // so that a refusal is read beside the box and the focus comes back
        // to it after.
        const QPointer<QWidget> focusBefore = QApplication::focusWidget();
        std::vector<std::pair<QPointer<QTabWidget>, int>> shownBefore;
        const auto pages = pagesOf(box);
        for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
            shownBefore.emplace_back(it->first, it->first->currentIndex());
            it->first->setCurrentWidget(it->second);
        }
        if (box != focusBefore)
            box->setFocus(Qt::OtherFocusReason);
        if (!v->checkBeforeSave()) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
        for (auto it = shownBefore.rbegin(); it != shownBefore.rend(); ++it) {
            if (it->first)
                it->first->setCurrentIndex(it->second);
        }
        if (focusBefore && QApplication::focusWidget() != focusBefore)
            focusBefore->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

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
    } else if (e->type() == QEvent::Wheel) {
        // A wheel turned towards the user goes to the next tab, away to the
        // one before, never round; a pad that scrolls by pixels scrolls the
        // tabs and chooses none.
        const auto* wheel = static_cast<const QWheelEvent*>(e);
        const QPoint delta = wheel->angleDelta();
        const bool pixels = wheel->device()
            && wheel->device()->capabilities().testFlag(QInputDevice::Capability::PixelScroll);
        if (!pixels && !delta.isNull() && bar->style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, bar))
            tab = nextEnabledTab(bar, delta.x() > 0 || delta.y() > 0 ? -1 : 1, false);
    } else if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(e);
        const bool back = key->key() == (bar->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left);
        const bool on = key->key() == (bar->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right);
        if (back || on)
            tab = nextEnabledTab(bar, back ? -1 : 1, false);
    }
    return tab >= 0 && tab != bar->currentIndex() && bar->isTabEnabled(tab) ? tab : -1;
}

int tabAskedFor(const QTabWidget* tabs, const QEvent* e)
{
    if (e->type() != QEvent::KeyPress || tabs->count() < 2)
        return -1;
    const auto* key = static_cast<const QKeyEvent*>(e);
    if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return -1;
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const int tab = nextEnabledTab(tabs->tabBar(), back ? -1 : 1, true);
    return tab != tabs->currentIndex() ? tab : -1;
}

} // namespace orv::ui
