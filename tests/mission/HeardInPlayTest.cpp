// What a player hears of a mission: the real mission scene played headless, its mix pulled frame
// by frame from the game's own mixer, as the audio device would pull it.
#include <gtest/gtest.h>

#include <cmath>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "platform/audio/MixedAudioOutput.h"

using namespace gh;

namespace {

constexpr int kRate = 44100;

struct HeardMission {
  HeadlessMission run{gameContent(), GOLDEN_HOUR_ASSETS, 2};
  MixedAudioOutput audio{run.world, kRate};
  ScriptedInput hands;

  HeardMission() {
    run.input.addSource(hands);
    EXPECT_TRUE(run.load());
    while (run.world.time().timeScale != 0) run.frame();
    GameManager::Instance->manager->closeInstructionPanel();
  }
  ~HeardMission() { run.input.removeSource(hands); }

  // Plays for s seconds; returns the loudness (root mean square) of what was heard.
  float listen(double s) {
    double sum = 0;
    long n = 0;
    std::vector<float> buffer(kRate / 60 * 2);
    for (int f = int(s * 60); f > 0; --f) {
      run.frame();
      audio.mixer().mix(buffer.data(), kRate / 60);
      for (float x : buffer) sum += double(x) * x, ++n;
    }
    return float(std::sqrt(sum / double(std::max(n, 1L))));
  }
};

}  // namespace

TEST(HeardInPlay, TheEngineGrowsLouderWithTheThrottleAndAPauseIsSilent) {
  HeardMission m;
  m.listen(1);
  const float idle = m.listen(1);
  m.hands.setAxis("Vertical", 1);
  m.listen(0.5);
  const float throttle = m.listen(1);
  EXPECT_GT(idle, 0.02f) << "the engine idles audibly";
  EXPECT_GT(throttle, idle * 1.5f) << "idle " << idle << ", full throttle " << throttle;

  m.hands.tapKey(Key::Escape);
  m.listen(0.1);
  ASSERT_TRUE(GameManager::Instance->PausePanel->activeInHierarchy());
  EXPECT_LT(m.listen(1), 0.001f) << "silent while paused";
  m.hands.tapKey(Key::Escape);
  m.listen(0.1);
  EXPECT_GT(m.listen(0.5), idle) << "and back on resuming";
}
