#pragma once

// Which keys are down, program-wide, so that a key held down is told apart
// from a key pressed afresh however the display server repeats it: a held
// key comes again as presses alone (the press of a key already down), or
// as a release and a press at the same moment, which Qt marks as a repeat
// only when it sees both together. A key goes down afresh only when it was
// let go by the user before.

class QKeyEvent;

namespace orv::ui {

// Starts following the keys (done once, by the forms layer's windows and
// boxes as they are made, so that a key held in a window is known when a
// box comes over it).
void followHeldKeys();

// Whether the key press `press` is the user's own fresh press: not a repeat
// of a key held down. A press that never reached a window (sent straight to
// a widget) is fresh unless it says it is a repeat.
bool isFreshPress(const QKeyEvent* press);

} // namespace orv::ui
