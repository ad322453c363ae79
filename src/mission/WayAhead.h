// The way on from one point to another, as the way guide draws it and the autopilot drives it:
// along the level's streets when driving, over the navigation mesh on foot, straight where
// neither finds one.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace gh {

class GameManager;
class World;

// How far ahead along the way the guide arrow points: down the street while the turn is far,
// round the corner once it is near; on foot, the next few steps.
constexpr float kLookAheadDriving = 14;
constexpr float kLookAheadOnFoot = 3;

// The way's points, the first being `from` itself.
std::vector<Vec3> wayBetween(const GameManager& gm, Vec3 from, Vec3 to, bool driving, World& world);
// The point `ahead` metres along the way past where it comes nearest to p.
Vec3 pointAhead(const std::vector<Vec3>& way, Vec3 p, float ahead);

}  // namespace gh
