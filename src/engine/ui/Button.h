// A pressable element: a click, a tap or code (the autopilot) calls one named operation on a
// component of the target object, with an integer or object argument when the operation takes
// one. A press counts only when the button is active and enabled, interactable itself, and every
// canvas group above it lets it be pressed: exactly as for a player's finger. An object with
// several Buttons is one button with several calls: a press of the first makes them all, in order.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class World;

class Button : public Component {
 public:
  Ref<GameObject> target;         // none: the button's own object
  std::string targetComponent;    // the class name of the component whose operation is called
  std::string operation;
  int argument = 0;               // for operations that take a whole number
  Ref<GameObject> objectArgument; // for operations that take an object
  bool interactable = true;
  Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

  // Presses the button; false (and nothing happens) when it cannot be pressed now.
  bool press();
  bool canBePressed() const;
  // The colour multiplier for the button's own image: pressed, disabled or neither.
  Vec4 tint() const;
  // Presses the button at a scene path ("Canvas/Panel/Play"), as a player's tap would; false if
  // there is no such button or it cannot be pressed.
  static bool pressAt(World& world, std::string_view path);

  // Set by the pointer handling while a finger or the mouse holds the button down.
  bool held = false;
  // Set by the focus navigation while the keyboard or gamepad would press this button.
  bool focused = false;

  // The target has the component, and the component the operation.
  void checkFields(FieldFaults& faults) const;

 protected:
  void awake() override;

 private:
  Component* targetComponentObject() const;
  bool call();
};

}  // namespace gh
