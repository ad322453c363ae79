/*
 * Hands one registry to the describe function of each mission component class, which adds the
 * class with the fields and operations that scenes can bind.
 */
#include "mission/MissionComponents.h"

#include "mission/CrashImpact.h"
#include "mission/CutSceneMan.h"
#include "mission/DrivingSettings.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/Patrol.h"
#include "mission/PlayerScipt.h"
#include "mission/NextStopReadout.h"
#include "mission/SpeedReadout.h"
#include "mission/OpeningSkip.h"
#include "mission/SuccessSummary.h"
#include "mission/SwitchLight.h"
#include "mission/TransformRigidBody.h"
#include "mission/VehicleRecovery.h"
#include "mission/WayGuide.h"

namespace gh {

// A new mission component needs its header included above and a call here; a class that is never
// registered cannot be created from a scene by its name.
void describeMissionComponents(ComponentRegistry& registry) {
  GameManager::describe(registry);
  Manager::describe(registry);
  PlayerScipt::describe(registry);
  CutSceneMan::describe(registry);
  Patrol::describe(registry);
  CrashImpact::describe(registry);
  OpeningSkip::describe(registry);
  VehicleRecovery::describe(registry);
  NextStopReadout::describe(registry);
  SpeedReadout::describe(registry);
  SuccessSummary::describe(registry);
  SwitchLight::describe(registry);
  TransformRigidBody::describe(registry);
  WayGuide::describe(registry);
  DrivingSettings::describe(registry);
}

}  // namespace gh
