#include "mission/GameManager.h"

#include "mission/Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/FieldBinding.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

GameManager* GameManager::Instance = nullptr;

void GameManager::start() {
  Instance = this;
  PrefsStore& store = prefsOf(*this);
  lvl = store.get(keys::Level);
  Currentcar = store.get(keys::ActivePlayer);
  manager = getComponent<Manager>();
}

void GameManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::playOnce(const std::string& clip, float volume) {
  if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(clip, volume);
}

void GameManager::openSuccessPanel() {
  Instance->playOnce(successSound);
  if (GameObject* panel = SuccessPanel.get()) panel->setActive(true);
}

void GameManager::describe(ComponentRegistry& registry) {
  // The controller starts first of all, the level set-up right after it.
  registry.add<GameManager>("GameManager")
      .startOrder(-20)
      .field("destinations", &GameManager::destinations)
      .field("SuccessPanel", &GameManager::SuccessPanel)
      .field("doctor6", &GameManager::doctor6)
      .field("successSound", &GameManager::successSound)
      .op("openSuccessPanel", &GameManager::openSuccessPanel);
}

}  // namespace gh
