// The walking driver's capsule: moved by a displacement, never pushed by the simulation.
//
// move(d) sweeps the capsule through the world in three phases:
//   up     the rising part of d, plus stepOffset when walking on the ground, so that kerbs up to
//          stepOffset high are stepped onto;
//   sides  the horizontal part, sliding along what it meets: walls and surfaces steeper than
//          slopeLimit stop the part of the motion into them, gentler slopes are climbed;
//   down   the falling part plus the step height (and, on the ground, stepOffset more so that the
//          capsule keeps to the ground walking down kerbs and ramps).
// A step that lands on a surface steeper than slopeLimit is undone and the move made without it.
// The capsule stays upright whatever its object's rotation. Trigger volumes do not block it;
// they see it at the next physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Physics;
namespace physics {
struct SimObject;
}

class CharacterController : public Component {
 public:
  enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

  float radius = 0.35f;
  float height = 1.8f;
  Vec3 center{0, 0.9f, 0};  // of the capsule, from the object's origin
  float stepOffset = 0.35f;
  float slopeLimit = 45;    // degrees
  float skinWidth = 0.01f;  // the gap kept to surfaces

  // Moves by displacement (world axes) and returns what the capsule touched on the way.
  int move(Vec3 displacement);
  // What the last move touched; grounded means it touched something below.
  int collisionFlags() const { return flags_; }
  bool isGrounded() const { return (flags_ & Below) != 0; }
  // The displacement of the last move per second of that frame.
  Vec3 velocity() const { return velocity_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  physics::SimObject* sim_ = nullptr;
  int flags_ = None;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace gh
