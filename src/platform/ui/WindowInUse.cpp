#include "platform/ui/WindowInUse.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace orv::ui {

QWidget* windowInUse()
{
    static QPointer<QWidget> lastInUse;
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus ? focus->window() : QApplication::activeWindow();
    // A list dropped from a combo is a window of its own, over the combo's.
    while (window && window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    if (qobject_cast<QMessageBox*>(window))
        window = nullptr;
    if (window)
        lastInUse = window;
    else if (lastInUse && lastInUse->isVisible())
        window = lastInUse;
    return window;
}

} // namespace orv::ui
