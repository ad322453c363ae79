/*
 * Passes the registry to the describe of each of the four camera components, which registers its
 * own name and fields.
 */
#include "cameras/CameraComponents.h"

#include "cameras/CameraTarget.h"
#include "cameras/RPGCamera.h"
#include "cameras/RotateCamera.h"
#include "cameras/VehicleCamera.h"

namespace gh {

void describeCameraComponents(ComponentRegistry& registry) {
  VehicleCamera::describe(registry);
  RPGCamera::describe(registry);
  RotateCamera::describe(registry);
  CameraTarget::describe(registry);
}

}  // namespace gh
