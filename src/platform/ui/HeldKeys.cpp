#include "platform/ui/HeldKeys.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

namespace orv::ui {

namespace {

// A release and a press this close together (in the events' own
// milliseconds) are one held key repeating: nobody lets go of a key and
// presses it again within a couple of milliseconds.
constexpr qint64 SameMoment = 2;
// A key that has neither repeated nor been let go for this long is taken
// to be up (its release went where this program could not see it): every
// display server repeats a held key well within it.
constexpr qint64 LongestRepeatDelay = 3000;

class HeldKeysWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Each key event reaches its window once, before the widgets it
            // travels through: it is counted there.
            if (watched->isWindowType())
                note(static_cast<const QKeyEvent*>(e));
            break;
        case QEvent::ApplicationStateChange:
            // Keys let go while another program has the keyboard never come
            // back here as releases.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                m_keys.clear();
            break;
        default:
            break;
        }
        return false;
    }

    bool isFresh(const QKeyEvent* press) const
    {
        if (press->isAutoRepeat())
            return false;
        const bool seen = press == m_last.event && m_last.key == press->key()
            && m_last.timestamp == press->timestamp();
        return !seen || !m_last.repeat;
    }

private:
    struct Key {
        bool down = false;
        quint64 pressedAt = 0;
        quint64 releasedAt = 0;
    };
    // The press last counted, as it goes on to the widgets.
    struct LastPress {
        const QKeyEvent* event = nullptr;
        int key = 0;
        quint64 timestamp = 0;
        bool repeat = false;
    };

    // The key itself, whatever the modifiers make of it (Shift let go
    // before the key changes its code, not its scan code).
    static quint64 idOf(const QKeyEvent* e)
    {
        return e->nativeScanCode() != 0 ? (quint64(1) << 32) | e->nativeScanCode() : quint64(quint32(e->key()));
    }

    void note(const QKeyEvent* e)
    {
        Key& key = m_keys[idOf(e)];
        if (e->type() == QEvent::KeyRelease) {
            // A release Qt knows to be half of a repeat leaves the key down.
            if (!e->isAutoRepeat()) {
                key.down = false;
                key.releasedAt = e->timestamp();
            }
            return;
        }
        const auto since = [e](quint64 then) { return qAbs(qint64(e->timestamp() - then)); };
        const bool stillDown = key.down && since(key.pressedAt) <= LongestRepeatDelay;
        const bool sameMomentAsRelease = key.releasedAt != 0 && since(key.releasedAt) <= SameMoment;
        m_last = {e, e->key(), e->timestamp(), e->isAutoRepeat() || stillDown || sameMomentAsRelease};
        key.down = true;
        key.pressedAt = e->timestamp();
    }

    QHash<quint64, Key> m_keys;
    LastPress m_last;
};

QPointer<HeldKeysWatcher>& theWatcher()
{
    static QPointer<HeldKeysWatcher> watcher;
    return watcher;
}

} // namespace

void followHeldKeys()
{
    QPointer<HeldKeysWatcher>& watcher = theWatcher();
    if (!watcher && qApp) {
        watcher = new HeldKeysWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
}

bool isFreshPress(const QKeyEvent* press)
{
    const HeldKeysWatcher* watcher = theWatcher();
    return watcher ? watcher->isFresh(press) : !press->isAutoRepeat();
}

} // namespace orv::ui
