// An engine system that takes part in the frame: input, physics, scene loading, rendering.
#pragma once

namespace gh {

class World;

class System {
 public:
  virtual ~System() = default;
  // Before anything else in a frame: read devices and scripted input.
  virtual void beginFrame(World&) {}
  // One fixed step of dt seconds of scaled time, after the components' fixedUpdate: physics,
  // then trigger notifications.
  virtual void fixedStep(World&, double dt) {}
  // After late updates: scene load requests take effect here.
  virtual void afterLateUpdate(World&) {}
  // At the end of the frame, after deferred destruction: draw.
  virtual void endFrame(World&) {}
};

}  // namespace gh
