#include "frontend/SettingsMenu.h"

#include "ads/AdManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/scene/FieldBinding.h"
#include "frontend/MenuSteps.h"

namespace gh {

namespace {

std::string percentText(int percent) { return percent == 0 ? "Off" : std::to_string(percent) + "%"; }

}  // namespace

void SettingsMenu::onEnable() { showValues(); }

void SettingsMenu::MusicLouder() { changeVolume(PlayerSettings::kMusicVolume, kStep); }
void SettingsMenu::MusicQuieter() { changeVolume(PlayerSettings::kMusicVolume, -kStep); }
void SettingsMenu::SoundLouder() { changeVolume(PlayerSettings::kEffectsVolume, kStep); }
void SettingsMenu::SoundQuieter() { changeVolume(PlayerSettings::kEffectsVolume, -kStep); }

void SettingsMenu::AdsOff() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (AdManager::instance) AdManager::instance->AdsOff();
  showValues();
}

void SettingsMenu::AdsOn() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (AdManager::instance) AdManager::instance->AdsOn();
  showValues();
}

void SettingsMenu::FullScreenOff() { setFullScreen(false); }
void SettingsMenu::FullScreenOn() { setFullScreen(true); }

// Kept at once; the window follows at the next frame (and keeps the setting when F11 moves it).
void SettingsMenu::setFullScreen(bool on) {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (PlayerSettings* settings = world().service<PlayerSettings>()) settings->set(AppControl::kFullScreen, on ? 1 : 0);
  if (AppControl* app = world().service<AppControl>()) app->setFullscreen(on);
  showValues();
}

// The new volume is heard from the click on: the click itself plays at it.
void SettingsMenu::changeVolume(const char* key, int by) {
  if (PlayerSettings* settings = world().service<PlayerSettings>()) {
    settings->setPercent(key, settings->percent(key) + by);
    AudioListener::setPlayerVolumes(world(), settings->percent(PlayerSettings::kMusicVolume) / 100.0f,
                                    settings->percent(PlayerSettings::kEffectsVolume) / 100.0f);
  }
  menu::playClick(*this, ButonClick, kClickVolume);
  showValues();
}

void SettingsMenu::showValues() {
  const PlayerSettings* settings = world().service<PlayerSettings>();
  const auto shown = [settings](const char* key) { return percentText(settings ? settings->percent(key) : 100); };
  menu::setText(MusicValue.get(), shown(PlayerSettings::kMusicVolume));
  menu::setText(SoundValue.get(), shown(PlayerSettings::kEffectsVolume));
  const bool adsOn = !AdManager::instance || AdManager::instance->playerWantsAds();
  menu::setText(AdsValue.get(), adsOn ? "On" : "Off");
  menu::setText(FullScreenValue.get(), settings && settings->get(AppControl::kFullScreen) ? "On" : "Off");
}

void SettingsMenu::describe(ComponentRegistry& registry) {
  registry.add<SettingsMenu>("SettingsMenu")
      .field("MusicValue", &SettingsMenu::MusicValue)
      .field("SoundValue", &SettingsMenu::SoundValue)
      .field("AdsValue", &SettingsMenu::AdsValue)
      .field("FullScreenValue", &SettingsMenu::FullScreenValue)
      .field("ButonClick", &SettingsMenu::ButonClick)
      .op("MusicLouder", &SettingsMenu::MusicLouder)
      .op("MusicQuieter", &SettingsMenu::MusicQuieter)
      .op("SoundLouder", &SettingsMenu::SoundLouder)
      .op("SoundQuieter", &SettingsMenu::SoundQuieter)
      .op("AdsOff", &SettingsMenu::AdsOff)
      .op("AdsOn", &SettingsMenu::AdsOn)
      .op("FullScreenOff", &SettingsMenu::FullScreenOff)
      .op("FullScreenOn", &SettingsMenu::FullScreenOn);
}

}  // namespace gh
