#pragma once

// The window the user works in now: the one a box shown now covers, and
// whose box being edited gets the keys back after it.

class QWidget;

namespace orv::ui {

// The window of the focus (a list dropped from a combo counts as the
// combo's window), else the active one, else the one last found so while
// it is shown: right after a box closes no window may have the front yet
// (the window manager gives it back in its own time), and a box that
// follows then (the save's own question after "Sim") covers the same
// window. A message box is never the window in use.
QWidget* windowInUse();

} // namespace orv::ui
