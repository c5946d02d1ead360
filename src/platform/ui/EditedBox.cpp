#include "platform/ui/EditedBox.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <unordered_map>

namespace orv::ui {

namespace {

const char* const kChooser = "orvChooser";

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

// A part of another control (a combo's own line, a grid's cell editor, a
// spin box's line) stands for that control.
QWidget* wholeControl(QWidget* w)
{
    QWidget* whole = w;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            whole = p;
    return whole;
}

bool editsWhatIsShown(const QWidget* w)
{
    if (w->property(kChooser).toBool())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return !rich->isReadOnly();
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isCheckable();
    if (const auto* grid = qobject_cast<const DataGrid*>(w))
        return grid->allowUpdate() || grid->allowAddNew();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
        return view->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

// The edited box that the focus on `w` is in; null when `w` edits nothing.
QWidget* editedBoxOf(QWidget* w)
{
    if (!w || w->isWindow() || (w->window()->windowType() == Qt::Popup))
        return nullptr;
    QWidget* box = wholeControl(w);
    return editsWhatIsShown(box) ? box : nullptr;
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
        watcher = new EditedBoxWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
        // The focus that set it going came before it could see it.
        if (QWidget* box = editedBoxOf(QApplication::focusWidget()))
            places()[box->window()] = Place{box};
    }
}

void markAsChooser(QWidget* control)
{
    if (control)
        control->setProperty(kChooser, true);
}

bool isEditedBox(const QWidget* w)
{
    return editedBoxOf(const_cast<QWidget*>(w)) != nullptr;
}

QWidget* windowInUse()
{
    // The window a box last covered, while it stays shown: right after a box
    // closes no window may have the front yet (the window manager gives it
    // back in its own time), and a question that follows (the save's own,
    // after Sim) covers the same window.
    static QPointer<QWidget> lastInUse;
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    // A list dropped from a combo is a window of its own, over the combo's.
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    if (window && !qobject_cast<QMessageBox*>(window))
        lastInUse = window;
    else if (!window && lastInUse && lastInUse->isVisible())
        window = lastInUse;
    return window;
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
    // A window that showed another tab on the way (to point at a box of
    // its own choosing) has chosen where the user goes on.
    if (!box->isVisible())
        return false;
    GotFocusTracker::resume(box);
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
