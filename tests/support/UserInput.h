#pragma once

// Keys and mouse buttons going down and up as the user's own devices send
// them: through the window system, so a modal box blocks its window as it
// does for the user, and a key or button let go after a box closed is let
// go in the window under it. A press and its release are separate steps,
// with whatever the press raised in between.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orv::test {

// To the window that has the keys: a modal box while one shows, else the
// window given them back as a box closed (which may take a turn of the
// event loop to have them).
inline QWindow* windowWithTheKeys()
{
    if (QWidget* box = QApplication::activeModalWidget())
        return box->windowHandle();
    static_cast<void>(QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 1000));
    return QGuiApplication::focusWindow();
}
inline void keyDown(Qt::Key key)
{
    if (QWindow* keys = windowWithTheKeys())
        QTest::keyPress(keys, key);
}
inline void keyUp(Qt::Key key)
{
    if (QWindow* keys = windowWithTheKeys())
        QTest::keyRelease(keys, key);
}

// The left button over the middle of `w`, through `w`'s window.
inline QPoint pointInWindow(QWidget* w)
{
    QWindow* window = w->window()->windowHandle();
    return window->mapFromGlobal(w->mapToGlobal(w->rect().center()));
}
// A window clicked while no box is shown is given the front first, as the
// window manager gives it.
inline void mouseDown(QWidget* w)
{
    QWidget* window = w->window();
    if (!QApplication::activeModalWidget() && !window->isActiveWindow()) {
        window->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(window));
    }
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, pointInWindow(w));
}
inline void mouseUp(QWidget* w)
{
    QTest::mouseRelease(w->window()->windowHandle(), Qt::LeftButton, {}, pointInWindow(w));
}
inline void mouseClick(QWidget* w)
{
    mouseDown(w);
    mouseUp(w);
}
// Keys typed one by one, each down and up (ASCII only).
inline void typeKeys(const QString& text)
{
    for (QChar ch : text) {
        if (QWindow* keys = windowWithTheKeys())
            QTest::keyClick(keys, ch.toLatin1());
    }
}

} // namespace orv::test
