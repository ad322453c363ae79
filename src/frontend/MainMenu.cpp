/*
 * Drives the main menu along two paths: operations that buttons call by name, and a check of the
 * Back key on every update. The operations act through the menu:: steps, the stored preferences
 * and the menu ads, and the two ways into play store the chosen mode before they ask for the next
 * scene. For the Back key, lateUpdate records whether another screen was open, and the next update
 * uses that record to tell whose press it is. Opening the quit dialog blocks MainCanvas, and
 * NOExit lifts the block again.
 */
#include "frontend/MainMenu.h"

#include "ads/MenuAds.h"
#include "frontend/MusicOn.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/CLProgress.h"
#include "replay/GhostRun.h"
#include "progress/ProgressKeys.h"

namespace gh {

void MainMenu::start() {
  // This comes before the wait, because playWait counts scaled time and a scale left at 0 would
  // hold the play button back forever. The button is not hidden here, so the scene must bring it
  // in switched off for the delay to be seen.
  world().setTimeScale(1);
  if (playButtonDelay <= 0)
    menu::activate(playButton);
  else
    startRoutine("playWait", playWait());
}

Routine MainMenu::playWait() {
  co_await WaitSeconds{playButtonDelay};
  menu::activate(playButton);
}

void MainMenu::update() {
  // held() stands first because it also arms the key: it has to run on every update, even while
  // the quit dialog is open, to notice that the key was let go.
  if (!back_.held(world()) || (ExitCanvas && ExitCanvas->activeSelf())) return;
  // The Back that closed a screen over the menu (settings, more games, the reset question) in
  // this frame was that screen's, and one while the menu's buttons still come in was meant for
  // the splash (a second press, to make sure): it asks nothing more until it is let go.
  if (screenWasOpen_ || buttonsComingIn()) {
    // Without this the same press would still count on the next update, when screenWasOpen_ may
    // already be false, and the quit dialog would open.
    back_.disarm();
    return;
  }
  ShowExitCanvas();
}

// Taken after the updates, so a screen that closes itself on Back still counts as open for this
// menu, whichever of the two is updated first.
void MainMenu::lateUpdate() { screenWasOpen_ = screenOverMenuOpen(); }

bool MainMenu::buttonsComingIn() const {
  // With no panel or no canvas group there is nothing to wait for, and the buttons count as
  // settled.
  const CanvasGroup* group = MainPanel ? MainPanel->getComponent<CanvasGroup>() : nullptr;
  return group && !group->interactable;
}

// The screens over the menu are the quit dialog's siblings.
bool MainMenu::screenOverMenuOpen() const {
  const GameObject* popups = ExitCanvas ? ExitCanvas->parent() : nullptr;
  if (!popups) return false;
  for (const auto& screen : popups->children())
    if (screen.get() != ExitCanvas.get() && screen->activeSelf()) return true;
  return false;
}

// --------------------------------------------------------------------------------------------
// Into play

void MainMenu::PlayLevel() {
  ButtonClickSound();
  menuAds(world()).MainMenuPlay();
  // Both ways into play write this key, 0 here and 1 in FreeMode, so the choice of an earlier
  // visit never lingers.
  prefsOf(*this).set(keys::FreeMode, 0);
  menu::loadScene(world(), "LevelSelector");
}

void MainMenu::FreeMode() {
  prefsOf(*this).set(keys::FreeMode, 1);
  menu::loadScene(world(), "Inapp");
}

void MainMenu::ChoseMode() { menu::deactivate(MainCanvas); }

void MainMenu::Reset() {
  ButtonClickSound();
  // This empties the whole preferences store, the play mode included. The best runs are cleared by
  // a separate call that is given the store's file; if it fails, the fault is only logged and the
  // preferences stay cleared.
  prefsOf(*this).clearAll();
  if (auto fault = clearBestRuns(prefsOf(*this).file())) world().console().log(*fault);
}

// --------------------------------------------------------------------------------------------
// Quitting

void MainMenu::ShowExitCanvas() {
  ButtonClickSound();
  menuAds(world()).MainMenuExit();
  menu::activate(ExitCanvas);
  menu::setInteractable(MainCanvas.get(), false);
}

void MainMenu::NOExit() {
  ButtonClickSound();
  menu::deactivate(ExitCanvas);
  menu::setInteractable(MainCanvas.get(), true);
}

void MainMenu::YesExit() {
  ButtonClickSound();
  if (auto* app = world().service<AppControl>()) app->quit();
}

// --------------------------------------------------------------------------------------------
// Links, popups, music

void MainMenu::RateUS() {
  ButtonClickSound();
  menuAds(world()).RateUs();
}

void MainMenu::More() {
  ButtonClickSound();
  menuAds(world()).MoreGames();
}

void MainMenu::Notavailablepopup() { menu::deactivate(NotAvailablePopup); }

void MainMenu::ShowTarget(GameObject* Target) {
  ButtonClickSound();
  menu::activate(Target);
}

void MainMenu::HideTarget(GameObject* Target) {
  ButtonClickSound();
  // ShowTarget does not block the canvas, but something else may have done so before; closing a
  // popup therefore makes sure that the menu takes presses again.
  if (!menu::interactable(MainCanvas.get())) menu::setInteractable(MainCanvas.get(), true);
  menu::deactivate(Target);
}

AudioSource* MainMenu::music() const {
  // The survivor goes first: when the menu is entered again, the music being heard belongs to the
  // object kept from an earlier scene, not to this scene's own copy.
  if (MusicOn* survivor = MusicOn::Instance()) return survivor->music();
  return BackgroundMusic ? BackgroundMusic->getComponent<AudioSource>() : nullptr;
}

void MainMenu::OnMusic() {
  ButtonClickSound();
  // The source is enabled rather than told to play; MusicMood reads the same switch and starts no
  // new tune while it is off.
  if (AudioSource* source = music()) source->setEnabled(true);
}

void MainMenu::OffMusic() {
  if (AudioSource* source = music()) source->setEnabled(false);
}

void MainMenu::CanvasIntrectableON() { menu::setInteractable(MainCanvas.get(), true); }
void MainMenu::CanvasIntrectableOF() { menu::setInteractable(MainCanvas.get(), false); }
void MainMenu::OnMainPanel() { menu::activate(MainPanel); }
void MainMenu::ButtonClickSound() { menu::playClick(*this, ButonClick, kClickVolume); }

// --------------------------------------------------------------------------------------------

void MainMenu::describe(ComponentRegistry& registry) {
  // The quoted names are what scenes bind to, so a spelling changed here has to change in the
  // scenes too.
  registry.add<MainMenu>("MainMenu")
      .field("MainCanvas", &MainMenu::MainCanvas)
      .field("ExitCanvas", &MainMenu::ExitCanvas)
      .field("playButton", &MainMenu::playButton)
      .field("playButtonDelay", &MainMenu::playButtonDelay)
      .field("ButonClick", &MainMenu::ButonClick)
      .field("MainPanel", &MainMenu::MainPanel)
      .field("NotAvailablePopup", &MainMenu::NotAvailablePopup)
      .field("BackgroundMusic", &MainMenu::BackgroundMusic)
      .op("PlayLevel", &MainMenu::PlayLevel)
      .op("FreeMode", &MainMenu::FreeMode)
      .op("ChoseMode", &MainMenu::ChoseMode)
      .op("Reset", &MainMenu::Reset)
      .op("ShowExitCanvas", &MainMenu::ShowExitCanvas)
      .op("NOExit", &MainMenu::NOExit)
      .op("YesExit", &MainMenu::YesExit)
      .op("RateUS", &MainMenu::RateUS)
      .op("More", &MainMenu::More)
      .op("Notavailablepopup", &MainMenu::Notavailablepopup)
      .op("ShowTarget", &MainMenu::ShowTarget)
      .op("HideTarget", &MainMenu::HideTarget)
      .op("OnMusic", &MainMenu::OnMusic)
      .op("OffMusic", &MainMenu::OffMusic)
      .op("CanvasIntrectableON", &MainMenu::CanvasIntrectableON)
      .op("CanvasIntrectableOF", &MainMenu::CanvasIntrectableOF)
      .op("OnMainPanel", &MainMenu::OnMainPanel)
      .op("ButtonClickSound", &MainMenu::ButtonClickSound);
}

}  // namespace gh
