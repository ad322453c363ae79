// The third-person orbit camera of the walking driver. The look stick ("Mouse X", "Mouse Y")
// turns it about the driver; while the driver is being steered, the driver turns to face the
// camera's heading. A wall (an object tagged "Wall") between the driver and the camera pulls the
// camera in front of it; anything else may stand in the way. The look speeds ignore the frame
// time, so the camera orbits even while the game is paused. Each time it comes on it starts
// behind the driver, and while it runs with the game going it asks for the mouse pointer, so a
// mouse turns it without a button held (the pause gives the pointer back, and so does a player
// on the on-screen controls, who needs it to press them).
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
  void onEnable() override;
  void lateUpdate() override;

 private:
  // Set each time the camera comes on: its first frame turns it to look the way the driver
  // faces, so that forward on the stick walks where the driver looks.
  bool behindTarget_ = false;
};

}  // namespace gh
