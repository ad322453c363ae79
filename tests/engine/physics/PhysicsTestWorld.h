// A small headless world with physics and scripted input, and builders for the things the
// physics tests drop into it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GameContent.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineComponents.h"
#include "support/Recorder.h"

namespace gh::test {

// Writes every trigger notification its object receives as "enter OTHER" / "exit OTHER".
class TriggerLog : public Component {
 public:
  // Borrowed, not owned: it must be set before the first notification arrives, since both handlers
  // write through it.
  std::vector<std::string>* lines = nullptr;
  void onTriggerEnter(GameObject& other) override { lines->push_back(gameObject().name() + " enter " + other.name()); }
  void onTriggerExit(GameObject& other) override { lines->push_back(gameObject().name() + " exit " + other.name()); }
};

struct PhysicsWorld {
  // The engine's classes alone, or a game's content (its classes, meshes and prefabs).
  const GameContent* content;
  // Declared before physics and input, which are built on it; members are destroyed in reverse
  // order, so the world outlives both.
  World world;
  Physics physics{world};
  Input input{world};
  ScriptedInput pad;
  std::vector<std::string> triggerLines;

  // The pointer to the content is kept and used again by spawn, so the game's content must outlive
  // this fixture.
  explicit PhysicsWorld(const GameContent* game = nullptr)
      : content(game), world(game ? *game->components : engineComponents()) {
    if (content) content->install(world);
    world.console().setEcho(false);
    input.addSource(pad);
  }

  // The collider gets its size and trigger flag before it is added, so it joins the object
  // complete and never with default values.
  GameObject& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto c = std::make_shared<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    o.addComponent(c);
    return o;
  }
  // The centre lies half the thickness below zero, which puts the top face at y = 0. The default
  // half size of 200 gives a square 400 m wide.
  GameObject& ground(float halfSize = 200) { return box("Ground", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}); }

  // The object shares ownership of the body, so the returned reference stays valid after the local
  // pointer is gone.
  RigidBody& body(GameObject& o, float mass = 1) {
    auto rb = std::make_shared<RigidBody>();
    rb->mass = mass;
    o.addComponent(rb);
    return *rb;
  }

  CharacterController& walker(Vec3 position) {
    GameObject& o = world.createObject("Walker");
    o.transform().setPosition(position);
    auto c = std::make_shared<CharacterController>();
    o.addComponent(c);
    return *c;
  }

  // A prefab instance from the assets, at a position.
  GameObject& spawn(const std::string& prefab, Vec3 position) {
    const SceneAssets assets = content ? content->assets(GOLDEN_HOUR_ASSETS) : SceneAssets(GOLDEN_HOUR_ASSETS);
    PrefabBuild built = buildPrefab(world, assets, prefab);
    EXPECT_TRUE(built.root) << (built.errors.empty() ? "" : built.errors.front());
    // Placed before it is attached, so the instance enters the world where it belongs and not at
    // the prefab's own position.
    built.root->transform().setPosition(position);
    return world.attach(built.root);
  }

  void logTriggers(GameObject& o) {
    auto log = std::make_shared<TriggerLog>();
    log->lines = &triggerLines;
    o.addComponent(log);
  }
  // Hands over the lines and leaves the list empty, so the next call returns only what came later.
  std::vector<std::string> takeTriggerLines() { return std::exchange(triggerLines, {}); }

  void run(double seconds) {
    // The half rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.2 s gives 12 frames.
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) world.frame(kFrame);
  }
};

}  // namespace gh::test
