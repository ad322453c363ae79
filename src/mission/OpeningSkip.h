// A level's opening, once seen, can be skipped: a tap anywhere, a click, Enter, Space or a
// gamepad's A runs the rest of the opening at once (its timed routine's remaining steps, in their
// order, without the waits), as the start-up splash does, and the screen clears from black onto
// the driver on foot with the level's instructions. Seen is remembered per level in the store
// ("OpeningSeen1" ... "OpeningSeen10"), written when the opening first ends; a player who has
// not yet seen it watches it through, without the prompt.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class LevelStory;
class Manager;

class OpeningSkip : public Component {
 public:
  Ref<GameObject> prompt;  // the full-screen skip button and its hint, shown while skippable

  static std::string seenKey(int levelIndex);
  bool skippable() const { return seenBefore_ && !over_; }

  // Runs the rest of the opening now.
  void Skip();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  Manager* level() const;
  const LevelStory* story() const;  // how the level opens, from its file
  bool openingOver(const Manager& m) const;
  void clearFade();

  bool seenBefore_ = false;
  bool over_ = false;
  bool clearFade_ = false;
};

}  // namespace gh
