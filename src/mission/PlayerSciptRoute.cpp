// The route of gates: one gate object is moved from marker to marker of the level's route as the
// vehicle passes it. After a route's last gate the gate leaves the map a second later and the
// route's end shows the level's destination, or, at the end of the first route of levels 5, 8,
// 9 and 10, the stop that leads to the second route. Levels 6, 7 and 10 also show a special
// checkpoint when the vehicle passes a particular gate.
#include <glm/gtx/norm.hpp>

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/PlayerScipt.h"
#include "mission/RouteLengths.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"

namespace gh {

using namespace mission;

// One row of the route table. The route ends at the step where i > last, so its markers 0 to
// last + 1 are used.
struct PlayerScipt::RouteRow {
  const Manager::Route* markers = nullptr;
  int last = 0;
  GameObject* shows = nullptr;   // what the route's end switches on
  bool startsAnother = false;    // the end leads to a second route: i starts again
};

// A stop shown when the vehicle passes the gate at one marker of a route.
struct PlayerScipt::ShownStop {
  GameObject* stop;
  const Manager::Route* route;
  int entry;
};

namespace {

// The gate stands at the marker: the vehicle has just passed the gate there.
// The step after which the route ends: its markers 0 to lastStep + 1 are used. A name that is no
// route of the table does not build.
consteval int lastStep(std::string_view route) {
  const int markers = routeLength(route);
  if (markers < 2) throw "not a route of the route table";
  return markers - 2;
}

}  // namespace

PlayerScipt::RouteRow PlayerScipt::routeOf(int lvl) const {
  const Manager& m = level();
  const CutSceneMan* cut = director();
  switch (lvl) {
    case 2: return {&m.CheckpointSpawnLvl2, lastStep("CheckpointSpawnLvl2"), destination(1), false};
    case 3: return {&m.CheckpointSpawnLvl3, lastStep("CheckpointSpawnLvl3"), destination(2), false};
    case 4: return {&m.CheckpointSpawnLvl4, lastStep("CheckpointSpawnLvl4"), destination(3), false};
    case 5:
      if (cut && activeInHierarchy(cut->dog))
        return {&m.CheckpointSpawnLvl05, lastStep("CheckpointSpawnLvl05"), m.dogCheckP.get(), true};
      return {&m.CheckpointSpawnLvl5, lastStep("CheckpointSpawnLvl5"), destination(4), false};
    case 6: return {&m.CheckpointSpawnLvl6, lastStep("CheckpointSpawnLvl6"), destination(5), false};
    case 7: return {&m.CheckpointSpawnLvl7, lastStep("CheckpointSpawnLvl7"), destination(6), false};
    case 8:
      if (cut && activeInHierarchy(cut->patient8))
        return {&m.CheckpointSpawnLvl08, lastStep("CheckpointSpawnLvl08"), m.hospitalCheckpoint.get(), true};
      return {&m.CheckpointSpawnLvl8, lastStep("CheckpointSpawnLvl8"), destination(7), false};
    case 9:
      if (cut && activeInHierarchy(at(cut->injuredDogs, 0)))
        return {&m.CheckpointSpawnLvl09, lastStep("CheckpointSpawnLvl09"), m.animalCheckpoint.get(), true};
      return {&m.CheckpointSpawnLvl9, lastStep("CheckpointSpawnLvl9"), destination(8), false};
    case 10:
      if (!activeInHierarchy(m.patient2))
        return {&m.CheckpointSpawnLvl10, lastStep("CheckpointSpawnLvl10"), destination(9), true};
      return {&m.CheckpointSpawnLvl11, lastStep("CheckpointSpawnLvl11"), destination(10), false};
    default: return {};
  }
}

void PlayerScipt::checkOpenLevel() {
  const int lvl = game().lvl;
  if (lvl < 2 || lvl > 10) return;
  Manager& m = level();
  GameObject* gate = m.checkPoint.get();

  const RouteRow row = routeOf(lvl);
  if (GameObject* stop = stopShownAtGate()) activate(stop);
  if (i > row.last) {
    routeEnd(row);
    return;
  }
  placeAt(gate, at(*row.markers, i + 1));
  i = i + 1;
}

void PlayerScipt::routeEnd(const RouteRow& row) {
  hideCheckPFlag();
  schedule(*this, Op::hideCheckP, 1);
  activate(row.shows);
  if (row.startsAnother) i = 0;
}

// Level 6's shore and level 7's depot show as their route passes a gate; so do level 10's two
// patients, one on each of its routes.
std::vector<PlayerScipt::ShownStop> PlayerScipt::shownStops(int lvl) const {
  const Manager& m = level();
  switch (lvl) {
    case 6: return {{m.drowningKidCheckpoint.get(), &m.CheckpointSpawnLvl6, 5}};
    case 7: return {{m.medCheckpoint.get(), &m.CheckpointSpawnLvl7, 2}};
    case 10:
      return {{m.patient1Checkpoint.get(), &m.CheckpointSpawnLvl10, 2}, {m.patient2Checkpoint.get(), &m.CheckpointSpawnLvl11, 2}};
    default: return {};
  }
}

// The gate stands at marker i of the route being driven: by its step, not its place, which two
// markers of a route can share (level 10's way back passes the second patient's street twice).
GameObject* PlayerScipt::stopShownAtGate() const {
  if (!GameManager::Instance || !game().manager) return nullptr;
  const RouteRow row = routeOf(game().lvl);
  for (const ShownStop& s : shownStops(game().lvl))
    if (row.markers == s.route && i == s.entry) return s.stop;
  return nullptr;
}

GameObject* PlayerScipt::markerAhead(int n) const {
  if (!GameManager::Instance || !game().manager) return nullptr;
  const RouteRow row = routeOf(game().lvl);
  if (!row.markers || i + n > row.last + 1) return nullptr;
  return at(*row.markers, i + n);
}

GameObject* PlayerScipt::routeLeadsTo() const {
  if (!GameManager::Instance || !game().manager) return nullptr;
  return routeOf(game().lvl).shows;
}

void PlayerScipt::hideCheckPFlag() { staging::setMarkerShownActive(level().checkPoint.get(), false); }
void PlayerScipt::hideCheckP() { deactivate(level().checkPoint); }
void PlayerScipt::enableCheckP() { activate(level().checkPoint); }

}  // namespace gh
