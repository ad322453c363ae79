/*
 * Checks a level's routes in both directions: each table row for the level is looked up among the
 * children of its root, then route-shaped children are looked up in the table. expandLevelFile
 * expands the text first and passes the file's stem, not the display name, as the level's key in
 * the table. Any fault turns the result into a failed parse, so a caller meets a wrong route the
 * same way as an error in the text.
 */
#include "mission/LevelRoutes.h"

#include "levels/LevelMap.h"
#include "mission/RouteLengths.h"

namespace gh::mission {

namespace {

const scenetext::ObjectBlock* child(const scenetext::ObjectBlock& parent, std::string_view name) {
  for (const auto& c : parent.children)
    if (c.name == name) return &c;
  return nullptr;
}

std::string at(const scenetext::Document& level, int line) { return level.file + ":" + std::to_string(line); }

// The route table's word for a route of this level, or nullptr.
const RouteLength* tableRow(std::string_view levelName, std::string_view route) {
  for (const RouteLength& r : kRouteLengths)
    if (r.level == levelName && r.route == route) return &r;
  return nullptr;
}

// A route object of the expansion: empty markers Gate1, Gate2 ... and nothing else.
bool isRoute(const scenetext::ObjectBlock& o) {
  // Names must count up from 1 in child order: Gate1, Gate2 is a route, but Gate1, Gate3 is not,
  // so such an object is not reported as a route unknown to the table.
  if (o.children.empty() || !o.components.empty() || !o.prefab.empty()) return false;
  for (size_t i = 0; i < o.children.size(); ++i)
    if (o.children[i].name != "Gate" + std::to_string(i + 1)) return false;
  return true;
}

}  // namespace

std::vector<std::string> levelRouteFaults(const scenetext::Document& level, std::string_view levelName) {
  std::vector<std::string> faults;
  // Routes are looked up under one root; with none or several, nothing is compared and the empty
  // list reads as no faults.
  if (level.roots.size() != 1) return faults;
  const scenetext::ObjectBlock& root = level.roots.front();
  for (const RouteLength& r : kRouteLengths) {
    if (r.level != levelName) continue;
    const scenetext::ObjectBlock* route = child(root, r.route);
    if (!route) {
      faults.push_back(at(level, root.line) + ": the mission drives a route " + std::string(r.route) + " of " +
                       std::to_string(r.markers) + " gates here (" + std::string(r.field) + "), and the level has none");
      continue;
    }
    const int gates = int(route->children.size());
    if (gates != r.markers)
      faults.push_back(at(level, route->line) + ": route " + std::string(r.route) + " has " + std::to_string(gates) +
                       " gates; the mission's route " + std::string(r.field) + " drives " + std::to_string(r.markers) +
                       " (" + (gates > r.markers ? "it would never reach the others" : "it would wait at a gate that is not there") +
                       ")");
  }
  // A route of a mission's level that no mission drives would be ignored as silently.
  if (tableRow(levelName, "Route"))
    for (const auto& c : root.children)
      if (isRoute(c) && !tableRow(levelName, c.name))
        faults.push_back(at(level, c.line) + ": route " + c.name + " is driven by no mission (see the route table)");
  return faults;
}

// A failed expansion is returned before the routes are looked at, because its document may be
// empty. With route faults the expanded document is dropped and only the messages are returned.
scenetext::ParseResult expandLevelFile(const std::filesystem::path& path, const std::string& displayName) {
  scenetext::ParseResult result = level::expandFile(path, displayName);
  if (!result.ok()) return result;
  std::vector<std::string> faults = levelRouteFaults(*result.document, path.stem().string());
  if (!faults.empty()) return {std::nullopt, std::move(faults)};
  return result;
}

}  // namespace gh::mission
