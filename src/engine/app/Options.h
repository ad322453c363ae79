// The command line of golden-hour: the engine's own options, read here, and the game's, which the
// game declares (GameContent::options) and reads itself. These options are relied on by tools
// and outside checks; keep their names and meaning stable.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/OptionParser.h"

namespace gh {

struct Options {
  bool headless = false;
  std::string scene;               // start here instead of the first scene
  std::optional<double> seconds;   // stop after this much simulated unscaled time
  std::string dataDir;             // where the progress store lives
  bool printStore = false;
  std::string traceFile;
  bool checkScenes = false;
  // Bakes every level's navigation mesh into the assets (checkOnly: says whether they are current).
  bool bakeNavigation = false;
  bool checkOnly = false;
  bool gles = false;               // draw through OpenGL ES 3.0, as phones do (also GOLDEN_HOUR_GLES=1)
  bool help = false;
  bool version = false;
  // Pictures: these render offscreen when there is no display (or, for the screenshot, always).
  std::string screenshot;          // write a PNG of the frame at simulated time `at`, then exit
  double at = 0;
  int width = 1280;                // window or offscreen size
  int height = 720;
  int profileFrames = 0;           // render this many frames, print their timing, exit
  std::optional<double> renderScale;  // the world's fraction of the size; unset: full size
  std::vector<std::string> presses;  // buttons (scene paths) to press in turn, as a player would
  // Advertising: off for this run, or the share of the house services' loads that fill (to try
  // how the game copes when advertisements fail to load).
  bool noAds = false;
  double adFill = 1;

  // Every option as given: the game reads its own from here.
  OptionValues given;
  // What the game's options ask of the run, set as the game reads them:
  bool progressInMemory = false;   // a store of its own in memory: the player's progress stays untouched
  bool fixedFrames = false;        // steps at the fixed frame in a window too (a run that plays back alike)
  // The game's player's every frame to numbered PNGs in this folder, or to a video through ffmpeg.
  std::string framesFolder;
  std::string video;

  bool wantsPictures() const {
    return !screenshot.empty() || profileFrames > 0 || !framesFolder.empty() || !video.empty();
  }

  bool operator==(const Options&) const = default;
};

// The game reads its options from what was given and sets the run up for them (the fields of
// Options they stand for), or says what is wrong with them.
using ReadGameOptions = std::function<std::optional<std::string>(const OptionValues& given, Options& run)>;

// The engine's options with the game's among them.
OptionParser commandLine(const std::vector<CommandOption>& gameOptions = {});
// The options, or the message for a bad command line (the caller exits with status 2).
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                const std::vector<CommandOption>& gameOptions = {},
                                                const ReadGameOptions& readGame = {});
std::string usage(const std::vector<CommandOption>& gameOptions = {});

}  // namespace gh
