// A replay: a mission run kept as what the game read from its controls, frame by frame, so that
// the same build plays it again exactly (the simulation steps 1/60 s a frame and draws nothing at
// random). A text file:
//
//   golden-hour replay 2             what it is, and the format's version (1 is read too)
//   version 1.0.0                    the game that recorded it: another's simulation may differ
//   level 2                          the mission (1-based) and the vehicle (0-based)
//   vehicle 0
//   seed 1                           what the run's chance was drawn from (the advertising's fills)
//   ads 1 1                          advertising on (1) or off (0), and the share of loads that fill
//   openingSeen 0                    whether the level's opening could be skipped
//   frames 2040                      how many frames the run lasted
//   input 12<TAB>Vertical=1<TAB>+Jump<TAB>key:Escape   a run of 12 frames that read the same
//   input 1<TAB>dt=0.0171234        a frame that lasted other than 1/60 s (a window's own pace)
//   press 151 Instructions/Instruction2/Card/Ok        a button pressed before frame 151 ran
//   check 1 9a3c1e07                 the vehicle's state after each whole second
//   gate 12.5                        a level's best run: when it passed each gate, and the
//   pose 3.25 drive X Y Z QX QY QZ QW   player's poses (drive or walk) for its ghost (GhostRun.h)
//   end
//
// The input lines cover the frames in order, exactly; a file that does not hold together (cut
// short, a run past the end, a press or check outside the run, poses out of order) is refused
// with its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"
#include "replay/GhostRun.h"

namespace gh::replay {

inline constexpr int kFormat = 2;
inline constexpr int kFramesASecond = 60;
inline constexpr double kFrameTime = 1.0 / kFramesASecond;
// Far beyond an hour's run of changing input; a larger file is refused unread.
inline constexpr size_t kMaxFileBytes = 64u << 20;
inline constexpr int kMaxFrames = 60 * 60 * 60;

struct Header {
  std::string gameVersion;
  int level = 1;
  int vehicle = 0;
  uint32_t seed = 1;
  bool ads = true;
  double adFill = 1;
  bool openingSeen = false;
};

struct InputRun {
  int frames = 0;
  InputFrame held;  // only what was held: non-zero axes, held buttons and keys
  double frameTime = kFrameTime;  // how long each of its frames lasted
};

struct Press {
  int frame = 0;
  std::string path;
};

struct Check {
  int second = 0;
  uint32_t sum = 0;
};

struct Replay {
  Header header;
  int frames = 0;
  std::vector<InputRun> inputs;
  std::vector<Press> presses;
  std::vector<Check> checks;
  GhostRun ghost;  // only in a level's best run

  // Adds one frame's input, lengthening the last run when it read the same for as long.
  void addFrame(const InputFrame& held, double frameTime = kFrameTime);
};

// What of a frame's input a replay keeps: the named axes that are not 0, the buttons held, and
// the keys that play (not the menus' navigation keys, whose presses are kept as presses).
InputFrame keptInput(const InputFrame& frame);
bool sameInput(const InputFrame& a, const InputFrame& b);

std::string write(const Replay& replay);
// The replay, or why it is refused ("FILE:LINE: ..."). gameVersion is this game's version.
std::variant<Replay, std::string> read(std::string_view text, const std::string& file, const std::string& gameVersion);
std::variant<Replay, std::string> readFile(const std::string& file, const std::string& gameVersion);

}  // namespace gh::replay
