/*
 * Holds a run's conversions: to text, back from text, and to the pose at a given time. write and
 * read must agree on the layout, a fixed first line followed by "gate" and "pose" lines. The
 * strictly rising pose times that read insists on are what let poseAt search by halves and divide
 * by the time between two poses.
 */
#include "mission/GhostRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace gh {

namespace {
// Must match the whole first line; changing it makes read refuse every file written before.
constexpr const char* kMagic = "golden-hour ghost 1";
constexpr size_t kMostPoses = 60 * 60 * 60;
// Poses are kept a few frames apart while the vehicle is driven; a longer gap is time on foot.
constexpr double kLongestGap = 0.5;
}  // namespace

std::optional<GhostPose> GhostRun::poseAt(double t) const {
  if (poses.empty() || t < poses.front().t || t > poses.back().t) return std::nullopt;
  // Finds the first pose not earlier than t; the range check above guarantees there is one.
  // Between poses at 2.0 and 2.1, t = 2.025 gives k = 0.25, a quarter of the way.
  const auto after = std::lower_bound(poses.begin(), poses.end(), t, [](const GhostPose& p, double at) { return p.t < at; });
  // An exact hit needs no neighbour, so it is returned even at the edge of a long gap.
  if (after == poses.begin() || after->t == t) return *after;
  const GhostPose& a = *(after - 1);
  const GhostPose& b = *after;
  if (b.t - a.t > kLongestGap) return std::nullopt;  // the driver was on foot in between
  const float k = float((t - a.t) / (b.t - a.t));
  return GhostPose{t, a.position + (b.position - a.position) * k, glm::slerp(a.rotation, b.rotation, k)};
}

std::string GhostRun::write() const {
  std::string out = std::string(kMagic) + "\n";
  char line[160];
  for (double g : gates) {
    // Nine significant digits bring a float back exactly.
    std::snprintf(line, sizeof line, "gate %.9g\n", g);
    out += line;
  }
  for (const GhostPose& p : poses) {
    std::snprintf(line, sizeof line, "pose %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", p.t, double(p.position.x),
                  double(p.position.y), double(p.position.z), double(p.rotation.x), double(p.rotation.y),
                  double(p.rotation.z), double(p.rotation.w));
    out += line;
  }
  return out;
}

// One unknown, blank or malformed line rejects the whole run, so a damaged file is not replayed in
// part.
std::optional<GhostRun> GhostRun::read(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kMagic) return std::nullopt;
  GhostRun run;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "gate") {
      double t = 0;
      if (!(words >> t) || !std::isfinite(t)) return std::nullopt;
      run.gates.push_back(t);
    } else if (kind == "pose") {
      GhostPose p;
      if (!(words >> p.t >> p.position.x >> p.position.y >> p.position.z >> p.rotation.x >> p.rotation.y >> p.rotation.z >>
            p.rotation.w) ||
          !std::isfinite(p.t) || (!run.poses.empty() && p.t <= run.poses.back().t) || run.poses.size() >= kMostPoses)
        return std::nullopt;
      run.poses.push_back(p);
    } else {
      return std::nullopt;
    }
  }
  return run;
}

// An empty progress path gives an empty result, which the callers take as nowhere to keep a ghost.
std::filesystem::path ghostFile(const std::filesystem::path& progressFile, int levelNumber) {
  if (progressFile.empty()) return {};
  return progressFile.parent_path() / "ghosts" / ("level" + std::to_string(levelNumber) + ".ghost");
}

}  // namespace gh
