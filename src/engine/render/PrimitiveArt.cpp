// Unit primitives: white, so that a renderer's colour tints them, and sized 1 so that the
// object's scale sizes them. The pieces that jointed people and animals are made of.
#include "engine/render/MeshLibrary.h"

namespace gh {

void addPrimitiveMeshes(MeshCatalogue& c) {
  const Rgba white;
  using Args = std::vector<float>;
  // Closed all round, so a floor wherever it lies on the ground.
  c["box"] = meshGenerator({}, [=](MeshBuilder& b, const Args&, MeshDetail) {
    b.box(Vec3(0), Vec3(1), white);
    b.floor(Vec3(0), Vec3(1));
  });
  // Centred like the box: from y = -0.5 to 0.5, diameter 1. Argument: the number of sides.
  c["cylinder"] = meshGenerator({{"sides", 10, 3, 64}}, [=](MeshBuilder& b, const Args& a, MeshDetail) {
    b.cylinder(Vec3(0, -0.5f, 0), 0.5f, 1, countArg(a[0], 3, 64), white);
  });
  c["cone"] = meshGenerator({{"sides", 10, 3, 64}}, [=](MeshBuilder& b, const Args& a, MeshDetail) {
    b.cone(Vec3(0, -0.5f, 0), 0.5f, 1, countArg(a[0], 3, 64), white);
  });
  c["sphere"] = meshGenerator({{"rings", 5, 2, 24}, {"sides", 8, 3, 48}}, [=](MeshBuilder& b, const Args& a, MeshDetail) {
    b.sphere(Vec3(0), 0.5f, countArg(a[0], 2, 24), countArg(a[1], 3, 48), white);
  });
  // A 1 x 1 square on the ground, facing up.
  c["plane"] = meshGenerator({}, [=](MeshBuilder& b, const Args&, MeshDetail) {
    b.quad(Vec3(-0.5f, 0, -0.5f), Vec3(-0.5f, 0, 0.5f), Vec3(0.5f, 0, 0.5f), Vec3(0.5f, 0, -0.5f), white);
  });
  c["disc"] = meshGenerator({{"sides", 16, 3, 64}}, [=](MeshBuilder& b, const Args& a, MeshDetail) {
    b.disc(Vec3(0), 0.5f, countArg(a[0], 3, 64), white);
  });
}

}  // namespace gh
