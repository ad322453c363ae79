#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"
#include "sounds/GameSounds.h"
#include "sounds/MusicTracks.h"

using namespace gh;

TEST(SoundBank, EveryClipIsAudibleAndTheLoopsJoinUp) {
  const SoundBank bank(&gameSounds());
  for (const char* name : {"click", "success", "fail", "crash", "accident", "siren", "engine", "engineLoad", "footstep", "music"}) {
    const auto clip = bank.find(name);
    ASSERT_TRUE(clip) << name;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
  for (const char* loop : {"siren", "engine", "engineLoad", "music"}) {
    const auto& s = bank.find(loop)->samples;
    // The jump from the last sample back to the first is no bigger than a step inside the clip.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep + 1e-3f) << loop;
  }
  EXPECT_EQ(bank.find("kazoo"), nullptr);
  // Scene checks know the names without making the clips: the two lists must agree.
  for (const auto& [name, clip] : bank.clips()) EXPECT_TRUE(gameSounds().knows(name)) << name;
  EXPECT_EQ(bank.clips().size(), gameSounds().all().size());
  EXPECT_FALSE(gameSounds().knows("kazoo"));

  // A phone's speaker plays little below 100 Hz: the engine's note stands well above that.
  auto strength = [](const std::vector<float>& s, double hz) {
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const double a = 6.283185307179586 * hz * double(i) / 22050;
      re += s[i] * std::cos(a), im += s[i] * std::sin(a);
    }
    return std::hypot(re, im) / double(s.size());
  };
  for (const char* engine : {"engine", "engineLoad"}) {
    const auto& s = bank.find(engine)->samples;
    EXPECT_GT(strength(s, 150), 10 * std::max(strength(s, 50), strength(s, 75))) << engine;
  }
}

TEST(MusicTracks, TheMissionTuneLoopsWithoutAClickAndNeverClips) {
  const auto clip = gh::drivingTheme();
  EXPECT_NEAR(clip->seconds(), 8 * 4 * 60.0 / 96, 0.01);
  EXPECT_LT(std::abs(clip->samples.front()), 0.01f);
  EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
  float peak = 0;
  for (float s : clip->samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.2f);
  EXPECT_LE(peak, 1.0f);
}
