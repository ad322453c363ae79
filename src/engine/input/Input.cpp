/*
 * Builds one merged InputFrame per frame from the registered sources and answers the game's
 * queries from it. beginFrame sets the last frame aside, polls, notes the device taken up last and
 * may then hide the result. Going down and up is worked out by comparing the two frames.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <utility>

#include "engine/core/World.h"

namespace gh {

void InputFrame::axis(std::string_view name, float value) {
  auto it = axes.find(name);
  if (it == axes.end())
    axes.emplace(std::string(name), value);
  else if (std::abs(value) > std::abs(it->second))
    it->second = value;
}

void InputFrame::button(std::string_view name, bool isHeld) {
  auto it = buttons.find(name);
  if (it == buttons.end())
    buttons.emplace(std::string(name), isHeld);
  else
    it->second = it->second || isHeld;
}

Input::Input(World& world) : world_(world) {
  world_.addSystem(*this);
  world_.setService<Input>(this);
}

Input::~Input() {
  world_.removeSystem(*this);
  // The entry stays in the world's list with a null pointer, so later lookups get null.
  world_.setService<Input>(nullptr);
}

void Input::beginFrame(World&) {
  previous_ = std::move(current_);
  current_ = {};
  if (playback_) {
    pollDevices();
    playback_->poll(current_);
  } else {
    for (InputSource* s : sources_) s->poll(current_);
  }
  // Starts at 1 to skip None. If two devices are taken up in the same frame, the later enumerator
  // wins.
  for (size_t d = 1; d < current_.used.size(); ++d)
    if (current_.used[d] && !previous_.used[d]) lastDevice_ = InputDevice(d);
  // Comes after the device loop, so lastDevice() keeps following the player while the game reads
  // an empty frame.
  if (heldBack_) raw_ = std::exchange(current_, {});
  pointerLookAsked_ = false;
}

void Input::pollDevices() {
  previousDevices_ = std::exchange(devices_, {});
  for (InputSource* s : sources_)
    if (s != playback_) s->poll(devices_);
}

bool Input::held(const InputFrame& f, std::string_view name) {
  auto it = f.buttons.find(name);
  return it != f.buttons.end() && it->second;
}

float Input::getAxis(std::string_view name) const {
  auto it = current_.axes.find(name);
  return it == current_.axes.end() ? 0.0f : it->second;
}

bool Input::getButton(std::string_view name) const { return held(current_, name); }
bool Input::getButtonDown(std::string_view name) const { return held(current_, name) && !held(previous_, name); }
bool Input::getButtonUp(std::string_view name) const { return !held(current_, name) && held(previous_, name); }

void ScriptedInput::poll(InputFrame& frame) {
  for (const auto& [name, value] : held_.axes) frame.axis(name, value);
  for (const auto& [name, isHeld] : held_.buttons) frame.button(name, isHeld);
  for (size_t k = 0; k < held_.keys.size(); ++k) frame.key(Key(k), held_.keys[k]);
  for (const auto& name : taps_) frame.button(name, true);
  for (Key k : keyTaps_) frame.key(k, true);
  // Clearing after the poll makes a tap last one frame.
  taps_.clear();
  keyTaps_.clear();
}

}  // namespace gh
