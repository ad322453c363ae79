// The route's markers: white, so that the renderer's colour and glow make them gold, green or
// red as the scene wants.
//
//   gate(width, height)   an arch over the road with chevrons on its beam, pointing +z
//   pad(radius)           the destination: a disc with a ring and a cross
//   turnArrow(length)     a flat arrow standing upright, pointing +x: the turn after a gate
#include "art/ArtMeshes.h"

namespace gh {

namespace {

void gate(MeshBuilder& b, float width, float height) {
  const Rgba white, soft = Rgba{}.shade(-0.15f);
  const float hw = width / 2;
  for (float x : {-hw, hw}) {
    b.box({x, height / 2, 0}, {0.6f, height, 0.6f}, white);
    b.box({x, 0.15f, 0}, {1.0f, 0.3f, 1.0f}, soft);
  }
  b.box({0, height, 0}, {width + 0.6f, 0.9f, 0.5f}, white);
  // Chevrons on both faces of the beam show the way through.
  for (float x = -hw + 1.2f; x < hw - 0.6f; x += 1.6f)
    for (float face : {-1.0f, 1.0f}) {
      const float z = face * 0.27f;
      const Vec3 a(x - 0.35f, height - 0.3f, z), tip(x + 0.35f, height, z), c(x - 0.35f, height + 0.3f, z);
      if (face > 0)
        b.triangle(a, tip, c, soft);
      else
        b.triangle(c, tip, a, soft);
    }
}

void pad(MeshBuilder& b, float radius) {
  const Rgba white, soft = Rgba{}.shade(-0.2f);
  b.disc({0, 0.03f, 0}, radius, 24, soft);
  b.ring({0, 0.04f, 0}, radius * 0.78f, radius * 0.95f, 24, white);
  b.box({0, 0.045f, 0}, {radius * 0.9f, 0.01f, radius * 0.28f}, white);
  b.box({0, 0.045f, 0}, {radius * 0.28f, 0.01f, radius * 0.9f}, white);
}

void turnArrow(MeshBuilder& b, float length) {
  const Rgba white;
  const float head = length * 0.45f, shaft = length - head;
  b.box({-length / 2 + shaft / 2, 0, 0}, {shaft, length * 0.22f, 0.25f}, white);
  const float x0 = -length / 2 + shaft, x1 = length / 2, h = length * 0.38f;
  for (float z : {-0.13f, 0.13f}) {
    const Vec3 top(x0, h, z), tip(x1, 0, z), bottom(x0, -h, z);
    if (z > 0)
      b.triangle(bottom, tip, top, white);
    else
      b.triangle(top, tip, bottom, white);
  }
}

}  // namespace

void addMarkerMeshes(MeshCatalogue& c) {
  using Args = std::vector<float>;
  c["gate"] = meshGenerator({{"width", 10, 1, 100}, {"height", 5, 1, 50}}, [](MeshBuilder& b, const Args& a, MeshDetail) { gate(b, a[0], a[1]); });
  c["turnArrow"] = meshGenerator({{"length", 4, 0.5f, 50}}, [](MeshBuilder& b, const Args& a, MeshDetail) { turnArrow(b, a[0]); });
  c["pad"] = meshGenerator({{"radius", 3, 0.2f, 50}}, [](MeshBuilder& b, const Args& a, MeshDetail) { pad(b, a[0]); });
}

}  // namespace gh
