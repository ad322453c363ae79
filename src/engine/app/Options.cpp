#include "engine/app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace gh {

namespace {

constexpr int kMostProfileFrames = 1000000;
// Simulated time is stepped frame by frame, so a time option is a number of frames to run: a day
// of it (five million frames) at most, and an hour before a picture is taken, far past any mission.
constexpr double kLongestRun = 86400;
constexpr double kLatestPicture = 3600;

std::optional<double> parseSeconds(const std::string& text) {
  double s = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(s) || s < 0) return std::nullopt;
  return s;
}

std::optional<int> parseCount(std::string_view text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// "1280x720"; each side from 16 to 8192 pixels, beyond which no window or framebuffer is sane.
std::optional<std::pair<int, int>> parseSize(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parseCount(text.substr(0, x)), h = parseCount(text.substr(x + 1));
  if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return std::nullopt;
  return std::pair{*w, *h};
}

// "1 to 10": the numbers of a choice among count things, counted from first.
std::string range(int first, int count) { return std::to_string(first) + " to " + std::to_string(first + count - 1); }

}  // namespace

std::string usage(const GameCounts& counts) {
  return "usage: golden-hour [options]\n"
         "  --headless         run without a window at a fixed 1/60 s frame, as fast as possible\n"
         "  --scene NAME       start in scene NAME instead of the first scene\n"
         "  --seconds S        stop after S seconds of simulated time (at most 86400)\n"
         "  --data-dir DIR     keep the saved progress in DIR\n"
         "  --print-store      print the saved progress as sorted 'key value' lines and exit\n"
         "  --trace FILE       write one JSON line per game event to FILE\n"
         "  --check-scenes     load every scene under assets/ and report every fault\n"
         "  --bake-navigation  bake every level's navigation mesh into assets/navigation; with --check,\n"
         "                     only say whether the files there are up to date (exit 1 if not)\n"
         "  --gles             draw through an OpenGL ES 3.0 context, as phones do (also GOLDEN_HOUR_GLES=1)\n"
         "  --screenshot FILE  render the game offscreen at simulated time --at S to a PNG, then exit\n"
         "  --at S             the simulated time of the screenshot, or where profiling starts (up to 3600;\n"
         "                     default 0: the first frame)\n"
         "  --size WxH         the window or offscreen size in pixels (default 1280x720)\n"
         "  --profile-frames N render N frames (up to 1000000), print 'frames N median_ms X p99_ms Y', then\n"
         "                     exit\n"
         "  --render-scale F   draw the world at F (0.25 to 1) of the size and stretch it; the HUD\n"
         "                     and minimap stay at full size (default 1)\n"
         "  --play-level N     start mission N (" + range(1, counts.levels) + ") as if it had been chosen on the level map\n"
         "  --vehicle I        play it with vehicle I (" + range(0, counts.vehicles) + ", as in the showroom)\n"
         "  --autoplay         let the autopilot play the mission: exit 0 at the success panel, 1 at the\n"
         "                     fail panel or the time limit (--seconds, else 300 s). Without --play-level\n"
         "                     it plays the career from the first scene, pressing the menus' buttons,\n"
         "                     level after level; exit 0 if every level it played succeeded.\n"
         "                     --autoplay hud: it knows nothing of the route and steers only by\n"
         "                     what the screen shows (the guide arrow, the distance to go)\n"
         "  --free-play        with --autoplay: through the showroom instead, unlocking --vehicle I with\n"
         "                     the coins saved, into one mission\n"
         "  --levels N         with --autoplay: the career plays at most N levels\n"
         "  --press PATH       press the button at scene path PATH (\"MainCanvas/Panel/Play\") once it can\n"
         "                     be pressed; several go in turn, half a second apart\n"
         "  --no-ads           show no banners or interstitials (the reward video stays)\n"
         "  --ad-fill F        the share (0 to 1) of advertisement loads that fill (default 1)\n"
         "  --record FILE      keep this run (the player's or the autopilot's) as a replay in FILE\n"
         "  --replay FILE      play the replay in FILE back; headless, exit 0 when it reproduces the\n"
         "                     recorded run and 1 at the second where it first differs\n"
         "  --frames DIR       with --replay: render every frame offscreen to DIR/frame-000001.png ...\n"
         "  --video OUT.mp4    with --replay: render every frame into a video (needs ffmpeg on the PATH)\n"
         "  --help             show this list\n"
         "  --version          print the game's version\n"
         "An option's value may also follow it after '=': --seconds=3.\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args, const GameCounts& counts) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    // "--seconds=3" says the same as "--seconds 3".
    std::optional<std::string> attached;
    if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    // The value after '=', else the word after the option, unless the line ends or the next
    // option follows at once.
    auto value = [&]() -> std::optional<std::string> {
      if (attached) return std::exchange(attached, std::nullopt);
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return std::nullopt;
      return args[++i];
    };
    auto needs = [&](const char* what) { return a + " needs " + what; };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      auto v = value();
      if (!v || v->empty()) return needs("a scene name");
      o.scene = *v;
    } else if (a == "--seconds") {
      auto v = value();
      if (!v) return needs("a number of seconds");
      auto s = parseSeconds(*v);
      if (!s) return "--seconds needs a number of seconds, not '" + *v + "'";
      if (*s > kLongestRun) return "--seconds takes at most 86400 (a day), not '" + *v + "'";
      o.seconds = *s;
    } else if (a == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return needs("a folder");
      o.dataDir = *v;
    } else if (a == "--print-store") {
      o.printStore = true;
    } else if (a == "--trace") {
      auto v = value();
      if (!v || v->empty()) return needs("a file name");
      o.traceFile = *v;
    } else if (a == "--check-scenes") {
      o.checkScenes = true;
    } else if (a == "--bake-navigation") {
      o.bakeNavigation = true;
    } else if (a == "--check") {
      o.checkOnly = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return needs("a file name");
      o.screenshot = *v;
    } else if (a == "--at") {
      auto v = value();
      if (!v) return needs("a number of seconds");
      auto s = parseSeconds(*v);
      if (!s) return "--at needs a number of seconds, not '" + *v + "'";
      if (*s > kLatestPicture) return "--at takes at most 3600 (an hour), not '" + *v + "'";
      o.at = *s;
    } else if (a == "--size") {
      auto v = value();
      if (!v) return needs("a size such as 1280x720");
      auto size = parseSize(*v);
      if (!size) return "--size needs a size such as 1280x720, not '" + *v + "'";
      o.width = size->first;
      o.height = size->second;
    } else if (a == "--profile-frames") {
      auto v = value();
      if (!v) return needs("a number of frames");
      // The frame times are kept for the summary: a million (hours of frames) is 8 MB of them.
      auto n = parseCount(*v);
      if (!n || *n < 1) return "--profile-frames needs a number of frames, not '" + *v + "'";
      if (*n > kMostProfileFrames)
        return "--profile-frames takes at most " + std::to_string(kMostProfileFrames) + " frames, not '" + *v + "'";
      o.profileFrames = *n;
    } else if (a == "--render-scale") {
      auto v = value();
      if (!v) return needs("a fraction from 0.25 to 1");
      auto f = parseSeconds(*v);
      if (!f || *f < 0.25 || *f > 1) return "--render-scale needs a fraction from 0.25 to 1, not '" + *v + "'";
      o.renderScale = *f;
    } else if (a == "--play-level") {
      auto v = value();
      auto n = v ? parseCount(*v) : std::nullopt;
      if (counts.levels < 1) return "--play-level: this game has no levels to play";
      if (!n || *n < 1 || *n > counts.levels) return "--play-level needs a level number from " + range(1, counts.levels);
      o.playLevel = *n;
    } else if (a == "--vehicle") {
      auto v = value();
      auto n = v ? parseCount(*v) : std::nullopt;
      if (counts.vehicles < 1) return "--vehicle: this game has no vehicles to choose from";
      if (!n || *n < 0 || *n >= counts.vehicles) return "--vehicle needs a vehicle number from " + range(0, counts.vehicles);
      o.vehicle = *n;
    } else if (a == "--autoplay") {
      o.autoplay = true;
      // "--autoplay hud": the autopilot that sees only the screen.
      if (i + 1 < args.size() && args[i + 1] == "hud") o.autoplayByScreen = true, ++i;
    } else if (a == "--press") {
      auto v = value();
      if (!v || v->empty()) return needs("a button's scene path");
      o.presses.push_back(*v);
    } else if (a == "--free-play") {
      o.freePlay = true;
    } else if (a == "--levels") {
      auto v = value();
      auto n = v ? parseCount(*v) : std::nullopt;
      if (!n || *n < 1 || *n > std::max(counts.levels, 1)) return "--levels needs a number of levels from " + range(1, std::max(counts.levels, 1));
      o.levels = *n;
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "--ad-fill") {
      auto v = value();
      auto f = v ? parseSeconds(*v) : std::nullopt;
      if (!f || *f > 1) return "--ad-fill needs a share from 0 to 1";
      o.adFill = *f;
    } else if (a == "--record" || a == "--replay") {
      auto v = value();
      if (!v || v->empty()) return needs("a replay file");
      (a == "--record" ? o.record : o.replay) = *v;
    } else if (a == "--frames" || a == "--video") {
      auto v = value();
      if (!v || v->empty()) return needs(a == "--frames" ? "a folder" : "a video file");
      (a == "--frames" ? o.frames : o.video) = *v;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      return "unknown option '" + a + "'";
    }
    if (attached) return a + " takes no value";
  }
  if (o.checkOnly && !o.bakeNavigation) return "--check goes with --bake-navigation";
  if (o.freePlay && !o.autoplay) return "--free-play needs --autoplay";
  if (o.freePlay && o.playLevel > 0) return "--free-play goes through the showroom and takes no --play-level";
  if (o.levels > 0 && (!o.autoplay || o.playLevel > 0 || o.freePlay)) return "--levels goes with --autoplay alone";
  if (o.vehicle && o.playLevel == 0 && !o.freePlay) return "--vehicle needs --play-level or --free-play";
  if ((!o.frames.empty() || !o.video.empty()) && o.replay.empty()) return "--frames and --video go with --replay";
  if (!o.frames.empty() && !o.video.empty()) return "--frames and --video: choose one";
  if (o.wantsPictures() && o.seconds && o.at > *o.seconds) return "--at goes past --seconds, where the run ends";
  return o;
}

}  // namespace gh
