// The controls of a replay watched in a window: a bar at the foot of the screen with Slower,
// Pause (Play while paused) and Faster, and the speed. The keyboard and a gamepad work them too:
// Space or Enter (a pad's A) pauses and resumes, the left and right arrows (the pad's d-pad or
// stick) play slower and faster. While a replay plays, the watcher's keys, pads and touches reach
// only these controls: the run is the recorded one, whatever the watcher presses.
//
// Buttons, by path: ReplayControls/Bar/Slower, ReplayControls/Bar/Pause, ReplayControls/Bar/Faster.
#pragma once

#include "engine/core/Component.h"
#include "replay/ReplaySpeed.h"

namespace gh {

class ComponentRegistry;
class Input;
class Text;
class World;

class ReplayControls : public Component {
 public:
  static constexpr const char* kPath = "ReplayControls";

  // Builds the controls under a new root object that survives scene loads.
  static ReplayControls& create(World& world);

  // Follows what the watcher pressed on the keyboard or a pad since the last picture.
  void follow(const Input& input);
  ReplaySpeed& speed() { return speed_; }

  // Bound to the buttons.
  void Slower();
  void PlayPause();
  void Faster();

  static void describe(ComponentRegistry& registry);

 private:
  void show();

  ReplaySpeed speed_;
  Text* speedText_ = nullptr;
  Text* pauseText_ = nullptr;
};

}  // namespace gh
