// The keyboard, mouse and game controllers of an SDL window, as an input source. The window's
// event pump hands it the events it needs (controllers coming and going, mouse motion); the
// rest is read as state when the input polls. Losing the window's focus holds "Pause" for a frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace gh {

class SdlInputSource : public InputSource {
 public:
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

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
};

}  // namespace gh
