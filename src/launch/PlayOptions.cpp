/*
 * Describes the game's command-line options and turns what was given into PlayOptions and settings
 * of the engine's run. playOptionList sets each option's range and help text; readPlayOptions
 * fills a local copy, refuses combinations that contradict each other, and only then writes run
 * and play, so a refused command line changes neither.
 */
#include "launch/PlayOptions.h"

#include <algorithm>

namespace gh {

std::vector<CommandOption> playOptionList(int levels, int vehicles) {
  CommandOption playLevel = numberOption("--play-level", "N", "a level number", 1, levels,
                                   "start mission N (" + numberRange(1, levels) + ") as if it had been chosen on the level map");
  playLevel.after = "--render-scale";
  CommandOption record = textOption("--record", "FILE", "a replay file",
                              "keep this run (the player's or the autopilot's) as a replay in FILE");
  record.after = "--ad-fill";
  // Vehicles count from 0, so with 5 of them --vehicle takes 0 to 4. The top of --levels is held
  // at 1 or more, so that its range is not empty when there are no levels.
  return {
      playLevel,
      numberOption("--vehicle", "I", "a vehicle number", 0, vehicles - 1,
             "play it with vehicle I (" + numberRange(0, vehicles) + ", as in the showroom)"),
      {.name = "--autoplay",
       .help = "let the autopilot play the mission: exit 0 at the success panel, 1 at the\n"
               "fail panel or the time limit (--seconds, else 300 s). Without --play-level\n"
               "it plays the career from the first scene, pressing the menus' buttons,\n"
               "level after level; exit 0 if every level it played succeeded.\n"
               "--autoplay hud: it knows nothing of the route and steers only by\n"
               "what the screen shows (the guide arrow, the distance to go)",
       .word = "hud"},
      {.name = "--free-play",
       .help = "with --autoplay: through the showroom instead, unlocking --vehicle I with\n"
               "the coins saved, into one mission"},
      numberOption("--levels", "N", "a number of levels", 1, std::max(levels, 1),
             "with --autoplay: the career plays at most N levels"),
      record,
      textOption("--replay", "FILE", "a replay file",
           "play the replay in FILE back; headless, exit 0 when it reproduces the\n"
           "recorded run and 1 at the second where it first differs"),
      textOption("--frames", "DIR", "a folder", "with --replay: render every frame offscreen to DIR/frame-000001.png ..."),
      textOption("--video", "OUT.mp4", "a video file",
           "with --replay: render every frame into a video (needs ffmpeg on the PATH)"),
  };
}

std::optional<std::string> readPlayOptions(const OptionValues& given, Options& run, PlayOptions& play) {
  PlayOptions p;
  // The number is dereferenced untested, so it must already have been checked as a whole number
  // before this call.
  if (given.has("--play-level")) p.playLevel = *parseWholeNumber(given.value("--play-level"));
  // Stays optional because 0 is a real vehicle; playLevel and levels can use 0 for none, as their
  // ranges start at 1.
  if (given.has("--vehicle")) p.vehicle = parseWholeNumber(given.value("--vehicle"));
  p.autoplay = given.has("--autoplay");
  const auto& autoplays = given.values("--autoplay");
  p.autoplayByScreen = std::find(autoplays.begin(), autoplays.end(), "hud") != autoplays.end();
  p.freePlay = given.has("--free-play");
  if (given.has("--levels")) p.levels = *parseWholeNumber(given.value("--levels"));
  // In the checks below an empty string means that the option was not given.
  p.record = given.value("--record");
  p.replay = given.value("--replay");
  p.frames = given.value("--frames");
  p.video = given.value("--video");

  // The first conflict found is the one reported. With this one ruled out, the later checks can
  // take freePlay to mean that autoplay is on.
  if (p.freePlay && !p.autoplay) return "--free-play needs --autoplay";
  if (p.freePlay && p.playLevel > 0) return "--free-play goes through the showroom and takes no --play-level";
  // The limit belongs to the career, so whatever plays a single mission refuses it: --autoplay
  // --levels 3 passes, but adding --play-level 2 does not.
  if (p.levels > 0 && (!p.autoplay || p.playLevel > 0 || p.freePlay)) return "--levels goes with --autoplay alone";
  if (p.vehicle && p.playLevel == 0 && !p.freePlay) return "--vehicle needs --play-level or --free-play";
  if ((!p.frames.empty() || !p.video.empty()) && p.replay.empty()) return "--frames and --video go with --replay";
  if (!p.frames.empty() && !p.video.empty()) return "--frames and --video: choose one";

  // A replay plays on a store of its own in memory, and a run kept as one or played back steps
  // at the fixed frame in a window too, so that it plays back alike.
  run.progressInMemory = !p.replay.empty();
  run.fixedFrames = !p.record.empty() || !p.replay.empty();
  run.framesFolder = p.frames;
  run.video = p.video;
  play = p;
  return std::nullopt;
}

}  // namespace gh
