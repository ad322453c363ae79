/*
 * Rebuilds the label each frame from nextGoal and the controller's vehicle, keeping no state of
 * its own, so it follows a change of goal at once.
 */
#include "mission/NextStopReadout.h"

#include <algorithm>
#include <cmath>

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/NextGoal.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {

// Every destination is a pad at a hospital's door; every other stop a pick-up on the way.
bool isDestination(const GameManager& gm, const GameObject* goal) {
  return std::any_of(gm.destinations.begin(), gm.destinations.end(), [&](const Ref<GameObject>& d) { return d.get() == goal; });
}

}  // namespace

void NextStopReadout::update() {
  Text* text = getComponent<Text>();
  const GameManager* gm = GameManager::Instance;
  if (!text || !gm) return;
  const GameObject* goal = nextGoal(*gm);
  const GameObject* car = gm->vehicle();
  if (!goal || !car) {
    text->text.clear();
    return;
  }
  // Height is left out: only x and z count, so a goal on a slope reads as its distance on the map.
  const Vec3 d = goal->transform().position() - car->transform().position();
  // Rounded to the nearest 5: 122 m gives 24.4, then 24, so 120; 123 m gives 24.6, then 25, so
  // 125.
  const int metres = int(std::lround(glm::length(Vec2(d.x, d.z)) / 5) * 5);  // in steps of 5 m
  // The manager needs no test here, because nextGoal returns null without one.
  const char* what = goal == gm->manager->checkPoint.get() ? "Gate" : isDestination(*gm, goal) ? "Hospital" : "Pick-up";
  text->text = std::string(what) + " " + std::to_string(metres) + " m";
}

void NextStopReadout::describe(ComponentRegistry& registry) { registry.add<NextStopReadout>("NextStopReadout"); }

}  // namespace gh
