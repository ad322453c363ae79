/*
 * Movement goes through the scripted source registered with Input, while a panel's button is
 * pressed directly.
 */
#include "mission/AutopilotHands.h"

#include "engine/ui/Button.h"

namespace gh {

void StickHands::move(float horizontal, float vertical) {
  axes_.setAxis("Horizontal", horizontal);
  axes_.setAxis("Vertical", vertical);
}

bool StickHands::press(Button& button) { return button.press(); }

}  // namespace gh
