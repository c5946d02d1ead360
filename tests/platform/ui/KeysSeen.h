#pragma once

// Counts the key events of one kind and key that reach the program's
// windows, as the display server sends them.

#include <QApplication>
#include <QKeyEvent>

namespace orv::test {

class KeysSeen : public QObject {
public:
    KeysSeen(QEvent::Type type, Qt::Key key) : m_type(type), m_key(key) { qApp->installEventFilter(this); }
    ~KeysSeen() override { qApp->removeEventFilter(this); }
    KeysSeen(const KeysSeen&) = delete;
    KeysSeen& operator=(const KeysSeen&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched->isWindowType() && e->type() == m_type && static_cast<QKeyEvent*>(e)->key() == m_key)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
    Qt::Key m_key;
};

} // namespace orv::test
