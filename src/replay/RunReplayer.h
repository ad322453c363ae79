// --replay FILE: plays a replay back. Before each frame it presses the buttons the run pressed
// then, and through the frame the named input reads what the run read; after each whole second it
// compares the vehicle's state with the replay's checksum. It ends at the first second that
// differs (exit status 1, saying which) or at the end of the run (0).
//
// Watched in a window, the replay plays at the speed its controls set (ReplayControls.h), and the
// game reads only the replay: the watcher's keys, pads and touches go to the controls alone.
#pragma once

#include <ostream>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "replay/ReplayFile.h"

namespace gh {

class World;

class RunReplayer : public AppPlayer, public InputSource {
 public:
  enum class Shown { Headless, Watched };
  RunReplayer(World& world, Input& input, replay::Replay replay, std::ostream& out, Shown shown = Shown::Headless);
  ~RunReplayer() override;
  RunReplayer(const RunReplayer&) = delete;
  RunReplayer& operator=(const RunReplayer&) = delete;

  void beforeFrame() override;
  void afterFrame() override;
  std::optional<int> exitStatus() const override { return status_; }
  void poll(InputFrame& frame) override;
  int framesBeforePicture() override;
  std::optional<double> frameTime() const override;

  int frame() const { return frame_; }

 private:
  void end(int status, const std::string& what);

  World& world_;
  Shown shown_;
  Input& input_;
  replay::Replay replay_;
  std::ostream& out_;
  int frame_ = 0;          // the frame about to run, or running
  size_t run_ = 0;         // the input run that frame is in
  int runLeft_ = 0;        // frames left of it
  size_t press_ = 0;
  size_t check_ = 0;
  double played_ = 0;      // seconds of the run played so far
  std::optional<int> status_;
  Ref<GameObject> controls_;
};

}  // namespace gh
