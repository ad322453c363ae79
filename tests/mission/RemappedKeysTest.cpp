// A player who has moved the accelerator to another key drives the mission's vehicle with it,
// through the same reading of the keyboard as the window's.
#include <gtest/gtest.h>

#include <set>

#include "GameComponents.h"
#include "controls/GameControls.h"
#include "engine/input/KeyBindings.h"
#include "engine/physics/RigidBody.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"

using namespace gh;

namespace {

// The keys held down, read as the window reads them: through the player's bindings.
struct HeldKeys : InputSource {
  explicit HeldKeys(const KeyBindings& k) : keys(k) {}
  const KeyBindings& keys;
  std::set<int> down;
  void poll(InputFrame& frame) override { mapKeyboard(keys.map(), keys.read([this](int code) { return down.count(code) > 0; }), frame); }
};

constexpr int kW = 26, kI = 12;

}  // namespace

TEST(RemappedKeys, TheChosenKeyDrivesTheVehicleAndTheOldOneNoLonger) {
  HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, 2);
  ASSERT_TRUE(run.load());
  while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 10) run.frame();
  GameManager::Instance->manager->closeInstructionPanel();
  KeyBindings keys(gameControls());
  ASSERT_EQ(keys.bind("Forward", 0, kI), std::nullopt);
  HeldKeys board(keys);
  run.input.addSource(board);
  const RigidBody& car = *GameManager::Instance->vehicle()->getComponent<RigidBody>();
  auto speedAfter = [&](int key, double seconds) {
    board.down = {key};
    for (int i = 0; i < int(seconds * 60); ++i) run.frame();
    return glm::length(car.velocity());
  };
  EXPECT_LT(speedAfter(kW, 1.5), 0.5f) << "W is no longer the accelerator";
  EXPECT_GT(speedAfter(kI, 2), 3.0f) << "I is";
  run.input.removeSource(board);
}
