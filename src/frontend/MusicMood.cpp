#include "frontend/MusicMood.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void MusicMood::awake() {
  if (const AudioSource* music = getComponent<AudioSource>()) {
    menuClip_ = music->clip;
    menuVolume_ = music->volume;
  }
  scene_ = world().activeScene().name();
}

void MusicMood::update() {
  const std::string& scene = world().activeScene().name();
  if (scene == scene_) return;
  scene_ = scene;
  AudioSource* music = getComponent<AudioSource>();
  if (!music) return;
  const bool inMission = scene == missionScene;
  const std::string& clip = inMission ? missionClip : menuClip_;
  if (music->clip == clip) return;
  // The menus' tune is left where it was, to go on from there after the mission.
  if (inMission) menuAt_ = music->playbackTime();
  music->clip = clip;
  music->volume = inMission ? missionVolume : menuVolume_;
  // Switched off by the menu's music button, it stays off: the new tune waits for it.
  if (!music->isActiveAndEnabled()) return;
  music->stop();
  if (inMission)
    music->play();
  else
    music->playFrom(menuAt_);
}

void MusicMood::describe(ComponentRegistry& registry) {
  registry.add<MusicMood>("MusicMood")
      .field("missionScene", &MusicMood::missionScene)
      .field("missionClip", &MusicMood::missionClip)
      .field("missionVolume", &MusicMood::missionVolume);
}

}  // namespace gh
