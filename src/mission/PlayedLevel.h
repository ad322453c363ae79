// The mission scene holds every level, each off until the controller switches on the one the
// store's "Level" names. A mission loads only that one: the other nine would cost most of the
// load and are never reached in the run (the next level is a new load of the scene).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gh {

class World;

// The level roots a load of scene leaves out in world: in the mission scene, every level but the
// stored one; nothing for another scene, or where the stored level is not one of the levels (the
// controller then says so and plays level 1 out of all of them).
std::vector<std::string> levelsNotPlayed(World& world, std::string_view scene);

}  // namespace gh
