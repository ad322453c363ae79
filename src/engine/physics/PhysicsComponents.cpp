/*
 * Registers the physics component classes by name and ties each scene field name to the C++ member
 * that receives its value. Fields that make sense only above zero go through positive, which
 * checks the number before storing it, and the three colliders share their common fields through
 * colliderFields. The other fields are bound straight to their members, so limits on them have to
 * come from the code that uses the values.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

// A number that must be above zero (a mass, a radius): anything else is refused at load time.
template <class T>
FieldSpec positive(std::string name, float T::*member) {
  // Success is an empty string and anything else is the fault to report. The member is written
  // only after both checks, so a refused value leaves the component as it was.
  FieldSpec field;
  field.name = std::move(name);
  field.typeName = "a number above 0";
  // The member pointer is captured by value, because the function outlives this call inside the
  // returned spec.
  field.bind = [member](Component& c, const scenetext::Value& v, FieldBinder& binder) -> std::string {
    float value = 0;
    std::string fault = binding::convert(v, value, binder);
    if (!fault.empty()) return fault;
    // Written as "not above zero" rather than "zero or less" so that NaN, which compares false
    // with everything, is refused as well.
    if (!(value > 0)) return binding::wrongValue(v, "a number above 0");
    // The cast is unchecked: this spec may only be added to the class T whose member it names.
    static_cast<T&>(c).*member = value;
    return {};
  };
  return field;
}

template <class T>
void colliderFields(ClassBuilder<T>& b) {
  // For a member inherited from a base class, &T::isTrigger has a pointer type that names the
  // base. The casts turn it into a pointer to a member of T, the class this builder describes.
  b.field("isTrigger", static_cast<bool T::*>(&T::isTrigger)).field("center", static_cast<Vec3 T::*>(&T::center));
}

}  // namespace

void describePhysicsComponents(ComponentRegistry& registry) {
  // Bullet takes a mass of 0 to mean a body that never moves, so mass has to be above 0. The two
  // freeze switches are also written by RigidBody::setConstraints.
  registry.add<RigidBody>("RigidBody")
      .field(positive("mass", &RigidBody::mass))
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("friction", &RigidBody::friction)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("centerOfMass", &RigidBody::centerOfMass)
      .field("freezePosition", &RigidBody::freezePosition)
      .field("freezeRotation", &RigidBody::freezeRotation);

  // The builder is kept in a variable because colliderFields takes it by non-const reference,
  // which cannot bind to a temporary.
  auto box = registry.add<BoxCollider>("BoxCollider");
  colliderFields(box);
  // No lower limit is set here; makeShape raises each half extent to at least 0.001, so a size of
  // 0 gives a very thin box.
  box.field("size", &BoxCollider::size);
  auto sphere = registry.add<SphereCollider>("SphereCollider");
  colliderFields(sphere);
  sphere.field(positive("radius", &SphereCollider::radius));
  auto mesh = registry.add<MeshCollider>("MeshCollider");
  colliderFields(mesh);
  // The two lists are bound separately and not checked against each other; meshShape later leaves
  // out triangles that name a vertex outside the list.
  mesh.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);

  registry.add<CharacterController>("CharacterController")
      .field(positive("radius", &CharacterController::radius))
      .field(positive("height", &CharacterController::height))
      .field("center", &CharacterController::center)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field(positive("skinWidth", &CharacterController::skinWidth));

  registry.add<VehicleController>("VehicleController")
      .field("frontWheels", &VehicleController::frontWheels)
      .field("rearWheels", &VehicleController::rearWheels)
      .field(positive("wheelRadius", &VehicleController::wheelRadius))
      .field(positive("suspensionRestLength", &VehicleController::suspensionRestLength))
      .field(positive("suspensionStiffness", &VehicleController::suspensionStiffness))
      .field("dampingCompression", &VehicleController::dampingCompression)
      .field("dampingRelaxation", &VehicleController::dampingRelaxation)
      .field(positive("maxSuspensionTravel", &VehicleController::maxSuspensionTravel))
      .field(positive("frictionSlip", &VehicleController::frictionSlip))
      .field("rollInfluence", &VehicleController::rollInfluence)
      .field("frontDrive", &VehicleController::frontDrive)
      .field("rearDrive", &VehicleController::rearDrive)
      .field("maxEngineForce", &VehicleController::maxEngineForce)
      .field("maxBrakeForce", &VehicleController::maxBrakeForce)
      .field("handbrakeForce", &VehicleController::handbrakeForce)
      .field(positive("topSpeed", &VehicleController::topSpeed))
      .field(positive("reverseSpeed", &VehicleController::reverseSpeed))
      .field("maxSteerAngle", &VehicleController::maxSteerAngle)
      .field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
      .field(positive("steerSpeed", &VehicleController::steerSpeed))
      .field("rollingResistance", &VehicleController::rollingResistance)
      .field("airDrag", &VehicleController::airDrag)
      .field("downforce", &VehicleController::downforce)
      .field("driveWhileActive", &VehicleController::driveWhileActive)
      .field("autoAccelerate", &VehicleController::autoAccelerate)
      .field("autoSpeed", &VehicleController::autoSpeed, NumberRange{0, 400})
      .field("engineVolume", &VehicleController::engineVolume)
      .field("loadSound", &VehicleController::loadSound)
      .field("idlePitch", &VehicleController::idlePitch)
      .field("maxPitch", &VehicleController::maxPitch)
      .field("gears", &VehicleController::gears);
}

}  // namespace gh
