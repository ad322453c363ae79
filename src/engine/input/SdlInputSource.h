// The keyboard, mouse and game controllers of an SDL window, as an input source. The window's
// event pump hands it the events it needs (controllers coming and going, mouse motion); the
// rest is read as state when the input polls. Losing the window's focus holds the map's focus-lost
// button for a frame.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/input/KeyBindings.h"

union SDL_Event;
struct _SDL_GameController;

namespace gh {

class SdlInputSource : public InputSource {
 public:
  // The player's own gamepad mappings (gamecontrollerdb.txt lines) are added from userMappings
  // when that file exists, on top of SDL's own and those of SDL_GAMECONTROLLERCONFIG.
  // The devices drive the game's input map; the keyboard's actions follow bindings (the player's
  // keys) when given, else the game's own.
  explicit SdlInputSource(const InputMap& map, const std::filesystem::path& userMappings = {},
                          KeyBindings* bindings = nullptr);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // How many of the player's own mappings SDL took (0 without a file).
  int userMappingsAdded() const { return userMappingsAdded_; }

  void handleEvent(const SDL_Event& e);
  void poll(InputFrame& frame) override;
  // The window gives the left mouse button to the canvases while they hold it.
  void setMouseLeftTaken(bool taken) { mouseLeftTaken_ = taken; }
  // While the game holds the pointer for looking, mouse motion turns the camera with no button.
  void setPointerLook(bool on) { pointerLook_ = on; }

 private:
  void openControllers();
  std::vector<_SDL_GameController*> controllers_;
  Vec2 mouseMotion_{0};
  std::vector<int> tapped_;  // scancodes pressed since the last poll
  bool mouseLeftTaken_ = false;
  bool pointerLook_ = false;
  bool focusLost_ = false;
  bool started_ = false;
  int userMappingsAdded_ = 0;
  const InputMap& map_;
  KeyBindings ownBindings_;
  KeyBindings* bindings_;
};

}  // namespace gh
