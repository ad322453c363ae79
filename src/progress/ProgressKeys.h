// Every key the game keeps in the progress store, in one place. All values are signed 32-bit
// integers; a key that was never written (or was cleared) reads as 0.
//
// key           meaning                                            values        absent
// "TotalMoney"  the coin balance                                   0 and up      0
//               +300 on a mission's success, +500 from the reward and "add coins" operations,
//               minus a vehicle's price when it is unlocked; every change adds to what the store
//               holds and writes the result back at once
// "Level"       number of the level to play (1-based; the mission  1..10         0: none chosen
//               uses number - 1 as the level index); written by the level map, rewritten with
//               the same number when the level is completed
// "SavedLevel"  highest level number completed; levels 1 to        0..10         0: only level 1
//               SavedLevel + 1 are open; only ever raised, by CLProgress::UpdateLevel  open
// "ActivePlayer" index of the chosen vehicle (0-based), in the     0..vehicles-1 0: the first
//               showroom's list and the mission's vehicle array
// "FreeMode"    1: the showroom leads straight into a mission;     0 or 1        0: career
//               0: it leads to the level map
// vehicle keys  one per vehicle, named by the showroom scene;      0 or 1        0: locked
//               1 = unlocked. They differ from each other and from every key here
// "loading"     written 1 when the start-up splash ends            1             0
// "Tutorial"    written 0 by the level map while nothing is done   0             0
// "BestTime<N>" level N's fastest finish in milliseconds, from the  0 and up      0: never
//               instruction panel closing to the success panel; written with "Medal<N>" in one
//               save, only when a run beats it (BestTimes.h)
// "Medal<N>"    the medal that best time earned: 1 bronze,         0..3          0: none
//               2 silver, 3 gold
//
// Three operations clear every key: the main menu's reset, the level map's reset and the
// mission's reset. After a clear the game behaves as on its first start.
#pragma once

#include <string>

namespace gh::keys {

inline constexpr const char* TotalMoney = "TotalMoney";
inline constexpr const char* Level = "Level";
inline constexpr const char* SavedLevel = "SavedLevel";
inline constexpr const char* ActivePlayer = "ActivePlayer";
inline constexpr const char* FreeMode = "FreeMode";
inline constexpr const char* Loading = "loading";
inline constexpr const char* Tutorial = "Tutorial";

// Level number n's record (1-based, as "Level").
inline std::string bestTimeKey(int levelNumber) { return "BestTime" + std::to_string(levelNumber); }
inline std::string medalKey(int levelNumber) { return "Medal" + std::to_string(levelNumber); }

// The levels of the career; the level map opens them one by one.
inline constexpr int kLevelCount = 10;
// The vehicles of the showroom and of the mission's vehicle array ("ActivePlayer" indexes them).
inline constexpr int kVehicleCount = 5;

}  // namespace gh::keys
