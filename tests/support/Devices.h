// A keyboard and a gamepad held by a test, read through the real devices' bindings, as the
// window would read them.
#pragma once

#include "controls/GameControls.h"
#include "engine/input/DeviceMapping.h"
#include "engine/input/Input.h"

namespace gh::test {

struct Devices : InputSource {
  KeyboardState keyboard;
  GamepadState pad;
  void poll(InputFrame& frame) override {
    mapKeyboard(gameControls(), keyboard, frame);
    mapGamepad(gameControls(), pad, frame);
  }
};

}  // namespace gh::test
