// The third-person orbit camera of the walking driver. The look stick ("Mouse X", "Mouse Y")
// turns it about the driver; while the driver is being steered, the driver turns to face the
// camera's heading. A wall (an object tagged "Wall") between the driver and the camera pulls the
// camera in front of it; anything else may stand in the way. The look speeds ignore the frame
// time, so the camera orbits even while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace gh {

class ComponentRegistry;

class RPGCamera : public Component {
 public:
  Ref<GameObject> target;
  float targetHeight = 1.2f;
  float targetSide = -0.15f;
  float distance = 4;
  float maxDistance = 6;   // carried for the scenes; the orbit does not use it
  float minDistance = 1;   // likewise
  float xSpeed = 250;
  float ySpeed = 120;
  float yMinLimit = -10;
  float yMaxLimit = 70;
  float zoomRate = 80;           // likewise
  float rotationDampening = 3;   // likewise
  float x = 20;  // yaw, degrees
  float y = 0;   // pitch, degrees
  RaycastHit hit;

  // Wraps an angle below -360 or above 360 once, then limits it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  static void describe(ComponentRegistry& registry);

 protected:
  void awake() override;
  void lateUpdate() override;
};

}  // namespace gh
