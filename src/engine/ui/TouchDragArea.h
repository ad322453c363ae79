// A part of the screen where dragging a finger looks around: the finger's movement this frame,
// in reference units times `sensitivity`, drives "Mouse X" and "Mouse Y" (up is positive).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class TouchDragArea : public Component {
 public:
  std::string xAxis = "Mouse X";
  std::string yAxis = "Mouse Y";
  float sensitivity = 0.1f;
};

}  // namespace gh
