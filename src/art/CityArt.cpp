// The city's pieces. Each is laid out around its object's origin on the ground (y = 0), long
// pieces along z, so that a scene places them with a position and a turn.
//
//   ground(w, d)                 grass under everything, its top at y = 0
//   road(length, width)          asphalt with a dashed centre line and edge lines
//   crossing(size)               a junction square with zebra stripes
//   sidewalk(length, width)      a raised pavement with kerbs
//   building(w, h, d, style)     a block with rows of windows, a parapet and roof plant; the
//                                block is solid and hides what is behind it
//   hospital(w, h, d)            white, red crosses front and roof, canopy over the entrance (+z)
//   tree(height, style)          0 pine, 1 round, 2 twin crown
//   lamp(height)                 a street lamp with its arm over +z
//   bench(), park(w, d), water(w, d)
#include <cmath>

#include "art/ArtPalette.h"
#include "art/ArtMeshes.h"

namespace gh {

namespace {

using namespace palette;
using Args = std::vector<float>;

// The same "random" choice for the same building every run.
uint32_t hash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// A slab on the ground with its top and sides drawn, which the sky need not be drawn behind.
void slab(MeshBuilder& b, Vec3 centre, Vec3 size, Rgba sides, Rgba top) {
  b.standingBox(centre, size, sides, top);
  b.floor(centre, size);
}
void slab(MeshBuilder& b, Vec3 centre, Vec3 size, Rgba colour) { slab(b, centre, size, colour, colour); }

// Markings, windows and other things laid on a surface come before the surface in the mesh: drawn
// first, they make the depth test skip the surface's pixels under them instead of filling twice.

void roadMarkings(MeshBuilder& b, float length, float width) {
  const float top = 0.05f;
  for (float z = -length / 2 + 1.5f; z + 3 <= length / 2; z += 6)
    b.quad({-0.1f, top, z}, {-0.1f, top, z + 3}, {0.1f, top, z + 3}, {0.1f, top, z}, kLaneWhite);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (width / 2 - 0.35f);
    b.quad({x - 0.08f, top, -length / 2}, {x - 0.08f, top, length / 2}, {x + 0.08f, top, length / 2},
           {x + 0.08f, top, -length / 2}, kLaneWhite);
  }
}

void zebras(MeshBuilder& b, float size) {
  const float top = 0.05f, h = size / 2;
  // Zebra stripes across the two roads' mouths on the z sides, and on the x sides: few and broad,
  // since every thin stripe costs the software rasteriser more than its pixels.
  for (float x = -h + 1; x < h - 1; x += 1.6f)
    for (float side : {-1.0f, 1.0f}) {
      const float z0 = side * (h - 2.6f), z1 = side * (h - 0.6f);
      b.quad({x, top, std::min(z0, z1)}, {x, top, std::max(z0, z1)}, {x + 0.8f, top, std::max(z0, z1)},
             {x + 0.8f, top, std::min(z0, z1)}, kLaneWhite);
      b.quad({std::min(z0, z1), top, x + 0.8f}, {std::max(z0, z1), top, x + 0.8f}, {std::max(z0, z1), top, x},
             {std::min(z0, z1), top, x}, kLaneWhite);
    }
}

void road(MeshBuilder& b, float length, float width, bool far) {
  if (!far) roadMarkings(b, length, width);
  slab(b, {0, 0.02f, 0}, {width, 0.04f, length}, kAsphalt);
}

void crossing(MeshBuilder& b, float size, bool far) {
  if (!far) zebras(b, size);
  slab(b, {0, 0.02f, 0}, {size, 0.04f, size}, kAsphalt);
}

// Plain paving: thin joints across it cost the software rasteriser far more than they add.
void sidewalk(MeshBuilder& b, float length, float width) {
  slab(b, {0, 0.075f, 0}, {width, 0.15f, length}, kKerb, kPavement);
}

// Rows of windows on the face of a box whose outward normal is `out`, seen across `across`.
void windows(MeshBuilder& b, Vec3 centre, Vec3 out, Vec3 across, float faceWidth, float height, uint32_t seed,
             int style) {
  const int floors = int((height - 1.2f) / 3.2f);
  const int columns = int((faceWidth - 1.2f) / 2.6f);
  if (floors < 1 || columns < 1) return;
  const float spacing = faceWidth / float(columns);
  const Rgba glass = style % 3 == 2 ? kGlassDark : kGlass;
  for (int f = 0; f < floors; ++f)
    for (int c = 0; c < columns; ++c) {
      const float y = 1.1f + float(f) * 3.2f;
      const Vec3 mid = centre + out * 0.03f + across * ((float(c) + 0.5f) * spacing - faceWidth / 2);
      const Vec3 a = mid - across * 0.65f, d = mid + across * 0.65f;
      const bool lit = hash(seed, uint32_t(f), uint32_t(c)) % 7 == 0;
      b.quad(Vec3(a.x, y, a.z), Vec3(a.x, y + 1.6f, a.z), Vec3(d.x, y + 1.6f, d.z), Vec3(d.x, y, d.z),
             lit ? kLitWindow : glass);
    }
}

void block(MeshBuilder& b, float w, float h, float d, Rgba wall, int style, bool far) {
  if (!far) {
    const uint32_t seed = uint32_t(w * 7 + h * 13 + d * 17) + uint32_t(style);
    // The faces wind so that each quad faces outwards: across runs clockwise seen from above.
    windows(b, {0, 0, d / 2}, {0, 0, 1}, {-1, 0, 0}, w, h, seed, style);
    windows(b, {0, 0, -d / 2}, {0, 0, -1}, {1, 0, 0}, w, h, seed + 1, style);
    windows(b, {w / 2, 0, 0}, {1, 0, 0}, {0, 0, 1}, d, h, seed + 2, style);
    windows(b, {-w / 2, 0, 0}, {-1, 0, 0}, {0, 0, -1}, d, h, seed + 3, style);
  }
  b.standingBox({0, h / 2, 0}, {w, h, d}, wall, wall.shade(-0.25f));
  b.solid({0, h / 2, 0}, {w, h, d});
  if (far) return;
  const Rgba rim = wall.shade(-0.12f);
  b.standingBox({0, h + 0.3f, d / 2 - 0.15f}, {w, 0.6f, 0.3f}, rim);
  b.standingBox({0, h + 0.3f, -d / 2 + 0.15f}, {w, 0.6f, 0.3f}, rim);
  b.standingBox({w / 2 - 0.15f, h + 0.3f, 0}, {0.3f, 0.6f, d - 0.6f}, rim);
  b.standingBox({-w / 2 + 0.15f, h + 0.3f, 0}, {0.3f, 0.6f, d - 0.6f}, rim);
  b.standingBox({w * 0.15f, h + 0.8f, -d * 0.1f}, {w * 0.3f, 1.6f, d * 0.3f}, kStone, kMetal);
}

void building(MeshBuilder& b, float w, float h, float d, int style, bool far) {
  block(b, w, h, d, kBuildings[((style % 8) + 8) % 8], style, far);
  if (far) return;
  // A door on the front.
  b.standingBox({0, 1.2f, d / 2 + 0.02f}, {1.6f, 2.4f, 0.06f}, kGlassDark);
}

void redCross(MeshBuilder& b, Vec3 centre, Vec3 across, Vec3 up, float size, Vec3 out) {
  // Two flat bars facing out: each a thin box whose long axis is across or up.
  const float t = size / 3;
  auto bar = [&](Vec3 along, float length) {
    const Vec3 e = glm::abs(along) * length + glm::abs(along == across ? up : across) * t + glm::abs(out) * 0.1f;
    b.box(centre, e, kRed);
  };
  bar(across, size);
  bar(up, size);
}

void hospital(MeshBuilder& b, float w, float h, float d, bool far) {
  block(b, w, h, d, kWhite, 0, far);
  // The red band and cross over the entrance, a cross on the roof, the canopy and its posts.
  b.box({0, h - 1.2f, d / 2 + 0.1f}, {w * 0.6f, 1.2f, 0.2f}, kRed);
  redCross(b, {0, h * 0.62f, d / 2 + 0.1f}, {1, 0, 0}, {0, 1, 0}, std::min(w, h) * 0.25f, {0, 0, 1});
  redCross(b, {0, h + 0.06f, 0}, {1, 0, 0}, {0, 0, 1}, std::min(w, d) * 0.4f, {0, 1, 0});
  b.box({0, 3.4f, d / 2 + 2}, {8, 0.35f, 4}, kWhite, kRed);
  for (float x : {-3.6f, 3.6f}) b.standingBox({x, 1.7f, d / 2 + 3.7f}, {0.3f, 3.4f, 0.3f}, kMetal);
  b.standingBox({0, 1.3f, d / 2 + 0.05f}, {4, 2.6f, 0.1f}, kGlassDark);
}

void tree(MeshBuilder& b, float height, int style, bool far) {
  const Rgba leaves = kLeaves[((style % 3) + 3) % 3];
  b.cylinder({0, 0, 0}, height * 0.04f, height * 0.45f, 5, kTrunk, MeshBuilder::Ends::TopOnly);
  if (far) {
    b.cone({0, height * 0.3f, 0}, height * 0.3f, height * 0.7f, 5, leaves);
    return;
  }
  switch (style % 3) {
    case 0:
      for (int i = 0; i < 3; ++i)
        b.cone({0, height * (0.25f + 0.22f * float(i)), 0}, height * (0.32f - 0.07f * float(i)), height * 0.38f, 7,
               leaves.shade(-0.05f * float(i)));
      break;
    case 1:
      b.sphere({0, height * 0.62f, 0}, height * 0.3f, 3, 6, leaves);
      break;
    default:
      b.sphere({height * 0.1f, height * 0.58f, 0}, height * 0.25f, 3, 6, leaves);
      b.sphere({-height * 0.12f, height * 0.74f, height * 0.05f}, height * 0.2f, 3, 6, leaves.shade(0.08f));
  }
}

void lamp(MeshBuilder& b, float height, bool far) {
  b.cylinder({0, 0, 0}, 0.09f, height, far ? 4 : 6, kMetal, MeshBuilder::Ends::TopOnly);
  if (far) return;
  b.box({0, height - 0.05f, 0.6f}, {0.1f, 0.1f, 1.2f}, kMetal);
  b.box({0, height - 0.18f, 1.15f}, {0.35f, 0.16f, 0.5f}, kMetal, kMetal);
  b.box({0, height - 0.27f, 1.15f}, {0.28f, 0.03f, 0.4f}, kLitWindow);
}

void bench(MeshBuilder& b) {
  b.box({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, kTrunk);
  b.box({0, 0.8f, -0.22f}, {1.8f, 0.45f, 0.06f}, kTrunk);
  for (float x : {-0.75f, 0.75f}) b.standingBox({x, 0.22f, 0}, {0.08f, 0.45f, 0.45f}, kMetal);
}

void park(MeshBuilder& b, float w, float d, bool far) {
  b.standingBox({0, 0.085f, 0}, {2.4f, 0.01f, d}, kSand);
  b.standingBox({0, 0.085f, 0}, {w, 0.01f, 2.4f}, kSand);
  slab(b, {0, 0.04f, 0}, {w, 0.08f, d}, kGrassDark, kGrass);
  if (far) return;
  const Rgba flowers[3] = {Rgba::hex(0xe85d75), Rgba::hex(0xf7d154), Rgba::hex(0xf2f2f2)};
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * w * 0.25f, z = (i / 2 ? 1.0f : -1.0f) * d * 0.25f;
    b.standingBox({x, 0.15f, z}, {2.5f, 0.14f, 1.2f}, Rgba::hex(0x6b4a2f), flowers[i % 3]);
  }
}

void water(MeshBuilder& b, float w, float d) {
  b.standingBox({0, -0.2f, 0}, {w - 1, 0.01f, d - 1}, kWater.shade(0.12f));
  b.standingBox({0, -0.35f, 0}, {w, 0.1f, d}, kWater.shade(-0.2f), kWater);
  const float rim = 0.8f;
  slab(b, {0, -0.1f, d / 2 + rim / 2}, {w + 2 * rim, 0.3f, rim}, kStone);
  slab(b, {0, -0.1f, -d / 2 - rim / 2}, {w + 2 * rim, 0.3f, rim}, kStone);
  slab(b, {w / 2 + rim / 2, -0.1f, 0}, {rim, 0.3f, d}, kStone);
  slab(b, {-w / 2 - rim / 2, -0.1f, 0}, {rim, 0.3f, d}, kStone);
}

}  // namespace

void addCityMeshes(MeshCatalogue& c) {
  auto far = [](MeshDetail d) { return d == MeshDetail::Far; };
  c["ground"] = meshGenerator({{"width", 100, 1, 10000}, {"depth", 100, 1, 10000}}, [](MeshBuilder& b, const Args& a, MeshDetail) {
    slab(b, {0, -0.05f, 0}, {a[0], 0.1f, a[1]}, kGrassDark, kGrass);
  });
  c["road"] = meshGenerator({{"length", 20, 0.5f, 2000}, {"width", 10, 0.5f, 100}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { road(b, a[0], a[1], far(d)); });
  c["crossing"] = meshGenerator({{"size", 10, 1, 200}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { crossing(b, a[0], far(d)); });
  c["sidewalk"] = meshGenerator({{"length", 20, 0.1f, 2000}, {"width", 3, 0.1f, 100}}, [](MeshBuilder& b, const Args& a, MeshDetail) { sidewalk(b, a[0], a[1]); });
  c["building"] = meshGenerator({{"width", 12, 1, 500}, {"height", 18, 1, 300}, {"depth", 12, 1, 500}, {"style", 0, 0, 1000}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) {
    building(b, a[0], a[1], a[2], int(a[3]), far(d));
  });
  c["hospital"] = meshGenerator({{"width", 30, 1, 500}, {"height", 16, 1, 300}, {"depth", 20, 1, 500}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { hospital(b, a[0], a[1], a[2], far(d)); });
  c["tree"] = meshGenerator({{"height", 6, 0.5f, 100}, {"style", 1, 0, 1000}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { tree(b, a[0], int(a[1]), far(d)); });
  c["lamp"] = meshGenerator({{"height", 5, 0.5f, 50}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { lamp(b, a[0], far(d)); });
  c["bench"] = meshGenerator({}, [](MeshBuilder& b, const Args&, MeshDetail) { bench(b); });
  c["park"] = meshGenerator({{"width", 30, 1, 2000}, {"depth", 30, 1, 2000}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { park(b, a[0], a[1], far(d)); });
  c["water"] = meshGenerator({{"width", 30, 1, 2000}, {"depth", 20, 1, 2000}}, [](MeshBuilder& b, const Args& a, MeshDetail) { water(b, a[0], a[1]); });
}

}  // namespace gh
