#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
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
