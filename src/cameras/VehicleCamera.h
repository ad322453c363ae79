// The chase camera: follows a vehicle from behind and above, turning after it smoothly.
//
// It follows target, or, when that is empty, the first vehicle in the simulation (the mission
// activates only the chosen one). It jumps straight behind the vehicle when it first sees it,
// each time it is switched on, and when the vehicle is put somewhere else (a level start, a
// recovery), and otherwise eases towards its place.
//
// Views: the button "Camera" steps through the chase view, a near one, a far one and a look
// back. Walls: a ball of `radius` is cast from the point looked at towards the camera's place
// against the level's fixed colliders; the camera glides in ahead of a wall it nears and never
// comes closer to one than the ball's radius, then eases back out once the way is clear. Pulled
// in, it rises by what it lost and looks twice as far ahead, so that it looks over the vehicle
// down the road: close behind a vehicle, a camera at its roof's height would see little but the
// roof (a vehicle that starts with its back to a building). Pulled in over the vehicle itself, it
// stands above the roof, never inside the body.
// Arriving: when the vehicle has stood still near one of lookTowards (the next gate, the
// destination, the hospital) for restBeforeLooking seconds with its pedals let go, the camera
// swings round so that it looks past the vehicle towards the first of them in the list that is
// on, in range and not right beside it. A vehicle stopped by a wall, or pushing at one, keeps
// the camera behind it: the player needs to see the way out. Driving onto one of
// arrivals (a destination's pad) counts as stopping there, whatever the speed: the hand-off's
// fade begins as the vehicle arrives, and the player should see where the patient goes first.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class VehicleCamera : public Component {
 public:
  enum class View { Chase, Near, Far, LookBack };

  Ref<GameObject> target;
  float distance = 8;
  float height = 3.4f;
  float nearDistance = 5.5f;
  float nearHeight = 2.7f;
  float farDistance = 13;
  float farHeight = 5.5f;
  float lookHeight = 1.6f;     // the point looked at, above the vehicle's origin
  float followSharpness = 6;   // 1/s: how quickly the camera closes on its place
  float turnSharpness = 5;     // 1/s: how quickly it swings round behind the vehicle
  float snapDistance = 30;     // farther than this from its place, it jumps
  float radius = 0.6f;         // the clearance it keeps from walls: its near plane's corners reach 0.55 m
  float releaseSharpness = 2;  // 1/s: how quickly it eases back out after a wall
  float roofClearance = 1.5f;  // metres over the roof it keeps when a wall pushes it over the vehicle
  std::vector<Ref<GameObject>> lookTowards;
  std::vector<Ref<GameObject>> arrivals;
  float lookRange = 45;        // metres from the vehicle within which it looks towards one
  float stoppedSpeed = 1.5f;   // m/s
  float restBeforeLooking = 1.5f;  // seconds

  GameObject* followed() const;
  View view() const { return view_; }
  void setView(View v) { view_ = v; }

  static void describe(ComponentRegistry& registry);

  struct Body {  // a box in the vehicle's own axes
    Vec3 min{0}, max{0};
  };

 protected:
  void onEnable() override;
  void lateUpdate() override;

 private:
  float headingFor(const GameObject& vehicle) const;
  void timeTheRest(const GameObject& vehicle, float dt);
  const GameObject* pointOfInterest(const GameObject& vehicle) const;
  Vec3 keepClearOfWalls(Vec3 aim, Vec3 place, float dt);
  Vec3 outOfTheBody(const GameObject& vehicle, Vec3 at);

  View view_ = View::Chase;
  float yaw_ = 0;
  bool placed_ = false;
  Vec3 place_{0};   // where the camera would be without walls, eased
  float reach_ = 0; // how far from the point looked at it stands
  Vec3 lastPivot_{0};
  float resting_ = 0;
  const GameObject* measured_ = nullptr;  // the vehicle body_ was measured on
  Body body_;  // seconds the vehicle has stood with its pedals let go
};

}  // namespace gh
