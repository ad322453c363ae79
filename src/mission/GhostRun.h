// A level's best run as a ghost: the vehicle's poses every few frames and the time it passed each
// gate, from the instruction panel's closing, kept beside the progress as ghosts/levelN.ghost
// when a run sets the level's record. Text: a "golden-hour ghost 1" line, then "gate T" lines and
// "pose T x y z qx qy qz qw" lines in time order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gh {

struct GhostPose {
  double t = 0;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

struct GhostRun {
  std::vector<double> gates;  // the time each gate was passed, in order
  std::vector<GhostPose> poses;

  // The pose at time t, between the two poses kept round it; none outside the run.
  std::optional<GhostPose> poseAt(double t) const;

  std::string write() const;
  // Nothing for a file that is not a whole ghost: a ghost is a nicety, never a reason to stop.
  static std::optional<GhostRun> read(const std::string& text);
};

// Where level number n's ghost is kept beside the progress file; empty for a store in memory.
std::filesystem::path ghostFile(const std::filesystem::path& progressFile, int levelNumber);

}  // namespace gh
