// The keys screen, under the settings: every action of the game's input map, under its label,
// with its two keys. A
// key's button listens for the next key pressed and puts it there, unless another action has it
// (the screen says which) or the menus keep it; Escape stops listening. Defaults brings back the
// game's own keys. Every change is kept in the player's settings and works at once. Over a
// paused mission the settings open it with Open, over themselves, and its Done calls Close.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class InputMap;
struct InputAction;

class KeyBindingsMenu : public Component {
 public:
  static constexpr float kClickVolume = 0.5f;
  // After a key is taken, presses of the screen's buttons wait this long (unscaled seconds):
  // the key just taken may be one that presses a button too (Space).
  static constexpr double kSettle = 0.3;

  Ref<GameObject> Message;  // what the last choice did
  std::string ButonClick = "click";

  // The button of a key: its argument is the action's number times two plus the slot (0 or 1).
  // The buttons are the card's children named after the action and slot ("Forward1").
  void Choose(int actionAndSlot);
  void Defaults();
  void Open();
  void Close();

  static void describe(ComponentRegistry& registry);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void take(int scancode);
  void showKeys();
  GameObject* label(int actionAndSlot) const;
  const InputMap* map() const;
  int choices() const;  // two for each action
  const InputAction& actionOf(int actionAndSlot) const;

  std::optional<int> choosing_;  // the action and slot listening for a key
  double settledAt_ = 0;
};

}  // namespace gh
