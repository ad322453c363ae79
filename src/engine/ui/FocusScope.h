// Marks a screen or popup whose buttons the keyboard and gamepad can reach: arrows, the pad or
// the stick move the focus between them, Tab and Shift+Tab go through them in order, Enter,
// Space or A press the focused one, and the Back key (Escape, B) presses the cancel button.
//
// Only the topmost scope that has something to press listens (a popup over its screen, a panel
// over the driving controls); a button belongs to the nearest scope above it. A scope with only
// a cancel button takes the Back key and nothing else.
//
// A screen whose first button appears a moment after the screen (waitForFirstFocus) focuses
// nothing until then, so that a key pressed meanwhile (a second press meant for the screen
// before) presses nothing; the focus goes to that button when it appears. An arrow still
// enters the screen's other buttons on purpose.
//
// A scope that says "press any key" (anyKeyPresses) lets every key and pad button press its
// focused button, as Submit does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class FocusScope : public Component {
 public:
  Ref<GameObject> firstFocus;    // the button focused when the scope comes up; none: the first
  Ref<GameObject> cancelButton;  // pressed by the Back key; none: Back is left to the screen
  bool markFocus = true;         // draw the focus ring (not on a full-screen skip button)
  bool focusable = true;         // false: the scope only answers the Back key
  bool waitForFirstFocus = false;  // nothing focused while firstFocus cannot be pressed yet
  bool anyKeyPresses = false;      // any key or pad button presses the focus ("press any key")

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
