// The engine's own component classes and nothing of the game's, for the engine's tests.
#pragma once

#include "engine/app/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace gh::test {

inline const ComponentRegistry& engineComponents() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    registerEngineComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace gh::test
