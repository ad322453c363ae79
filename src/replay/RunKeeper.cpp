/*
 * Gathers button presses from the world's trace as they happen and files them under a frame when
 * keepFrame closes it.
 */
#include "replay/RunKeeper.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "replay/StateChecksum.h"

namespace gh {

RunKeeper::RunKeeper(World& world, replay::Header header) : world_(world) {
  replay_.header = std::move(header);
  listener_ = world_.trace().addListener("button", [this](const TraceEvent& e) { pressed_.push_back(e.path); });
}

// The listener captures this object, so it must not outlive it.
RunKeeper::~RunKeeper() { world_.trace().removeListener(listener_); }

void RunKeeper::keepFrame(const Input& input, double frameTime) {
  const int frame = replay_.frames;
  if (frame >= replay::kMaxFrames) {
    whole_ = false;
    pressed_.clear();
    return;
  }
  // Stamped with the count before addFrame, the index at which RunReplayer presses them again.
  for (std::string& path : pressed_) replay_.presses.push_back({frame, std::move(path)});
  pressed_.clear();
  replay_.addFrame(replay::keptInput(input.frame()), frameTime);
  // The 120th frame gives check 2.
  if (replay_.frames % replay::kFramesASecond == 0)
    replay_.checks.push_back({replay_.frames / replay::kFramesASecond, stateChecksum()});
}

}  // namespace gh
