#pragma once

// Key codes as the windows' key handlers test them. Key-press events carry the
// character typed (8 Backspace, 13 Enter, 27 Esc, 46 "."); key-down and
// key-up events carry the key (46 Delete, 190 the "." key). The two are
// kept apart, as the windows test them differently.

class QKeyEvent;

namespace orv::ui {

namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
} // namespace key

// The key code of a key-down / key-up event; 0 for a key no handler of the
// program tests.
int keyCodeOf(const QKeyEvent* event);

// The character code of a key-press event; 0 when the key types no
// character (Delete, arrows, function keys...).
int keyAsciiOf(const QKeyEvent* event);

} // namespace orv::ui
