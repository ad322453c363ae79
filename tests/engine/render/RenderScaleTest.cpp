// The world drawn at a fraction of the surface and stretched over it, with overlays at full size.
#include <gmock/gmock.h>

#include "RenderFixture.h"

using namespace gh;
using namespace gh::test;
using RenderScale = RenderFixture;

namespace {
const Vec4 kRed{1, 0, 0, 1};

// Paints a square of one colour in the surface's lower left corner, at full resolution.
class CornerSquare : public Overlay {
 public:
  void draw(const ViewInfo&) override {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};
}  // namespace

TEST_F(RenderScale, AScaledWorldFillsTheWholeSurfaceUnderFullSizeOverlays) {
  addMesh("Ahead", "box", {0, 0, 5}, kRed);
  addCamera({0, 0, 0}, {0, 0, 0});
  CornerSquare square;
  renderer->addOverlay(square);
  const Picture full = frame();

  renderer->setRenderScale(0.5f);
  const Picture half = frame();
  ASSERT_EQ(half.size, full.size);
  EXPECT_THAT(centre(half), NearColour(kRed));
  // The sky reaches the far corner: the stretched world covers the whole surface.
  const int right = full.size.width - 1, top = 0;
  EXPECT_LT(glm::distance(pixel(half, right, top), pixel(full, right, top)), 0.15f);
  // The overlay's square keeps its exact edge: its pixels are not the world's, stretched.
  const int bottom = full.size.height - 1;
  EXPECT_THAT(pixel(half, 7, bottom), NearColour(Vec4(0, 1, 0, 1)));
  EXPECT_LT(glm::distance(pixel(half, 8, bottom), pixel(full, 8, bottom)), 0.15f);
}

TEST_F(RenderScale, TheRenderScaleStaysBetweenAQuarterAndOne) {
  const std::pair<float, float> cases[] = {{0.7f, 0.7f}, {0.0f, 0.25f}, {-3.0f, 0.25f}, {2.0f, 1.0f}, {NAN, 1.0f}};
  for (auto [asked, kept] : cases) {
    renderer->setRenderScale(asked);
    EXPECT_FLOAT_EQ(renderer->renderScale(), kept) << asked;
  }
  EXPECT_EQ(WorldTarget::scaled({1280, 720}, 0.5f), (PixelSize{640, 360}));
  EXPECT_EQ(WorldTarget::scaled({3, 2}, 0.25f), (PixelSize{1, 1})) << "never an empty target";
}
