// The minimap: a top-down view in a corner of the screen that follows one object and shows a
// marker for each object that carries a MinimapMarker.
//
// The game only says what the map follows and whether a marker is shown as active (a vehicle
// the player is in is not); how it is drawn is the renderer's business.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace gh {

// On the object that carries the minimap overlay.
class MiniMap : public Component {
 public:
  Ref<GameObject> target;  // the object the view is centred on
  float viewSize = 120;    // metres across
  void setTarget(GameObject* object) { target = refTo(object); }
};

// A marker on the minimap for the object it sits on.
class MinimapMarker : public Component {
 public:
  Vec4 color{1, 1, 1, 1};
  std::string icon = "dot";   // dot, vehicle, gate, destination, star
  bool shownActive = true;
  void setShownActive(bool active) { shownActive = active; }
};

}  // namespace gh
