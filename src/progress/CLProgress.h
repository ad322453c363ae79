// Records the completion of a level. It sits on the mission controller's object, which calls it
// once per successful mission.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;
class PrefsStore;

class CLProgress : public Component {
 public:
  // Stores currentLevel + 1 under key, then raises "SavedLevel" to it if it was lower and says
  // so on the console ("Proceed to Level N"). Replaying an earlier level changes nothing more.
  void UpdateLevel(const std::string& key, int currentLevel);

  static void describe(ComponentRegistry& registry);
};

// The progress store of the world a component lives in.
PrefsStore& prefsOf(const Component& component);

}  // namespace gh
