// Where the mission wants the vehicle next: a stop the mission shows (the destination, a
// pick-up) before the route's gate, which stays a second where the route ended.
#pragma once

namespace gh {
class GameObject;
class GameManager;

GameObject* nextGoal(const GameManager& gm);
}  // namespace gh
