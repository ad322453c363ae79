// The game's named input: the axes and buttons it reads, and the keyboard keys and gamepad buttons
// that drive them. The engine knows none of these names; a game declares them (through its
// GameContent), and the devices, the key list of the settings and the checks of a scene's touch
// controls all follow the declaration.
//
// An action is what the player may give keys to (two for each, see KeyBindings): it holds a
// button, pushes one end of an axis, or holds one of the keys of `Key`, and the gamepad buttons
// it lists do the same. The sticks drive the move and look axes, the triggers the move axis's y
// (right minus left), and the mouse the look axes; the menus' own keys (the arrows, Tab, Enter,
// Space, Escape, a gamepad's pad, A, B, Back and Start) stay the engine's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace gh {

enum class PadButton {
  A, B, X, Y, LeftShoulder, RightShoulder, LeftStickClick, RightStickClick, Back, Start,
  DpadUp, DpadDown, DpadLeft, DpadRight
};

struct InputAction {
  std::string name{};        // as the settings keep it ("Key.<name>.1") and the key list names it
  std::string label{};       // what the key list shows for it; empty: its name
  std::array<int, 2> keys{};  // the game's own keys for it (scancodes; 0: none)
  // What it drives: a button, or one end of an axis (toward -1 or 1), or a key.
  std::string button{};
  std::string axis{};
  float toward = 0;
  std::optional<Key> key{};
  std::optional<Key> firstKeyHolds{};  // a key that its first key alone holds as well
  std::vector<PadButton> pad{};       // the gamepad buttons that do the same
};

class InputMap {
 public:
  // The axes the sticks, the triggers and the mouse drive.
  struct Sticks {
    std::string moveX, moveY;  // the left stick; the triggers drive moveY
    std::string lookX, lookY;  // the right stick and the mouse
  };

  InputMap& sticks(Sticks s);
  InputMap& action(InputAction a);
  // The left mouse button holds this button (when no canvas takes the click).
  InputMap& leftClick(std::string buttonName);
  // A window that loses its focus holds this button for a frame.
  InputMap& focusLost(std::string buttonName);
  // A button only an on-screen control holds.
  InputMap& button(std::string name);

  const Sticks& sticks() const { return sticks_; }
  const std::vector<InputAction>& actions() const { return actions_; }
  const InputAction* find(std::string_view actionName) const;
  static const std::string& labelOf(const InputAction& a) { return a.label.empty() ? a.name : a.label; }
  const std::string& leftClick() const { return leftClick_; }
  const std::string& focusLost() const { return focusLost_; }

  // Whether the game reads an axis or a button of that name: what a touch control drives or a
  // replay holds must be one of them.
  bool isAxis(std::string_view name) const;
  bool isButton(std::string_view name) const;
  // "Horizontal, Vertical, Mouse X, Mouse Y", for a fault that names what would do.
  std::string axisList() const;

 private:
  void addAxis(const std::string& name);
  void addButton(const std::string& name);
  Sticks sticks_;
  std::vector<InputAction> actions_;
  std::string leftClick_, focusLost_;
  std::vector<std::string> axes_, buttons_;
};

}  // namespace gh
