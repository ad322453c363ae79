// --record FILE: keeps a mission run as a replay, whoever plays it (the player at the controls,
// the autopilot, pressed buttons). After each frame it keeps what the frame read from the named
// input, and each button pressed before or during the frame (from the trace of presses); after
// each whole second, the checksum of the vehicle's state. The file is written when the run ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "replay/ReplayFile.h"

namespace gh {

class Input;
class World;

class RunRecorder : public AppPlayer {
 public:
  RunRecorder(World& world, Input& input, std::string file, replay::Header header, std::unique_ptr<AppPlayer> inner);
  ~RunRecorder() override;
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  void beforeFrame() override;
  void afterFrame() override;
  std::optional<int> exitStatus() const override { return inner_ ? inner_->exitStatus() : std::nullopt; }

  // Writes the replay as it stands; false (and said on standard error) when it cannot be written.
  bool save() const;

 private:
  World& world_;
  Input& input_;
  std::string file_;
  std::unique_ptr<AppPlayer> inner_;
  replay::Replay replay_;
  // The presses the trace tells, kept where the trace's listener (which may outlive this) can
  // reach them.
  std::shared_ptr<std::vector<std::string>> pressed_;
};

}  // namespace gh
