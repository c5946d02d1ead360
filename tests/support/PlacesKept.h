#pragma once

// Whether ticking a check box of a window (or choosing an option) moves or
// resizes any other control that was visible: what a tick shows must take a
// place kept for it, or the user's next click lands on a box that has just
// moved under the pointer.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRect>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace orv::test {

// Shows every page that `w` stands on (the tab pages around it) and scrolls
// it into view where its page scrolls, so it can be seen and ticked.
inline void showPageOf(QWidget* w)
{
    for (QWidget* child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()); tabs && qobject_cast<QStackedWidget*>(p))
            tabs->setCurrentWidget(child);
    QCoreApplication::processEvents();
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(w);
    QCoreApplication::processEvents();
}

// Where every visible widget of `window` stands, mapped to the window.
inline std::map<QWidget*, QRect> visiblePlaces(QWidget* window)
{
    std::map<QWidget*, QRect> places;
    for (QWidget* box : window->findChildren<QWidget*>())
        if (box->isVisible())
            places[box] = QRect(box->mapTo(window, QPoint()), box->size());
    return places;
}

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Makes `change` three times (a tick, a choice, back and forth) and tells
// each widget of `window` that was visible and moved or changed size
// meanwhile, with how far; `largest` receives the largest move seen.
inline QStringList movedBy(QWidget* window, const std::function<void(int)>& change, int* largest = nullptr)
{
    const QSize size = window->size();
    const std::map<QWidget*, QRect> before = visiblePlaces(window);
    QStringList moved;
    for (int i = 0; i < 3; ++i) {
        change(i);
        QCoreApplication::processEvents();
        if (window->size() != size && !moved.contains(QStringLiteral("the window")))
            moved << QStringLiteral("the window");
        for (const auto& [box, place] : before) {
            const QRect now(box->mapTo(window, QPoint()), box->size());
            if (now == place)
                continue;
            const int by = std::max({std::abs(now.x() - place.x()), std::abs(now.y() - place.y()),
                                     std::abs(now.width() - place.width()), std::abs(now.height() - place.height())});
            if (largest)
                *largest = std::max(*largest, by);
            const QString what = QStringLiteral("%1 by %2 px").arg(nameOf(box)).arg(by);
            if (!moved.contains(what))
                moved << what;
        }
    }
    return moved;
}

// Ticks `mark` (on its page) three times, so it ends the other way round,
// and tells what moved meanwhile (see movedBy).
inline QStringList movedByTicking(QWidget* window, QAbstractButton* mark, int* largest = nullptr)
{
    showPageOf(mark);
    return movedBy(window, [mark](int) { mark->setChecked(!mark->isChecked()); }, largest);
}

// The check boxes of `window` a user can tick, each on its page.
inline QList<QCheckBox*> tickableBoxes(QWidget* window)
{
    QList<QCheckBox*> boxes;
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        showPageOf(box);
        if (box->isVisible() && box->isEnabled())
            boxes << box;
    }
    return boxes;
}

} // namespace orv::test
