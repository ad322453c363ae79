/*
 * Dresses the level buttons from the saved progress and answers the choices made on them. start
 * reads the saved level into levelID and marks each button open or locked; LevelSelect later
 * judges by that same levelID, and either stores the choice and loads the next scene or hands over
 * to tellLocked. The notice that tellLocked shows is taken down by update once its time has
 * passed.
 */
#include "frontend/CLManager.h"

#include <algorithm>

#include "frontend/Shake.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "replay/GhostRun.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

namespace {
void setSprite(GameObject& o, const std::string& sprite) {
  if (Image* image = o.getComponent<Image>()) image->sprite = sprite;
}
}  // namespace

void CLManager::start() {
  PrefsStore& store = prefsOf(*this);
  // Read before the canvas is checked, because LevelSelect needs it even when there are no buttons
  // to dress.
  levelID = store.get(keys::SavedLevel);
  if (!levelCanvas) return;
  const auto& buttons = levelCanvas->children();
  for (size_t i = 0; i < buttons.size(); ++i) {
    GameObject& button = *buttons[i];
    const int saved = store.get(keys::SavedLevel);
    // i counts from 0 and saved is the last level done: with saved 2, buttons 0 to 2 (levels 1 to
    // 3) are open, and 0 and 1 show "Done".
    if (int(i) <= saved) {
      // A button past the end of levelIcons keeps the sprite it already has.
      if (i < levelIcons.size()) setSprite(button, levelIcons[i]);
      if (saved == 0) store.set(keys::Tutorial, 0);
    } else {
      setSprite(button, lockImage);
      if (!button.children().empty()) button.children().front()->setActive(false);
    }
    // Completed levels carry their mark, so the map tells what is done.
    if (GameObject* done = button.findChild("Done")) done->setActive(int(i) < saved);
  }
  // The keyboard's and gamepad's focus starts on the newest open level.
  const size_t newest = size_t(std::clamp(levelID, 0, int(buttons.size()) - 1));
  if (FocusScope* scope = getComponent<FocusScope>(); scope && !buttons.empty()) scope->firstFocus = buttons[newest]->ref();
}

void CLManager::update() {
  if (back_.held(world())) menu::loadScene(world(), "MainMenu");
  // Unscaled time, so the notice runs out even while the game's clock is slowed or stopped.
  if (lockedNotice && lockedNotice->activeSelf() && world().time().unscaledTime >= noticeUntil_) menu::deactivate(lockedNotice);
}

void CLManager::LevelSelect(int selectedLevel) {
  b_ClickSound();
  // selectedLevel counts from 1: with levelID 2, level 3 is let through and level 4 refused.
  if (levelID + 1 < selectedLevel) {
    world().console().log("Level is Locked");
    tellLocked(selectedLevel);
    return;
  }
  prefsOf(*this).set(levelKey, selectedLevel);
  menu::loadScene(world(), "Loading");
  AudioListener::setVolume(world(), 1);
}

// Level n opens when level n - 1 is done.
void CLManager::tellLocked(int selectedLevel) {
  if (lockedNotice) {
    menu::setText(lockedNotice->findChild("Text"), "Level " + std::to_string(selectedLevel) + " opens when you finish level " +
                                                        std::to_string(selectedLevel - 1) + ".");
    menu::activate(lockedNotice);
    // Choosing another locked level while the notice shows replaces its text and starts its time
    // again.
    noticeUntil_ = world().time().unscaledTime + kNoticeShown;
  }
  const auto* buttons = levelCanvas ? &levelCanvas->children() : nullptr;
  // Checked before the index is formed: level 4 shakes child 3, and a number without a button
  // shakes nothing.
  if (buttons && selectedLevel >= 1 && size_t(selectedLevel) <= buttons->size())
    if (Shake* shake = (*buttons)[size_t(selectedLevel - 1)]->getComponent<Shake>()) shake->Play();
}

void CLManager::carSelectionScreen() {
  b_ClickSound();
  menu::loadScene(world(), "MainMenu");
}

void CLManager::reset() {
  prefsOf(*this).clearAll();
  // Best runs are cleared by a call of their own, after the prefs. A fault there is only logged,
  // and the map is loaded again regardless.
  if (auto fault = clearBestRuns(prefsOf(*this).file())) world().console().log(*fault);
  menu::loadScene(world(), "LevelSelector");
}

void CLManager::b_ClickSound() { menu::playClick(*this, ButtonClickSound, kClickVolume); }

// levelID is not registered, since start sets it from the prefs.
void CLManager::describe(ComponentRegistry& registry) {
  registry.add<CLManager>("CLManager")
      .field("levelKey", &CLManager::levelKey)
      .field("levelIcons", &CLManager::levelIcons)
      .field("lockImage", &CLManager::lockImage)
      .field("levelCanvas", &CLManager::levelCanvas)
      .field("ButtonClickSound", &CLManager::ButtonClickSound)
      .field("lockedNotice", &CLManager::lockedNotice)
      .op("LevelSelect", &CLManager::LevelSelect)
      .op("carSelectionScreen", &CLManager::carSelectionScreen)
      .op("reset", &CLManager::reset)
      .op("b_ClickSound", &CLManager::b_ClickSound);
}

}  // namespace gh
