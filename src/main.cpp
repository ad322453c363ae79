// golden-hour: the game's entry point.
#include <string>
#include <vector>

#include "GameComponents.h"
#include "frontend/CareerRun.h"
#include "mission/Autopilot.h"
#include "platform/app/App.h"
#include "platform/core/ComponentRegistry.h"

int main(int argc, char** argv) {
  gh::ComponentRegistry registry;
  gh::registerGameComponents(registry);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return gh::runApp(args, {&registry, gh::kFirstScene, gh::findAssets(argv[0]), gh::prepareMissionLevel, gh::makeAutoplayer});
}
