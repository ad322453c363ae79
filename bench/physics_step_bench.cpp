// One physics frame of a city block: 3,000 static buildings (as boxes, or as one triangle mesh),
// the ambulance driving laps, the walking driver's capsule and six trigger volumes on the road.
// Reported per frame (one fixed step of 1/60 s and one capsule move): median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VehicleController.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

using namespace gh;

namespace {

constexpr double kStep = 1.0 / 60;
constexpr int kBuildings = 3000;

const ComponentRegistry& registry() {
  static const ComponentRegistry r = [] {
    ComponentRegistry reg;
    registerGameComponents(reg);
    return reg;
  }();
  return r;
}

// Walks the capsule round in a circle, as the locomotion does, gravity included.
class CircleWalk : public Component {
 protected:
  void update() override {
    auto* cc = getComponent<CharacterController>();
    angle_ += 0.02f;
    fall_ = cc->isGrounded() ? 0 : fall_ - 20 * float(kStep);
    cc->move(Vec3(std::cos(angle_) * 6, fall_, std::sin(angle_) * 6) * float(kStep));
  }

 private:
  float angle_ = 0;
  float fall_ = 0;
};

struct Box {
  Vec3 centre, size;
};

// Buildings on a grid of 20 m plots with 12 m streets between them; the middle street (x near
// 0) is left clear for the vehicle's laps.
std::vector<Box> cityBlock() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> footprint(8, 18), height(6, 40);
  std::vector<Box> boxes;
  for (int i = 0; int(boxes.size()) < kBuildings; ++i) {
    const int gx = i % 60 - 30, gz = i / 60 - 30;
    if (gx == 0 || gx == -1) continue;
    const Vec3 size(footprint(rng), height(rng), footprint(rng));
    boxes.push_back({{gx * 32.0f + 16, size.y / 2, gz * 32.0f + 16}, size});
  }
  return boxes;
}

void addMesh(MeshCollider& mesh, const std::vector<Box>& boxes) {
  std::vector<Vec3> v;
  std::vector<int> t;
  for (const Box& b : boxes) {
    const int base = int(v.size());
    for (int corner = 0; corner < 8; ++corner)
      v.push_back(b.centre + b.size * 0.5f * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) t.insert(t.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
  mesh.setMesh(std::move(v), std::move(t));
}

void PhysicsStepOfACityBlock(benchmark::State& state) {
  const bool asMesh = state.range(0) == 1;
  World world(registry());
  gameContent().install(world);  // the ambulance's meshes
  world.console().setEcho(false);
  Physics physics(world);
  Input input(world);
  ScriptedInput pad;
  input.addSource(pad);

  GameObject& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {2000, 1, 2000};
  const std::vector<Box> boxes = cityBlock();
  if (asMesh) {
    addMesh(world.createObject("City").addComponent<MeshCollider>(), boxes);
  } else {
    GameObject& city = world.createObject("City");
    for (const Box& b : boxes) {
      GameObject& o = world.createObject("Building", &city);
      o.transform().setPosition(b.centre);
      o.addComponent<BoxCollider>().size = b.size;
    }
  }
  for (int i = 0; i < 6; ++i) {
    GameObject& gate = world.createObject("Gate");
    gate.transform().setPosition({0, 3, -150.0f + 60 * i});
    auto& c = gate.addComponent<BoxCollider>();
    c.isTrigger = true;
    c.size = {12, 6, 12};
  }
  PrefabBuild car = buildPrefab(world, gameContent().assets(GOLDEN_HOUR_ASSETS), "Ambulance");
  if (!car.root) {
    state.SkipWithError("no Ambulance prefab");
    return;
  }
  car.root->transform().setPosition({0, 0.3f, -200});
  world.attach(car.root);
  GameObject& walker = world.createObject("Walker");
  walker.transform().setPosition({8, 0.05f, -180});
  walker.addComponent<CharacterController>();
  walker.addComponent<CircleWalk>();

  // Laps on the clear street: throttle, and a gentle weave.
  pad.setAxis("Vertical", 0.8f);
  for (int i = 0; i < 120; ++i) world.frame(kStep);

  std::vector<double> micros;
  int frame = 0;
  for (auto _ : state) {
    pad.setAxis("Horizontal", (frame++ / 90) % 2 ? 0.15f : -0.15f);
    const auto start = std::chrono::steady_clock::now();
    world.frame(kStep);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (frame % 1200 == 0) car.root->transform().setPosition({0, 0.3f, -200});  // back to the start of the street
  }
  std::sort(micros.begin(), micros.end());
  auto rank = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
  state.counters["median_us"] = rank(0.5);
  state.counters["p99_us"] = rank(0.99);
  state.counters["statics"] = double(physics.staticCount());
  state.SetLabel(asMesh ? "city as one triangle mesh" : "city as 3000 boxes");
}

// Drives its body round a circle of its own, as the traffic and the patrols drive.
class Circling : public Component {
 public:
  float phase = 0;

 protected:
  void fixedUpdate() override {
    phase += 0.02f;
    auto* body = getComponent<RigidBody>();
    const Vec3 v = body->velocity();
    body->setVelocity(Vec3(std::cos(phase) * 5, v.y, std::sin(phase) * 5));
  }
};

// How a step grows with the objects: statics (buildings as boxes, in one parent each block of
// ten, as the levels place them) and moving bodies driving on the ground, with no one to watch.
void PhysicsStepByObjectCount(benchmark::State& state) {
  const int statics = int(state.range(0)), movers = int(state.range(1));
  World world(registry());
  world.console().setEcho(false);
  Physics physics(world);
  GameObject& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {4000, 1, 4000};
  const int side = int(std::ceil(std::sqrt(double(statics))));
  GameObject* block = nullptr;
  for (int i = 0; i < statics; ++i) {
    if (i % 10 == 0) block = &world.createObject("Block");
    GameObject& o = world.createObject("Building", block);
    o.transform().setPosition({float(i % side) * 30 - side * 15.0f, 5, float(i / side) * 30 - side * 15.0f + 15});
    o.addComponent<BoxCollider>().size = {10, 10, 10};
  }
  for (int i = 0; i < movers; ++i) {
    GameObject& o = world.createObject("Mover");
    o.transform().setPosition({float(i % 10) * 30 - 135, 1, float(i / 10) * 30 - 135});
    o.addComponent<BoxCollider>().size = {2, 1.5f, 4};
    o.addComponent<RigidBody>().mass = 1000;
    o.addComponent<Circling>().phase = float(i);
  }
  for (int i = 0; i < 60; ++i) world.frame(kStep);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.frame(kStep);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["statics"] = double(physics.staticCount());
  state.counters["bodies"] = double(physics.bodyCount());
}

// The demo city as it ships (its 1,600-odd static colliders, the ambulance, the people): one
// whole simulated frame, and its physics step alone.
void FrameOfTheDemoCity(benchmark::State& state) {
  World world(registry());
  gameContent().install(world);
  world.console().setEcho(false);
  PrefsStore store;
  world.setService<PrefsStore>(&store);
  SceneManager scenes(world, gameContent().assets(GOLDEN_HOUR_ASSETS));
  Input input(world);
  Physics physics(world);
  if (!scenes.loadNow("City")) {
    state.SkipWithError("the City scene does not load");
    return;
  }
  for (int i = 0; i < 120; ++i) world.frame(kStep);
  std::vector<double> frame, step;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.frame(kStep);
    const auto between = std::chrono::steady_clock::now();
    physics.fixedStep(world, kStep);
    const auto end = std::chrono::steady_clock::now();
    frame.push_back(std::chrono::duration<double, std::micro>(between - start).count());
    step.push_back(std::chrono::duration<double, std::micro>(end - between).count());
  }
  std::sort(frame.begin(), frame.end());
  std::sort(step.begin(), step.end());
  state.counters["frame_median_us"] = frame[frame.size() / 2];
  state.counters["step_median_us"] = step[step.size() / 2];
  state.counters["step_p99_us"] = step[std::min(step.size() - 1, step.size() * 99 / 100)];
  state.counters["statics"] = double(physics.staticCount());
}

}  // namespace

BENCHMARK(FrameOfTheDemoCity)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(PhysicsStepByObjectCount)
    ->ArgsProduct({{100, 1000, 10000}, {10, 100}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);
BENCHMARK(PhysicsStepOfACityBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);
