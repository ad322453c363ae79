/*
 * Builds the table that ties keys, gamepad buttons and the mouse to the named axes and buttons the
 * game reads. The table is made once and then shared read-only. The strings are the link to the
 * readers, such as the advertisement stage, which looks up "Jump" among the raw buttons, so a name
 * must change on both sides together.
 */
#include "controls/GameControls.h"

#include "engine/input/KeyCodes.h"

namespace gh {

const InputMap& gameControls() {
  using P = PadButton;
  namespace k = keycode;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const InputMap controls = [] {
    InputMap m;
    m.sticks({.moveX = "Horizontal", .moveY = "Vertical", .lookX = "Mouse X", .lookY = "Mouse Y"});
    // Forward and Back share one axis and differ only in the sign of toward.
    m.action({.name = "Forward", .keys = {k::W, k::Up}, .axis = "Vertical", .toward = 1});
    m.action({.name = "Back", .keys = {k::S, k::Down}, .axis = "Vertical", .toward = -1});
    m.action({.name = "Left", .keys = {k::A, k::Left}, .axis = "Horizontal", .toward = -1});
    m.action({.name = "Right", .keys = {k::D, k::Right}, .axis = "Horizontal", .toward = 1});
    m.action({.name = "Sprint", .keys = {k::LeftShift, k::RightShift}, .button = "Sprint",
              .firstKeyHolds = Key::LeftShift, .pad = {P::LeftShoulder, P::LeftStickClick}});
    m.action({.name = "Jump", .label = "Jump / brake", .keys = {k::Space, 0}, .button = "Jump",
              .pad = {P::A, P::RightShoulder}});
    m.action({.name = "Fire", .keys = {k::LeftCtrl, 0}, .button = "Fire1", .pad = {P::X}});
    m.action({.name = "Interact", .label = "Get in / out", .keys = {k::F, 0}, .key = Key::F, .pad = {P::Y}});
    m.action({.name = "Recover", .keys = {k::R, 0}, .button = "Recover", .pad = {P::DpadDown}});
    m.action({.name = "Camera", .keys = {k::C, 0}, .button = "Camera", .pad = {P::DpadUp, P::RightStickClick}});
    m.action({.name = "Siren", .keys = {k::H, 0}, .button = "Siren", .pad = {P::DpadLeft}});
    m.action({.name = "Cruise", .keys = {k::T, 0}, .button = "Cruise", .pad = {P::DpadRight}});
    m.leftClick("Fire1");
    m.focusLost("Pause");
    return m;
  }();
  return controls;
}

}  // namespace gh
