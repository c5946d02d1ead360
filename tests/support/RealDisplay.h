#pragma once

// A real X server of the test program's own (Xvfb), started before the
// program's QApplication so that its widgets run on Qt's xcb platform, and
// the user's keyboard and mouse as that server sees them (XTest): a key
// goes down and up in two steps, and while it is down the server repeats
// it as it repeats a key the user holds.

#include <QString>

#include <initializer_list>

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
// Keys held down in turn, then let go the other way round (a chord: the
// modifiers first), and handled.
void chord(std::initializer_list<const char*> keys);
// Keys typed, each down and up (lower case letters, digits, blanks and
// slashes), a moment of the server's clock apart: never one key's release
// and next press at one moment, which the server's repeat of a held key is.
void typeKeys(const char* text);
// The left button (or another: 2 the middle one) pressed and let go at a
// point of the screen.
void click(int x, int y, unsigned button = 1);
// The left button pressed at a point, the pointer moved, the button let go
// where the pointer is: a drag, in steps.
void buttonDown(int x, int y);
void moveTo(int x, int y);
void buttonUp();
// The wheel turned one notch at a point of the screen: towards the user
// (down) or away from him.
void wheel(int x, int y, bool down);
// Returns once the program has handled every event the server sent it so
// far (the keys and clicks given, and what they raised), however slowly
// the server and the program run.
void settle();

} // namespace orv::test::display
