#pragma once

// How much of a screen a window may take. Windows are fitted to it when they
// first show, and the small-screen checks measure them against the same
// figures, so both always agree on what "fits" means.

#include <QRect>
#include <QScreen>
#include <QSize>

namespace orv::ui {

struct ScreenRoom {
    // What a window system adds around a window's inside: borders and title bar.
    static constexpr QSize WindowDecoration{16, 40};
    // The strip a desktop panel takes of the screen where the screen reports
    // none (1024×768 then leaves 1024×728).
    static constexpr int DesktopPanel = 40;
    // A scrolling body never shrinks below a few rows of controls.
    static constexpr int MinimumScrollBody = 160;

    // Where windows may stand on `screen`, title bars and borders included.
    static QRect workArea(const QScreen* screen)
    {
        const QRect available = screen->availableGeometry();
        return available == screen->geometry() ? available.adjusted(0, 0, 0, -DesktopPanel) : available;
    }
    // The most a window's inside may measure on `screen`.
    static QSize windowRoom(const QScreen* screen) { return workArea(screen).size() - WindowDecoration; }
};

} // namespace orv::ui
