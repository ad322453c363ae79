/*
 * Finds an object of a scene from a slash-separated path, starting at the roots.
 */
#include "engine/core/Scene.h"

namespace gh {

GameObject* Scene::findPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names may repeat, so a miss goes on to the next root.
    if (GameObject* found = root->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace gh
