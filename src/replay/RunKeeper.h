// Keeps a run as a replay while it is played: after each frame, what the frame read from the
// named input and how long it lasted, each button pressed before or during it (from the trace of
// presses), and after each whole second the checksum of the vehicle's state. --record keeps a
// run with it, and so does the ghost, for the level's best run.
#pragma once

#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace gh {

class Input;
class World;

class RunKeeper {
 public:
  RunKeeper(World& world, replay::Header header);
  ~RunKeeper();
  RunKeeper(const RunKeeper&) = delete;
  RunKeeper& operator=(const RunKeeper&) = delete;

  // Once the frame has run (or, from inside the frame, once everything that moves has moved).
  void keepFrame(const Input& input, double frameTime);

  // Whether every frame so far is kept: a run longer than a replay holds is kept no further.
  bool whole() const { return whole_; }
  replay::Replay& replay() { return replay_; }
  const replay::Replay& replay() const { return replay_; }

 private:
  replay::Replay replay_;
  bool whole_ = true;
  World& world_;
  size_t listener_ = 0;
  std::vector<std::string> pressed_;  // the presses the trace told since the last frame kept
};

}  // namespace gh
