// The keyboard keys of the driving and on-foot actions: two for each, the player's to choose,
// kept in the player's settings as "Key.<Action>.1" and "Key.<Action>.2". A key is its place on
// the keyboard (a scancode, numbered as USB keyboards number them), whatever its label says;
// 0 is no key.
//
// The menus keep their own keys whatever the player chooses (the arrows, Tab, Enter, Space,
// Escape), so that a player who moves the driving keys can always find the way back; Escape,
// Enter, Tab and F11 cannot be chosen for an action.
//
// The settings screen asks for a key by listening: the next key pressed in the window is
// captured for it instead of acting.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/DeviceMapping.h"

namespace gh {

class PrefsStore;

enum class KeyAction { Forward, Back, Left, Right, Sprint, Jump, Fire, Interact, Recover, Camera, Siren, Cruise, Count };

inline constexpr int kKeyActionCount = int(KeyAction::Count);

class KeyBindings {
 public:
  static constexpr int kEscape = 41;  // the key that stops listening

  KeyBindings();  // the game's own keys

  int key(KeyAction action, int slot) const { return keys_[size_t(action)][size_t(slot)]; }
  // The other action and slot that already has this key, if one does.
  std::optional<std::pair<KeyAction, int>> holder(int scancode, KeyAction except, int exceptSlot) const;
  // Puts the key on the action's slot; refuses (and says why) a key another action has, or one
  // the menus keep for themselves.
  std::optional<std::string> bind(KeyAction action, int slot, int scancode);
  void resetToDefaults();

  // The keyboard as the game's actions see it, from which keys are down.
  KeyboardState read(const std::function<bool(int scancode)>& down) const;

  void load(const PrefsStore& settings);
  void save(PrefsStore& settings) const;

  void listen() { listening_ = true, captured_.reset(); }
  void stopListening() { listening_ = false, captured_.reset(); }
  bool listening() const { return listening_; }
  // The window hands over every key pressed; while listening it is captured (true) and does
  // nothing else.
  bool keyPressed(int scancode);
  // The key captured since listen(), once.
  std::optional<int> takeCaptured();

  static const char* actionName(KeyAction action);
  static std::string settingKey(KeyAction action, int slot);
  // "W", "Left Shift", "Up"; "None" for 0.
  static std::string keyName(int scancode);

 private:
  std::array<std::array<int, 2>, kKeyActionCount> keys_;
  bool listening_ = false;
  std::optional<int> captured_;
};

}  // namespace gh
