// Collider shapes. A collider on an object with a RigidBody, or below one, is part of that body;
// any other collider is static (it moves only when game code moves its object). A collider with
// isTrigger set is a trigger volume: nothing collides with it, and bodies and character capsules
// that enter or leave it are reported to the components of both objects (TriggerTracker.h).
//
// Sizes are in the object's own units and scaled by the object's world scale when the collider
// joins the simulation; a later change of size or scale takes effect when it joins again.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gh {

class Physics;

class Collider : public Component {
 public:
  Collider() { skipFrames(); }
  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // offset of the shape from the object's origin, in its own axes

  enum class Shape { Box, Sphere, Mesh };
  virtual Shape shape() const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape shape() const override { return Shape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape shape() const override { return Shape::Sphere; }
};

// A triangle mesh: ground, roads and buildings as one piece. Static only; under a rigid body it
// stands in as the convex hull of its vertices.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  Shape shape() const override { return Shape::Mesh; }
  void setMesh(std::vector<Vec3> v, std::vector<int> t) {
    vertices = std::move(v);
    triangles = std::move(t);
  }
};

}  // namespace gh
