// A level's best run as its ghost sees it: the time each gate was passed, and the poses of the
// player every few frames from the instruction panel's closing: the vehicle's while driving, the
// walker's on foot. Kept in the best run's replay (ReplayFile.h), beside the progress as
// ghosts/levelN.replay, so that the ghost shows the run exactly as it went, never simulated again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gh {

struct GhostPose {
  double t = 0;
  bool onFoot = false;  // the walker's pose, not the vehicle's
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
};

struct GhostRun {
  // Poses are kept every few frames; a longer gap is time spent neither driving nor walking
  // (a cut scene), when the ghost is not shown.
  static constexpr double kLongestGap = 0.5;

  std::vector<double> gates;  // the time each gate was passed, in order
  std::vector<GhostPose> poses;

  // The pose at time t, between the two poses kept round it; none outside the run, in a gap, or
  // between the vehicle's last pose and the walker's first.
  std::optional<GhostPose> poseAt(double t) const;
};

// Where level number n's best run is kept beside the progress file; empty for a store in memory.
std::filesystem::path bestRunFile(const std::filesystem::path& progressFile, int levelNumber);
// Forgets every level's best run (a reset of the progress); what cannot be removed is said.
std::optional<std::string> clearBestRuns(const std::filesystem::path& progressFile);

}  // namespace gh
