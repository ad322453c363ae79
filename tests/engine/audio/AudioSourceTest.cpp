#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixedAudioOutput.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

using namespace gh;
using ::testing::ElementsAre;

namespace {

class FakeOutput : public AudioOutput {
 public:
  std::vector<std::string> heard;
  float listener = 1;
  void playOneShot(const AudioSource& s, const std::string& clip, float volume) override {
    heard.push_back(clip + " " + std::to_string(int(volume * 100)));
  }
  void startLoop(const AudioSource& s) override { heard.push_back("start " + s.clip); }
  void stopLoop(const AudioSource& s) override { heard.push_back("stop " + s.clip); }
  void setListenerVolume(float v) override { listener = v; }
  float listenerVolume() const override { return listener; }
};

}  // namespace

TEST(AudioSource, PlaysThroughTheOutputOnlyWhileEnabledAndStopsWhenSwitchedOff) {
  World world(test::testRegistry());
  FakeOutput out;
  world.setService<AudioOutput>(&out);
  GameObject& car = world.createObject("Car");
  auto source = std::make_shared<AudioSource>();
  source->clip = "siren";
  source->loop = true;
  source->playOnAwake = true;
  source->volume = 0.5f;
  car.addComponent(source);

  source->playOneShot("click", 0.7f);
  car.setActive(false);
  source->playOneShot("click", 1);
  car.setActive(true);
  source->setEnabled(false);
  EXPECT_THAT(out.heard, ElementsAre("start siren", "click 35", "stop siren", "start siren", "stop siren"));
  world.setService<AudioOutput>(nullptr);
}

TEST(AudioListener, SetsTheOutputsVolumeAndIsHarmlessWithoutOne) {
  World world(test::testRegistry());
  AudioListener::setVolume(world, 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 1) << "headless: nothing to turn down";
  FakeOutput out;
  world.setService<AudioOutput>(&out);
  AudioListener::setVolume(world, 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 0.3f);
  world.setService<AudioOutput>(nullptr);
}

// A window's output makes its clips on a worker: music asked for before they are done starts
// when they are, and music stopped meanwhile never does.
TEST(MixedAudioOutput, LoopsAskedForWhileTheClipsAreMadeStartOnceTheyAre) {
  World world(test::testRegistry());
  MixedAudioOutput out(world, 44100, SoundBank::Synthesis::Later);
  auto loopOn = [&](const char* object, const char* clip) {
    auto source = std::make_shared<AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->playOnAwake = true;
    world.createObject(object).addComponent(source);
    return source;
  };
  loopOn("Menu", "music");
  auto stopped = loopOn("Other", "siren");
  stopped->stop();
  world.frame(1.0 / 60);
  out.makeClips();

  std::vector<float> samples(2 * 1024);
  auto loud = [&] {
    out.mixer().mix(samples.data(), 1024);
    return std::any_of(samples.begin(), samples.end(), [](float v) { return std::abs(v) > 1e-4f; });
  };
  for (int frame = 0; frame < 600 && !loud(); ++frame) {
    world.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(loud()) << "the music plays once the clips are made";
  EXPECT_EQ(out.mixer().voiceCount(), 1u) << "the siren was stopped before it could start";
}
