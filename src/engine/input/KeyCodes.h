// Keyboard keys by their place on the keyboard (scancodes, numbered as USB keyboards number them),
// whatever their labels say: what a game's actions name as their keys. 0 is no key.
#pragma once

namespace gh::keycode {

inline constexpr int A = 4, C = 6, D = 7, F = 9, H = 11, I = 12, R = 21, S = 22, T = 23, W = 26;
inline constexpr int Enter = 40, Escape = 41, Tab = 43, Space = 44, F11 = 68;
inline constexpr int Right = 79, Left = 80, Down = 81, Up = 82, KeypadEnter = 88;
inline constexpr int LeftCtrl = 224, LeftShift = 225, RightShift = 229;

}  // namespace gh::keycode
