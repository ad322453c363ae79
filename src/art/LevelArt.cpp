// The pieces that dress a level's map beyond its blocks: fences, fields, bridge railings, the
// island of a roundabout, a river bank, a loading dock's crates. Laid out like the city's pieces:
// around the object's origin on the ground, long pieces along z.
//
//   fence(length)        posts and two rails, about a metre high
//   hedge(length)        a low clipped hedge
//   field(w, d)          ploughed soil with rows of crops
//   railing(length)      a bridge's parapet: a kerb and a rail on posts
//   island(radius)       a roundabout's raised island: kerb, lawn and a flower bed
//   bank(length)         the earth and stone of a shore, from the water up to the ground
//   crates(count)        a stack of crates on a pallet
//   street(length, width) a level's street surface, its top at y = 0, with a dashed centre line
#include <cmath>

#include "art/ArtMeshes.h"
#include "art/ArtPalette.h"

namespace gh {

namespace {

using namespace palette;
using Args = std::vector<float>;

constexpr Rgba kWood = Rgba::hex(0xc9a36b);
constexpr Rgba kHedge = Rgba::hex(0x3f8f3c);
constexpr Rgba kSoil = Rgba::hex(0x8a6242);
constexpr Rgba kCrop = Rgba::hex(0x9bcf4e);
constexpr Rgba kEarth = Rgba::hex(0x7d6a4f);

void fence(MeshBuilder& b, float length, bool far) {
  const int posts = std::max(2, int(length / 2.5f) + 1);
  const float step = length / float(posts - 1);
  if (!far)
    for (int i = 0; i < posts; ++i) b.standingBox({0, 0, -length / 2 + step * float(i)}, {0.12f, 1.0f, 0.12f}, kWood);
  for (float y : {0.45f, 0.85f}) b.box({0, y, 0}, {0.06f, 0.1f, length}, kWood);
}

void hedge(MeshBuilder& b, float length) { b.standingBox({0, 0, 0}, {0.8f, 0.9f, length}, kHedge.shade(-0.1f), kHedge); }

// Few broad rows: every thin strip costs the software rasteriser more than its pixels.
void field(MeshBuilder& b, float w, float d, bool far) {
  if (!far)
    for (float x = -w / 2 + 2; x <= w / 2 - 2; x += 4) b.standingBox({x, 0.02f, 0}, {1.4f, 0.35f, d - 2}, kCrop.shade(-0.15f), kCrop);
  b.standingBox({0, 0, 0}, {w, 0.04f, d}, kSoil);
}

void railing(MeshBuilder& b, float length, bool far) {
  b.standingBox({0, 0, 0}, {0.4f, 0.35f, length}, kStone);
  if (far) return;
  b.box({0, 1.0f, 0}, {0.12f, 0.12f, length}, kWhite);
  for (float z = -length / 2 + 1; z < length / 2; z += 4) b.standingBox({0, 0.35f, z}, {0.1f, 0.65f, 0.1f}, kWhite);
}

void island(MeshBuilder& b, float radius, bool far) {
  b.cylinder({0, 0, 0}, radius, 0.25f, far ? 10 : 16, kKerb);
  b.disc({0, 0.26f, 0}, radius - 0.4f, far ? 10 : 16, kGrass);
  if (far) return;
  b.cylinder({0, 0.26f, 0}, radius * 0.45f, 0.2f, 10, Rgba::hex(0x6b4a2f));
  b.disc({0, 0.47f, 0}, radius * 0.42f, 10, Rgba::hex(0xe85d75));
}

// Stands on the water's side of the bank's line: from below the water up to the ground's top.
void bank(MeshBuilder& b, float length) {
  b.box({0, -0.9f, 0}, {1.2f, 1.8f, length}, kEarth, kStone);
}

void crates(MeshBuilder& b, int count) {
  b.standingBox({0, 0, 0}, {1.3f, 0.15f, 1.3f}, kWood.shade(-0.2f));
  for (int i = 0; i < count; ++i) {
    const float x = (i % 2 ? 0.3f : -0.3f), z = (i % 3 - 1) * 0.3f;
    b.standingBox({x, 0.15f + 0.55f * float(i / 2), z}, {0.55f, 0.55f, 0.55f}, kWood.shade(0.05f * float(i % 3)));
  }
}

// The dashes come first in the mesh: drawn before the surface under them, they spare the
// rasteriser filling those pixels twice.
void street(MeshBuilder& b, float length, float width, bool far) {
  if (!far)
    for (float z = -length / 2 + 2; z + 4 <= length / 2; z += 8)
      b.quad({-0.15f, 0.01f, z}, {-0.15f, 0.01f, z + 4}, {0.15f, 0.01f, z + 4}, {0.15f, 0.01f, z}, kLaneWhite);
  b.standingBox({0, -0.1f, 0}, {width, 0.1f, length}, Rgba::hex(0x55585e));
  b.floor({0, -0.05f, 0}, {width, 0.1f, length});
}

}  // namespace

void addLevelMeshes(MeshCatalogue& c) {
  auto far = [](MeshDetail d) { return d == MeshDetail::Far; };
  c["fence"] = meshGenerator({{"length", 8, 0.5f, 2000}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { fence(b, a[0], far(d)); });
  c["hedge"] = meshGenerator({{"length", 8, 0.5f, 2000}}, [](MeshBuilder& b, const Args& a, MeshDetail) { hedge(b, a[0]); });
  c["field"] = meshGenerator({{"width", 16, 1, 500}, {"depth", 16, 1, 500}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { field(b, a[0], a[1], far(d)); });
  c["railing"] = meshGenerator({{"length", 8, 0.5f, 2000}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { railing(b, a[0], far(d)); });
  c["island"] = meshGenerator({{"radius", 6, 0.5f, 100}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { island(b, a[0], far(d)); });
  c["bank"] = meshGenerator({{"length", 8, 0.5f, 2000}}, [](MeshBuilder& b, const Args& a, MeshDetail) { bank(b, a[0]); });
  c["street"] = meshGenerator({{"width", 16, 1, 500}, {"depth", 16, 1, 500}}, [=](MeshBuilder& b, const Args& a, MeshDetail d) { street(b, a[0], a[1], far(d)); });
  c["crates"] = meshGenerator({{"count", 4, 1, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { crates(b, countArg(a[0], 1, 8)); });
}

}  // namespace gh
