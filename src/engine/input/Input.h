// Named input: the axes and buttons the game reads, fed by any number of sources. Which names
// there are, and which keys and gamepad buttons drive them, the game declares (InputMap).
// Keys: F, Escape (the phone's Back key), LeftShift, and the menus' navigation: Up, Down, Left,
// Right, Tab and Submit (Enter or Space; a gamepad's pad or stick and its A); Any, held while any
// key, any mouse button but the left (a click is the pointer's) or any gamepad button is down.
//
// Sources (keyboard, mouse, gamepad, touch controls, the scripted source of tests and the
// autopilot) each fill an InputFrame once per frame, before anything else runs. The frames are
// merged: an axis takes the value of largest magnitude, a button or key is held if any source
// holds it. "Went down" and "went up" compare this frame with the last. Each device's source also
// says whether it held anything, so that the game knows which device the player uses.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace gh {

enum class Key { F, Escape, LeftShift, Up, Down, Left, Right, Tab, Submit, Any, Count };

// The kinds of device a player holds, for hints that name the right key or button.
enum class InputDevice { None, Keyboard, Gamepad, Touch, Count };

struct InputFrame {
  std::map<std::string, float, std::less<>> axes;
  std::map<std::string, bool, std::less<>> buttons;
  std::array<bool, size_t(Key::Count)> keys{};
  std::array<bool, size_t(InputDevice::Count)> used{};  // a device held something this frame

  void axis(std::string_view name, float value);
  void button(std::string_view name, bool held);
  void key(Key k, bool held) { keys[size_t(k)] = keys[size_t(k)] || held; }
  void use(InputDevice d, bool active) { used[size_t(d)] = used[size_t(d)] || active; }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Adds what this source holds this frame to frame.
  virtual void poll(InputFrame& frame) = 0;
};

class Input : public System {
 public:
  // Registers itself with the world as a system and as the Input service.
  explicit Input(World& world);
  ~Input() override;

  void addSource(InputSource& source) { sources_.push_back(&source); }
  void removeSource(InputSource& source) { std::erase(sources_, &source); }

  float getAxis(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  bool getKey(Key k) const { return current_.keys[size_t(k)]; }
  bool getKeyDown(Key k) const { return current_.keys[size_t(k)] && !previous_.keys[size_t(k)]; }
  bool getKeyUp(Key k) const { return !current_.keys[size_t(k)] && previous_.keys[size_t(k)]; }
  // Everything the game reads this frame, merged from the sources (a replay keeps it).
  const InputFrame& frame() const { return current_; }
  // The device the player took up last (pressed something on after the others), or None yet.
  InputDevice lastDevice() const { return lastDevice_; }

  // A layer that covers the whole game (a full-screen advertisement) holds the input back from
  // the next frame on: the game then reads nothing held, and only the layer reads what the
  // devices hold, through raw(). Once let go, whatever is still held counts as just pressed, so
  // a layer that closes on a key closes when the key comes up, not when it goes down.
  void setHeldBack(bool heldBack) { heldBack_ = heldBack; }
  bool heldBack() const { return heldBack_; }
  const InputFrame& raw() const { return heldBack_ ? raw_ : current_; }

  // A recorded run played back in a window: the game reads only the playback, and what the
  // devices hold (the keys, the pads, the pointer's presses) goes to devices() instead, for
  // whoever watches to steer the playback itself. pollDevices() reads them between frames too,
  // while the playback is paused and the game runs no frame.
  void setPlayback(InputSource* playback) { playback_ = playback; }
  void pollDevices();
  const InputFrame& devices() const { return devices_; }
  const InputFrame& previousDevices() const { return previousDevices_; }

  // A camera that the mouse turns asks for the pointer in each frame it runs: a window then hides
  // and holds the pointer, and every motion of the mouse turns the camera with no button held.
  // A frame without the ask (a pause, a panel, another camera) lets the pointer go.
  void askForPointerLook() { pointerLookAsked_ = true; }
  // Whether the frame just run asked for it; read by the window before the next frame's input.
  // Never during a playback: the mouse turns nothing there, and the watcher needs the pointer.
  bool pointerLookAsked() const { return pointerLookAsked_ && !playback_; }

  void beginFrame(World&) override;

 private:
  static bool held(const InputFrame& f, std::string_view name);
  World& world_;
  std::vector<InputSource*> sources_;
  InputFrame current_;
  InputFrame previous_;
  bool heldBack_ = false;
  InputDevice lastDevice_ = InputDevice::None;
  InputFrame raw_;  // what the devices hold while the input is held back
  InputSource* playback_ = nullptr;
  InputFrame devices_;
  InputFrame previousDevices_;
  bool pointerLookAsked_ = false;
};

// A source that holds whatever it is told: for tests, the autopilot and headless runs.
class ScriptedInput : public InputSource {
 public:
  void setAxis(std::string_view name, float value) { held_.axes[std::string(name)] = value; }
  void setButton(std::string_view name, bool held) { held_.buttons[std::string(name)] = held; }
  void setKey(Key k, bool held) { held_.keys[size_t(k)] = held; }
  // Holds a button or key for exactly the next frame, then lets go.
  void tapButton(std::string_view name) { taps_.emplace_back(name); }
  void tapKey(Key k) { keyTaps_.push_back(k); }
  void releaseAll() { held_ = {}; }

  void poll(InputFrame& frame) override;

 private:
  InputFrame held_;
  std::vector<std::string> taps_;
  std::vector<Key> keyTaps_;
};

}  // namespace gh
