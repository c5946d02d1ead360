#pragma once

// Typing as the user does, into whatever has the focus: in a grid the first
// key opens the cell's editor and the rest go to it.

#include <QApplication>
#include <QString>
#include <QTest>

namespace orv::test {

inline void typeText(const QString& text)
{
    for (QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
}

// A grid's editor commits Enter on the next turn of the event loop.
inline void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

} // namespace orv::test
