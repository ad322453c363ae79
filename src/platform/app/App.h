// The program: set-up from the command line, the frame loop, tear-down.
#pragma once

#include <filesystem>
#include <string>

#include "platform/app/Options.h"

namespace gh {

class ComponentRegistry;

struct AppConfig {
  const ComponentRegistry* registry = nullptr;
  std::string firstScene;
  std::filesystem::path assets;
};

// Runs golden-hour with args (without the program name); returns the exit status.
int runApp(const std::vector<std::string>& args, const AppConfig& config);

// The assets folder: next to the executable when installed that way, else the source tree's.
std::filesystem::path findAssets(const char* argv0);

// Asks the frame loop to stop after the current frame (the game's quit).
class AppControl {
 public:
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  bool quit_ = false;
};

}  // namespace gh
