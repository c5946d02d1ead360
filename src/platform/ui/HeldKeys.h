#pragma once

// A key held down told apart from a key pressed afresh, program-wide,
// however the display server repeats it: a held key comes again as a
// release and a press at the same moment (Qt marks both as a repeat when it
// sees them together, and neither when it reads the press too late), or as
// presses that the platform marks as repeats. A press is judged by itself
// and the release just before it, never by whether the key's last release
// was seen: a release can go where this program never sees it (to a window
// a message box blocks, while a key tapped to open that box is let go), and
// the next press of that key is the user's own all the same.

class QKeyEvent;

namespace orv::ui {

// Starts following the keys (done once, by the forms layer's windows and
// boxes as they are made, so that the release of a repeat is known when its
// press comes).
void followHeldKeys();

// Whether the key press `press` is the user's own fresh press: not a repeat
// of a key held down.
bool isFreshPress(const QKeyEvent* press);

} // namespace orv::ui
