// A level's opening, once seen, can be skipped: a tap anywhere, a click, Enter, Space or a
// gamepad's A runs the rest of the opening at once (its timed routine's remaining steps, in their
// order, without the waits), as the start-up splash does, and the screen clears from black onto
// the driver on foot with the level's instructions. Seen is remembered per level in the store
// ("OpeningSeen1" ... "OpeningSeen10"), written when the opening first ends; a player who has
// not yet seen it watches it through, without the prompt.
//
// Every opening, seen or not, carries a caption at the foot of the picture that says what the
// player is looking at, so that a still shot or the dip to black between two does not read as
// a game that has hung. It stays through the dips and goes with the instructions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class LevelStory;
class Manager;

class OpeningSkip : public Component {
 public:
  Ref<GameObject> prompt;  // the full-screen skip button and its hint, shown while skippable
  Ref<GameObject> caption;  // the caption's panel, with a Text on it or below it
  std::vector<std::string> captions;  // by level index; none for a level without an opening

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
  void showCaption(const Manager* m);

  bool seenBefore_ = false;
  bool over_ = false;
  bool clearFade_ = false;
};

}  // namespace gh
