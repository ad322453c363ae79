#include "mission/Manager.h"

#include "mission/GameManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/FieldBinding.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

void Manager::start() {
  Currentcar = prefsOf(*this).get(keys::ActivePlayer);
  if (GameManager::Instance) openLevel = GameManager::Instance->lvl - 1;
}

GameObject* Manager::currentCar() const {
  return Currentcar >= 0 && size_t(Currentcar) < Cars.size() ? Cars[size_t(Currentcar)].get() : nullptr;
}

void Manager::describe(ComponentRegistry& registry) {
  registry.add<Manager>("Manager")
      .startOrder(-10)
      .field("checkPoint", &Manager::checkPoint)
      .field("carEnterCheckP", &Manager::carEnterCheckP)
      .field("Cars", &Manager::Cars);
}

}  // namespace gh
