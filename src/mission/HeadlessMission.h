// The mission scene run headless with physics, as golden-hour --headless --play-level runs it:
// the store set up as the level map leaves it, then frames of 1/60 s with the autopilot at the
// controls. Scenario tests and benchmarks play missions through it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "mission/Autopilot.h"
#include "engine/app/GameContent.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "progress/ProgressKeys.h"

namespace gh {

class HeadlessMission {
 public:
  // With a data folder the progress (and what is kept beside it) lives there, else in memory.
  HeadlessMission(const GameContent& content, const std::filesystem::path& assets, int level, int vehicle = 0,
                  const std::filesystem::path& dataDir = {})
      : store(dataDir), world(*content.components), scenes(world, content.assets(assets)) {
    content.install(world);
    world.console().setEcho(false);
    world.setService<PrefsStore>(&store);
    scenes.setWaitForBackgroundLoads(true);
    navigation.setWaitForBakes(true);
    store.set(keys::Level, level);
    store.set(keys::ActivePlayer, vehicle);
  }

  bool load() { return scenes.loadNow("MainScene"); }
  void startAutopilot(std::unique_ptr<AutopilotHands> hands = nullptr, Autopilot::Sight sight = Autopilot::Sight::Route) {
    pilot = std::make_unique<Autopilot>(world, input, said, Autopilot::kTimeLimit, std::move(hands), sight);
  }
  // One frame, with the autopilot's hands on the controls once it has started.
  void frame() {
    if (pilot) pilot->step();
    world.frame(1.0 / 60.0);
  }
  // Plays until the autopilot says the mission has ended, or limit simulated seconds.
  std::optional<int> playToEnd(double limit = Autopilot::kTimeLimit) {
    while (!pilot->finished() && world.time().unscaledTime < limit) frame();
    return pilot->finished();
  }

  PrefsStore store;
  std::ostringstream said;  // the autopilot's milestones
  World world;
  SceneManager scenes;
  Input input{world};
  Physics physics{world};
  Navigation navigation{world};
  std::unique_ptr<Autopilot> pilot;
};

}  // namespace gh
