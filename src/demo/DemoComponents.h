// Two small behaviours for the engine's demo scene: they exercise delayed calls, routines,
// activation and the time scale, so that a headless run of the demo leaves a telling trace.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/OperationName.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

// Switches its target on and off every interval seconds with a delayed call of its own.
class DemoBlinker : public Component {
 public:
  struct Op {
    static constexpr OperationName<DemoBlinker> blink{"blink"};
  };
  Ref<GameObject> target;
  float interval = 1;

  void blink();

 protected:
  void start() override;
};

// Pauses the world for a second of real time now and then, the way a popup does.
class DemoDirector : public Component {
 public:
  float pauseEvery = 2;
  float pauseFor = 1;

 protected:
  void start() override;

 private:
  Routine direct();
};

void describeDemoComponents(ComponentRegistry& registry);

}  // namespace gh
