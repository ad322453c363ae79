// The chase camera: follows a vehicle from behind and above, turning after it smoothly.
//
// It follows target, or, when that is empty, the first vehicle in the simulation (the mission
// activates only the chosen one). It jumps straight behind the vehicle when it first sees it and when the
// vehicle is teleported far away (a level start), and otherwise eases towards its place.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace gh {

class VehicleCamera : public Component {
 public:
  Ref<GameObject> target;
  float distance = 7;
  float height = 2.6f;
  float lookHeight = 1.2f;     // the point looked at, above the vehicle's origin
  float followSharpness = 6;   // 1/s: how quickly the camera closes on its place
  float turnSharpness = 3.5f;  // 1/s: how quickly it swings round behind the vehicle
  float snapDistance = 30;     // farther than this from its place, it jumps

  GameObject* followed() const;

 protected:
  void lateUpdate() override;

 private:
  float yaw_ = 0;
  bool placed_ = false;
};

}  // namespace gh
