// The game's real front-end scenes, loaded headless with the canvases' input and the focus
// navigation, for scenarios that a player drives by pressing buttons and keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "ads/MenuAds.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace gh::test {

// Records what the menus asked of the advertising; a reward video ends as `video` says.
struct RecordedMenuAds : MenuAds {
  std::vector<std::string> calls;
  RewardVideoEnd video = RewardVideoEnd::Unavailable;
  void MainMenuPlay() override { calls.push_back("MainMenuPlay"); }
  void MainMenuExit() override { calls.push_back("MainMenuExit"); }
  void RateUs() override { calls.push_back("RateUs"); }
  void MoreGames() override { calls.push_back("MoreGames"); }
  void showRewardVideo(std::function<void(RewardVideoEnd)> done) override {
    calls.push_back("showRewardVideo");
    done(video);
  }
};

struct FrontendWorld {
  PrefsStore store;  // in memory
  RecordedMenuAds ads;
  ScriptedInput keys;
  std::vector<std::string> console;
  std::vector<std::string> sounds;  // "object clip"
  World world{gameComponents()};
  SceneManager scenes{world, gameContent().assets(GOLDEN_HOUR_ASSETS)};
  Input input{world};
  UiSystem ui{world};
  FocusNavigator navigator{world, ui};

  FrontendWorld() {
    gameContent().install(world);
    world.console().setEcho(false);
    world.console().addListener([this](const std::string& line) { console.push_back(line); });
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "sound") sounds.push_back(e.path + " " + e.detail);
    });
    world.setService<PrefsStore>(&store);
    world.setService<MenuAds>(&ads);
    scenes.setWaitForBackgroundLoads(true);
    input.addSource(ui);
    input.addSource(keys);
  }

  bool load(const std::string& scene) { return scenes.loadNow(scene); }
  const std::string& scene() const { return scenes.currentScene(); }
  void frame() { world.frame(1.0 / 60.0); }
  void run(double s) {
    for (int n = int(s * 60 + 0.5); n > 0; --n) frame();
  }
  // Presses the button at path as a tap would, then runs the frame that acts on it.
  bool press(const std::string& path) {
    const bool pressed = Button::pressAt(world, path);
    frame();
    return pressed;
  }
  // A key pressed for one frame and let go the next.
  void tap(Key k) {
    keys.tapKey(k);
    frame();
    frame();
  }

  GameObject* find(const std::string& path) const {
    for (Scene* s : {&const_cast<World&>(world).activeScene(), &const_cast<World&>(world).persistentScene()})
      if (GameObject* o = s->findPath(path)) return o;
    return nullptr;
  }
  bool active(const std::string& path) const {
    const GameObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) const {
    const GameObject* o = find(path);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
  std::string sprite(const std::string& path) const {
    const GameObject* o = find(path);
    const Image* i = o ? o->getComponent<Image>() : nullptr;
    return i ? i->sprite : "(no image at " + path + ")";
  }
  bool interactable(const std::string& path) const {
    const GameObject* o = find(path);
    return o && CanvasGroup::allowsInteraction(*o);
  }
  std::string focused() const {
    const Button* b = navigator.focused();
    return b ? b->gameObject().path() : "";
  }
  int clicks() const {
    int n = 0;
    for (const auto& s : sounds) n += s.size() > 6 && s.compare(s.size() - 6, 6, " click") == 0;
    return n;
  }
};

}  // namespace gh::test
