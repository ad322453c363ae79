/*
 * Each update rewrites the Text on its own object with the horizontal speed of the game's current
 * vehicle, or 0 km/h when no vehicle or body is found.
 */
#include "mission/SpeedReadout.h"

#include <cmath>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"
#include "mission/GameManager.h"

namespace gh {

void SpeedReadout::update() {
  Text* text = getComponent<Text>();
  const GameManager* gm = GameManager::Instance;
  const GameObject* car = gm ? gm->vehicle() : nullptr;
  const auto* body = car ? car->getComponent<RigidBody>() : nullptr;
  if (!text) return;
  const Vec3 v = body ? body->velocity() : Vec3(0);
  // Vertical motion is left out; 3.6 turns m/s into km/h, so 13.9 m/s reads "50 km/h".
  text->text = std::to_string(int(std::lround(glm::length(Vec2(v.x, v.z)) * 3.6f))) + " km/h";
}

void SpeedReadout::describe(ComponentRegistry& registry) { registry.add<SpeedReadout>("SpeedReadout"); }

}  // namespace gh
