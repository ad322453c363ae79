// The UI's triangles in few runs of one fill, what overlaps still in its order.
#include <gmock/gmock.h>

#include <cstring>

#include "engine/ui/Sprites.h"
#include "engine/ui/UiBatches.h"
#include "engine/ui/UiMesh.h"

using namespace gh;

TEST(UiBatches, TrianglesMoveOnlyPastThoseTheyCannotOverlap) {
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  UiMesh mesh(nullptr);
  // Ten buttons in a row, each a plain plate under a label drawn with the atlas, and one plain
  // bar across them all, over the labels.
  for (int i = 0; i < 10; ++i) {
    const float x = 10 + 120.0f * float(i);
    mesh.addRect({{x, 10}, {x + 100, 60}}, nullptr, Rgba::hex(0x203040, 160));
    mesh.addTurnedRect({{x + 20, 20}, {x + 80, 50}}, findSprite("star"), Rgba::hex(0xffffff), 0);
  }
  mesh.addRect({{0, 30}, {1280, 40}}, nullptr, Rgba::hex(0xff0000, 100));
  UiBatches batches;
  batches.build(mesh.vertices(), Vec2(1280, 720), white);
  ASSERT_EQ(batches.vertices().size(), mesh.vertices().size());
  // Plates, labels, the bar: three runs where drawing in order would take twenty-one.
  EXPECT_EQ(batches.runs().size(), 3u);
  size_t drawn = 0;
  for (const UiRun& run : batches.runs()) {
    for (size_t t = run.first; t < run.first + run.count; t += 3) EXPECT_EQ(fillOf(&batches.vertices()[t], white), run.fill);
    drawn += run.count;
  }
  EXPECT_EQ(drawn, batches.vertices().size());
  // Each overlapping pair of triangles keeps its order.
  auto indexOf = [&](const std::vector<UiVertex>& in, size_t t) {
    for (size_t i = 0; i < in.size(); i += 3)
      if (std::memcmp(&in[i], &mesh.vertices()[t * 3], 3 * sizeof(UiVertex)) == 0) return i / 3;
    return in.size();
  };
  auto bounds = [&](size_t t) {
    const UiVertex* v = &mesh.vertices()[t * 3];
    return UiRect{glm::min(glm::min(v[0].position, v[1].position), v[2].position),
                  glm::max(glm::max(v[0].position, v[1].position), v[2].position)};
  };
  const size_t triangles = mesh.vertices().size() / 3;
  for (size_t i = 0; i < triangles; ++i)
    for (size_t j = i + 1; j < triangles; ++j) {
      const UiRect a = bounds(i), b = bounds(j);
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
      if (overlap) {
        EXPECT_LT(indexOf(batches.vertices(), i), indexOf(batches.vertices(), j)) << i << " under " << j;
      }
    }
}
