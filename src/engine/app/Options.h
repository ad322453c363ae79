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
  // With --replay: every frame to numbered PNGs in this folder, or to a video through ffmpeg.
  std::string frames;
  std::string video;
  bool wantsPictures() const { return !screenshot.empty() || profileFrames > 0 || !frames.empty() || !video.empty(); }
  // A mission straight away, as if chosen on the level map; --autoplay plays it unattended.
  int playLevel = 0;               // 0: none
  bool autoplay = false;
  bool autoplayByScreen = false;   // --autoplay hud: the autopilot finds its way by the screen alone
  std::optional<int> vehicle;      // the vehicle to play it with
  // --autoplay without a level: the career from the first scene, through the menus, level by
  // level; with freePlay, through the showroom into one mission instead.
  bool freePlay = false;
  int levels = 0;                  // the career plays at most this many levels; 0: all it can
  std::vector<std::string> presses;  // buttons (scene paths) to press in turn, as a player would
  // Advertising: off for this run, or the share of the house services' loads that fill (to try
  // how the game copes when advertisements fail to load).
  bool noAds = false;
  double adFill = 1;
  // Runs kept as their inputs: --record FILE writes this run's, --replay FILE plays one back.
  std::string record;
  std::string replay;

  bool operator==(const Options&) const = default;
};

// What the game has to choose from on the command line: its missions (numbered from 1) and its
// vehicles (numbered from 0). A game without them refuses --play-level and --vehicle.
struct GameCounts {
  int levels = 0;
  int vehicles = 0;
};

// The options, or the message for a bad command line (the caller exits with status 2).
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args, const GameCounts& counts = {});
std::string usage(const GameCounts& counts = {});

}  // namespace gh
