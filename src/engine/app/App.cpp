#include "engine/app/App.h"
#include "engine/app/FrameOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include <time.h>

#include "engine/ads/HouseAds.h"
#include "engine/app/LaunchClock.h"
#include "engine/app/NavigationBakeTool.h"
#include "engine/app/UrlOpener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/app/Presentation.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kLingerAtTheEnd = 4;  // seconds a watched autopilot stays on its end panel

// In a window the line stays on screen until the player closes the window (or half a minute).
int refuseSecondCopy(World& world, const PrefsStore& store, Presentation* presentation) {
  const std::string why = "Golden Hour is already running on the saved progress in " + store.file().parent_path().string() +
                          ". Close that copy first: this one could not save the coins you earn.";
  std::cerr << "golden-hour: " << why << '\n';
  if (!presentation || !presentation->hasWindow()) return 1;
  world.console().setEcho(false);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  double shown = -1;
  while (presentation->pumpEvents() && Clock::now() - start < std::chrono::seconds(30)) {
    const double now = world.time().unscaledTime;
    if (shown < 0 || now - shown > ScreenNotice::kSeconds / 2) {
      ScreenNotice::show(world, "Golden Hour is already running. Close that copy first: this one could not save your coins.");
      shown = now;
    }
    world.frame(kFrameTime);
    presentation->renderFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  return 1;
}

// Only looks: a damaged file is reported and left where it is for the game to deal with.
int printStore(const Options& o) {
  // A run on a store of its own in memory (a replay) never touches the player's progress.
  PrefsStore store(o.progressInMemory ? fs::path{} : o.dataDir.empty() ? PrefsStore::defaultDir() : fs::path(o.dataDir),
                   [](const std::string& line) { std::cerr << "golden-hour: " << line << '\n'; },
                   PrefsStore::Access::ReadOnly);
  if (!store.loadProblem().empty()) return 1;
  for (const auto& [key, value] : store.entries()) std::cout << PrefsStore::shownKey(key) << ' ' << value << '\n';
  return 0;
}

int checkScenes(const AppConfig& config) {
  const SceneAssets assets = config.content->assets(config.assets.found);
  int faults = 0;
  const auto names = assets.sceneNames();
  if (names.empty()) {
    std::cerr << "no scenes under " << (config.assets.found / "scenes").string() << '\n';
    return 1;
  }
  for (const std::string& name : names) {
    World world(*config.content->components);
    config.content->install(world);
    world.console().setEcho(false);
    SceneBuild built = buildScene(world, prepareScene(assets, name));
    if (built.scene) {
      size_t objects = 0;
      built.scene->forEachObject([&](GameObject&) { ++objects; });
      std::cout << "ok " << name << " (" << objects << " objects)\n";
    } else {
      ++faults;
      std::cout << "FAULT " << name << '\n';
      for (const auto& e : built.errors) std::cout << "  " << e << '\n';
    }
  }
  // Every prefab, and every file of the other prefab sources, on its own, so that one no scene
  // uses yet is checked too; its data is checked where a scene places it, with the wiring the
  // scene gives it.
  for (const PrefabSource& source : assets.prefabSources()) {
    std::error_code ec;
    std::vector<std::string> prefabs;
    for (const auto& entry : fs::directory_iterator(config.assets.found / source.folder, ec))
      if (entry.path().extension() == source.extension) prefabs.push_back(entry.path().stem().string());
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::string& prefab : prefabs) {
      World world(*config.content->components);
      config.content->install(world);
      world.console().setEcho(false);
      PrefabBuild built = buildPrefab(world, assets, prefab, SceneChecks::StructureOnly);
      if (!built.root) {
        ++faults;
        std::cout << "FAULT prefab " << prefab << '\n';
        for (const auto& e : built.errors) std::cout << "  " << e << '\n';
      }
    }
  }
  return faults ? 1 : 0;
}

// --render-scale holds for the run it is given to; otherwise the player's setting does.
PresentationOptions presentationOptions(const Options& o, const std::function<Picture()>& icon,
                                        const PlayerSettings& settings) {
  PresentationOptions p;
  p.size = {o.width, o.height};
  if (o.renderScale)
    p.renderScale = float(*o.renderScale);
  else if (settings.has(AppControl::kRenderScale))
    p.renderScale = float(settings.percent(AppControl::kRenderScale)) / 100.0f;
  // A screenshot is always taken offscreen; profiling uses the window when there is a display.
  if (!o.screenshot.empty() || !o.framesFolder.empty() || !o.video.empty())
    p.surface = PresentationOptions::Surface::Offscreen;
  else if (o.profileFrames > 0)
    p.surface = o.headless ? PresentationOptions::Surface::Offscreen : PresentationOptions::Surface::WindowOrOffscreen;
  p.sound = !o.headless && !o.wantsPictures();
  if (p.surface != PresentationOptions::Surface::Offscreen && icon) p.icon = icon();
  const char* gles = std::getenv("GOLDEN_HOUR_GLES");
  if (o.gles || (gles && std::string(gles) == "1")) p.dialect = GlDialect::Es30;
  return p;
}

// --press: presses the buttons at the given paths in turn, each as soon as it can be pressed and
// half a second after the one before, as a person would; for pictures of screens a few presses in.
class ButtonPresser : public AppPlayer {
 public:
  ButtonPresser(World& world, std::vector<std::string> paths) : world_(world), paths_(std::move(paths)) {}
  void beforeFrame() override {
    const double now = world_.time().unscaledTime;
    if (next_ >= paths_.size() || now - last_ < 0.5) return;
    if (!Button::pressAt(world_, paths_[next_])) return;
    ++next_;
    last_ = now;
  }
  std::optional<int> exitStatus() const override { return std::nullopt; }

 private:
  World& world_;
  std::vector<std::string> paths_;
  size_t next_ = 0;
  double last_ = 0;
};

// One frame of the game at the fixed frame time, the autopilot (if any) at the wheel.
void step(World& world, AppPlayer* player) {
  if (player) player->beforeFrame();
  world.frame(player ? player->frameTime().value_or(kFrameTime) : kFrameTime);
  if (player) player->afterFrame();
}

// Runs at least one frame, and on until simulated time `at`.
void runTo(World& world, AppPlayer* player, double at) {
  do step(world, player);
  while (world.time().unscaledTime + 1e-9 < at);
}

// Runs the game to simulated time `at` at the fixed frame, then draws that one frame to a PNG.
int takeScreenshot(World& world, Presentation& presentation, const Options& o, AppPlayer* player) {
  runTo(world, player, o.at);
  presentation.renderFrame();
  const std::string fault = writePng(presentation.capture(), o.screenshot);
  if (!fault.empty()) {
    std::cerr << "golden-hour: " << fault << '\n';
    return 1;
  }
  std::cout << "screenshot " << o.screenshot << " at " << world.time().unscaledTime << " s\n";
  return 0;
}

// Every frame to PNGs or a video (the game asks for it for a replay): plays the game's player at
// the fixed frame and keeps every frame drawn until the player ends; the exit status is its.
int renderEveryFrame(World& world, Presentation& presentation, const Options& o, AppPlayer& player) {
  auto opened = o.video.empty() ? FrameOutput::toFolder(o.framesFolder)
                                : FrameOutput::toVideo(o.video, {o.width, o.height}, int(std::lround(1.0 / kFrameTime)));
  if (auto* fault = std::get_if<std::string>(&opened)) {
    std::cerr << "golden-hour: " << *fault << '\n';
    return 1;
  }
  FrameOutput& out = *std::get<std::unique_ptr<FrameOutput>>(opened);
  // A player that ends before a frame (a replay past its last) has that frame neither run nor drawn.
  while (!player.exitStatus()) {
    player.beforeFrame();
    if (player.exitStatus()) break;
    world.frame(player.frameTime().value_or(kFrameTime));
    player.afterFrame();
    presentation.renderFrame();
    if (std::string fault = out.write(presentation.capture()); !fault.empty()) {
      std::cerr << "golden-hour: " << fault << '\n';
      return 1;
    }
  }
  if (std::string fault = out.finish(); !fault.empty()) {
    std::cerr << "golden-hour: " << fault << '\n';
    return 1;
  }
  std::cout << "rendered " << out.describe() << '\n';
  return *player.exitStatus();
}

// The run's exit status, made a failure when the trace could not be written in full: a truncated
// trace must not pass for a whole run.
int finishTrace(World& world, int status) {
  if (world.trace().closeFile()) return status;
  std::cerr << "golden-hour: the trace is incomplete: " << world.trace().fileError() << '\n';
  return 1;
}

double cpuMilliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Simulates to --at without drawing, then simulates and draws frames as fast as they go and
// reports their times. The first frame drawn, which builds the static batches and uploads meshes,
// is left out. The autopilot plays on meanwhile, so a mission is measured while it is driven.
int profileFrames(World& world, Presentation& presentation, const Options& o, AppPlayer* player) {
  using Clock = std::chrono::steady_clock;
  presentation.setVsync(false);
  runTo(world, player, o.at);
  presentation.renderFrame();
  std::vector<double> ms;
  ms.reserve(size_t(o.profileFrames));
  // Processor time says more than the clock on a busy machine: the rasteriser's threads are in it.
  const double mainStart = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID), allStart = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < o.profileFrames; ++i) {
    const auto start = Clock::now();
    presentation.pumpEvents();
    step(world, player);
    presentation.renderFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const double mainCpu = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  const double allCpu = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - allStart;
  std::sort(ms.begin(), ms.end());
  auto rank = [&](double q) { return ms[std::min(ms.size() - 1, size_t(std::ceil(q * double(ms.size()))) - 1)]; };
  std::printf("frames %d median_ms %.2f p99_ms %.2f\n", o.profileFrames, rank(0.5), rank(0.99));
  std::fprintf(stderr, "processor time a frame: %.2f ms on the main thread, %.2f ms in all\n",
               mainCpu / o.profileFrames, allCpu / o.profileFrames);
  std::fprintf(stderr, "last frame: %s\n", presentation.frameSummary().c_str());
  std::fprintf(stderr, "drawn %s through %s\n", presentation.hasWindow() ? "in a window" : "offscreen",
               presentation.contextVersion().c_str());
  return 0;
}

// The settings' full screen and the window's: a request from the settings screen moves the
// window, and what F11 asks for is kept as the setting; a new render scale shows from the next frame.
void followFullscreen(Presentation& presentation, AppControl& control, PlayerSettings& settings) {
  if (auto asked = control.takeFullscreenRequest()) presentation.setFullscreen(*asked);
  if (auto scale = control.takeRenderScaleRequest()) presentation.setRenderScale(*scale);
  if (!presentation.hasWindow()) return;
  const int now = presentation.fullscreen() ? 1 : 0;
  if (settings.get(AppControl::kFullScreen) != now) settings.set(AppControl::kFullScreen, now);
}

}  // namespace

AssetSearch findAssets(const std::string& name, const char* dataDirVariable) {
  AssetSearch search;
  auto holdsScenes = [&search](const fs::path& dir) {
    search.tried.push_back(dir.string());
    std::error_code ec;
    if (search.found.empty() && fs::is_directory(dir / "scenes", ec)) search.found = dir;
  };
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (!ec) {
    holdsScenes(exe.parent_path().parent_path() / "share" / name);
    if (search.found.empty()) holdsScenes(exe.parent_path() / "assets");
  }
  const char* named = std::getenv(dataDirVariable);
  if (search.found.empty() && named && *named)
    holdsScenes(named);
  else if (search.found.empty())
    search.tried.push_back(std::string("$").append(dataDirVariable).append(" (not set)"));
  return search;
}

int runApp(const std::vector<std::string>& args, const AppConfig& config) {
  LaunchClock launch;
  auto parsed = parseOptions(args, config.content->options, config.readOptions);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "golden-hour: " << *error << "\nTry 'golden-hour --help' for more information.\n";
    return 2;
  }
  if (config.prepareRun)
    if (auto refusal = config.prepareRun(std::get<Options>(parsed))) {
      std::cerr << "golden-hour: " << *refusal << '\n';
      return 1;
    }
  const Options& o = std::get<Options>(parsed);
  if (o.help) {
    std::cout << usage(config.content->options);
    return 0;
  }
  if (o.version) {
    std::cout << "golden-hour " << config.version << '\n';
    return 0;
  }
  if (o.printStore) return printStore(o);
  if (config.assets.found.empty()) {
    std::string tried;
    for (const std::string& place : config.assets.tried) tried += (tried.empty() ? "" : ", ") + place;
    std::cerr << "golden-hour: no game data (a scenes/ folder) in any of: " << tried << '\n';
    return 1;
  }
  if (o.checkScenes) return checkScenes(config);
  if (o.bakeNavigation) return bakeNavigationFiles(config, o.checkOnly);

  World world(*config.content->components);
  config.content->install(world);
  if (!o.traceFile.empty() && !world.trace().openFile(o.traceFile)) {
    std::cerr << "golden-hour: cannot write the trace: " << world.trace().fileError() << '\n';
    return 1;
  }
  // A run on a store of its own in memory (a replay) never touches the player's progress.
  PrefsStore store(o.progressInMemory ? fs::path{} : o.dataDir.empty() ? PrefsStore::defaultDir() : fs::path(o.dataDir),
                   [&world](const std::string& line) { world.console().log(line); });
  if (config.prepareStore) config.prepareStore(store);
  store.setOnWrite([&world](const std::string& key, int value) {
    if (key.empty())
      world.traceEvent("store", {}, "clearAll");
    else
      world.traceEvent("store", key, std::to_string(value));
  });
  world.setService<PrefsStore>(&store);
  // The settings are the player's, not the progress's: a run on its own data folder keeps its
  // own beside it, and leaves the player's alone.
  PlayerSettings settings(o.dataDir.empty() ? PlayerSettings::defaultDir() : PlayerSettings::besideProgress(o.dataDir),
                          [&world](const std::string& line) { world.console().log(line); });
  world.setService<PlayerSettings>(&settings);
  KeyBindings keys(config.content->inputMap());
  keys.load(settings);
  world.setService<KeyBindings>(&keys);
  AppControl control;
  world.setService<AppControl>(&control);
  SceneManager scenes(world, config.content->assets(config.assets.found));
  scenes.setWaitForBackgroundLoads(o.headless);
  Input input(world);
  Physics physics(world);
  // After physics: agents carrying bodies take up where the physics step left them.
  Navigation navigation(world);
  navigation.setWaitForBakes(o.headless || o.wantsPictures());
  // After the input, so that a full-screen advertisement reads the keys of the same frame.
  HouseAds ads(world, {.on = !o.noAds, .fillRate = o.adFill});

  std::unique_ptr<Presentation> presentation;
  if (!o.headless || o.wantsPictures()) {
    PresentationOptions shown = presentationOptions(o, config.icon, settings);
    if (!settings.file().empty()) shown.gamepadMappings = settings.file().parent_path() / "gamecontrollerdb.txt";
    shown.inputs = &config.content->inputMap();
    shown.keyBindings = &keys;
    auto opened = Presentation::open(world, input, shown);
    if (auto* fault = std::get_if<std::string>(&opened)) {
      std::cerr << "golden-hour: " << *fault << '\n';
      return 1;
    }
    presentation = std::move(std::get<std::unique_ptr<Presentation>>(opened));
  }
  // A second copy could not save what the player earns in it: it does not start, and says why
  // where the player looks (on screen when the player has a window).
  if (store.heldElsewhere()) return refuseSecondCopy(world, store, presentation.get());
  if (presentation && settings.get(AppControl::kFullScreen)) presentation->setFullscreen(true);
  AudioListener::setPlayerVolumes(world, settings.percent(PlayerSettings::kMusicVolume) / 100.0f,
                                  settings.percent(PlayerSettings::kEffectsVolume) / 100.0f);
  // Every screen answers the keyboard and the gamepad as well as the pointer.
  std::unique_ptr<FocusNavigator> navigator;
  if (UiSystem* ui = world.service<UiSystem>()) navigator = std::make_unique<FocusNavigator>(world, *ui);
  // Links are opened only where a player sits at a window; everywhere else they are recorded.
  UrlOpener links(world, presentation && presentation->hasWindow() && !o.wantsPictures() ? UrlOpener::Mode::Open
                                                                                          : UrlOpener::Mode::Record);

  std::string first = o.scene.empty() ? config.firstScene : o.scene;
  if (config.startScene)
    if (std::string scene = config.startScene(store); !scene.empty()) first = scene;
  if (!scenes.loadNow(first)) return 1;
  std::unique_ptr<AppPlayer> autopilot;
  if (config.player) autopilot = config.player(world, input, o);
  // The autopilot keeps --seconds as its time limit and ends the run with its verdict; every
  // other run ends there (a run pressing buttons too, whether or not they could be pressed).
  const bool pilotEndsTheRun = autopilot != nullptr;
  if (!autopilot && !o.presses.empty()) autopilot = std::make_unique<ButtonPresser>(world, o.presses);
  if (config.keepRun) autopilot = config.keepRun(world, input, o, std::move(autopilot));
  // A run the game keeps or plays back steps at the fixed frame in a window too, so that it plays
  // back alike.
  const bool fixedFrames = o.fixedFrames;
  if (!o.screenshot.empty()) return finishTrace(world, takeScreenshot(world, *presentation, o, autopilot.get()));
  if ((!o.framesFolder.empty() || !o.video.empty()) && autopilot)
    return finishTrace(world, renderEveryFrame(world, *presentation, o, *autopilot));
  if (o.profileFrames > 0) return finishTrace(world, profileFrames(world, *presentation, o, autopilot.get()));

  // A window runs in real time (a slow frame is taken as at most 0.1 s, so the game slows down
  // rather than jumps); headless runs at the fixed frame as fast as it goes.
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::optional<double> endedAt;  // when the autopilot had its verdict
  while (!control.quitRequested() && !world.trace().fileFailed()) {
    // The autopilot keeps its own time limit and ends the run with its verdict; in a window it
    // lingers a few seconds first, so that whoever watches sees how the mission ended.
    if (autopilot) {
      if (auto status = autopilot->exitStatus()) {
        if (!endedAt) endedAt = world.time().unscaledTime;
        const bool watched = presentation && presentation->hasWindow();
        if (!watched || world.time().unscaledTime - *endedAt >= kLingerAtTheEnd) {
          world.traceEvent("quit", {}, {});
          return finishTrace(world, *status);
        }
      }
    }
    if (!pilotEndsTheRun && o.seconds && world.time().unscaledTime + 1e-9 >= *o.seconds) break;
    if (presentation && !presentation->pumpEvents()) break;
    if (presentation) followFullscreen(*presentation, control, settings);
    double dt = kFrameTime;
    if (presentation && !fixedFrames) {
      const auto now = Clock::now();
      dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.001, 0.1);
      last = now;
      if (presentation->minimised()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const bool watched = presentation && presentation->hasWindow();
    const int frames = autopilot && watched && !autopilot->exitStatus() ? autopilot->framesBeforePicture() : 1;
    for (int i = 0; i < frames && !(i > 0 && autopilot->exitStatus()); ++i) {
      if (autopilot && !autopilot->exitStatus()) autopilot->beforeFrame();
      world.frame(autopilot ? autopilot->frameTime().value_or(dt) : dt);
      if (autopilot) autopilot->afterFrame();
    }
    launch.firstFrame();
    if (presentation) {
      presentation->renderFrame();
      launch.firstDrawn();
    }
  }
  world.traceEvent("quit", {}, {});
  return finishTrace(world, 0);
}

}  // namespace gh
