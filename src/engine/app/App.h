// The program: set-up from the command line, the frame loop, tear-down.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/GameContent.h"
#include "engine/app/Options.h"
#include "engine/render/RenderSurface.h"

namespace gh {

class Input;
class PrefsStore;
class World;

// A stand-in for the player (the game's autopilot, a replay): it looks at the world before each frame and plays
// through input and button presses; the run ends with its exit status once it has one.
class AppPlayer {
 public:
  virtual ~AppPlayer() = default;
  virtual void beforeFrame() = 0;
  // After each frame has run (a recorder keeps what the frame read).
  virtual void afterFrame() {}
  virtual std::optional<int> exitStatus() const = 0;
  // In a window, how many frames of the game run before the next picture: a replay watched
  // slowly runs one every few pictures, paused none, fast several. Everywhere else one a frame.
  virtual int framesBeforePicture() { return 1; }
  // How long the next frame lasts, for a player that keeps its own time (a replay of a run played
  // at a window's pace); none: the frame the run would take anyway.
  virtual std::optional<double> frameTime() const { return std::nullopt; }
};

// Where the game's data (scenes and the rest) was found, and where it was looked for.
struct AssetSearch {
  std::filesystem::path found;      // empty: no folder looked at holds the scenes
  std::vector<std::string> tried;   // the folders looked at, in order
};

struct AppConfig {
  const GameContent* content = nullptr;
  std::string firstScene;
  AssetSearch assets;
  std::string version;  // what --version prints
  // Draws the window's icon (none when empty), only when there is a window to show it.
  std::function<Picture()> icon{};
  // The game's options (content->options) as given: it reads them and sets the run up for them,
  // or says what is wrong (the program then exits with status 2).
  ReadGameOptions readOptions{};
  // Then, before anything loads: why the run cannot start (exit 1), or nothing; it may set the
  // run's options further (a replay plays with the advertising it was recorded with).
  std::function<std::optional<std::string>(Options&)> prepareRun{};
  // The game's keys in the store: the range of values each can hold.
  std::function<void(PrefsStore&)> prepareStore{};
  // The scene the run starts in, the store set up for it (a mission straight away); empty: the
  // first scene, or --scene.
  std::function<std::string(PrefsStore&)> startScene{};
  // The game's player for the run (an autopilot, a replay playing back), or none.
  std::function<std::unique_ptr<AppPlayer>(World&, Input&, const Options&)> player{};
  // Around the run's player (or none): one that keeps the run (a recorder), or the same unchanged.
  std::function<std::unique_ptr<AppPlayer>(World&, Input&, const Options&, std::unique_ptr<AppPlayer>)> keepRun{};
  // --bake-navigation: the game's levels, and the scene that plays each with the store set up
  // for it (numbered from 1).
  int levels = 0;
  std::function<std::string(PrefsStore&, int level)> levelScene{};
};

// Runs golden-hour with args (without the program name); returns the exit status.
int runApp(const std::vector<std::string>& args, const AppConfig& config);

// The game's data folder, the first of these that holds scenes: ../share/NAME from the
// executable's folder (an installed game), assets/ beside the executable (a build tree), and the
// folder named by the environment variable dataDirVariable.
AssetSearch findAssets(const std::string& name, const char* dataDirVariable);

// Asks the frame loop to stop after the current frame (the game's quit), and to put the window
// over the whole screen or back (the settings' full screen, kept as the setting kFullScreen), and
// to draw the world at another fraction of the size (the setting kRenderScale, in percent).
class AppControl {
 public:
  static constexpr const char* kFullScreen = "FullScreen";
  static constexpr const char* kRenderScale = "RenderScale";

  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  void setFullscreen(bool on) { fullscreen_ = on; }
  // The request since the last call, once.
  std::optional<bool> takeFullscreenRequest() { return std::exchange(fullscreen_, std::nullopt); }
  void setRenderScale(float fraction) { renderScale_ = fraction; }
  std::optional<float> takeRenderScaleRequest() { return std::exchange(renderScale_, std::nullopt); }

 private:
  bool quit_ = false;
  std::optional<bool> fullscreen_;
  std::optional<float> renderScale_;
};

}  // namespace gh
