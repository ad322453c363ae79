// The test track scene, loaded headless the way the game loads it, with scripted input and a
// record of the sounds played: the walking driver and the vehicles are driven through it the
// way a player would drive them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "character/PlayerInputControllerC.h"
#include "character/PlayerMove.h"
#include "cameras/RPGCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "support/Recorder.h"

namespace gh::test {

class SoundLog : public AudioOutput {
 public:
  std::vector<std::string> played;  // every one-shot but the walker's footsteps, which are counted
  int footsteps = 0;
  void playOneShot(const AudioSource&, const std::string& clip, float) override {
    if (clip == "footstep")
      ++footsteps;
    else
      played.push_back(clip);
  }
  void startLoop(const AudioSource&) override {}
  void stopLoop(const AudioSource&) override {}
};

struct TestTrack {
  World world{gameComponents()};
  PrefsStore store;
  SoundLog sounds;
  Physics physics{world};
  Input input{world};
  ScriptedInput pad;
  SceneManager scenes{world, gameContent().assets(GOLDEN_HOUR_ASSETS)};

  TestTrack() {
    gameContent().install(world);
    world.console().setEcho(false);
    world.setService<PrefsStore>(&store);
    world.setService<AudioOutput>(&sounds);
    input.addSource(pad);
    EXPECT_TRUE(scenes.loadNow("TestTrack"));
    world.frame(kFrame);  // everything started, the driver standing
  }
  ~TestTrack() { world.setService<AudioOutput>(nullptr); }

  GameObject& at(const std::string& path) {
    GameObject* o = world.activeScene().findPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  GameObject& driver() { return at("OnFoot/Driver"); }
  PlayerInputControllerC& walker() { return *driver().getComponent<PlayerInputControllerC>(); }
  PlayerMove& legs() { return *driver().getComponent<PlayerMove>(); }
  bool grounded() { return driver().getComponent<CharacterController>()->isGrounded(); }
  void frames(int n) { runFrames(world, n); }
  void seconds(double s) { runFrames(world, int(s * 60 + 0.5)); }
  // Puts the driver at a place on the ground facing a heading (degrees of yaw), with the orbit
  // camera looking the same way (the camera turns a steered driver to its own heading).
  void standAt(Vec3 position, float yaw) {
    driver().transform().setPosition(position);
    driver().transform().setEulerAngles({0, yaw, 0});
    at("OnFoot/PlayerCam").getComponent<RPGCamera>()->x = yaw;
    frames(2);
  }
};

}  // namespace gh::test
