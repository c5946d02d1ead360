#pragma once

// Opening a registered window in a test as a menu opens it.

#include "platform/ui/Form.h"
#include "platform/ui/ScriptedServices.h"

#include <QString>
#include <QTest>

namespace orv::test {

// Shows `name` modelessly and waits until it is the active window; what it
// said while loading is dropped, so a test sees only what its own steps show.
template <class Window> Window* openModeless(const QString& name, ui::ScriptedServices& services)
{
    auto* w = ui::FormRegistry::instance().formAs<Window>(name);
    if (!w)
        return nullptr;
    w->showModeless();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    services.clearMessages();
    return w;
}

} // namespace orv::test
