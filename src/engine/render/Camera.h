// A view of the world. Of the enabled cameras on active objects, the one with the highest depth
// draws the world; the game switches views by activating and deactivating camera objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Camera : public Component {
 public:
  float fieldOfView = 60;       // vertical, degrees (perspective)
  // Degrees across that a narrow view keeps (0: none). On a phone held upright a fixed vertical
  // angle would leave a sliver of the street, the vehicle filling it; the view grows taller instead.
  // At 50 it changes nothing on screens wider than about 4:5.
  float minHorizontalFieldOfView = 50;
  bool orthographic = false;
  float orthographicSize = 5;   // half the view's height in metres (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 600;
  float depth = 0;

  Mat4 view() const;
  Mat4 projection(float aspect) const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace gh
