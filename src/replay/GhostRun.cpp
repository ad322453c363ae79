/*
 * Finds where a recorded run was at a given time by blending the two poses around it, and names or
 * deletes the files such runs are kept in, treating an empty progress path as nothing kept.
 */
#include "replay/GhostRun.h"

#include <algorithm>

namespace gh {

std::optional<GhostPose> GhostRun::poseAt(double t) const {
  if (poses.empty() || t < poses.front().t || t > poses.back().t) return std::nullopt;
  // The search needs poses in rising time. Past the next line a.t < t < b.t, so the division below
  // is never by zero: t = 2.5 between poses at 2.4 and 2.8 gives k = 0.25.
  const auto after = std::lower_bound(poses.begin(), poses.end(), t, [](const GhostPose& p, double at) { return p.t < at; });
  if (after == poses.begin() || after->t == t) return *after;
  const GhostPose& a = *(after - 1);
  const GhostPose& b = *after;
  if (b.t - a.t > kLongestGap || a.onFoot != b.onFoot) return std::nullopt;
  const float k = float((t - a.t) / (b.t - a.t));
  return GhostPose{t, a.onFoot, a.position + (b.position - a.position) * k, glm::slerp(a.rotation, b.rotation, k)};
}

std::filesystem::path bestRunFile(const std::filesystem::path& progressFile, int levelNumber) {
  if (progressFile.empty()) return {};
  return progressFile.parent_path() / "ghosts" / ("level" + std::to_string(levelNumber) + ".replay");
}

std::optional<std::string> clearBestRuns(const std::filesystem::path& progressFile) {
  if (progressFile.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::remove_all(progressFile.parent_path() / "ghosts", error);
  if (error) return "the best runs in " + (progressFile.parent_path() / "ghosts").string() + " cannot be removed: " + error.message();
  return std::nullopt;
}

}  // namespace gh
