/*
 * Remembers which keys were pressed in a control or its watched parts, so a key-up can be matched
 * to its own press. The event filter adds each press and clears the list on focus loss, blocking
 * or hiding; releases removes a key on its first non-repeat release.
 */
#include "platform/ui/KeyUpGate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace orv::ui {

KeyUpGate::KeyUpGate(QWidget* control)
    : QObject(control)
    , m_control(control)
{
    control->installEventFilter(this);
}

void KeyUpGate::watch(QObject* part)
{
    if (part)
        part->installEventFilter(this);
}

bool KeyUpGate::releases(const QKeyEvent* e)
{
    // A repeat's release leaves the key held, so a held key goes up only when let go.
    if (e->isAutoRepeat())
        return false;
    const auto at = std::find(m_held.begin(), m_held.end(), e->key());
    if (at == m_held.end())
        return false;
    m_held.erase(at);
    return true;
}

bool KeyUpGate::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Each key is kept once, so repeated presses of a held key need one release.
        if (!m_held.contains(k))
            m_held.append(k);
        break;
    }
    case QEvent::FocusOut:
    case QEvent::WindowBlocked:
    case QEvent::Hide:
        // A watched part's own focus loss or hiding clears nothing; only the control's does.
        if (watched == m_control)
            m_held.clear();
        break;
    default:
        break;
    }
    return false;
}

} // namespace orv::ui
