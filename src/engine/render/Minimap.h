// The minimap: a top-down view in a corner of the screen that follows one object and shows a
// marker for each object that carries a MinimapMarker.
//
// The game only says what the map follows and whether a marker is shown as active (a vehicle
// the player is in is not); the rest are looks that the scene sets. A marker that is disabled or
// not shown as active is not drawn; one beyond the map's edge is pinned to the edge, so the
// player can always see which way the next gate lies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

// On the object that carries the minimap overlay.
class MiniMap : public Component {
 public:
  Ref<GameObject> target;  // the object the view is centred on
  float viewSize = 120;    // metres across
  float size = 230;        // on screen, in reference units of a 1280 x 720 screen
  float margin = 18;
  std::string corner = "topRight";  // topRight, topLeft, bottomRight, bottomLeft
  bool rotateWithTarget = true;     // heading up; false keeps world +z up
  // Heading up, the map turns with this object's heading where set (the view a walker looks
  // along, so that up on the map is ahead on the screen), else with the target's.
  Ref<GameObject> facing;
  void setTarget(GameObject* object) { target = refTo(object); }

  // Lines drawn on the plan under the markers (a route to follow), in world points; the game sets
  // them as often as it likes and they stay until it sets others.
  struct Line {
    std::vector<Vec3> points;
    Vec4 color{1, 1, 1, 1};
    float width = 7;  // reference units
  };
  std::vector<Line> lines;

 protected:
  void onEnable() override;
  void onDisable() override;
};

// A marker on the minimap for the object it sits on.
class MinimapMarker : public Component {
 public:
  // The icons a marker may show, each a sprite of the sheet the minimap paints with.
  static constexpr std::string_view kIcons[] = {"dot", "vehicle", "gate", "destination", "star"};

  Vec4 color{1, 1, 1, 1};
  std::string icon = "dot";   // one of kIcons
  float size = 20;            // reference units
  bool shownActive = true;
  // Also shown at the edge of the screen, pointing its way, while the object is out of the view.
  bool atScreenEdge = false;
  void setShownActive(bool active) { shownActive = active; }

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
