/*
 * Keeps a table of two scancodes per action, in step with the input map's action list, and uses it
 * to turn a "which keys are down" test into the keyboard state the game reads. The table starts
 * from the map's own keys; load() and the settings screen change it through bind(), which vets
 * each new key. Listening is a separate one-shot exchange: listen() arms it, keyPressed() stores
 * one scancode and disarms it, and takeCaptured() hands that scancode over.
 */
#include "engine/input/KeyBindings.h"

#include <SDL.h>

#include "engine/input/KeyCodes.h"
#include "engine/prefs/PrefsStore.h"

namespace gh {

namespace {

// The arrows and Space are not in this list: an action may use them, and read() still reports them
// to the menus as well.
bool keptByTheMenus(int scancode) {
  return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER ||
         scancode == SDL_SCANCODE_TAB || scancode == SDL_SCANCODE_F11;
}

// Zero is refused here, so bind() cannot empty a slot; load() writes that 0 itself.
bool usable(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES && !keptByTheMenus(scancode); }

}  // namespace

// The header spells this number out, so the build stops here if it ever differs from SDL's.
static_assert(KeyBindings::kEscape == SDL_SCANCODE_ESCAPE);
static_assert(keycode::A == SDL_SCANCODE_A && keycode::W == SDL_SCANCODE_W && keycode::Enter == SDL_SCANCODE_RETURN &&
              keycode::Space == SDL_SCANCODE_SPACE && keycode::F11 == SDL_SCANCODE_F11 && keycode::Up == SDL_SCANCODE_UP &&
              keycode::KeypadEnter == SDL_SCANCODE_KP_ENTER && keycode::LeftCtrl == SDL_SCANCODE_LCTRL &&
              keycode::RightShift == SDL_SCANCODE_RSHIFT);

// The map is held by pointer and must outlive this object. defaults() reads map_, so map_ has to
// stay declared before keys_.
KeyBindings::KeyBindings(const InputMap& map) : map_(&map), keys_(defaults()) {}

// Entry a belongs to the map's action a. The other methods index both lists with one number, so
// the map's actions must keep their order and count.
std::vector<std::array<int, 2>> KeyBindings::defaults() const {
  std::vector<std::array<int, 2>> keys;
  for (const InputAction& a : map_->actions()) keys.push_back(a.keys);
  return keys;
}

void KeyBindings::resetToDefaults() { keys_ = defaults(); }

std::optional<size_t> KeyBindings::indexOf(std::string_view action) const {
  const auto& actions = map_->actions();
  for (size_t a = 0; a < actions.size(); ++a)
    if (actions[a].name == action) return a;
  return std::nullopt;
}

int KeyBindings::key(std::string_view action, int slot) const {
  const auto a = indexOf(action);
  return a && (slot == 0 || slot == 1) ? keys_[*a][size_t(slot)] : 0;
}

// Only the exact action and slot are excepted, so a key on an action's first slot is also refused
// for its second. Asking for 0 would find any empty slot; bind() rules 0 out before it asks.
std::optional<std::pair<std::string, int>> KeyBindings::holder(int scancode, std::string_view exceptAction,
                                                               int exceptSlot) const {
  for (size_t a = 0; a < keys_.size(); ++a)
    for (int slot = 0; slot < 2; ++slot)
      if (keys_[a][size_t(slot)] == scancode && !(map_->actions()[a].name == exceptAction && slot == exceptSlot))
        return std::pair{map_->actions()[a].name, slot};
  return std::nullopt;
}

// Gives nothing on success and the reason on refusal, in which case the table is unchanged.
std::optional<std::string> KeyBindings::bind(std::string_view action, int slot, int scancode) {
  const auto a = indexOf(action);
  if (!a || (slot != 0 && slot != 1)) return "there is no action '" + std::string(action) + "'";
  if (!usable(scancode)) return keyName(scancode) + " stays with the menus";
  if (auto other = holder(scancode, action, slot)) return keyName(scancode) + " is already " + other->first;
  keys_[*a][size_t(slot)] = scancode;
  return std::nullopt;
}

KeyboardState KeyBindings::read(const std::function<bool(int)>& down) const {
  KeyboardState k;
  for (size_t a = 0; a < keys_.size(); ++a) {
    std::array<bool, 2>& held = k.actions[map_->actions()[a].name];
    // An empty slot reads as not held without asking down() about scancode 0.
    for (size_t slot = 0; slot < 2; ++slot) held[slot] = keys_[a][slot] > 0 && down(keys_[a][slot]);
  }
  // The menus' own keys.
  k.arrowUp = down(SDL_SCANCODE_UP), k.arrowDown = down(SDL_SCANCODE_DOWN);
  k.arrowLeft = down(SDL_SCANCODE_LEFT), k.arrowRight = down(SDL_SCANCODE_RIGHT);
  k.spaceBar = down(SDL_SCANCODE_SPACE);
  k.escape = down(SDL_SCANCODE_ESCAPE), k.tab = down(SDL_SCANCODE_TAB);
  k.enter = down(SDL_SCANCODE_RETURN) || down(SDL_SCANCODE_KP_ENTER);
  return k;
}

// A setting that names a key the menus keep, or one another action already has, is left at the
// game's own key.
void KeyBindings::load(const PrefsStore& settings) {
  for (size_t a = 0; a < keys_.size(); ++a)
    for (int slot = 0; slot < 2; ++slot) {
      const std::string& action = map_->actions()[a].name;
      const std::string name = settingKey(action, slot);
      if (!settings.has(name)) continue;
      const int code = settings.get(name);
      // A stored 0 means the slot was emptied, which bind() would refuse.
      if (code == 0)
        keys_[a][size_t(slot)] = 0;
      else
        bind(action, slot, code);
    }
}

void KeyBindings::save(PrefsStore& settings) const {
  for (size_t a = 0; a < keys_.size(); ++a)
    for (int slot = 0; slot < 2; ++slot) settings.set(settingKey(map_->actions()[a].name, slot), keys_[a][size_t(slot)]);
}

// The first key ends the listening, whichever it is. It is not vetted here: Escape is captured
// like the rest, and bind() does the refusing.
bool KeyBindings::keyPressed(int scancode) {
  if (!listening_) return false;
  captured_ = scancode;
  listening_ = false;
  return true;
}

std::optional<int> KeyBindings::takeCaptured() { return std::exchange(captured_, std::nullopt); }

// Slots count from 0 in code and from 1 in the settings: slot 1 of Jump is stored as Key.Jump.2.
std::string KeyBindings::settingKey(std::string_view action, int slot) {
  return "Key." + std::string(action) + "." + std::to_string(slot + 1);
}

std::string KeyBindings::keyName(int scancode) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return "None";
  const char* name = SDL_GetScancodeName(SDL_Scancode(scancode));
  // SDL gives an empty name for a scancode it has no word for; the number then stands in, as in
  // "Key 200".
  return name && *name ? name : "Key " + std::to_string(scancode);
}

}  // namespace gh
