#include "GameComponents.h"

#include "demo/DemoComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "progress/CLProgress.h"

namespace gh {

void registerGameComponents(ComponentRegistry& registry) {
  CLProgress::describe(registry);
  describeDemoComponents(registry);
}

}  // namespace gh
