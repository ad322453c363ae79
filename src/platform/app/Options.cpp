/*
 * Turns the command-line words into an Options value in one pass from left to right, or into a
 * message about the first fault met. Nothing is acted on here, so options may come in any order,
 * and a repeated one overwrites the earlier value.
 */
#include "platform/app/Options.h"

#include <charconv>
#include <cmath>

namespace gh {

std::string usage() {
  return "usage: golden-hour [options]\n"
         "  --headless         run without a window at a fixed 1/60 s frame, as fast as possible\n"
         "  --scene NAME       start in scene NAME instead of the first scene\n"
         "  --seconds S        stop after S seconds of simulated time\n"
         "  --data-dir DIR     keep the saved progress in DIR\n"
         "  --print-store      print the saved progress as sorted 'key value' lines and exit\n"
         "  --trace FILE       write one JSON line per game event to FILE\n"
         "  --check-scenes     load every scene under assets/ and report every fault\n"
         "  --help             show this list\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the word it takes, so the loop does not read that word as an option. A
    // following word that starts with two dashes counts as a missing value: "--scene --headless"
    // is an error, while "--seconds -1" gets as far as the number check.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return std::nullopt;
      (void)what;
      return args[++i];
    };
    auto needs = [&](const char* what) { return a + " needs " + what; };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      auto v = value("NAME");
      // An empty name is refused because runApp reads an empty string as "not given" and would
      // quietly start the default scene.
      if (!v || v->empty()) return needs("a scene name");
      o.scene = *v;
    } else if (a == "--seconds") {
      auto v = value("S");
      if (!v) return needs("a number of seconds");
      double s = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), s);
      // The whole word must be a number: "5s" fails because parsing ends at the s. from_chars also
      // accepts "inf" and "nan", hence the finite test.
      if (ec != std::errc() || end != v->data() + v->size() || !std::isfinite(s) || s < 0)
        return "--seconds needs a number of seconds, not '" + *v + "'";
      o.seconds = s;
    } else if (a == "--data-dir") {
      auto v = value("DIR");
      if (!v || v->empty()) return needs("a folder");
      o.dataDir = *v;
    } else if (a == "--print-store") {
      o.printStore = true;
    } else if (a == "--trace") {
      auto v = value("FILE");
      if (!v || v->empty()) return needs("a file name");
      o.traceFile = *v;
    } else if (a == "--check-scenes") {
      o.checkScenes = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error instead
      // of the help.
      o.help = true;
    } else {
      return "unknown option '" + a + "'";
    }
  }
  return o;
}

}  // namespace gh
