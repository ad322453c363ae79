// The game's own options of the command line: a mission straight away, the autopilot at the
// wheel (of a mission or of the whole career), and replays. The engine lists them among its own
// and hands over what was given; the game reads them here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Options.h"

namespace gh {

struct PlayOptions {
  // A mission straight away, as if chosen on the level map; --autoplay plays it unattended.
  int playLevel = 0;               // 0: none
  bool autoplay = false;
  bool autoplayByScreen = false;   // --autoplay hud: the autopilot finds its way by the screen alone
  std::optional<int> vehicle{};    // the vehicle to play it with
  // --autoplay without a level: the career from the first scene, through the menus, level by
  // level; with freePlay, through the showroom into one mission instead.
  bool freePlay = false;
  int levels = 0;                  // the career plays at most this many levels; 0: all it can
  // Runs kept as their inputs: --record FILE writes this run's, --replay FILE plays one back;
  // with --replay, every frame to numbered PNGs in a folder, or to a video through ffmpeg.
  std::string record{};
  std::string replay{};
  std::string frames{};
  std::string video{};

  bool operator==(const PlayOptions&) const = default;
};

// The options, as the list shows them, for a game of so many missions (numbered from 1) and
// vehicles (numbered from 0).
std::vector<CommandOption> playOptionList(int levels, int vehicles);

// Reads them from what was given into play and sets the run up for them, or says what is wrong.
std::optional<std::string> readPlayOptions(const OptionValues& given, Options& run, PlayOptions& play);

}  // namespace gh
