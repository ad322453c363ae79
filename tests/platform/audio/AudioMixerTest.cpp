/*
 * Mixes short clips of one constant value and compares the output with sums worked out by hand.
 * Voices advance by the frames each mixFrames call asks for, so the order and size of those calls
 * decide which sounds have ended. The last test leaves the mixer and checks the clips of the sound
 * bank itself.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

using namespace gh;

namespace {

// The rate equals that of the mixers below, so at pitch 1 one sample lasts one frame.
std::shared_ptr<const AudioClip> constant(float value, int samples) {
  auto c = std::make_shared<AudioClip>();
  c->rate = 100;
  c->samples.assign(size_t(samples), value);
  return c;
}

// Each frame takes two floats, one per side, so frame n starts at index 2n.
std::vector<float> mixFrames(AudioMixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  m.mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(AudioMixer, OneShotsEndAndLoopsGoOn) {
  AudioMixer m(100);
  const auto shot = m.play(constant(0.2f, 10), 1, 1, false);
  const auto loop = m.play(constant(0.1f, 10), 1, 1, true);
  auto out = mixFrames(m, 5);
  // The voices add up, 0.2 + 0.1, and the sum goes through tanh, which keeps it within -1 to 1.
  EXPECT_NEAR(out[0], std::tanh(0.3f), 1e-5f);
  EXPECT_EQ(out[0], out[1]) << "mono clips play on both sides";
  // The one-shot has 5 samples left and ends halfway through these 10 frames; the last frame, at
  // index 18 and 19, holds the loop alone.
  out = mixFrames(m, 10);
  EXPECT_FALSE(m.playing(shot));
  EXPECT_TRUE(m.playing(loop));
  EXPECT_NEAR(out[19], std::tanh(0.1f), 1e-5f) << "only the loop is left";
  m.stop(loop);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(mixFrames(m, 1)[0], 0);
}

TEST(AudioMixer, PitchPlaysFasterAndVolumesScale) {
  AudioMixer m(100);
  const auto fast = m.play(constant(0.5f, 10), 0.5f, 2, false);
  // At pitch 2, four frames use 8 of the 10 samples and the fifth uses up the rest.
  mixFrames(m, 4);
  EXPECT_TRUE(m.playing(fast));
  mixFrames(m, 1);
  EXPECT_FALSE(m.playing(fast)) << "twice the pitch, half the time";

  m.play(constant(0.5f, 100), 0.5f, 1, true);
  m.setMasterVolume(0);
  EXPECT_EQ(mixFrames(m, 1)[0], 0) << "the listener volume silences everything";
  m.setMasterVolume(2);
  EXPECT_FLOAT_EQ(m.masterVolume(), 1) << "held to 0..1";
  EXPECT_EQ(m.play(nullptr, 1, 1, false), 0u) << "a missing clip plays nothing";
}

TEST(AudioMixer, ManySoundsAtOnceDropTheOldestOneShot) {
  AudioMixer m(100);
  const auto first = m.play(constant(0.01f, 1000), 1, 1, false);
  // Counting from 1 leaves room for the first voice, so the mixer is exactly full before the extra
  // one.
  for (size_t i = 1; i < AudioMixer::kMaxVoices; ++i) m.play(constant(0.01f, 1000), 1, 1, false);
  const auto extra = m.play(constant(0.01f, 1000), 1, 1, false);
  EXPECT_EQ(m.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_FALSE(m.playing(first));
  EXPECT_TRUE(m.playing(extra));
}

TEST(SoundBank, EveryClipIsAudibleAndTheLoopsJoinUp) {
  const SoundBank bank;
  for (const char* name : {"click", "success", "fail", "crash", "accident", "siren", "engine", "footstep", "music"}) {
    const auto clip = bank.find(name);
    ASSERT_TRUE(clip) << name;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
  for (const char* loop : {"siren", "engine", "music"}) {
    const auto& s = bank.find(loop)->samples;
    // The jump from the last sample back to the first is no bigger than a step inside the clip.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep + 1e-3f) << loop;
  }
  // An unknown name gives null, which play accepts as a missing clip.
  EXPECT_EQ(bank.find("kazoo"), nullptr);
  // Scene checks know the names without making the clips: the two lists must agree.
  for (const auto& [name, clip] : bank.clips()) EXPECT_TRUE(SoundBank::knows(name)) << name;
  EXPECT_FALSE(SoundBank::knows("kazoo"));
}
