/*
 * Matches a control's badge, on every update, to the input device last used, showing either a
 * written name or a sign.
 */
#include "engine/ui/KeyHint.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {
void show(GameObject* o, bool shown) {
  // A missing child is passed over, and setActive is called only on a change, since this runs at
  // every update.
  if (o && o->activeSelf() != shown) o->setActive(shown);
}
}  // namespace

void KeyHint::update() {
  const Input* input = world().service<Input>();
  const InputDevice device = input ? input->lastDevice() : InputDevice::None;
  const bool pad = device == InputDevice::Gamepad;
  const std::string& name = pad ? gamepad : keyboard;
  // A sign wins over a name: with both set, Text is hidden and Sign shown.
  const bool sign = pad && !gamepadSign.empty();
  GameObject* badge = gameObject().findChild("Badge");
  show(badge, (device == InputDevice::Keyboard || pad) && (sign || !name.empty()));
  if (!badge || !badge->activeSelf()) return;
  GameObject* text = badge->findChild("Text");
  GameObject* image = badge->findChild("Sign");
  show(text, !sign);
  show(image, sign);
  if (Text* t = text ? text->getComponent<Text>() : nullptr) t->text = name;
  if (Image* i = image ? image->getComponent<Image>() : nullptr) i->sprite = gamepadSign;
}

}  // namespace gh
