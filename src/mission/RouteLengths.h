// The missions' routes and how many markers each has: entry 0 is the route's start, where the
// gate waits, and the gate walks on to the last. The mission refuses a scene whose route is
// shorter; the scene generator (tools/make_mission_scene.py, which reads the lines of this
// table through tools/game_facts.py) and the tests lay their routes out with these lengths.
// Keep one route a line, as written.
#pragma once

#include <string_view>

namespace gh::mission {

struct RouteLength {
  std::string_view field;  // the Manager's list of the route's markers
  int markers;
};

inline constexpr RouteLength kRouteLengths[] = {
    {"CheckpointSpawnLvl2", 6},
    {"CheckpointSpawnLvl3", 6},
    {"CheckpointSpawnLvl4", 7},
    {"CheckpointSpawnLvl05", 3},
    {"CheckpointSpawnLvl5", 3},
    {"CheckpointSpawnLvl6", 11},
    {"CheckpointSpawnLvl7", 5},
    {"CheckpointSpawnLvl08", 5},
    {"CheckpointSpawnLvl8", 7},
    {"CheckpointSpawnLvl09", 4},
    {"CheckpointSpawnLvl9", 5},
    {"CheckpointSpawnLvl10", 5},
    {"CheckpointSpawnLvl11", 5},
};

// The number of markers of the route in that field (0 for a field that is no route).
constexpr int routeLength(std::string_view field) {
  for (const RouteLength& r : kRouteLengths)
    if (r.field == field) return r.markers;
  return 0;
}

}  // namespace gh::mission
