/*
 * Drives two demo behaviours on different clocks: a blinker that keeps booking its own next call,
 * and a routine that stops and restarts the world's time scale. Both begin in start and have no
 * end of their own.
 */
#include "demo/DemoComponents.h"

#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

void DemoBlinker::start() { schedule(*this, Op::blink, interval); }

void DemoBlinker::blink() {
  if (GameObject* t = target.get()) t->setActive(!t->activeSelf());
  // Booked even when the target is gone; a changed interval counts from this booking on.
  schedule(*this, Op::blink, interval);
}

void DemoDirector::start() { startRoutine("direct", direct()); }

Routine DemoDirector::direct() {
  for (;;) {
    // With the defaults, 2 scaled seconds run, then 1 real second stands still.
    co_await WaitSeconds{pauseEvery};
    world().console().log("demo: pause");
    world().setTimeScale(0);
    // Scaled waits stand still now; count real time frame by frame.
    const double resumeAt = world().time().unscaledTime + pauseFor;
    while (world().time().unscaledTime < resumeAt) co_await NextFrame{};
    world().setTimeScale(1);
    world().console().log("demo: resume");
  }
}

void describeDemoComponents(ComponentRegistry& registry) {
  registry.add<DemoBlinker>("DemoBlinker").field("target", &DemoBlinker::target).field("interval", &DemoBlinker::interval).op(DemoBlinker::Op::blink, &DemoBlinker::blink);
  registry.add<DemoDirector>("DemoDirector").field("pauseEvery", &DemoDirector::pauseEvery).field("pauseFor", &DemoDirector::pauseFor);
}

}  // namespace gh
