// The missions' routes and how many markers each has: entry 0 is the route's start, where the
// gate waits, and the gate walks on to the last; the route ends where the mission's step passes
// markers - 2. Each route is a route line of a level file, whose gates are the markers: the
// level is refused when it loads if it gives a route more or fewer gates than this table
// (mission/LevelRoutes.h), and the mission scene takes the gates from the level's route object.
#pragma once

#include <string_view>

namespace gh::mission {

struct RouteLength {
  std::string_view field;  // the Manager's list of the route's markers
  std::string_view level;  // the level file (assets/levels/NAME.level) that lays the route out
  std::string_view route;  // the name of its route line there
  int markers;
};

inline constexpr RouteLength kRouteLengths[] = {
    {"CheckpointSpawnLvl2", "level02", "Route", 6},     {"CheckpointSpawnLvl3", "level03", "Route", 6},
    {"CheckpointSpawnLvl4", "level04", "Route", 7},     {"CheckpointSpawnLvl05", "level05", "Route", 3},
    {"CheckpointSpawnLvl5", "level05", "RouteBack", 3}, {"CheckpointSpawnLvl6", "level06", "Route", 11},
    {"CheckpointSpawnLvl7", "level07", "Route", 5},     {"CheckpointSpawnLvl08", "level08", "Route", 5},
    {"CheckpointSpawnLvl8", "level08", "RouteBack", 7}, {"CheckpointSpawnLvl09", "level09", "Route", 4},
    {"CheckpointSpawnLvl9", "level09", "RouteBack", 5}, {"CheckpointSpawnLvl10", "level10", "Route", 5},
    {"CheckpointSpawnLvl11", "level10", "RouteBack", 5},
};

// The number of markers of the route in that field (0 for a field that is no route).
constexpr int routeLength(std::string_view field) {
  for (const RouteLength& r : kRouteLengths)
    if (r.field == field) return r.markers;
  return 0;
}

// The name of the level's route line for the route in that field ("" for a field that is no route).
constexpr std::string_view routeOfField(std::string_view field) {
  for (const RouteLength& r : kRouteLengths)
    if (r.field == field) return r.route;
  return {};
}

}  // namespace gh::mission
