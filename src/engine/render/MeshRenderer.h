// Draws a mesh from the game's catalogue at its object's pose.
//
// Static renderers (the city) are merged into a few large batches when they come alive and are
// not expected to move afterwards; switching one on or off rebuilds the batches. Everything that
// moves (vehicles, people, gates) stays dynamic and is drawn on its own.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";  // a spec of the mesh catalogue: "box", "building(12, 30, 10, 2)"
  Vec4 color{1, 1, 1, 1};    // tints the mesh's vertex colours; alpha below 1 draws it see-through
  float emissive = 0;        // 0 lit by sun and sky, 1 glows in its own colour
  bool isStatic = false;
  bool castShadow = true;

  // The mesh is one the world's catalogue has.
  void checkFields(FieldFaults& faults) const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool registeredStatic_ = false;
};

}  // namespace gh
