/*
 * Sorts widgets for the forms layer. A dynamic property marks choosers, and holdsParts names the
 * control kinds whose inner widgets stand for the whole: combos, item views and spin boxes.
 * wholeControl climbs to the outermost such control below the window. isUserBox and takesText then
 * judge that whole control by its kind and its read-only or edit settings.
 */
#include "platform/ui/EditableBoxes.h"

#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace orv::ui {

namespace {

const char* const kChooser = "orvChooser";

bool holdsParts(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

void markAsChooser(QWidget* control)
{
    if (control)
        control->setProperty(kChooser, true);
}

// The walk stops before the window, so a window that is itself a combo or view never counts as the
// holder.
bool isPartOfAnother(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (holdsParts(p))
            return true;
    return false;
}

// Keeps the outermost holder: a line inside a spin box inside an item view gives the view.
QWidget* wholeControl(QWidget* w)
{
    QWidget* whole = w;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (holdsParts(p))
            whole = p;
    return whole;
}

bool isUserBox(const QWidget* control)
{
    if (!control->isEnabled() || control->property(kChooser).toBool())
        return false;
    if (takesText(control) || qobject_cast<const QComboBox*>(control))
        return true;
    // Only checkable buttons count, so a push button edits nothing.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->isCheckable();
    // Tested before the plain item view, so a grid is judged by allowUpdate or allowAddNew alone.
    if (const auto* grid = qobject_cast<const DataGrid*>(control))
        return grid->allowUpdate() || grid->allowAddNew();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        return view->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

bool takesText(const QWidget* control)
{
    if (!control->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return !text->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    // A combo that is not editable takes no typing, though isUserBox still counts it as a choice.
    const auto* combo = qobject_cast<const QComboBox*>(control);
    return combo && combo->isEditable();
}

} // namespace orv::ui
