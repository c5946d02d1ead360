#include "platform/ui/HeldKeys.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

namespace orv::ui {

namespace {

// A release and a press this close together (in the events' own
// milliseconds) are one held key repeating: nobody lets go of a key and
// presses it again within a couple of milliseconds.
constexpr qint64 SameMoment = 2;

class HeldKeysWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Each release reaches its window once, before the widgets it
        // travels through: it is noted there.
        if (e->type() == QEvent::KeyRelease && watched->isWindowType()) {
            const auto* release = static_cast<const QKeyEvent*>(e);
            m_releasedAt.insert(idOf(release), release->timestamp());
        }
        return false;
    }

    bool isFresh(const QKeyEvent* press) const
    {
        if (press->isAutoRepeat())
            return false;
        const auto released = m_releasedAt.constFind(idOf(press));
        return released == m_releasedAt.cend() || qAbs(qint64(press->timestamp() - *released)) > SameMoment;
    }

private:
    // The key itself, whatever the modifiers make of it (Shift let go
    // before the key changes its code, not its scan code).
    static quint64 idOf(const QKeyEvent* e)
    {
        return e->nativeScanCode() != 0 ? (quint64(1) << 32) | e->nativeScanCode() : quint64(quint32(e->key()));
    }

    // When each key was last let go, or released as half of a repeat.
    QHash<quint64, quint64> m_releasedAt;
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
