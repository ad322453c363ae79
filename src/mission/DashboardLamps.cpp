/*
 * Each frame, reads the current vehicle's cruise control, siren and velocity and shows them on two
 * button images and a speed text, keeping no state but the buttons' unlit colours.
 */
#include "mission/DashboardLamps.h"

#include <cmath>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mission/GameManager.h"
#include "vehicles/VehicleSiren.h"

namespace gh {

// The button's own colour, as the scene gives it, is its unlit colour.
void DashboardLamps::light(const Ref<GameObject>& button, bool on, Vec4 lit, Vec4& unlit, bool& known) {
  Image* image = button ? button->getComponent<Image>() : nullptr;
  if (!image) return;
  // The colour must be saved before the first write below; saved later, or again on each call, the
  // lit colour could become the unlit one.
  if (!known) unlit = image->color, known = true;
  image->color = on ? lit : unlit;
}

void DashboardLamps::update() {
  const GameManager* gm = GameManager::Instance;
  const GameObject* car = gm ? gm->vehicle() : nullptr;
  const auto* controller = car ? car->getComponent<VehicleController>() : nullptr;
  const auto* horn = car ? car->getComponent<VehicleSiren>() : nullptr;
  // With no vehicle or no such component the lamp goes unlit.
  light(cruise, controller && controller->autoAccelerate, cruiseLit, cruiseUnlit_, cruiseKnown_);
  light(siren, horn && horn->on, sirenLit, sirenUnlit_, sirenKnown_);
  if (Text* text = speed ? speed->getComponent<Text>() : nullptr) {
    const auto* body = car ? car->getComponent<RigidBody>() : nullptr;
    const Vec3 v = body ? body->velocity() : Vec3(0);
    // Only ground speed counts, so falling adds nothing: x 3 and z 4 give 5 m/s, times 3.6 is "18
    // km/h".
    text->text = std::to_string(int(std::lround(glm::length(Vec2(v.x, v.z)) * 3.6f))) + " km/h";
  }
}

void DashboardLamps::describe(ComponentRegistry& registry) {
  registry.add<DashboardLamps>("DashboardLamps")
      .field("cruise", &DashboardLamps::cruise)
      .field("siren", &DashboardLamps::siren)
      .field("speed", &DashboardLamps::speed)
      .field("cruiseLit", &DashboardLamps::cruiseLit)
      .field("sirenLit", &DashboardLamps::sirenLit);
}

}  // namespace gh
