// What a level's file says of its story beyond its streets, from its `opening`, `headline` and
// `pickup` lines: how the mission opens (the crash scene, the driver at the wheel, or a cutscene),
// the success panel's headline when it is not the usual one, and what a pick-up's fade says. The level's expansion writes it on the
// level's root; the opening's skip and the success panel read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class LevelStory : public Component {
 public:
  static constexpr std::string_view kCrash = "crash";        // the cutscene director's crash, then on foot
  static constexpr std::string_view kAtTheWheel = "wheel";   // the driver already in the vehicle
  static constexpr std::string_view kCutscene = "cutscene";  // a cutscene camera and a timed routine
  static constexpr const char* kUsualHeadline = "Patient delivered!";

  std::string opening;
  std::string headline;  // empty: the usual one
  std::string pickup;    // the line shown as a pick-up's scene fades to black; empty: none

  // Whether the level opens with a scene of its own, which a player may skip once seen.
  bool hasOpening() const { return opening == kCrash || opening == kCutscene; }
  const char* successHeadline() const { return headline.empty() ? kUsualHeadline : headline.c_str(); }

  // The story on the root of the level of that index, if the level has one.
  static const LevelStory* of(const std::vector<Ref<GameObject>>& levelRoots, int levelIndex);

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
