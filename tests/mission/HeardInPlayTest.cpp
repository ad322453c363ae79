// What a player hears of a mission: the real mission scene played headless, its mix pulled frame
// by frame from the game's own mixer, as the audio device would pull it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "mission/Manager.h"
#include "mission/CrashImpact.h"
#include "engine/anim/Animator.h"
#include "engine/audio/MixedAudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"

using namespace gh;

namespace {

constexpr int kRate = 44100;

// A stretch this quiet for kSilentFor is silence.
constexpr float kSilent = 0.0005f;
constexpr int kBlock = kRate / 500;  // 2 ms
constexpr int kSilentFor = 5;        // blocks: 10 ms

struct HeardMission {
  HeadlessMission run;
  MixedAudioOutput audio{run.world, kRate};
  RenderWorld cameras{run.world};  // the player hears from the camera that draws the world
  ScriptedInput hands;
  std::vector<float> blocks;  // the loudness (root mean square) of every 2 ms heard, in order

  // From the main menu, the music that survives its scene plays on into the mission, as it does
  // for a player; straight into the level (as --play-level goes) there is no music.
  explicit HeardMission(bool fromTheMenus = false, int level = 2) : run(gameContent(), GOLDEN_HOUR_ASSETS, level) {
    run.input.addSource(hands);
    if (fromTheMenus) {
      EXPECT_TRUE(run.scenes.loadNow("MainMenu"));
      listen(1);
    }
    EXPECT_TRUE(run.load());
  }
  ~HeardMission() { run.input.removeSource(hands); }

  // Runs to the level's instruction panel and closes it.
  void takeTheWheel() {
    while (run.world.time().timeScale != 0) listen(1.0 / 60);
    GameManager::Instance->manager->closeInstructionPanel();
  }

  // Plays for s seconds; returns the loudness of what was heard.
  float listen(double s) {
    double sum = 0;
    long n = 0;
    std::vector<float> buffer(kRate / 60 * 2);
    for (int f = int(s * 60 + 0.5); f > 0; --f) {
      const Camera* eyes = cameras.activeCamera();
      audio.setListenerPosition(eyes ? std::optional<Vec3>(eyes->transform().position()) : std::nullopt);
      run.frame();
      audio.mixer().mix(buffer.data(), kRate / 60);
      for (size_t i = 0; i < buffer.size(); i += 2) {
        sum += double(buffer[i]) * buffer[i], ++n;
        blockSum_ += double(buffer[i]) * buffer[i];
        if (++blockFill_ == kBlock) {
          blocks.push_back(float(std::sqrt(blockSum_ / kBlock)));
          blockSum_ = 0, blockFill_ = 0;
        }
      }
    }
    return float(std::sqrt(sum / double(std::max(n, 1L))));
  }

 private:
  double blockSum_ = 0;
  int blockFill_ = 0;
};

// Loudness in decibels of a against b.
double decibels(float a, float b) { return 20 * std::log10(double(a) / std::max(double(b), 1e-9)); }

// Where the mix falls silent, how loud its last 4 ms were against the 10 ms before them: a fade
// has come down by then (to well under half), a cut has not (near 1). The worst such place, and
// when it was; places whose last moments were too quiet to hear are left out.
struct Cut {
  float ratio = 0;
  double at = -1;
};
Cut worstCut(const std::vector<float>& b) {
  constexpr float kAudible = 0.005f;
  Cut worst;
  for (size_t i = 6; i + kSilentFor < b.size(); ++i) {
    if (b[i] < kSilent) continue;
    bool silenceFollows = true;
    for (int k = 1; k <= kSilentFor; ++k) silenceFollows = silenceFollows && b[i + size_t(k)] < kSilent;
    const float last = std::max(b[i - 1], b[i]);
    if (!silenceFollows || last < kAudible) continue;
    const float before = *std::max_element(b.begin() + long(i) - 6, b.begin() + long(i) - 1);
    const float ratio = last / std::max(before, 1e-6f);
    if (ratio > worst.ratio) worst = {ratio, double(i) * kBlock / kRate};
  }
  return worst;
}

// The longest stretch of silence, in seconds.
double longestSilence(const std::vector<float>& b) {
  size_t run = 0, longest = 0;
  for (float x : b) longest = std::max(longest, run = x < kSilent ? run + 1 : 0);
  return double(longest) * kBlock / kRate;
}

}  // namespace

TEST(HeardInPlay, TheEngineGrowsLouderWithTheThrottleAndAPauseIsSilent) {
  HeardMission m;
  m.takeTheWheel();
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

// The whole of level 2 as a player hears it, from the drive through the hand-off (the vehicle and
// its loops switched off, the patient carried in) and the success fanfare to the next screen:
// every sound that ends fades out, and with the menus' music the hand-off is never silent.
TEST(HeardInPlay, NothingIsCutFromTheDriveThroughTheHandOffToTheNextScreen) {
  for (bool fromTheMenus : {false, true}) {
    SCOPED_TRACE(fromTheMenus ? "from the menus" : "straight into the level");
    HeardMission m(fromTheMenus);
    m.run.startAutopilot();
    while (!m.run.pilot->finished() && m.run.world.time().unscaledTime < 120) m.listen(1.0 / 60);
    ASSERT_EQ(m.run.pilot->finished(), 0) << m.run.said.str();
    m.listen(2);
    ASSERT_TRUE(Button::pressAt(m.run.world, "Screens/SuccessPanel/Card/NextLevel"));
    m.listen(2);
    EXPECT_EQ(m.run.scenes.currentScene(), "LevelSelector");

    const Cut cut = worstCut(m.blocks);
    EXPECT_LT(cut.ratio, 0.5f) << "a sound cut at " << cut.at << " s\n" << m.run.said.str();
    if (fromTheMenus) {
      EXPECT_LT(longestSilence(m.blocks), 0.1) << "the music goes on under panels and the hand-off";
    }
  }
}

// A window that loses its focus mutes the sound and holds "Pause" for a frame (as the window's
// event pump does); back in focus the sound returns, but the game waits under its pause panel,
// its engine silent and the music turned down, until the player resumes.
TEST(HeardInPlay, AWindowOutOfFocusIsSilentAndTheGameWaitsForThePlayer) {
  HeardMission m(true);
  m.takeTheWheel();
  const float driving = m.listen(1);

  m.hands.tapButton("Pause");
  m.audio.setMuted(true);
  m.listen(0.1);
  EXPECT_LT(m.listen(1), 0.0005f) << "silent out of focus";
  EXPECT_TRUE(GameManager::Instance->PausePanel->activeInHierarchy());

  m.audio.setMuted(false);
  m.listen(0.1);
  const float waiting = m.listen(2);
  EXPECT_GT(waiting, 0.005f) << "the music again";
  EXPECT_LT(waiting, driving * 0.6f) << "the engine silent, the music turned down";
  EXPECT_TRUE(GameManager::Instance->PausePanel->activeInHierarchy()) << "still paused";
  EXPECT_EQ(m.run.world.time().timeScale, 0);

  m.hands.tapKey(Key::Escape);
  m.listen(0.1);
  EXPECT_EQ(m.run.world.time().timeScale, 1);
  EXPECT_GT(m.listen(1), waiting) << "the engine back once the player resumes";
}

// Level 1's crash, as a player who came from the menus hears it: over the music and the parked
// ambulance's idle, the hit stands out clearly, and the screen is still clear when it comes.
TEST(HeardInPlay, LevelOnesCrashIsHeardWellOverTheStreet) {
  HeardMission m(true, 1);
  const CrashImpact* hit = m.run.world.activeScene().findPath("Levels/Level1/Opening/Car1")->getComponent<CrashImpact>();
  ASSERT_NE(hit, nullptr);
  std::vector<float> before;
  while (!hit->hit() && m.run.world.time().time < 10) before.push_back(m.listen(1.0 / 60));
  ASSERT_TRUE(hit->hit()) << "the cars never met";
  ASSERT_GE(before.size(), 60u);
  double sum = 0;
  for (size_t i = before.size() - 60; i < before.size(); ++i) sum += double(before[i]) * before[i];
  const float street = float(std::sqrt(sum / 60));
  const float crash = m.listen(0.5);
  const double over = decibels(crash, street);
  std::printf("[ crash ] %.1f dB over the street (crash %.4f, street %.4f rms)\n", over, crash, street);
  EXPECT_GE(over, 12) << "crash " << crash << ", street " << street;
  EXPECT_GT(street, 0.005f) << "the music plays under the opening";
  EXPECT_EQ(m.run.world.activeScene().findPath("FadeCanvas/Fade")->getComponent<Animator>()->currentState(), "Clear")
      << "the fade has not begun";
}

// The walking driver's footsteps follow the walk cycle: a step for each foot, faster at a run,
// none while the driver stands; and they are heard, over the parked ambulance beside him.
TEST(HeardInPlay, FootstepsFollowTheWalkAndStopWhenTheDriverStands) {
  HeardMission m(false, 4);
  m.takeTheWheel();
  int steps = 0;
  m.run.world.trace().addListener([&](const TraceEvent& e) {
    if (e.kind == "sound" && e.detail == "footstep") ++steps;
  });
  auto stepsIn = [&](double seconds, float* loudness = nullptr) {
    const int before = steps;
    const float heard = m.listen(seconds);
    if (loudness) *loudness = heard;
    return steps - before;
  };
  float standingLoudness = 0, walkingLoudness = 0;
  EXPECT_EQ(stepsIn(2, &standingLoudness), 0) << "standing still";
  m.hands.setAxis("Vertical", 1);
  stepsIn(0.5);  // into the walk
  const int walking = stepsIn(4, &walkingLoudness);
  // The walk cycle is 1.7 a second, a footfall for each foot: about 14 in 4 s.
  EXPECT_NEAR(walking, 14, 2);
  EXPECT_GT(walkingLoudness, standingLoudness * 1.05f) << "the steps are heard";
  m.hands.setButton("Sprint", true);
  stepsIn(0.5);
  const int running = stepsIn(4);
  EXPECT_NEAR(running, 21, 2) << "2.6 cycles a second at a run";
  m.hands.setButton("Sprint", false);
  m.hands.setAxis("Vertical", 0);
  stepsIn(0.5);
  EXPECT_EQ(stepsIn(2), 0) << "standing again";
}

// The menus' tune goes on after a mission from where it was left, rather than from its start;
// the mission's own tune plays in between.
TEST(HeardInPlay, TheMenuTuneResumesWhereItWasLeftAfterAMission) {
  HeardMission m;  // the mission scene is loaded; the menus come first here
  ASSERT_TRUE(m.run.scenes.loadNow("MainMenu"));
  m.listen(6);
  const AudioSource* music = m.run.world.find("Music")->getComponent<AudioSource>();
  const double left = music->playbackTime();
  EXPECT_NEAR(left, 6, 0.2);
  ASSERT_TRUE(m.run.load());
  m.listen(3);
  EXPECT_EQ(music->clip, "music-drive");
  ASSERT_TRUE(m.run.scenes.loadNow("MainMenu"));
  m.listen(0.5);
  EXPECT_EQ(music->clip, "music");
  EXPECT_NEAR(music->playbackTime(), left + 0.5, 0.2) << "resumed, not restarted";
}

TEST(HeardInPlay, ThePlayersSoundVolumeTurnsTheEffectsDownAndTheMusicVolumeDoesNot) {
  HeardMission m;  // no music: straight into the level
  m.takeTheWheel();
  m.listen(1);
  const float full = m.listen(0.5);
  AudioListener::setPlayerVolumes(m.run.world, 0, 1);
  m.listen(0.2);
  EXPECT_NEAR(m.listen(0.5), full, full * 0.3f) << "the music's volume leaves the engine alone";
  AudioListener::setPlayerVolumes(m.run.world, 1, 0.5f);
  m.listen(0.2);
  const float half = m.listen(0.5);
  EXPECT_NEAR(half, full * 0.5f, full * 0.15f);
  AudioListener::setPlayerVolumes(m.run.world, 1, 0);
  m.listen(0.2);
  EXPECT_LT(m.listen(0.5), kSilent) << "sound off is silence";
}
