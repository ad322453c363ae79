// The fleet's road test on a flat plain: top speed, 0 to 60 km/h, and the turning circle on full
// lock at 30, 60 and 85 km/h (a junction taken carefully, briskly, and at the speed a player
// arrives who has not braked), the depth of junction a quarter turn at 60 km/h takes, and the stop
// from 60 on the brake. Each vehicle is one run; the figures are its counters:
//   build/golden-hour-bench --benchmark_filter=Handling
#include <benchmark/benchmark.h>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleFigures.h"
#include "engine/scene/SceneLoader.h"

using namespace gh;

namespace {

const char* const kFleet[] = {"Ambulance", "BoxAmbulance", "RescueSuv", "RapidResponse", "RescueTruck"};

struct Plain {
  World world{*gameContent().components};
  Physics physics{world};
  Input input{world};
  ScriptedInput pedals;

  Plain() {
    gameContent().install(world);
    world.console().setEcho(false);
    input.addSource(pedals);
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    auto box = std::make_shared<BoxCollider>();
    box->size = {3000, 1, 3000};
    ground.addComponent(box);
  }
  VehicleController& place(const char* prefab) {
    PrefabBuild built = buildPrefab(world, gameContent().assets(GOLDEN_HOUR_ASSETS), prefab);
    built.root->transform().setPosition({0, 0.3f, -1200});
    GameObject& car = world.attach(built.root);
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    return *car.getComponent<VehicleController>();
  }
};

void Handling(benchmark::State& state) {
  const char* name = kFleet[state.range(0)];
  state.SetLabel(name);
  for (auto _ : state) {
    namespace f = vehicle_figures;
    Plain a, b, c, d, e, g;
    VehicleController& va = a.place(name);
    state.counters["to60_s"] = f::secondsTo(a.world, a.pedals, va, 60);
    state.counters["top_kmh"] = f::topSpeed(a.world, a.pedals, va);
    VehicleController& vb = b.place(name);
    const f::Circle at30 = f::turningCircle(b.world, b.pedals, vb, 30);
    state.counters["circle30_m"] = at30.diameter;
    state.counters["kept30_kmh"] = at30.kmh;
    VehicleController& vc = c.place(name);
    const f::Circle at60 = f::turningCircle(c.world, c.pedals, vc, 60);
    state.counters["circle60_m"] = at60.diameter;
    state.counters["kept60_kmh"] = at60.kmh;
    // Near the top speed, as a player arrives at a junction who has not braked.
    VehicleController& vd = d.place(name);
    const f::Circle at85 = f::turningCircle(d.world, d.pedals, vd, 85);
    state.counters["circle85_m"] = at85.diameter;
    state.counters["kept85_kmh"] = at85.kmh;
    // The depth of junction a quarter turn at 60 km/h takes, and the stop from 60 on the brake.
    state.counters["quarter60_m"] = f::quarterTurnReach(e.world, e.pedals, e.place(name), 60);
    state.counters["stop60_m"] = f::stoppingDistance(g.world, g.pedals, g.place(name), 60, false);
  }
}
BENCHMARK(Handling)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
