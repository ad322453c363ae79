#include "replay/RunRecorder.h"

#include <fstream>
#include <iostream>

#include "replay/StateChecksum.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace gh {

RunRecorder::RunRecorder(World& world, Input& input, std::string file, replay::Header header, std::unique_ptr<AppPlayer> inner)
    : world_(world), input_(input), file_(std::move(file)), inner_(std::move(inner)),
      pressed_(std::make_shared<std::vector<std::string>>()) {
  replay_.header = std::move(header);
  std::weak_ptr<std::vector<std::string>> pressed = pressed_;
  world_.trace().addListener([pressed](const TraceEvent& e) {
    if (e.kind != "button") return;
    if (auto list = pressed.lock()) list->push_back(e.path);
  });
}

RunRecorder::~RunRecorder() { save(); }

void RunRecorder::beforeFrame() {
  if (inner_) inner_->beforeFrame();
}

void RunRecorder::afterFrame() {
  if (inner_) inner_->afterFrame();
  const int frame = replay_.frames;
  for (std::string& path : *pressed_) replay_.presses.push_back({frame, std::move(path)});
  pressed_->clear();
  replay_.addFrame(replay::keptInput(input_.frame()));
  if (replay_.frames % replay::kFramesASecond == 0)
    replay_.checks.push_back({replay_.frames / replay::kFramesASecond, stateChecksum()});
}

bool RunRecorder::save() const {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << replay::write(replay_);
  out.flush();
  if (!out) {
    std::cerr << "golden-hour: cannot write the replay " << file_ << '\n';
    return false;
  }
  return true;
}

}  // namespace gh
