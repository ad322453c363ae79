/*
 * Lets the player rebind keys by number, where one integer stands for both an action and one of
 * its two slots. Choose starts listening and remembers the number, update polls for a captured
 * key, and take binds it, saves it and redraws the labels. choosing_ is set only while a key is
 * awaited, and hiding the screen clears it. The bindings come from world services, and most steps
 * allow for those being absent.
 */
#include "frontend/KeyBindingsMenu.h"

#include "engine/core/World.h"
#include "engine/input/InputMap.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/scene/FieldBinding.h"
#include "frontend/MenuSteps.h"

namespace gh {

namespace {

// Number 5 is action 2, slot 1: actionOf divides by two and this takes the remainder.
int slotOf(int actionAndSlot) { return actionAndSlot % 2; }

}  // namespace

const InputMap* KeyBindingsMenu::map() const { return world().service<const InputMap>(); }

// Gives 0 without an input map, so Choose turns down every number before actionOf could use the
// map.
int KeyBindingsMenu::choices() const { return map() ? 2 * int(map()->actions().size()) : 0; }

// Needs a map and a number from 0 to choices() - 1; it checks neither.
const InputAction& KeyBindingsMenu::actionOf(int actionAndSlot) const {
  return map()->actions()[size_t(actionAndSlot / 2)];
}

void KeyBindingsMenu::onEnable() {
  menu::setText(Message.get(), "Choose a key to change it");
  if (map())
    for (const InputAction& a : map()->actions())
      menu::setText(gameObject().findChild("Card/" + a.name), InputMap::labelOf(a));
  showKeys();
}

void KeyBindingsMenu::onDisable() {
  // Otherwise a key pressed after the screen has closed would still be captured.
  if (KeyBindings* keys = world().service<KeyBindings>()) keys->stopListening();
  choosing_.reset();
}

void KeyBindingsMenu::Choose(int actionAndSlot) {
  KeyBindings* keys = world().service<KeyBindings>();
  if (!keys || actionAndSlot < 0 || actionAndSlot >= choices()) return;
  // Drops the press that the newly bound key may itself cause: a key taken at 10.0 seconds blocks
  // choices until 10.3.
  if (world().time().unscaledTime < settledAt_) return;
  menu::playClick(*this, ButonClick, kClickVolume);
  // Restores the label of a key chosen earlier but never pressed, which would otherwise go on
  // saying "Press a key".
  showKeys();
  choosing_ = actionAndSlot;
  keys->listen();
  menu::setText(label(actionAndSlot), "Press a key");
  menu::setText(Message.get(), "A key for " + actionOf(actionAndSlot).name +
                                   " (Escape: keep it as it is)");
}

void KeyBindingsMenu::Defaults() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (KeyBindings* keys = world().service<KeyBindings>()) {
    keys->stopListening();
    keys->resetToDefaults();
    // Without a settings service the defaults still apply but are not saved.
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

// Relies on update having checked that a choice is pending and that the bindings exist. The choice
// is copied and cleared first, so every outcome, a refusal included, ends the listening and the
// player has to press a button again.
void KeyBindingsMenu::take(int scancode) {
  const int chosen = *choosing_;
  choosing_.reset();
  settledAt_ = world().time().unscaledTime + kSettle;
  KeyBindings& keys = *world().service<KeyBindings>();
  if (scancode == KeyBindings::kEscape) {
    menu::setText(Message.get(), "Nothing changed");
  } else if (auto refused = keys.bind(actionOf(chosen).name, slotOf(chosen), scancode)) {
    menu::setText(Message.get(), *refused + ": choose another");
  } else {
    if (PlayerSettings* settings = world().service<PlayerSettings>()) keys.save(*settings);
    menu::setText(Message.get(), actionOf(chosen).name + " is now on " +
                                     KeyBindings::keyName(scancode));
  }
  showKeys();
}

void KeyBindingsMenu::showKeys() {
  if (!map()) return;
  const KeyBindings* keys = world().service<KeyBindings>();
  // Stands in when there is no bindings service, so the labels still show the keys the map starts
  // with.
  const KeyBindings defaults(*map());
  for (int i = 0; i < choices(); ++i)
    menu::setText(label(i), KeyBindings::keyName((keys ? *keys : defaults).key(actionOf(i).name, slotOf(i))));
}

GameObject* KeyBindingsMenu::label(int actionAndSlot) const {
  // Slots count from 0 but the button names from 1: slot 1 of an action called "Brake" is found at
  // "Card/Brake2/Label".
  const std::string name = "Card/" + actionOf(actionAndSlot).name +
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
