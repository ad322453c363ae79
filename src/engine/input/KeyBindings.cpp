#include "engine/input/KeyBindings.h"

#include <SDL.h>

#include "engine/prefs/PrefsStore.h"

namespace gh {

namespace {

constexpr const char* kActionNames[kKeyActionCount] = {"Forward", "Back", "Left", "Right",  "Sprint", "Jump",
                                                       "Fire",    "Interact", "Recover", "Camera", "Siren", "Cruise"};

constexpr std::array<std::array<int, 2>, kKeyActionCount> kDefaults = {{
    {SDL_SCANCODE_W, SDL_SCANCODE_UP},
    {SDL_SCANCODE_S, SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_A, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {SDL_SCANCODE_SPACE, 0},
    {SDL_SCANCODE_LCTRL, 0},
    {SDL_SCANCODE_F, 0},
    {SDL_SCANCODE_R, 0},
    {SDL_SCANCODE_C, 0},
    {SDL_SCANCODE_H, 0},
    {SDL_SCANCODE_T, 0},
}};

bool keptByTheMenus(int scancode) {
  return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER ||
         scancode == SDL_SCANCODE_TAB || scancode == SDL_SCANCODE_F11;
}

bool usable(int scancode) { return scancode > 0 && scancode < SDL_NUM_SCANCODES && !keptByTheMenus(scancode); }

}  // namespace

static_assert(KeyBindings::kEscape == SDL_SCANCODE_ESCAPE);

KeyBindings::KeyBindings() : keys_(kDefaults) {}

void KeyBindings::resetToDefaults() { keys_ = kDefaults; }

std::optional<std::pair<KeyAction, int>> KeyBindings::holder(int scancode, KeyAction except, int exceptSlot) const {
  for (int a = 0; a < kKeyActionCount; ++a)
    for (int slot = 0; slot < 2; ++slot)
      if (keys_[size_t(a)][size_t(slot)] == scancode && !(KeyAction(a) == except && slot == exceptSlot))
        return std::pair{KeyAction(a), slot};
  return std::nullopt;
}

std::optional<std::string> KeyBindings::bind(KeyAction action, int slot, int scancode) {
  if (!usable(scancode)) return keyName(scancode) + " stays with the menus";
  if (auto other = holder(scancode, action, slot))
    return keyName(scancode) + " is already " + actionName(other->first);
  keys_[size_t(action)][size_t(slot)] = scancode;
  return std::nullopt;
}

KeyboardState KeyBindings::read(const std::function<bool(int)>& down) const {
  auto held = [&](KeyAction a, int slot) {
    const int code = key(a, slot);
    return code > 0 && down(code);
  };
  auto either = [&](KeyAction a) { return held(a, 0) || held(a, 1); };
  KeyboardState k;
  k.w = held(KeyAction::Forward, 0), k.up = held(KeyAction::Forward, 1);
  k.s = held(KeyAction::Back, 0), k.down = held(KeyAction::Back, 1);
  k.a = held(KeyAction::Left, 0), k.left = held(KeyAction::Left, 1);
  k.d = held(KeyAction::Right, 0), k.right = held(KeyAction::Right, 1);
  k.leftShift = held(KeyAction::Sprint, 0), k.rightShift = held(KeyAction::Sprint, 1);
  k.space = either(KeyAction::Jump);
  k.leftCtrl = either(KeyAction::Fire);
  k.f = either(KeyAction::Interact);
  k.r = either(KeyAction::Recover), k.c = either(KeyAction::Camera);
  k.h = either(KeyAction::Siren), k.t = either(KeyAction::Cruise);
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
  for (int a = 0; a < kKeyActionCount; ++a)
    for (int slot = 0; slot < 2; ++slot) {
      const std::string name = settingKey(KeyAction(a), slot);
      if (!settings.has(name)) continue;
      const int code = settings.get(name);
      if (code == 0)
        keys_[size_t(a)][size_t(slot)] = 0;
      else
        bind(KeyAction(a), slot, code);
    }
}

void KeyBindings::save(PrefsStore& settings) const {
  for (int a = 0; a < kKeyActionCount; ++a)
    for (int slot = 0; slot < 2; ++slot) settings.set(settingKey(KeyAction(a), slot), keys_[size_t(a)][size_t(slot)]);
}

bool KeyBindings::keyPressed(int scancode) {
  if (!listening_) return false;
  captured_ = scancode;
  listening_ = false;
  return true;
}

std::optional<int> KeyBindings::takeCaptured() { return std::exchange(captured_, std::nullopt); }

const char* KeyBindings::actionName(KeyAction action) { return kActionNames[size_t(action)]; }

std::string KeyBindings::settingKey(KeyAction action, int slot) {
  return std::string("Key.") + actionName(action) + "." + std::to_string(slot + 1);
}

std::string KeyBindings::keyName(int scancode) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return "None";
  const char* name = SDL_GetScancodeName(SDL_Scancode(scancode));
  return name && *name ? name : "Key " + std::to_string(scancode);
}

}  // namespace gh
