// The command line of golden-hour. These options are relied on by tools and outside checks;
// keep their names and meaning stable.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gh {

struct Options {
  bool headless = false;
  std::string scene;               // start here instead of the first scene
  std::optional<double> seconds;   // stop after this much simulated unscaled time
  std::string dataDir;             // where the progress store lives
  bool printStore = false;
  std::string traceFile;
  bool checkScenes = false;
  bool help = false;
};

// The options, or the message for a bad command line (the caller exits with status 2).
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace gh
