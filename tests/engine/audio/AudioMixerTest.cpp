/*
 * Plays made-up clips through an AudioMixer and checks the numbers that come out, with no sound
 * device or clock: time passes as frames are mixed. A frame is a left and a right sample side by
 * side, so frame i starts at out[2 * i]. The level expected is tanh of the sum of the sounding
 * voices. Changes of volume and stops are spread over the frames that follow, which is why the
 * tests mix past the fade before they measure and look at the steps between samples for clicks.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

using namespace gh;

namespace {

// The clip's rate is 100 whatever the mixer's, so 10 samples last 10 frames in a mixer at 100 and
// 100 frames in one at 1000.
std::shared_ptr<const AudioClip> constant(float value, int samples) {
  auto c = std::make_shared<AudioClip>();
  c->rate = 100;
  c->samples.assign(size_t(samples), value);
  return c;
}

std::vector<float> mixFrames(AudioMixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  m.mix(out.data(), frames);
  return out;
}

// The largest step between neighbouring samples of the left channel.
float largestStep(const std::vector<float>& out) {
  // Counting starts at the second frame, so a jump from silence to the very first sample is not
  // seen.
  float step = 0;
  for (size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::abs(out[i] - out[i - 2]));
  return step;
}

}  // namespace

TEST(AudioMixer, OneShotsEndAndLoopsGoOn) {
  AudioMixer m(100);
  const auto shot = m.play(constant(0.2f, 10), 1, 1, false);
  const auto loop = m.play(constant(0.1f, 10), 1, 1, true);
  auto out = mixFrames(m, 5);
  EXPECT_NEAR(out[0], std::tanh(0.3f), 1e-5f);
  EXPECT_EQ(out[0], out[1]) << "mono clips play on both sides";
  // The shot has 5 of its 10 samples left and runs out halfway through these frames; out[19] is
  // the right sample of the last one.
  out = mixFrames(m, 10);
  EXPECT_FALSE(m.playing(shot));
  EXPECT_TRUE(m.playing(loop));
  EXPECT_NEAR(out[19], std::tanh(0.1f), 1e-5f) << "only the loop is left";
  // A stopped voice counts as not playing at once, but stays in voiceCount until its fade is
  // mixed.
  m.stop(loop);
  EXPECT_FALSE(m.playing(loop));
  mixFrames(m, 5);  // the fade out
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(mixFrames(m, 1)[0], 0);
}

TEST(AudioMixer, PitchPlaysFasterAndVolumesScale) {
  AudioMixer m(100);
  // At pitch 2 each frame uses two samples: 8 of the 10 are gone after four frames and all of them
  // after the fifth.
  const auto fast = m.play(constant(0.5f, 10), 0.5f, 2, false);
  mixFrames(m, 4);
  EXPECT_TRUE(m.playing(fast));
  mixFrames(m, 1);
  EXPECT_FALSE(m.playing(fast)) << "twice the pitch, half the time";

  m.play(constant(0.5f, 100), 0.5f, 1, true);
  m.setMasterVolume(0);
  mixFrames(m, 5);  // the fade
  EXPECT_EQ(mixFrames(m, 1)[0], 0) << "the listener volume silences everything";
  m.setMasterVolume(2);
  EXPECT_FLOAT_EQ(m.masterVolume(), 1) << "held to 0..1";
  EXPECT_EQ(m.play(nullptr, 1, 1, false), 0u) << "a missing clip plays nothing";
}

// At 1000 frames a second the fade takes 30 frames.
TEST(AudioMixer, StopsAndChangesFadeAndAPausedGameHoldsItsLoops) {
  struct Case {
    const char* what;
    void (*change)(AudioMixer&, AudioMixer::VoiceId);
    // It multiplies the clip's 0.5 before tanh: 0.25 for "volume" means tanh(0.125).
    float after;  // the level once faded
  };
  const Case cases[] = {
      {"stop", [](AudioMixer& m, AudioMixer::VoiceId v) { m.stop(v); }, 0},
      {"volume", [](AudioMixer& m, AudioMixer::VoiceId v) { m.set(v, 0.25f, 1); }, 0.25f},
      {"master", [](AudioMixer& m, AudioMixer::VoiceId) { m.setMasterVolume(0); }, 0},
      {"paused game", [](AudioMixer& m, AudioMixer::VoiceId) { m.setGroupGain(VoiceGroup::Game, 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer m(1000);
    const auto loop = m.play(constant(0.5f, 1000), 1, 1, true, VoiceGroup::Game);
    mixFrames(m, 10);
    c.change(m, loop);
    const auto out = mixFrames(m, 40);
    // Spread over 30 frames, the fall from about 0.46 to silence is some 0.015 a frame; a sudden
    // cut would show as one step of 0.46.
    EXPECT_LT(largestStep(out), 0.03f) << "no click";
    EXPECT_NEAR(out[out.size() - 2], std::tanh(0.5f * c.after), 1e-4f);
  }

  AudioMixer m(1000);
  // A ramp's value tells its position, 0.13 being sample 130, so the level heard later shows
  // whether the loop moved on while paused.
  auto ramp = std::make_shared<AudioClip>();
  ramp->rate = 1000;
  for (int i = 0; i < 1000; ++i) ramp->samples.push_back(float(i) / 1000);
  m.play(ramp, 1, 1, true, VoiceGroup::Game);
  m.play(constant(0.1f, 1000), 1, 1, true, VoiceGroup::Music);
  mixFrames(m, 100);
  m.setGroupGain(VoiceGroup::Game, 0);
  m.setGroupGain(VoiceGroup::Music, 0.5f);
  mixFrames(m, 500);
  EXPECT_NEAR(mixFrames(m, 1)[0], std::tanh(0.05f), 1e-4f) << "music ducked, the game's loop silent";
  m.setGroupGain(VoiceGroup::Game, 1);
  // These frames bring the gain back up. A loop that had run on through the pause would by now be
  // near 0.63, far over the 0.2 allowed beside the music's 0.05.
  mixFrames(m, 30);
  EXPECT_LT(mixFrames(m, 1)[0], std::tanh(0.05f + 0.2f)) << "the loop goes on where it was held, near 0.13";
}

TEST(AudioMixer, ManySoundsAtOnceFadeOutTheOldestOneShot) {
  AudioMixer m(1000);
  const auto first = m.play(constant(0.5f, 1000), 1, 1, false);
  // Silent voices take up the remaining places, so the next play is one too many and the first
  // clip is the only one whose fade can be heard.
  for (size_t i = 1; i < AudioMixer::kMaxVoices; ++i) m.play(constant(0.0f, 1000), 1, 1, false);
  auto heard = mixFrames(m, 10);
  const auto extra = m.play(constant(0.01f, 1000), 1, 1, false);
  EXPECT_FALSE(m.playing(first));
  EXPECT_TRUE(m.playing(extra));
  const auto after = mixFrames(m, 40);
  heard.insert(heard.end(), after.begin(), after.end());
  EXPECT_LT(largestStep(heard), 0.03f) << "the one crowded out fades, no click";
  EXPECT_EQ(m.voiceCount(), AudioMixer::kMaxVoices);
}

TEST(AudioMixer, AOneShotThatEndsLoudFadesAtItsEnd) {
  AudioMixer m(1000);
  m.play(constant(0.5f, 10), 1, 1, false);  // a tenth of a second
  // The clip lasts 100 frames, so its fade begins around frame 70: frame 50 is still at full
  // level, and the 20 frames past the end show the voice removed.
  const auto out = mixFrames(m, 120);
  EXPECT_NEAR(out[2 * 50], std::tanh(0.5f), 1e-4f) << "untouched before its last moments";
  EXPECT_LT(largestStep(out), 0.03f) << "no click at the end";
  EXPECT_EQ(m.voiceCount(), 0u);
}
