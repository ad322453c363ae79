// Shows the way to where the mission wants the player next, the way a navigation app does: a
// route line on the minimap along the streets (driving) or the walkable ground (on foot) to the
// next gate or stop, fainter on to the gate after it; a guide arrow at the top of the screen that
// points along that line a little way ahead (down the street, swinging round as a turn comes
// up, on through a gate into the way after it), turned to the view the screen shows; a beacon of light over
// a stop, a destination or the way into the vehicle, tall enough to show over the roofs; and a
// faint marker for what comes after the next gate (the gate after it, or after a route's last
// gate the destination or stop it leads to). A gate that stands just before a turn, or just before
// the gate before one, shows that turn's arrow on its beam; a vehicle that goes past a gate beside it is told so, and a walker
// nearing the vehicle how to get in.
//
// All of it, the minimap too, shows only while the player has the controls: an opening, a
// hand-off or a panel is a picture without it. Worked out after the frame's updates and delayed
// calls, which are what hand the controls over, so that no frame shows it a moment too long.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class GameManager;

class WayGuide : public Component {
 public:
  Ref<GameObject> miniMap;     // carries the MiniMap the route is drawn on
  Ref<GameObject> arrow;       // the guide arrow: an Image that is turned to the way
  Ref<GameObject> beacon;      // the column of light, moved to a stop or destination
  Ref<GameObject> nextGate;    // a faint minimap marker for the gate after next
  Ref<GameObject> footCamera;  // the on-foot view the arrow is turned to
  Ref<GameObject> turnLeft;    // on the route gate: arrows that tell the turn after it
  Ref<GameObject> turnRight;

  // The way on as last worked out, in world points from the followed object on.
  const std::vector<Vec3>& way() const { return way_; }

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;

 private:
  void plan(const GameManager& gm, const GameObject& follower, const GameObject& goal, bool driving);
  void showArrow(const GameObject* follower, bool driving, const GameObject* stop);
  void showTurnAtGate(const GameObject* gate);
  void showNextAfter(const GameObject* after);
  void giveWayToTheBeam(const GameObject* vehicle, const GameObject* gate);
  void watchForAMissedGate(const GameObject& vehicle, const GameObject& gate);
  void tellTheWayIn(const GameObject& walker, const GameObject* wayIn);

  std::vector<Vec3> way_;    // to the next goal
  std::vector<Vec3> onward_; // from it to the gate after next
  std::vector<Vec3> beyond_; // from the gate after next to what follows it, for the turn a gate tells
  const GameObject* plannedFor_ = nullptr;
  Vec3 plannedFrom_{0};
  Vec3 plannedGoal_{0};
  double plannedAt_ = -1;
  struct Look {
    std::string icon;
    Vec4 color;
  };
  std::optional<Look> gateLook_;  // the faint marker's own, for a gate
  Vec3 missWatchedAt_{0};         // the gate the vehicle's side of is known for
  int gateSide_ = 0;              // -1 before its line, 1 past it
  bool toldOfAMiss_ = false;      // the line about going past the gate is up
  bool toldWayIn_ = false;        // since the walker last came near the way into the vehicle
};

}  // namespace gh
