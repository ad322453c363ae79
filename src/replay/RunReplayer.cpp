/*
 * Feeds a recorded run back through the input and stops at the first mismatch. For each frame,
 * beforeFrame presses the buttons, poll supplies the held input, and afterFrame moves the cursors
 * on and compares checksums. Separate cursors walk the inputs, presses and checks, all forward
 * only, so each list has to be in frame order.
 */
#include "replay/RunReplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "replay/ReplayControls.h"
#include "replay/StateChecksum.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace gh {

RunReplayer::RunReplayer(World& world, Input& input, replay::Replay replay, std::ostream& out, Shown shown)
    : world_(world), shown_(shown), input_(input), replay_(std::move(replay)), out_(out) {
  input_.addSource(*this);
  if (shown_ == Shown::Watched) input_.setPlayback(this);
  if (!replay_.inputs.empty()) runLeft_ = replay_.inputs.front().frames;
}

RunReplayer::~RunReplayer() {
  if (shown_ == Shown::Watched) input_.setPlayback(nullptr);
  input_.removeSource(*this);
}

int RunReplayer::framesBeforePicture() {
  if (shown_ != Shown::Watched) return 1;
  // Made on the first call, and again if the reference has gone empty.
  if (!controls_) controls_ = ReplayControls::create(world_).gameObject().ref();
  auto* controls = controls_ ? controls_->getComponent<ReplayControls>() : nullptr;
  if (!controls) return 1;
  // Polled per picture, so the controls respond even while paused, when no frame runs. Following
  // them before asking the speed lets a change count for this very picture.
  input_.pollDevices();
  controls->follow(input_);
  return controls->speed().framesBeforePicture();
}

void RunReplayer::beforeFrame() {
  if (status_) return;
  // Tested before any press, so a replay of 120 frames runs frames 0 to 119 and ends here on the
  // next call.
  if (frame_ >= replay_.frames)
    return end(0, "replay matches: " + std::to_string(replay_.checks.size()) + " checks over " + std::to_string(std::lround(played_)) +
                      " seconds");
  for (; press_ < replay_.presses.size() && replay_.presses[press_].frame == frame_; ++press_)
    if (!Button::pressAt(world_, replay_.presses[press_].path))
      return end(1, "replay diverged at second " + std::to_string(int(played_) + 1) + ": " +
                        replay_.presses[press_].path + " could not be pressed");
}

// A run played at a window's pace is replayed frame by frame at the lengths it had.
std::optional<double> RunReplayer::frameTime() const {
  if (status_ || run_ >= replay_.inputs.size()) return std::nullopt;
  return replay_.inputs[run_].frameTime;
}

void RunReplayer::poll(InputFrame& frame) {
  if (status_ || run_ >= replay_.inputs.size()) return;
  const InputFrame& held = replay_.inputs[run_].held;
  for (const auto& [name, value] : held.axes) frame.axis(name, value);
  for (const auto& [name, down] : held.buttons) frame.button(name, down);
  for (size_t k = 0; k < held.keys.size(); ++k) frame.key(Key(k), held.keys[k]);
}

void RunReplayer::afterFrame() {
  if (status_) return;
  // Added before run_ can move on, since the length belongs to the frame just finished.
  if (run_ < replay_.inputs.size()) played_ += replay_.inputs[run_].frameTime;
  ++frame_;
  // With runs of 12 and 1 frames, the twelfth call brings runLeft_ to 0, moves to the second run
  // and sets runLeft_ to 1. Past the last run, poll adds nothing.
  if (--runLeft_ <= 0 && ++run_ < replay_.inputs.size()) runLeft_ = replay_.inputs[run_].frames;
  // The frame count is already raised, so the check for second 2 is due at 120, matching when
  // RunKeeper took it.
  if (check_ >= replay_.checks.size() || replay_.checks[check_].second * replay::kFramesASecond != frame_) return;
  const uint32_t now = stateChecksum(), then = replay_.checks[check_].sum;
  if (now != then) {
    char sums[48];
    std::snprintf(sums, sizeof sums, " (recorded %08x, now %08x)", unsigned(then), unsigned(now));
    // A check comes every 60 frames: a second of play at the fixed frame, less at a window's pace.
    return end(1, "replay diverged at second " + std::to_string(std::max(1L, std::lround(played_))) + sums);
  }
  ++check_;
}

// Once status_ is set the other steps return early, so the first verdict stands.
void RunReplayer::end(int status, const std::string& what) {
  out_ << what << '\n';
  out_.flush();
  status_ = status;
}

}  // namespace gh
