#pragma once

// A real X server of the test program's own (Xvfb), started before the
// program's QApplication so that its widgets run on Qt's xcb platform, and
// the user's keyboard and mouse as that server sees them (XTest): a key
// goes down and up in two steps, and while it is down the server repeats
// it as it repeats a key the user holds.

#include <QString>

namespace orv::test::display {

// Starts Xvfb on a free display and points DISPLAY and Qt at it; false when
// no server could start (unavailable() says why).
bool start();
// Why no server runs; empty when one does.
QString unavailable();
// Ends the server (after the QApplication is gone).
void stop();

// The server repeats a held key first `delayMs` after it went down, then
// every `intervalMs`.
void setKeyRepeat(int delayMs, int intervalMs);
// A key by its X name ("Return", "w", "Tab"), down or up.
void keyDown(const char* keysym);
void keyUp(const char* keysym);
// The left button pressed and let go at a point of the screen.
void click(int x, int y);
// The wheel turned one notch at a point of the screen: towards the user
// (down) or away from him.
void wheel(int x, int y, bool down);
// Returns once the program has handled every event the server sent it so
// far (the keys and clicks given, and what they raised), however slowly
// the server and the program run.
void settle();

} // namespace orv::test::display
