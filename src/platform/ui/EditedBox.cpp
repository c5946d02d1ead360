#include "platform/ui/EditedBox.h"

#include "platform/ui/Controls.h"
#include "platform/ui/EditableBoxes.h"
#include "platform/ui/GotFocus.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orv::ui {

namespace {

// The box being edited in a window, and where its cursor was when the focus
// last left it (-1: not known, the box keeps its own).
struct Place {
    QPointer<QWidget> box;
    int cursor = -1;
    int selectionStart = -1;
    int selectionLength = 0;
};

std::unordered_map<const QWidget*, Place>& places()
{
    static std::unordered_map<const QWidget*, Place> map;
    return map;
}

// The edited box that the focus on `w` is in; null when `w` edits nothing.
QWidget* editedBoxOf(QWidget* w)
{
    if (!w || w->isWindow() || (w->window()->windowType() == Qt::Popup))
        return nullptr;
    QWidget* box = wholeControl(w);
    return isUserBox(box) ? box : nullptr;
}

QLineEdit* lineOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    return nullptr;
}

// Notes, before the box's own focus-out handling shows its text from the
// start, where the cursor was.
void noteCursor(Place& place)
{
    QLineEdit* line = lineOf(place.box);
    if (!line)
        return;
    place.cursor = line->cursorPosition();
    place.selectionStart = line->selectionStart();
    place.selectionLength = line->selectionLength();
}

// The tab control whose page `w` is; null when `w` is no page.
TabControl* tabsOfPage(QWidget* w)
{
    QWidget* stack = w->parentWidget();
    auto* tabs = qobject_cast<TabControl*>(stack ? stack->parentWidget() : nullptr);
    return tabs && tabs->indexOf(w) >= 0 ? tabs : nullptr;
}

using Pages = std::vector<std::pair<TabControl*, QWidget*>>;

// The pages to show for `box` to show in `window` again, where only the
// user's own choice of another tab hides it; false where anything else
// does (a page the window showed itself, to point at a box of its own
// choosing, or a part of the window it hid).
bool pagesChosenAway(QWidget* box, QWidget* window, Pages& pages)
{
    for (QWidget* w = box; w && w != window; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        TabControl* tabs = tabsOfPage(w);
        if (!tabs || !tabs->chosenByUser())
            return false;
        pages.emplace_back(tabs, w);
    }
    return true;
}

void putCursorBack(const Place& place)
{
    QLineEdit* line = lineOf(place.box);
    if (!line || place.cursor < 0)
        return;
    const int length = int(line->text().size());
    if (place.selectionStart >= 0 && place.selectionLength > 0
        && place.selectionStart + place.selectionLength <= length) {
        // A selection made backwards keeps its cursor at its start.
        if (place.cursor == place.selectionStart)
            line->setSelection(place.selectionStart + place.selectionLength, -place.selectionLength);
        else
            line->setSelection(place.selectionStart, place.selectionLength);
        return;
    }
    line->setCursorPosition(std::min(place.cursor, length));
}

// Where the focus is kept after a question that kept the user where he was,
// until the event that raised it is over or the user acts.
struct Hold {
    QPointer<QWidget> window;
    Place place;
};

Hold& theHold()
{
    static Hold hold;
    return hold;
}

// What a window's handler did after the answer (the focus moved on to the
// control it would go to next) is undone: the user stays where he was.
void restoreHeldFocus()
{
    const Hold hold = theHold();
    theHold() = Hold{};
    QWidget* box = hold.place.box;
    if (!hold.window || !box || QApplication::activeModalWidget() || !hold.window->isVisible()
        || box->window() != hold.window || !box->isEnabled() || !box->isVisible())
        return;
    QWidget* now = hold.window->focusWidget();
    if (now && (now == box || box->isAncestorOf(now)))
        return;
    GotFocusTracker::resume(box);
    box->setFocus(Qt::OtherFocusReason);
    putCursorBack(hold.place);
}

// Cancelar and a refusal end where the user was typing; after Cancelar the
// focus stays there whatever the handler that asked does next.
class AfterAnswer final : public AnswerWatcher {
public:
    void answered(QWidget* window, const Message& message, Answer answer) override
    {
        if (!window || !answerStays(message, answer))
            return;
        giveFocusBackToEditedBox(window);
        if (answer == Answer::Cancel)
            keepFocusWhereItIs(window);
    }
};

class EditedBoxWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The user acting ends any hold: what he does next is his.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) && theHold().window)
            theHold() = Hold{};
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        QWidget* box = editedBoxOf(qobject_cast<QWidget*>(watched));
        if (!box)
            return false;
        Place& place = places()[box->window()];
        if (e->type() == QEvent::FocusIn) {
            if (place.box != box)
                place = Place{box};
        } else if (place.box == box) {
            noteCursor(place);
        }
        return false;
    }
};

} // namespace

void followEditedBoxes()
{
    static EditedBoxWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        static AfterAnswer afterAnswer;
        watchAnswers(&afterAnswer);
        watcher = new EditedBoxWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
        // The focus that set it going came before it could see it.
        if (QWidget* box = editedBoxOf(QApplication::focusWidget()))
            places()[box->window()] = Place{box};
    }
}

bool isEditedBox(const QWidget* w)
{
    return editedBoxOf(const_cast<QWidget*>(w)) != nullptr;
}

bool giveFocusBackToEditedBox(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    const auto it = places().find(window);
    if (it == places().end() || !it->second.box)
        return false;
    const Place place = it->second;
    QWidget* box = place.box;
    if (box->window() != window || !box->isEnabled())
        return false;
    QWidget* now = window->focusWidget();
    if (now && (now == box || box->isAncestorOf(now) || editedBoxOf(now)))
        return false;
    // The box's tab is shown again where the user had chosen another; a
    // window that showed another tab on the way (to point at a box of its
    // own choosing) has chosen where the user goes on.
    Pages pages;
    if (!pagesChosenAway(box, window, pages))
        return false;
    GotFocusTracker::resume(box);
    // The outer pages first, so that each inner one is a page shown.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page)
        page->first->setTab(page->first->indexOf(page->second));
    box->setFocus(Qt::OtherFocusReason);
    putCursorBack(place);
    return true;
}

void keepFocusWhereItIs(QWidget* window)
{
    QWidget* focus = window ? window->focusWidget() : nullptr;
    if (!focus)
        return;
    Place place{wholeControl(focus)};
    noteCursor(place);
    theHold() = Hold{window, place};
    // Checked once the event that raised the question is over, whatever its
    // handlers did after the answer.
    QMetaObject::invokeMethod(
        window, [] { restoreHeldFocus(); }, Qt::QueuedConnection);
}

bool answerStays(const Message& message, Answer answer)
{
    if (answer == Answer::Cancel)
        return true;
    return message.buttons == Buttons::Ok && (message.icon == Icon::Critical || message.icon == Icon::Exclamation);
}

} // namespace orv::ui
