/*
 * Declares the engine's command-line options with their limits and turns a list of arguments into
 * an Options, or into one line that says what is wrong. Reading takes two passes: the parser built
 * by commandLine matches the words against the table and its checks, then engineOptionsGiven
 * converts the accepted text into typed fields. The second pass unwraps several results without
 * testing them, so a check and its conversion must keep agreeing. Rules that span two options are
 * applied last, in parseOptions. No state is kept between calls, as the parser is built anew each
 * time.
 */
#include "engine/app/Options.h"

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

// Reads any finite number from zero up, which is why the fractions below go through it too.
// from_chars must use up the whole text, so "2.5" gives 2.5 while "3s" and "" give nothing. It
// also accepts "inf" and "nan", which the isfinite test turns away.
std::optional<double> parseSeconds(const std::string& text) {
  double s = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(s) || s < 0) return std::nullopt;
  return s;
}

// "1280x720"; each side from 16 to 8192 pixels, beyond which no window or framebuffer is sane.
std::optional<std::pair<int, int>> parseSize(std::string_view text) {
  // Splits at the first 'x' only: in "1280x720x2" the second half is "720x2", which is no whole
  // number, so the size is refused.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parseWholeNumber(text.substr(0, x)), h = parseWholeNumber(text.substr(x + 1));
  if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return std::nullopt;
  return std::pair{*w, *h};
}

using Check = std::function<std::optional<std::string>(const std::string&)>;

// A number of seconds, at most `most` (which the fault calls `mostSaid`).
Check seconds(std::string name, double most, std::string mostSaid) {
  // Captured by value, since the check is kept in the option and runs long after the arguments of
  // seconds() are gone.
  return [=](const std::string& v) -> std::optional<std::string> {
    auto s = parseSeconds(v);
    if (!s) return name + " needs a number of seconds, not '" + v + "'";
    // The limit itself passes: 86400 is taken, 86400.5 is not.
    if (*s > most) return name + " takes at most " + mostSaid + ", not '" + v + "'";
    return std::nullopt;
  };
}

// The table in the order the list shows it. The checks here stand guard for engineOptionsGiven:
// loosening one without changing the conversion there could unwrap an empty result.
std::vector<CommandOption> engineOptions() {
  return {
      flagOption("--headless", "run without a window at a fixed 1/60 s frame, as fast as possible"),
      textOption("--scene", "NAME", "a scene name", "start in scene NAME instead of the first scene"),
      {.name = "--seconds", .value = "S", .help = "stop after S seconds of simulated time (at most 86400)",
       .needs = "a number of seconds", .check = seconds("--seconds", kLongestRun, "86400 (a day)")},
      textOption("--data-dir", "DIR", "a folder", "keep the saved progress in DIR"),
      flagOption("--print-store", "print the saved progress as sorted 'key value' lines and exit"),
      textOption("--trace", "FILE", "a file name", "write one JSON line per game event to FILE"),
      flagOption("--check-scenes", "load every scene under assets/ and report every fault"),
      flagOption("--bake-navigation", "bake every level's navigation mesh into assets/navigation; with --check,\n"
                                "only say whether the files there are up to date (exit 1 if not)"),
      {.name = "--check", .unlisted = true},
      flagOption("--gles", "draw through an OpenGL ES 3.0 context, as phones do (also GOLDEN_HOUR_GLES=1)"),
      textOption("--screenshot", "FILE", "a file name", "render the game offscreen at simulated time --at S to a PNG, then exit"),
      {.name = "--at", .value = "S",
       .help = "the simulated time of the screenshot, or where profiling starts (up to 3600;\n"
               "default 0: the first frame)",
       .needs = "a number of seconds", .check = seconds("--at", kLatestPicture, "3600 (an hour)")},
      {.name = "--size", .value = "WxH", .help = "the window or offscreen size in pixels (default 1280x720)",
       .needs = "a size such as 1280x720",
       .check = [](const std::string& v) -> std::optional<std::string> {
         if (!parseSize(v)) return "--size needs a size such as 1280x720, not '" + v + "'";
         return std::nullopt;
       }},
      {.name = "--profile-frames", .value = "N",
       .help = "render N frames (up to 1000000), print 'frames N median_ms X p99_ms Y', then\nexit",
       .needs = "a number of frames",
       // The frame times are kept for the summary: a million (hours of frames) is 8 MB of them.
       .check = [](const std::string& v) -> std::optional<std::string> {
         auto n = parseWholeNumber(v);
         // Zero is refused because profileFrames at 0 means no profiling, so it could not be told
         // from an option left out.
         if (!n || *n < 1) return "--profile-frames needs a number of frames, not '" + v + "'";
         if (*n > kMostProfileFrames)
           return "--profile-frames takes at most " + std::to_string(kMostProfileFrames) + " frames, not '" + v + "'";
         return std::nullopt;
       }},
      {.name = "--render-scale", .value = "F",
       .help = "draw the world at F (0.25 to 1) of the size and stretch it; the HUD\n"
               "and minimap stay at full size (default 1)",
       .needs = "a fraction from 0.25 to 1",
       .check = [](const std::string& v) -> std::optional<std::string> {
         auto f = parseSeconds(v);
         // Both ends are allowed: 0.25 and 1 pass, 0.2 and 1.5 do not.
         if (!f || *f < 0.25 || *f > 1) return "--render-scale needs a fraction from 0.25 to 1, not '" + v + "'";
         return std::nullopt;
       }},
      textOption("--press", "PATH", "a button's scene path",
           "press the button at scene path PATH (\"MainCanvas/Panel/Play\") once it can\n"
           "be pressed; several go in turn, half a second apart"),
      flagOption("--no-ads", "show no banners or interstitials (the reward video stays)"),
      {.name = "--ad-fill", .value = "F", .help = "the share (0 to 1) of advertisement loads that fill (default 1)",
       .needs = "a share from 0 to 1",
       .check = [](const std::string& v) -> std::optional<std::string> {
         auto f = parseSeconds(v);
         // Only the upper end is tested, as parseSeconds has already refused anything below zero.
         if (!f || *f > 1) return "--ad-fill needs a share from 0 to 1";
         return std::nullopt;
       }},
      {.name = "--help", .alias = "-h", .help = "show this list"},
      flagOption("--version", "print the game's version"),
  };
}

// The engine's options from what was given (each value already checked).
Options engineOptionsGiven(const OptionValues& v) {
  // Starts from the defaults in Options. Flags and plain texts can be copied outright, since an
  // option left out reads as false or empty; numbers are set only when given, so that their
  // defaults stay.
  Options o;
  o.headless = v.has("--headless");
  o.scene = v.value("--scene");
  if (v.has("--seconds")) o.seconds = parseSeconds(v.value("--seconds"));
  o.dataDir = v.value("--data-dir");
  o.printStore = v.has("--print-store");
  o.traceFile = v.value("--trace");
  o.checkScenes = v.has("--check-scenes");
  o.bakeNavigation = v.has("--bake-navigation");
  o.checkOnly = v.has("--check");
  o.gles = v.has("--gles");
  o.screenshot = v.value("--screenshot");
  // Without the has() test an option left out would read as "", parse to nothing and be unwrapped
  // all the same.
  if (v.has("--at")) o.at = *parseSeconds(v.value("--at"));
  if (v.has("--size")) std::tie(o.width, o.height) = *parseSize(v.value("--size"));
  if (v.has("--profile-frames")) o.profileFrames = *parseWholeNumber(v.value("--profile-frames"));
  if (v.has("--render-scale")) o.renderScale = parseSeconds(v.value("--render-scale"));
  // Takes the values in the order given, where value() keeps just the last: "--seconds 3 --seconds
  // 5" runs for 5, but two --press options make two presses.
  o.presses = v.values("--press");
  o.noAds = v.has("--no-ads");
  if (v.has("--ad-fill")) o.adFill = *parseSeconds(v.value("--ad-fill"));
  o.help = v.has("--help");
  o.version = v.has("--version");
  return o;
}

}  // namespace

// The engine's options go in first, so a game option can name one of them in its `after`, and one
// that names none follows those already there.
OptionParser commandLine(const std::vector<CommandOption>& gameOptions) {
  OptionParser parser;
  for (CommandOption& o : engineOptions()) parser.add(std::move(o));
  for (const CommandOption& o : gameOptions) parser.add(o);
  return parser;
}

std::string usage(const std::vector<CommandOption>& gameOptions) {
  return "usage: golden-hour [options]\n" + commandLine(gameOptions).list() +
         "An option's value may also follow it after '=': --seconds=3.\n";
}

// The order of steps matters: parse, convert the engine's options, let the game read its own, then
// compare options with each other. The first fault found is returned and the later steps do not
// run.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args,
                                                const std::vector<CommandOption>& gameOptions,
                                                const ReadGameOptions& readGame) {
  auto given = commandLine(gameOptions).parse(args);
  if (auto* fault = std::get_if<std::string>(&given)) return *fault;
  Options o = engineOptionsGiven(std::get<OptionValues>(given));
  // Moved only after engineOptionsGiven has read it, and before readGame, which is handed o.given.
  o.given = std::move(std::get<OptionValues>(given));
  if (o.checkOnly && !o.bakeNavigation) return "--check goes with --bake-navigation";
  if (readGame)
    if (auto fault = readGame(o.given, o)) return *fault;
  // Comes after readGame because the game may set framesFolder or video, and either makes
  // wantsPictures() true. With --seconds 5, --at 5 passes and --at 6 is refused; without pictures
  // the two are not compared.
  if (o.wantsPictures() && o.seconds && o.at > *o.seconds) return "--at goes past --seconds, where the run ends";
  return o;
}

}  // namespace gh
