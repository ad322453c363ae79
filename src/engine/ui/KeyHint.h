// A small badge on an on-screen control that names the key or gamepad button doing the same, for
// the device the player last took up: the keyboard's key ("R"), the gamepad's button ("A") or a
// sign for it (a D-pad arrow); nothing while the player plays by touch or has pressed nothing yet.
//
// The badge is the object's child "Badge", with a "Text" and a "Sign" (an image) under it; the
// component shows and hides them and leaves the layout to the scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class KeyHint : public Component {
 public:
  std::string keyboard;     // the key's name as printed on it
  std::string gamepad;      // the button's name; empty with a sign
  std::string gamepadSign;  // a sprite standing for the button (a D-pad direction)

 protected:
  void update() override;
};

}  // namespace gh
