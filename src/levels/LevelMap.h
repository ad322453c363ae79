// Levels as city maps a person can read: one character per cell, north (+z) at the top of the
// page, x growing to the right. A level file is used by scenes like a prefab (a file
// assets/levels/NAME.level stands in for a missing assets/prefabs/NAME.prefab), so a scene
// places a level with `object Level2 from level02` and refers to what it holds by path:
// `@Levels/Level2/Route/Gate1`, `@Levels/Level2/Destination`.
//
//   # comments
//   cell 8                       the side of a cell in metres
//   spawnHeight 0.6              how high above the road the vehicle is put down
//   map
//   ##########
//   #S.1..2..#
//   ...
//   end
//   place p OldPatient from OldPatient facing south at (0, 0, 2)
//
// Cells:
//   .  road             S  spawn point on a road, facing gate 1
//   #  building         1-9  the route's gates in order, each facing the next
//   H  hospital         D  the destination pad (prefab DestinationPad), facing the way it is
//   g  park                reached from the last gate
//   ~  water (the vehicle sinks below the level and the mission fails)
//   a-z (other)  a set piece, declared by a `place` line, standing on pavement
// Each gate must see the next one, and the last gate the destination, along a straight line
// over road: the line is checked when the level loads.
//
// The expansion: Ground (colliders, with surfaces to draw), Blocks (buildings with colliders),
// Hospital, Route/Gate1..GateN (empty markers), SpawnPoint, Destination and the set pieces.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/SceneText.h"

namespace gh::level {

// The level as a one-object scene document, or every fault found, each as "file:line: message".
scenetext::ParseResult expand(std::string_view text, const std::string& file);
scenetext::ParseResult expandFile(const std::filesystem::path& path, const std::string& displayName);

}  // namespace gh::level
