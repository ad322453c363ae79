// The keyboard keys of the game's actions (its InputMap): two for each, the player's to choose,
// kept in the player's settings as "Key.<Action>.1" and "Key.<Action>.2". A key is its place on
// the keyboard (a scancode, see KeyCodes.h), whatever its label says; 0 is no key.
//
// The menus keep their own keys whatever the player chooses (the arrows, Tab, Enter, Space,
// Escape), so that a player who moves the actions' keys can always find the way back; Escape,
// Enter, Tab and F11 cannot be chosen for an action.
//
// The settings screen asks for a key by listening: the next key pressed in the window is
// captured for it instead of acting.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/DeviceMapping.h"
#include "engine/input/InputMap.h"

namespace gh {

class PrefsStore;

class KeyBindings {
 public:
  static constexpr int kEscape = 41;  // the key that stops listening

  explicit KeyBindings(const InputMap& map);  // the game's own keys

  const InputMap& map() const { return *map_; }
  // The key on the action's slot (0 or 1); 0 for an action the map does not have.
  int key(std::string_view action, int slot) const;
  // The other action and slot that already has this key, if one does.
  std::optional<std::pair<std::string, int>> holder(int scancode, std::string_view exceptAction, int exceptSlot) const;
  // Puts the key on the action's slot; refuses (and says why) a key another action has, or one
  // the menus keep for themselves.
  std::optional<std::string> bind(std::string_view action, int slot, int scancode);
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

  static std::string settingKey(std::string_view action, int slot);
  // "W", "Left Shift", "Up"; "None" for 0.
  static std::string keyName(int scancode);

 private:
  std::optional<size_t> indexOf(std::string_view action) const;
  std::vector<std::array<int, 2>> defaults() const;
  const InputMap* map_;
  std::vector<std::array<int, 2>> keys_;  // by the map's actions, in order
  bool listening_ = false;
  std::optional<int> captured_;
};

}  // namespace gh
