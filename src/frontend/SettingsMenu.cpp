/*
 * Turns the settings screen's buttons into stored player settings and shows the results as text.
 * The small operations pass a key and a value or a step to choose, step or changeVolume, which
 * store it and then call showValues to write every label afresh. Full screen, render scale and
 * volume are also handed on to the running app or the audio listener, while the ads switch goes to
 * the AdManager. Opening the screen enables its object, and that fills the labels through
 * onEnable.
 */
#include "frontend/SettingsMenu.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/scene/FieldBinding.h"
#include "frontend/MenuSteps.h"
#include "mission/DrivingSettings.h"
#include "replay/Ghost.h"

namespace gh {

namespace {

// 0 gives "Off" and 50 gives "50%".
std::string percentText(int percent) { return percent == 0 ? "Off" : std::to_string(percent) + "%"; }
const char* onOff(bool on) { return on ? "On" : "Off"; }
// Only the sign counts: -1 is Small, 0 is Normal and 1 is Large.
const char* sizeName(int step) { return step < 0 ? "Small" : step > 0 ? "Large" : "Normal"; }

}  // namespace

// The values may have changed while the screen was closed, so they are read again each time it
// opens.
void SettingsMenu::onEnable() { showValues(); }

void SettingsMenu::MusicLouder() { changeVolume(PlayerSettings::kMusicVolume, kStep); }
void SettingsMenu::MusicQuieter() { changeVolume(PlayerSettings::kMusicVolume, -kStep); }
void SettingsMenu::SoundLouder() { changeVolume(PlayerSettings::kEffectsVolume, kStep); }
void SettingsMenu::SoundQuieter() { changeVolume(PlayerSettings::kEffectsVolume, -kStep); }

void SettingsMenu::AdsOff() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (AdManager::instance) AdManager::instance->AdsOff();
  // The label is read back from the AdManager, so this has to follow the switch.
  showValues();
}

void SettingsMenu::AdsOn() {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (AdManager::instance) AdManager::instance->AdsOn();
  showValues();
}

void SettingsMenu::FullScreenOff() { setFullScreen(false); }
void SettingsMenu::FullScreenOn() { setFullScreen(true); }
void SettingsMenu::RenderScaleDown() { changeRenderScale(-kRenderScaleStep); }
void SettingsMenu::RenderScaleUp() { changeRenderScale(kRenderScaleStep); }
// The stored key says "hidden", so Off stores 1 and On stores 0. The siren and ghost keys are
// turned round in the same way, while the cruise key stores 1 for On.
void SettingsMenu::MinimapOff() { choose(driving::kMinimapHidden, 1); }
void SettingsMenu::MinimapOn() { choose(driving::kMinimapHidden, 0); }
// The size is a percentage with 100 as its largest value, which is also where it stands when
// nothing is stored: the first press on Smaller goes one step below 100.
void SettingsMenu::MapSmaller() { step(driving::kMinimapSize, -driving::kMinimapStep, driving::kSmallestMinimap, 100, 100); }
void SettingsMenu::MapLarger() { step(driving::kMinimapSize, driving::kMinimapStep, driving::kSmallestMinimap, 100, 100); }
void SettingsMenu::LeftHanded() { choose(driving::kLeftHanded, 1); }
void SettingsMenu::RightHanded() { choose(driving::kLeftHanded, 0); }
// The touch size has three values, -1, 0 and 1, and starts from 0 when unset.
void SettingsMenu::ButtonsSmaller() { step(driving::kTouchSize, -1, -1, 1, 0); }
void SettingsMenu::ButtonsLarger() { step(driving::kTouchSize, 1, -1, 1, 0); }
void SettingsMenu::CruiseOff() { choose(driving::kAutoAccelerate, 0); }
void SettingsMenu::CruiseOn() { choose(driving::kAutoAccelerate, 1); }
void SettingsMenu::SirenOff() { choose(driving::kSirenOff, 1); }
void SettingsMenu::SirenOn() { choose(driving::kSirenOff, 0); }
// The views do not wrap round: a step back from view 0 stays at 0, and a step on from the last
// view stays there.
void SettingsMenu::ViewBefore() { step(driving::kCameraView, -1, 0, driving::kViews - 1, 0); }
void SettingsMenu::ViewAfter() { step(driving::kCameraView, 1, 0, driving::kViews - 1, 0); }
void SettingsMenu::GhostOff() { choose(Ghost::kOffSetting, 1); }
void SettingsMenu::GhostOn() { choose(Ghost::kOffSetting, 0); }

void SettingsMenu::Open() {
  menu::playClick(*this, ButonClick, kClickVolume);
  // The two screens take turns: returnTo goes off before this one comes on, and Close does the
  // reverse.
  menu::deactivate(returnTo.get());
  menu::activate(&gameObject());
}

void SettingsMenu::Close() {
  menu::playClick(*this, ButonClick, kClickVolume);
  menu::deactivate(&gameObject());
  menu::activate(returnTo.get());
}

// Kept at once; the window follows at the next frame (and keeps the setting when F11 moves it).
void SettingsMenu::setFullScreen(bool on) {
  menu::playClick(*this, ButonClick, kClickVolume);
  // The choice is stored even when there is no app service to carry it out.
  if (PlayerSettings* settings = world().service<PlayerSettings>()) settings->set(AppControl::kFullScreen, on ? 1 : 0);
  if (AppControl* app = world().service<AppControl>()) app->setFullscreen(on);
  showValues();
}

// Seen from the next frame on: the world is drawn smaller and stretched, the screens stay sharp.
void SettingsMenu::changeRenderScale(int by) {
  // step plays the click and refreshes the labels itself, so neither is repeated here. The lowest
  // scale is one step, never 0, and an unset scale starts from 100.
  step(AppControl::kRenderScale, by, kRenderScaleStep, 100, 100);
  const PlayerSettings* settings = world().service<PlayerSettings>();
  AppControl* app = world().service<AppControl>();
  // Read back after the step, so the app gets the value now stored; 75 percent becomes 0.75.
  if (settings && app) app->setRenderScale(float(settings->percent(AppControl::kRenderScale)) / 100.0f);
}

// The new volume is heard from the click on: the click itself plays at it.
void SettingsMenu::changeVolume(const char* key, int by) {
  if (PlayerSettings* settings = world().service<PlayerSettings>()) {
    settings->setPercent(key, settings->percent(key) + by);
    // The listener takes both volumes together, so the one that was not changed is passed along
    // too. Both are read from the settings after the change has been stored.
    AudioListener::setPlayerVolumes(world(), settings->percent(PlayerSettings::kMusicVolume) / 100.0f,
                                    settings->percent(PlayerSettings::kEffectsVolume) / 100.0f);
  }
  menu::playClick(*this, ButonClick, kClickVolume);
  showValues();
}

void SettingsMenu::choose(const char* key, int value) {
  menu::playClick(*this, ButonClick, kClickVolume);
  // Without the settings service the click still sounds, but nothing is kept and the labels show
  // their fallbacks.
  if (PlayerSettings* settings = world().service<PlayerSettings>()) settings->set(key, value);
  showValues();
}

// One step along a setting of a few values, held at its ends; unset, it stands at `unset`, and
// outside them (a file edited by hand) at the nearer end.
void SettingsMenu::step(const char* key, int by, int lowest, int highest, int unset) {
  menu::playClick(*this, ButonClick, kClickVolume);
  if (PlayerSettings* settings = world().service<PlayerSettings>()) {
    // The start is clamped before the step is added, so that a stray value does not swallow
    // presses. For a range of -1 to 1, a stored 7 counts as 1 and a step down gives 0; without
    // this clamp it would give 6, held to 1, and the press would seem to do nothing.
    const int now = std::clamp(settings->has(key) ? settings->get(key) : unset, lowest, highest);
    settings->set(key, std::clamp(now + by, lowest, highest));
  }
  showValues();
}

// Each label is worked out from the stored state, never from the button pressed, so every
// operation can end with this one call. It also has to work without the settings service: volumes
// and render scale then show 100%, and full screen shows Off.
void SettingsMenu::showValues() {
  const PlayerSettings* settings = world().service<PlayerSettings>();
  const auto shown = [settings](const char* key) { return percentText(settings ? settings->percent(key) : 100); };
  menu::setText(MusicValue.get(), shown(PlayerSettings::kMusicVolume));
  menu::setText(SoundValue.get(), shown(PlayerSettings::kEffectsVolume));
  // With no AdManager the label says On.
  const bool adsOn = !AdManager::instance || AdManager::instance->playerWantsAds();
  menu::setText(AdsValue.get(), onOff(adsOn));
  menu::setText(FullScreenValue.get(), onOff(settings && settings->get(AppControl::kFullScreen)));
  // The renderer holds the scale to a quarter at least, whatever a hand-edited file says.
  const int renderScale = settings ? settings->percent(AppControl::kRenderScale) : 100;
  // The same floor is applied to the label, so it does not name a smaller scale than the one
  // drawn.
  menu::setText(RenderScaleValue.get(), percentText(std::max(renderScale, kRenderScaleStep)));
  const driving::Choices c = driving::choicesOf(settings);
  static const char* const kMapSizes[] = {"Small", "Medium", "Large"};
  static const char* const kViewNames[] = {"Chase", "Near", "Far"};
  menu::setText(MinimapValue.get(), onOff(c.minimapShown));
  // The percentage becomes an index by counting steps above the smallest size: none gives Small,
  // one gives Medium and two give Large. A change to the smallest size or the step must keep this
  // between 0 and 2, or the list needs more names.
  menu::setText(MapSizeValue.get(), kMapSizes[(c.minimapPercent - driving::kSmallestMinimap) / driving::kMinimapStep]);
  menu::setText(HandValue.get(), c.leftHanded ? "Left" : "Right");
  menu::setText(ButtonSizeValue.get(), sizeName(c.touchSize));
  menu::setText(CruiseValue.get(), onOff(c.autoAccelerate));
  menu::setText(SirenValue.get(), onOff(c.siren));
  // The view number indexes the names directly, so a view added to driving::kViews needs a name
  // here as well.
  menu::setText(ViewValue.get(), kViewNames[c.cameraView]);
  // Only a stored 1 reads as Off; any other value, or no settings service, shows On.
  menu::setText(GhostValue.get(), onOff(!(settings && settings->get(Ghost::kOffSetting) == 1)));
}

void SettingsMenu::describe(ComponentRegistry& registry) {
  // Scenes bind their labels and buttons by these quoted names, ButonClick included, so they must
  // stay in step with the scene data.
  registry.add<SettingsMenu>("SettingsMenu")
      .field("MusicValue", &SettingsMenu::MusicValue)
      .field("SoundValue", &SettingsMenu::SoundValue)
      .field("AdsValue", &SettingsMenu::AdsValue)
      .field("FullScreenValue", &SettingsMenu::FullScreenValue)
      .field("RenderScaleValue", &SettingsMenu::RenderScaleValue)
      .field("MinimapValue", &SettingsMenu::MinimapValue)
      .field("MapSizeValue", &SettingsMenu::MapSizeValue)
      .field("HandValue", &SettingsMenu::HandValue)
      .field("ButtonSizeValue", &SettingsMenu::ButtonSizeValue)
      .field("CruiseValue", &SettingsMenu::CruiseValue)
      .field("SirenValue", &SettingsMenu::SirenValue)
      .field("ViewValue", &SettingsMenu::ViewValue)
      .field("GhostValue", &SettingsMenu::GhostValue)
      .field("returnTo", &SettingsMenu::returnTo)
      .field("ButonClick", &SettingsMenu::ButonClick)
      .op("MusicLouder", &SettingsMenu::MusicLouder)
      .op("MusicQuieter", &SettingsMenu::MusicQuieter)
      .op("SoundLouder", &SettingsMenu::SoundLouder)
      .op("SoundQuieter", &SettingsMenu::SoundQuieter)
      .op("AdsOff", &SettingsMenu::AdsOff)
      .op("AdsOn", &SettingsMenu::AdsOn)
      .op("FullScreenOff", &SettingsMenu::FullScreenOff)
      .op("FullScreenOn", &SettingsMenu::FullScreenOn)
      .op("RenderScaleDown", &SettingsMenu::RenderScaleDown)
      .op("RenderScaleUp", &SettingsMenu::RenderScaleUp)
      .op("MinimapOff", &SettingsMenu::MinimapOff)
      .op("MinimapOn", &SettingsMenu::MinimapOn)
      .op("MapSmaller", &SettingsMenu::MapSmaller)
      .op("MapLarger", &SettingsMenu::MapLarger)
      .op("LeftHanded", &SettingsMenu::LeftHanded)
      .op("RightHanded", &SettingsMenu::RightHanded)
      .op("ButtonsSmaller", &SettingsMenu::ButtonsSmaller)
      .op("ButtonsLarger", &SettingsMenu::ButtonsLarger)
      .op("CruiseOff", &SettingsMenu::CruiseOff)
      .op("CruiseOn", &SettingsMenu::CruiseOn)
      .op("SirenOff", &SettingsMenu::SirenOff)
      .op("SirenOn", &SettingsMenu::SirenOn)
      .op("ViewBefore", &SettingsMenu::ViewBefore)
      .op("ViewAfter", &SettingsMenu::ViewAfter)
      .op("GhostOff", &SettingsMenu::GhostOff)
      .op("GhostOn", &SettingsMenu::GhostOn)
      .op("Open", &SettingsMenu::Open)
      .op("Close", &SettingsMenu::Close);
}

}  // namespace gh
