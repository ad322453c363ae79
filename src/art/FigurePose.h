// Poses a jointed figure, a person or a dog, by the state its animation controller is in: idle,
// walk, run, jump (and falling), die, carry, kneel. The figure is built of pivot objects found
// by name below this one, each carrying its primitive pieces as children:
//
//   person  Hips, Hips/Torso, Hips/Torso/Head, Hips/Torso/ArmL, Hips/Torso/ArmR, Hips/LegL, Hips/LegR
//   dog     Body, Body/Head, Body/Tail, Body/LegFL, Body/LegFR, Body/LegBL, Body/LegBR
//
// The state comes from the nearest animation controller on this object or above it; without one,
// from the `state` field, so that a scene can pose an extra by hand. Limbs ease from one pose to
// the next rather than snap, and walk cycles stand still while the game is paused.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

enum class PoseState { Idle, Walk, Run, Jump, Die, Carry, Kneel, Wave };

// The pose family of an animation state's name: "Walking", "run_fast", "Dying" and so on.
PoseState poseStateOf(std::string_view stateName);

class FigurePose : public Component {
 public:
  std::string kind = "person";  // person or dog
  std::string state = "idle";   // used when no animation controller is found
  float cycleSpeed = 1;         // walk and run cycles per second, as a multiple of the default

  PoseState currentState() const;
  // Where the walk or run cycle is, 0..1: the legs swing as sin(2 pi phase), so a foot comes
  // down at 0.25 and the other at 0.75.
  float cyclePhase() const { return phase_; }
  // The kind is a person or a dog; a pose set by hand is one of the seven by name (idle, walk,
  // run, jump, die, carry, kneel), since any other word would quietly stand idle.
  void checkFields(FieldFaults& faults) const;

 protected:
  void awake() override;
  void update() override;

 private:
  struct Joint {
    Transform* t = nullptr;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 angles{0};  // eased Euler offsets from rest, degrees
  };
  void bind(Joint& j, const char* path);
  void ease(Joint& j, Vec3 target, float blend);
  void posePerson(PoseState s, float blend);
  void poseDog(PoseState s, float blend);

  Joint root_, a_, b_, c_, d_, e_, f_;  // see the rigs above, in that order
  float phase_ = 0;
  float rootDrop_ = 0;
};

}  // namespace gh
