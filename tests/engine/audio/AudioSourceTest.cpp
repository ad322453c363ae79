/*
 * Checks sound sources at two depths: against a fake output that writes down the calls it gets,
 * and against the real mixed output, whose mixer is pulled by hand and its samples measured.
 * Sources and the listener volume find their output through the World's services, so the fake is
 * set there before a source wakes and taken out before it goes away. The recipes for the clips are
 * a service too, set before the mixed output is made. The last test also runs world frames while a
 * worker makes the clips.
 */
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

// Puts loops and one-shots into one list of text, so that a single comparison checks which calls
// came and in what order.
class FakeOutput : public AudioOutput {
 public:
  std::vector<std::string> heard;
  float listener = 1;
  void playOneShot(const AudioSource& s, const std::string& clip, float volume) override {
    // The volume is written as a whole per cent, the rest cut off: 0.35 becomes "35".
    heard.push_back(clip + " " + std::to_string(int(volume * 100)));
  }
  void startLoop(const AudioSource& s) override { heard.push_back("start " + s.clip); }
  void stopLoop(const AudioSource& s) override { heard.push_back("stop " + s.clip); }
  void setListenerVolume(float v) override { listener = v; }
  float listenerVolume() const override { return listener; }
};

// Loops of a steady tone under the names these tests play: the mixer's output, not the sounds,
// is what they measure.
const SoundRecipes& tones() {
  // Built on the first call and kept until the program ends, so a world may hold the address for
  // its whole life.
  static const SoundRecipes recipes = [] {
    auto tone = [] {
      auto clip = std::make_shared<AudioClip>();
      clip->rate = 22050;
      clip->samples.resize(22050);
      // One second holds exactly 220 waves, so the loop's end meets its beginning without a jump.
      for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.5f * float(std::sin(6.283185307179586 * 220 * double(i) / 22050));
      return std::shared_ptr<const AudioClip>(clip);
    };
    SoundRecipes r;
    r.add("engine", tone).add("music", tone).add("siren", tone);
    return r;
  }();
  return recipes;
}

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
  // Adding the source to an active object wakes it at once, with no frame run, so the clip, the
  // loop and playOnAwake have to be set before this line.
  car.addComponent(source);

  // The one-shot's volume is scaled by the source's: 0.7 * 0.5 is the 35 in the list.
  source->playOneShot("click", 0.7f);
  car.setActive(false);
  // The object is switched off, so this one leaves no line at all in the list.
  source->playOneShot("click", 1);
  car.setActive(true);
  source->setEnabled(false);
  EXPECT_THAT(out.heard, ElementsAre("start siren", "click 35", "stop siren", "start siren", "stop siren"));
  // The output is declared after the world and therefore destroyed first; the world must let go of
  // the pointer before that.
  world.setService<AudioOutput>(nullptr);
}

TEST(AudioListener, SetsTheOutputsVolumeAndIsHarmlessWithoutOne) {
  World world(test::testRegistry());
  // With no output set the call is dropped, and the volume reads as full.
  AudioListener::setVolume(world, 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 1) << "headless: nothing to turn down";
  FakeOutput out;
  world.setService<AudioOutput>(&out);
  AudioListener::setVolume(world, 0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 0.3f);
  world.setService<AudioOutput>(nullptr);
}

// A sound of the world heard through the mixer: full within its near distance, down with the
// distance beyond it (an engine idling 50 m off is a murmur), silent past its far distance; a
// sound of the interface the same wherever the listener is.
TEST(AudioSource, AWorldSoundFallsOffWithTheListenersDistanceAndAnInterfaceSoundDoesNot) {
  World world(test::testRegistry());
  world.setService<const SoundRecipes>(&tones());
  MixedAudioOutput audio(world, 22050);
  GameObject& car = world.createObject("Car");
  auto engine = std::make_shared<AudioSource>();
  engine->clip = "engine";
  engine->loop = true;
  engine->spatial = true;
  car.addComponent(engine);
  GameObject& menu = world.createObject("Menu");
  auto music = std::make_shared<AudioSource>();
  music->clip = "music";
  music->loop = true;
  menu.addComponent(music);

  // Gives the root mean square of half a second heard from that distance. One pass is mixed before
  // the one that is summed, giving the level time to settle at the new position. After the stop
  // another half second is mixed, so that no tail of this sound gets into the next measurement.
  auto loudness = [&](AudioSource& source, float metres) {
    audio.setListenerPosition(Vec3(metres, 0, 0));
    source.play();
    std::vector<float> out(22050);
    audio.mixer().mix(out.data(), 11025);
    audio.mixer().mix(out.data(), 11025);
    double sum = 0;
    for (float x : out) sum += double(x) * x;
    source.stop();
    std::vector<float> rest(22050);
    audio.mixer().mix(rest.data(), 11025);
    return std::sqrt(sum / double(out.size()));
  };
  const double near = loudness(*engine, 3), mid = loudness(*engine, 50), far = loudness(*engine, 200);
  EXPECT_GT(near, 0.05);
  // Twelve decibels down is about a quarter of the amplitude. The check before it makes sure the
  // ratio is not taken against near silence.
  EXPECT_LT(20 * std::log10(mid / near), -12) << "near " << near << ", 50 m " << mid;
  EXPECT_EQ(far, 0) << "past its far distance";
  // The order in which the two calls are made does not matter, as each sets its own distance and
  // stops its source.
  EXPECT_NEAR(loudness(*music, 200), loudness(*music, 3), 1e-6) << "music is heard the same anywhere";
}

// A window's output makes its clips on a worker: music asked for before they are done starts
// when they are, and music stopped meanwhile never does.
TEST(MixedAudioOutput, LoopsAskedForWhileTheClipsAreMadeStartOnceTheyAre) {
  World world(test::testRegistry());
  world.setService<const SoundRecipes>(&tones());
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
  // It asked to play on waking, when its clip was not made yet, so what has to be withdrawn here
  // is a waiting request.
  stopped->stop();
  world.frame(1.0 / 60);
  // Called after both loops were asked for and a frame has passed, so the requests come before the
  // clips.
  out.makeClips();

  std::vector<float> samples(2 * 1024);
  auto loud = [&] {
    out.mixer().mix(samples.data(), 1024);
    return std::any_of(samples.begin(), samples.end(), [](float v) { return std::abs(v) > 1e-4f; });
  };
  // The wait ends as soon as something is heard. After 600 tries, at least three seconds, it gives
  // up and lets the check below fail instead of hanging.
  for (int frame = 0; frame < 600 && !loud(); ++frame) {
    world.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(loud()) << "the music plays once the clips are made";
  EXPECT_EQ(out.mixer().voiceCount(), 1u) << "the siren was stopped before it could start";
}
