/*
 * Collects what happens between two frames and merges it with the devices' present state.
 * handleEvent() gathers taps, mouse motion, focus loss and controller changes; poll() adds the
 * taps to a copy of SDL's keyboard state, passes it through the key bindings, maps keyboard, mouse
 * and controllers into one input frame, and clears what was gathered. SDL's events have to be
 * pumped before poll(), since the state it reads is brought up to date by the pump.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "engine/input/DeviceMapping.h"

namespace gh {

namespace {

// SDL's axes run from -32768 to 32767, so 16384 gives about 0.5 and the far negative end lands a
// hair below -1. No dead zone is applied here.
float stickAxis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return float(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}

bool pressed(SDL_GameController* c, SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; }

GamepadState readGamepad(SDL_GameController* c) {
  GamepadState g;
  // SDL's y axes run down; the game's run up.
  g.leftStick = Vec2(stickAxis(c, SDL_CONTROLLER_AXIS_LEFTX), -stickAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  g.rightStick = Vec2(stickAxis(c, SDL_CONTROLLER_AXIS_RIGHTX), -stickAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
  // Triggers rest at 0 in SDL, so these run from 0 to 1.
  g.leftTrigger = stickAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  g.rightTrigger = stickAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  g.a = pressed(c, SDL_CONTROLLER_BUTTON_A);
  g.b = pressed(c, SDL_CONTROLLER_BUTTON_B);
  g.x = pressed(c, SDL_CONTROLLER_BUTTON_X);
  g.y = pressed(c, SDL_CONTROLLER_BUTTON_Y);
  g.leftShoulder = pressed(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  g.rightShoulder = pressed(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  g.leftStickClick = pressed(c, SDL_CONTROLLER_BUTTON_LEFTSTICK);
  g.back = pressed(c, SDL_CONTROLLER_BUTTON_BACK);
  g.start = pressed(c, SDL_CONTROLLER_BUTTON_START);
  g.rightStickClick = pressed(c, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
  g.dpadUp = pressed(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
  g.dpadDown = pressed(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  g.dpadLeft = pressed(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  g.dpadRight = pressed(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  return g;
}

}  // namespace

// The map, and the bindings when given, are kept by reference and must outlive this source.
// Without bindings the pointer leads to the object's own set.
SdlInputSource::SdlInputSource(const InputMap& map, const std::filesystem::path& userMappings, KeyBindings* bindings)
    : map_(map), ownBindings_(map), bindings_(bindings ? bindings : &ownBindings_) {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Without the controller subsystem the list of controllers stays empty, and keyboard and mouse
  // still work.
  if (!started_) return;
  std::error_code ec;
  if (!userMappings.empty() && std::filesystem::is_regular_file(userMappings, ec)) {
    // A line SDL cannot read is skipped by SDL; a file it cannot read at all is only reported.
    userMappingsAdded_ = SDL_GameControllerAddMappingsFromFile(userMappings.c_str());
    if (userMappingsAdded_ < 0) {
      std::cerr << "gamepad mappings in " << userMappings.string() << " not read: " << SDL_GetError() << '\n';
      userMappingsAdded_ = 0;
    }
  }
  // Comes after the mappings are added, because SDL counts a joystick as a game controller only
  // when it has a mapping for it.
  openControllers();
}

// The controllers are closed while their subsystem still runs, and the subsystem is released only
// if the constructor got it.
SdlInputSource::~SdlInputSource() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Device indices shift as devices come and go, so the whole list is closed and rebuilt, which also
// keeps a controller from being listed twice. One that will not open is left out.
void SdlInputSource::openControllers() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

void SdlInputSource::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      if (started_) openControllers();
      break;
    case SDL_WINDOWEVENT:
      // A window that loses focus says so for one frame (the game pauses).
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost_ = true;
      break;
    // Auto-repeat is dropped first, so a key already held when listening begins is not captured by
    // its repeats.
    case SDL_KEYDOWN:
      // Held for the next poll even if let go before it: a quick tap between two frames counts.
      // A key the settings screen listens for is captured and does nothing else.
      if (!e.key.repeat && !bindings_->keyPressed(int(e.key.keysym.scancode)))
        tapped_.push_back(int(e.key.keysym.scancode));
      break;
    case SDL_MOUSEMOTION:
      // Motion adds up until the next poll: steps of 3, 5 and -2 count as 6. Mouse events that SDL
      // makes from touches are passed over.
      if (e.motion.which != SDL_TOUCH_MOUSEID) mouseMotion_ += Vec2(float(e.motion.xrel), float(e.motion.yrel));
      break;
    default:
      break;
  }
}

void SdlInputSource::poll(InputFrame& frame) {
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  // A copy, because the array SDL returns is its own live state and the taps must not be written
  // into it.
  std::array<Uint8, SDL_NUM_SCANCODES> keys;
  std::copy(state, state + SDL_NUM_SCANCODES, keys.begin());
  for (int code : tapped_)
    if (code >= 0 && code < SDL_NUM_SCANCODES) keys[size_t(code)] = 1;
  tapped_.clear();
  const Uint32 mouse = SDL_GetMouseState(nullptr, nullptr);
  // read() passes only scancodes above 0, so the upper bound is the one left to check.
  KeyboardState k = bindings_->read([&keys](int code) { return code < SDL_NUM_SCANCODES && keys[size_t(code)]; });
  k.mouseLeft = (mouse & SDL_BUTTON_LMASK) && !mouseLeftTaken_;
  // Counts taps as well as held keys; of the mouse, the left button is left out, as it has its own
  // field.
  k.anyKey = std::any_of(keys.begin(), keys.end(), [](Uint8 held) { return held != 0; }) ||
             (mouse & (SDL_BUTTON_MMASK | SDL_BUTTON_RMASK | SDL_BUTTON_X1MASK | SDL_BUTTON_X2MASK)) != 0;
  mapKeyboard(map_, k, frame);
  mapMouseLook(map_, mouseMotion_, pointerLook_ || (mouse & SDL_BUTTON_RMASK), frame);
  // Cleared even when the mouse was not turning the camera, so that idle motion does not pile up
  // into a jump later.
  mouseMotion_ = Vec2(0);
  for (SDL_GameController* c : controllers_) mapGamepad(map_, readGamepad(c), frame);
  // The flag is cleared after this poll even when the map names no button for it.
  if (!map_.focusLost().empty()) frame.button(map_.focusLost(), focusLost_);
  focusLost_ = false;
}

}  // namespace gh
