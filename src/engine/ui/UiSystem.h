// The canvases' side of input: where the mouse and fingers land, which buttons they press, and
// what the on-screen touch controls add to the named input.
//
// Pointer events (from the window, or from tests) queue up and are handled at the start of the
// frame, when the named input polls this source: a pointer that goes down on a button holds it,
// and the button is pressed when the pointer comes up over it again; a pointer that goes down on
// a touch control drives it until it comes up. The element hit is the topmost one that takes
// hits (images, texts that ask to) in the highest canvas; what it covers gets nothing, which is
// how a popup's backdrop shields the screen under it.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiLayout.h"

namespace gh {

class Canvas;
class Component;
class World;

class UiSystem : public InputSource {
 public:
  // Registers as the world's UiSystem and gathers the canvases already live.
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  LiveSet<Canvas> canvases;

  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }

  // Pointer events in screen pixels (origin top left, y down). Mouse and each finger have ids.
  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);

  // The canvases laid out for the current screen, lowest sorting order first.
  std::vector<CanvasLayout> layouts() const;
  // Where an object is laid out: its rectangle in screen pixels (origin top left, y down) and its
  // canvas's pixels per reference unit. Nothing when it is not laid out (inactive, off canvas).
  struct OnScreen {
    UiRect rect;
    float scale = 1;
  };
  std::optional<OnScreen> onScreen(const GameObject& object) const;
  // Where each control that can be pressed lies now (a button, a touch button or stick that shows),
  // in screen pixels from the bottom left as the overlays draw: what a marker drawn over the
  // screen keeps clear of.
  std::vector<UiRect> controlsShown() const;
  // Those and, in the same pixels, what shows with them to be read at a glance: the elements
  // marked KeepClear and the key badges on the controls.
  std::vector<UiRect> keptClear() const;
  // The topmost element under a screen point that takes hits, or nullptr.
  GameObject* hitTest(Vec2 screen) const;
  // Whether a pointer is busy with an element (so its click is not also a shot in the world).
  bool pointerCaptured(int id) const;

  void poll(InputFrame& frame) override;

 private:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    int id;
    Vec2 position;
  };
  struct Pointer {
    int id;
    Vec2 position;
    Vec2 previous;
    std::weak_ptr<Component> control;  // the button or touch control it holds
    Vec2 centre;                       // of the control, in reference units, at the press
    float scale = 1;
    bool contributed = false;          // has driven the input in at least one frame
  };
  void handle(const Event& e);
  void press(Pointer& p);
  void release(Pointer& p);
  void contribute(Pointer& p, InputFrame& frame);
  Pointer* pointer(int id);

  World& world_;
  Vec2 screen_{1280, 720};
  std::vector<Event> events_;
  std::vector<Pointer> pointers_;
  // Touch buttons tapped and let go within one frame: they still hold for that frame.
  std::vector<std::weak_ptr<Component>> taps_;
};

}  // namespace gh
