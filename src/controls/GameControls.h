// The game's controls: the axes and buttons its behaviours read, the actions a player gives keys
// to (in the order of the key list of the settings), their own keys and gamepad buttons.
//
//   Horizontal  A/D, Left/Right, left stick x                     (on foot: strafe; driving: steer)
//   Vertical    W/S, Up/Down, left stick y, right minus left trigger (walk; throttle and brake)
//   Mouse X/Y   mouse motion while the right button is held or the pointer is held for looking, right stick
//   Sprint      Shift, left shoulder, left stick click (the first key is also the menus' Shift)
//   Jump        Space, gamepad A, right shoulder                  (driving: the handbrake)
//   Fire1       left Ctrl, left mouse button, gamepad X
//   key F       F, gamepad Y                                      (get in or out)
// The driver's comforts, named buttons that the touch controls hold as well:
//   Recover     R, gamepad D-pad down              (back on the road at the last gate)
//   Camera      C, gamepad D-pad up or right stick click   (the next chase view)
//   Siren       H, gamepad D-pad left              (siren and light bar on or off)
//   Cruise      T, gamepad D-pad right             (auto-accelerate on or off)
//   Pause       held for a frame when the window loses focus
#pragma once

#include "engine/input/InputMap.h"

namespace gh {

const InputMap& gameControls();

}  // namespace gh
