/*
 * Walks a fixed list of stops in order of priority and returns the first one active in the scene,
 * falling back to the gate, or null.
 */
#include "mission/NextGoal.h"

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"

namespace gh {


GameObject* nextGoal(const GameManager& gm) {
  if (!gm.manager) return nullptr;
  const Manager& m = *gm.manager;
  // Level 10 looks at entries 9 and 10; on other levels the second slot is null and is passed
  // over.
  GameObject* stops[] = {at(gm.destinations, gm.lvl - 1), gm.lvl == 10 ? at(gm.destinations, 10) : nullptr,
                         m.dogCheckP.get(), m.drowningKidCheckpoint.get(), m.medCheckpoint.get(),
                         m.hospitalCheckpoint.get(), m.animalCheckpoint.get(), m.patient1Checkpoint.get(),
                         m.patient2Checkpoint.get()};
  for (GameObject* s : stops)
    if (activeInHierarchy(s)) return s;
  return activeInHierarchy(m.checkPoint) ? m.checkPoint.get() : nullptr;
}

}  // namespace gh
