// The moment a cutscene car hits something: level 1's car running into the other car's side,
// level 5's car catching the dog. The car it sits on watches its footprint against the other's;
// when they touch, the collision is played out where the camera sees it, before the fade:
//   - the crash is heard, from the car;
//   - both drives end in a skid: each navigation agent brakes to rest a short way on (the other
//     car's agent still arrives, so the opening's own timeline goes on from there);
//   - the visible bodies ("shells", children of the cars) are thrown: the other one shoved along
//     the way the car was going and spun, this one bounced back, both rocking on their springs;
//   - the other's animation gets its trigger (the dog's "Die") and its walk stops;
//   - the pieces of the debris group fly out from the point of contact and settle on the road,
//     and the steam group's puffs rise from the bonnet for as long as the scene lasts.
// Everything is moved by this component, not by physics: the same every run, and cheap.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

// A footprint on the ground: centre, heading (unit, in the ground plane) and half extents
// across (x) and along (y) the heading.
struct Footprint {
  Vec2 centre{0, 0};
  Vec2 heading{0, 1};
  Vec2 half{0.5f, 0.5f};
};
// Whether the two rectangles overlap (separating axes).
bool footprintsTouch(const Footprint& a, const Footprint& b);

class CrashImpact : public Component {
 public:
  Ref<GameObject> other;            // what the car hits
  Vec2 size{1.8f, 4.2f};            // own footprint, across and along
  Vec2 otherSize{1.8f, 4.2f};
  std::string sound = "crash";      // played once by the car's audio source
  float skid = 25;                  // own braking after the hit, m/s²
  float otherSkid = 9;              // the other's, if it drives
  Ref<GameObject> shell;            // own visible body
  Ref<GameObject> otherShell;       // the other's
  Vec3 recoil{0, 0, -0.9f};         // how far the own shell bounces back, in the car's axes
  float push = 1.6f;                // how far the other's shell is shoved along the car's way
  float spin = 28;                  // and turned, degrees
  std::string otherTrigger;         // fired on the other's animation ("Die")
  Ref<GameObject> debris;           // off until the hit; its children are the pieces
  Ref<GameObject> steam;            // off until the hit; its children are the puffs

  bool hit() const { return hitAt_ >= 0; }

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  struct Piece {
    Ref<GameObject> object;  // a piece destroyed under it is simply left out
    Vec3 velocity;
    Vec3 spinRate;  // degrees a second about its own axes
    bool resting = false;
  };
  Footprint footprintOf(const GameObject& o, Vec2 extent) const;
  void impact();
  void brake(GameObject* car, float deceleration);
  void throwDebris(Vec3 contact);
  void animate(double since, float dt);

  double hitAt_ = -1;
  bool ownAtRest_ = false, otherAtRest_ = false;
  Vec3 otherShellStart_{0, 0, 0};
  Vec3 shoveLocal_{0, 0, 0};  // the other's shove, in its own axes
  Vec3 shellStart_{0, 0, 0};
  std::vector<Piece> pieces_;
};

}  // namespace gh
