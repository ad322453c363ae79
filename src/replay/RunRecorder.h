// --record FILE: keeps a mission run as a replay (RunKeeper.h), whoever plays it (the player at
// the controls, the autopilot, pressed buttons). The file is written when the run ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "replay/RunKeeper.h"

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
  int framesBeforePicture() override { return inner_ ? inner_->framesBeforePicture() : 1; }
  std::optional<double> frameTime() const override { return inner_ ? inner_->frameTime() : std::nullopt; }

  // Writes the replay as it stands; false (and said on standard error) when it cannot be written.
  bool save() const;

 private:
  World& world_;
  Input& input_;
  std::string file_;
  std::unique_ptr<AppPlayer> inner_;
  RunKeeper keeper_;
};

}  // namespace gh
