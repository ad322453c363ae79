// Chooses the walking driver's animation every frame from the forward stick, the sprint and
// ground contact, in one of two modes: flags on an animation controller ("walk", "run",
// "idle"), or cross-fades between named clips on a clip player.
//
//   forward v             sprinting   flags                clips
//   0.01 < v < 0.9        either      walk                 walk
//   v > 0.9               yes         walk off, then run   run
//   v > 0.9               no          walk                 walk
//   v < -0.01             either      walk                 idle
//   otherwise (0.9 too)   either      idle                 idle
// In the air the flags "walk" and "run" stay off (clips: run); a paused game changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class FieldFaults;

class PlayerAnimationC : public Component {
 public:
  bool b_AnimController = false;  // true: controller flags; false: clip cross-fades
  float runMaxAnimationSpeed = 1;
  Ref<GameObject> player;         // the object whose capsule is tested: the own object
  Ref<GameObject> mainModel;      // carries the controller or the clip player
  std::string idle = "idle", walk = "walk", run = "run", jump = "jump", die = "die";
  float moveVertical = 0;

  void AnimationSpeedSet();
  void AnimPlay();

  // The controller flags it sets; the scene is refused when it loads if mainModel's controller
  // lacks one.
  struct Flag {
    static constexpr std::string_view walk{"walk"}, run{"run"}, idle{"idle"};
  };
  void checkFlags(FieldFaults& faults) const;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  void select(bool walking, bool running, bool backwards);
};

}  // namespace gh
