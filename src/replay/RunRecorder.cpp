/*
 * Wraps an optional inner player, passing each frame's calls on to it while a RunKeeper gathers
 * the run, and writes the file on destruction.
 */
#include "replay/RunRecorder.h"

#include <iostream>

#include "engine/core/OutputFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace gh {

RunRecorder::RunRecorder(World& world, Input& input, std::string file, replay::Header header, std::unique_ptr<AppPlayer> inner)
    : world_(world), input_(input), file_(std::move(file)), inner_(std::move(inner)), keeper_(world, std::move(header)) {}

// The body runs before the members are destroyed, so the keeper's replay is still there to write.
RunRecorder::~RunRecorder() { save(); }

void RunRecorder::beforeFrame() {
  if (inner_) inner_->beforeFrame();
}

void RunRecorder::afterFrame() {
  // The inner player finishes its frame before it is kept.
  if (inner_) inner_->afterFrame();
  keeper_.keepFrame(input_, world_.time().unscaledDeltaTime);
}

bool RunRecorder::save() const {
  const std::string fault = replaceFileWhole(file_, replay::write(keeper_.replay()));
  if (!fault.empty()) std::cerr << "golden-hour: cannot write the replay: " << fault << '\n';
  return fault.empty();
}

}  // namespace gh
