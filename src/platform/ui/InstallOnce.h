#pragma once

// One application-wide event filter of each kind, installed the first time
// a control needs it.

#include <QCoreApplication>

namespace orv::ui {

template <class T> void installFilterOnce()
{
    static T* filter = nullptr;
    if (!filter && qApp) {
        filter = new T;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace orv::ui
