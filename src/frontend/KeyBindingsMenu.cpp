#include "frontend/KeyBindingsMenu.h"

#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/scene/FieldBinding.h"
#include "frontend/MenuSteps.h"

namespace gh {

namespace {

KeyAction actionOf(int actionAndSlot) { return KeyAction(actionAndSlot / 2); }
int slotOf(int actionAndSlot) { return actionAndSlot % 2; }

}  // namespace

void KeyBindingsMenu::onEnable() {
  menu::setText(Message.get(), "Choose a key to change it");
  showKeys();
}

void KeyBindingsMenu::onDisable() {
  if (KeyBindings* keys = world().service<KeyBindings>()) keys->stopListening();
  choosing_.reset();
}

void KeyBindingsMenu::Choose(int actionAndSlot) {
  KeyBindings* keys = world().service<KeyBindings>();
  if (!keys || actionAndSlot < 0 || actionAndSlot >= 2 * kKeyActionCount) return;
  if (world().time().unscaledTime < settledAt_) return;
  menu::playClick(*this, ButonClick, kClickVolume);
  showKeys();
  choosing_ = actionAndSlot;
  keys->listen();
  menu::setText(label(actionAndSlot), "Press a key");
  menu::setText(Message.get(), std::string("A key for ") + KeyBindings::actionName(actionOf(actionAndSlot)) +
                                   " (Escape: keep it as it is)");
}

void KeyBindingsMenu::Defaults() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (KeyBindings* keys = world().service<KeyBindings>()) {
    keys->stopListening();
    keys->resetToDefaults();
    if (PlayerSettings* settings = world().service<PlayerSettings>()) keys->save(*settings);
  }
  choosing_.reset();
  menu::setText(Message.get(), "The game's own keys are back");
  showKeys();
}

void KeyBindingsMenu::Open() {
  menu::playClick(*this, ButonClick, kClickVolume);
  menu::activate(&gameObject());
}

void KeyBindingsMenu::Close() {
  menu::playClick(*this, ButonClick, kClickVolume);
  menu::deactivate(&gameObject());
}

void KeyBindingsMenu::update() {
  KeyBindings* keys = world().service<KeyBindings>();
  if (!choosing_ || !keys) return;
  if (auto captured = keys->takeCaptured()) take(*captured);
}

void KeyBindingsMenu::take(int scancode) {
  const int chosen = *choosing_;
  choosing_.reset();
  settledAt_ = world().time().unscaledTime + kSettle;
  KeyBindings& keys = *world().service<KeyBindings>();
  if (scancode == KeyBindings::kEscape) {
    menu::setText(Message.get(), "Nothing changed");
  } else if (auto refused = keys.bind(actionOf(chosen), slotOf(chosen), scancode)) {
    menu::setText(Message.get(), *refused + ": choose another");
  } else {
    if (PlayerSettings* settings = world().service<PlayerSettings>()) keys.save(*settings);
    menu::setText(Message.get(), std::string(KeyBindings::actionName(actionOf(chosen))) + " is now on " +
                                     KeyBindings::keyName(scancode));
  }
  showKeys();
}

void KeyBindingsMenu::showKeys() {
  const KeyBindings* keys = world().service<KeyBindings>();
  const KeyBindings defaults;
  for (int i = 0; i < 2 * kKeyActionCount; ++i)
    menu::setText(label(i), KeyBindings::keyName((keys ? *keys : defaults).key(actionOf(i), slotOf(i))));
}

GameObject* KeyBindingsMenu::label(int actionAndSlot) const {
  const std::string name = std::string("Card/") + KeyBindings::actionName(actionOf(actionAndSlot)) +
                           std::to_string(slotOf(actionAndSlot) + 1) + "/Label";
  return gameObject().findChild(name);
}

void KeyBindingsMenu::describe(ComponentRegistry& registry) {
  registry.add<KeyBindingsMenu>("KeyBindingsMenu")
      .field("Message", &KeyBindingsMenu::Message)
      .field("ButonClick", &KeyBindingsMenu::ButonClick)
      .op("Choose", &KeyBindingsMenu::Choose)
      .op("Defaults", &KeyBindingsMenu::Defaults)
      .op("Open", &KeyBindingsMenu::Open)
      .op("Close", &KeyBindingsMenu::Close);
}

}  // namespace gh
