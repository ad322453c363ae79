// Levels as city maps a person can read: one character per cell, north (+z) at the top of the
// page, x growing to the right. A level file is used by scenes like a prefab (a file
// assets/levels/NAME.level stands in for a missing assets/prefabs/NAME.prefab), so a scene
// places a level with `object Level2 from level02` and refers to what it holds by path:
// `@Levels/Level2/Route/Gate1`, `@Levels/Level2/Destination`.
//
//   # comments
//   cell 8                       the side of a cell in metres
//   spawnHeight 0.6              how high above the road the vehicle is put down
//   medals gold 45 silver 60 bronze 90   the most seconds a run may take for each medal (on the
//                                level root as LevelMedals; growing from gold to bronze)
//   opening cutscene             how the mission opens: crash, wheel (the driver at the wheel) or
//                                cutscene (on the level root as LevelStory)
//   headline Help is on its way! the success panel's headline, when not the usual one
//   pickup The dog is on board.  the line shown as a pick-up's scene fades
//   origin S                     lay the map so that this marker stands at the level's origin
//                                (default: the map's middle)
//   map
//   ##########
//   #S.1..2..#
//   ...
//   end
//   route Route 12 then D        a route: its gates in order (one letter each) and what its last
//   route RouteBack from x ab then E    gate leads to; the first starts from S, later ones from
//                                a stop or pad. Without route lines the digits 1-9 are the route.
//   stop DogStop x [shown at 2]  a special checkpoint on the road: a trigger with a minimap star;
//                                `shown at` names the gate that shows it in mid-route
//   destination SecondDestination E   a second destination pad
//   place p OldPatient from OldPatient facing south at (0, 0, 2)   a prefab on its own letter
//   mark DriverStart S facing north at (-2, 0, -8)                 an empty marker at a letter
//   camera OpeningCam at k (0, 3, 0) looking at p (0, 1, 0)        a camera, off until used
//
// Cells:
//   .  road             S  spawn point on a road, facing the first gate
//   ,  paving (a yard, a square)   D  the destination pad (prefab DestinationPad), facing the
//   #  building, behind a pavement with lamps and trees   way it is reached
//   H  hospital (its door faces the nearest pad or stop)
//   g  park (trees, benches, hedges)   T  lawn with a tree   %  field behind a fence
//   ~  water (the vehicle sinks below the level and the mission fails), banked at its shores
//   _  sand (a beach)   =  bridge (road over water, with parapets)
//   O  roundabout island   P  road with a car parked at its kerb
//   any other letter: a marker declared by a route, stop, destination, place or mark line
//
// The checks, each reported with the file and line: every gate stands on a street no wider than
// the gate spans (not in a junction or a square, where a vehicle could pass beside it); every gate
// is reached from the one before along the streets, and the last leads to what follows; the first
// gate is seen from where its route starts along a straight road (parked cars in the way). A stop that ends a route stands at least
// 36 m past its last gate, or a fast vehicle would reach it within the second the gate stays
// after the route's end. A pick-up turns the vehicle to face south (-z), so a stop is reached
// from a gate to its south and the way on leaves it southwards.
//
// The expansion: Ground (colliders, with surfaces to draw), Shore, Bridges, Blocks and Street
// (lamps and trees), Greens, ParkedCars, Hospital, one object per route with Gate1..GateN (empty
// markers), SpawnPoint, Destination and the other pads, the stops, the set pieces, the marks and
// the cameras.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/SceneText.h"

namespace gh::level {

// A level file larger than this (thirty times the largest level) is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 64 << 10;
// How far across the road the route gate's trigger reaches: a street two cells of 8 m wide, with
// a little to spare. No gate may stand on a wider road.
inline constexpr float kGateSpan = 17;
// The pavement in front of a block, which the wheels can ride up onto.
inline constexpr float kPavementWidth = 2.5f;
// The gate's trigger reaches over the pavements on either side as well (RouteGate.prefab holds at
// least this): a vehicle that passes the gate up on a pavement has passed it.
inline constexpr float kGateReach = kGateSpan + 2 * kPavementWidth;
// How far across a pad's or a stop's trigger reaches: from a quarter of a cell off a street's
// middle, over both its lanes (DestinationPad.prefab holds as much across).
inline constexpr float kPadReach = 12;

// The level as a one-object scene document, or every fault found, each as "file:line: message".
scenetext::ParseResult expand(std::string_view text, const std::string& file);
scenetext::ParseResult expandFile(const std::filesystem::path& path, const std::string& displayName);

}  // namespace gh::level
