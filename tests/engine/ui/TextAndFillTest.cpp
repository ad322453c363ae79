/*
 * Checks the pieces that UI drawing is made of: text broken into lines, sprites painted into the
 * atlas, and meshes of triangles. The mesh tests add images or rectangles and then measure the
 * vertices, mostly by covered area, so they do not depend on how a shape is split into triangles.
 * No window or renderer takes part.
 */
#include <gmock/gmock.h>

#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiMesh.h"

using namespace gh;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

// The area covered by a mesh's triangles, in square pixels.
float area(const UiMesh& mesh) {
  float a = 0;
  const auto& v = mesh.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 p = v[i + 1].position - v[i].position, q = v[i + 2].position - v[i].position;
    // Half the cross product of two sides is a triangle's area. The absolute value makes winding
    // irrelevant, and overlapping triangles count twice, so an area that matches also rules out
    // double drawing.
    a += std::abs(p.x * q.y - p.y * q.x) * 0.5f;
  }
  return a;
}

}  // namespace

TEST(Font, WrapsAtSpacesAndCutsOnlyWordsTooLongForALine) {
  std::vector<uint8_t> atlas;
  auto font = Font::load(atlas);
  ASSERT_TRUE(font) << "fonts-dejavu-core is installed by scripts/setup.sh";
  // Limits are set as multiples of a measured word, so the test does not rely on exact glyph
  // widths.
  const float word = font->lineWidth("hospital");
  EXPECT_THAT(texts(font->layout("to the hospital", 0)), ElementsAre("to the hospital")) << "no limit";
  EXPECT_THAT(texts(font->layout("to the hospital", word * 1.2f)), ElementsAre("to the", "hospital"));
  EXPECT_THAT(texts(font->layout("one\ntwo", 0)), ElementsAre("one", "two"));
  // There is no space to break at, so the word itself is cut. Each half is one word wide and fits
  // in 1.05 words, hence two lines.
  const auto cut = font->layout("hospitalhospital", word * 1.05f);
  EXPECT_EQ(cut.size(), 2u);
  for (const auto& line : cut) EXPECT_LE(line.width, word * 1.05f);
  // Empty text still gives one empty line, not an empty list.
  EXPECT_THAT(texts(font->layout("", 100)), ElementsAre(""));
  EXPECT_GT(font->lineWidth("WWW"), font->lineWidth("iii"));
}

TEST(Font, TypedPunctuationBecomesWhatTheFontHas) {
  // The output length can differ from the input's: the accented letter ends as one byte, while the
  // last sign becomes three dots.
  EXPECT_EQ(toLatin1("Caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x9Cgo\xE2\x80\x9D\xE2\x80\xA6"), "Caf\xE9 - \"go\"...");
  EXPECT_EQ(toLatin1("\xF0\x9F\x9A\x91"), "?") << "an ambulance emoji";
}

TEST(UiMesh, FillAmountCoversThatShareOfTheImage) {
  const UiRect r{{0, 0}, {200, 100}};
  struct Case {
    const char* method;
    float amount;
    int origin;
    float share;
  };
  // "none" ignores its amount of 0.3 and covers everything, and an amount of 1.5 counts as full.
  // The origin changes which side is filled but not the share: both horizontal cases at 0.25 cover
  // 5000 of the 20000 square pixels.
  const Case cases[] = {
      {"none", 0.3f, 0, 1},          {"horizontal", 0.25f, 0, 0.25f}, {"horizontal", 0.25f, 1, 0.25f},
      {"vertical", 0.5f, 0, 0.5f},   {"radial", 0.5f, 0, 0.5f},       {"radial", 0.25f, 2, 0.25f},
      {"horizontal", 0, 0, 0},       {"radial", 1.5f, 0, 1},
  };
  for (const Case& c : cases) {
    Image image;
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    UiMesh mesh(nullptr);
    mesh.addImage(image, r, Vec4(1), 1);
    // The tolerance is one percent of the image, 200 square pixels.
    EXPECT_NEAR(area(mesh), 20000 * c.share, 20000 * 0.01f) << c.method << " " << c.amount;
  }
}

TEST(UiMesh, HorizontalFillFromTheRightKeepsTheRightEdge) {
  Image image;
  image.fillMethod = "horizontal";
  image.fillAmount = 0.25f;
  image.fillOrigin = 1;
  UiMesh mesh(nullptr);
  mesh.addImage(image, {{0, 0}, {200, 100}}, Vec4(1), 1);
  // Starting values far outside the rectangle let the first vertex replace both; an empty mesh
  // would leave them and fail. A quarter of 200 is 50, so the fill runs from 150 to 200.
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& v : mesh.vertices()) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
  EXPECT_FLOAT_EQ(minX, 150);
  EXPECT_FLOAT_EQ(maxX, 200);
}

TEST(Sprites, EveryNamedSpriteHasItsOwnSlotInTheSheet) {
  std::vector<uint8_t> atlas;
  paintSprites(atlas);
  const auto& all = allSprites();
  // The slots that fit are the columns across the atlas times the rows below kSpriteTop; one
  // sprite more would have no room.
  ASSERT_LE(all.size(), size_t((kAtlasSize / kSpriteSlot) * ((kAtlasSize - kSpriteTop) / kSpriteSlot)));
  for (const char* name : {"white", "circle", "roundrect", "arrow", "vehicle", "gate", "destination", "star", "lock"}) {
    const SpriteInfo* s = findSprite(name);
    ASSERT_TRUE(s) << name;
    int painted = 0;
    for (int y = slotY(s->slot); y < slotY(s->slot) + kSpriteSlot; ++y)
      for (int x = slotX(s->slot); x < slotX(s->slot) + kSpriteSlot; ++x) painted += atlas[size_t(y) * kAtlasSize + x] > 128;
    // More than a tenth of the slot must be over half covered, so a sprite that was named but left
    // unpainted fails.
    EXPECT_GT(painted, kSpriteSlot * kSpriteSlot / 10) << name;
  }
  EXPECT_EQ(findSprite("nonesuch"), nullptr);
}

TEST(UiMesh, AnInvisibleImageAddsNoPixelsToBlend) {
  Image image;
  // An alpha of 0.001 is about a quarter of one step in 255 and cannot show, while 0.01 is about
  // two and a half steps. The first entry spells out std::pair to fix the element type for the
  // braced ones.
  for (const auto& [alpha, drawn] : {std::pair{0.0f, false}, {0.001f, false}, {0.01f, true}, {1.0f, true}}) {
    UiMesh mesh(nullptr);
    mesh.addImage(image, {{0, 0}, {1280, 720}}, Vec4(0, 0, 0, alpha), 1);
    EXPECT_EQ(!mesh.vertices().empty(), drawn) << alpha;
  }
}

TEST(UiMesh, ClearOrCoveredMiddlesOfSlicedSpritesAreNotFilled) {
  // 200 px square, corners kept at 24 px: the middle piece is 152 px square.
  const UiRect r{{0, 0}, {200, 200}};
  // In numbers: 40000 for the whole square, 23104 for the middle, 16896 for the rim.
  const float whole = 200 * 200, rim = whole - 152 * 152;
  EXPECT_TRUE(findSprite("frame")->hollow);
  EXPECT_FALSE(findSprite("roundrect")->hollow);
  UiMesh frame(nullptr), box(nullptr), backing(nullptr);
  frame.addRect(r, findSprite("frame"), Rgba{}, 1);
  box.addRect(r, findSprite("roundrect"), Rgba{}, 1);
  backing.addRim(r, *findSprite("roundrect"), Rgba{}, 1);
  // Of the frame's rim pieces only its ring is drawn; of the box all but the clear bits outside
  // its rounded corners.
  EXPECT_LT(area(frame), rim * 0.5f);
  // Allows up to 100 square pixels to be left out at each of the four corners.
  EXPECT_NEAR(area(box), whole, 4 * 100);
  // addRim draws the same pieces as the box without its middle, so the two areas differ by exactly
  // that square.
  EXPECT_NEAR(area(backing), area(box) - 152 * 152, 1);
}

// The minimap's rim is cut where the opaque plan covers it: what is left is the rim outside the
// plan, each piece showing the texels it showed before.
TEST(UiMesh, ACutOutLeavesWhatLiesOutsideTheHoleAsItWas) {
  UiMesh mesh(nullptr);
  mesh.addVertex({0, 0}, {0, 0}, Rgba{});  // a vertex before `from` stays
  mesh.addVertex({0, 0}, {0, 0}, Rgba{});
  mesh.addVertex({0, 0}, {0, 0}, Rgba{});
  mesh.addTurnedRect({{0, 0}, {100, 100}}, findSprite("dot"), Rgba{}, 0);
  mesh.addTurnedRect({{200, 0}, {300, 100}}, findSprite("dot"), Rgba{}, 0);
  // A copy, as cutOut changes the mesh's own vertices.
  const std::vector<UiVertex> before = mesh.vertices();
  mesh.cutOut({{20, 30}, {80, 150}}, 3);
  // The hole reaches past the top of the first quad, so it removes 80 - 20 = 60 by 100 - 30 = 70.
  // That leaves 5800 there, plus 10000 for the second quad.
  EXPECT_NEAR(area(mesh), 100 * 100 - 60 * 70 + 100 * 100, 0.01f);
  const auto& v = mesh.vertices();
  // Texture coordinates run linearly from the quad's first vertex, its lower corner, to its third,
  // the opposite one. This relies on the vertex order of addTurnedRect.
  auto uvAt = [&](Vec2 p) { return before[3].uv + (p - before[3].position) / Vec2(100) * (before[5].uv - before[3].uv); };
  for (size_t i = 3; i < v.size(); ++i) {
    const Vec2 p = v[i].position;
    // The comparisons are strict because new corners may lie on the hole's edge. No upper limit on
    // y is needed, as the quad ends at 100, below the hole's top at 150.
    EXPECT_FALSE(p.x > 20 && p.x < 80 && p.y > 30) << "a corner inside the hole at " << p.x << ", " << p.y;
    if (p.x <= 100) {
      EXPECT_NEAR(v[i].uv.x, uvAt(p).x, 1e-6f);
      EXPECT_NEAR(v[i].uv.y, uvAt(p).y, 1e-6f);
    }
  }
  // The untouched quad must also still be the last six vertices, in the same order.
  EXPECT_TRUE(std::equal(before.end() - 6, before.end(), v.end() - 6, [](const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv;
  })) << "the quad beside the hole is kept whole";
}

// A dim laid over a fade, both the whole screen, is blended once: one layer of the two colours
// composed, which shows as the two did. A different rectangle or a sprite stays a layer of its own.
TEST(UiMesh, StackedPlainLayersOfOneRectangleAreBlendedOnce) {
  const UiRect screen{{0, 0}, {1280, 720}};
  UiMesh mesh(nullptr);
  mesh.addRect(screen, nullptr, Rgba::of(Vec4(0, 0, 0, 0.7f)));
  mesh.addRect(screen, nullptr, Rgba::of(Vec4(1, 0, 0, 0.5f)));
  ASSERT_EQ(mesh.vertices().size(), 6u);
  // Over a white screen: red at half over (black at 0.7 over white).
  const Vec4 one = mesh.vertices()[0].colour.toVec4();
  // Black at 0.7 leaves 0.3 of the white; red at half over that gives (0.65, 0.15, 0.15). The
  // composed layer needs an alpha of 1 - 0.3 * 0.5 = 0.85 to let the same share of the background
  // through.
  const Vec3 underneath = Vec3(0.3f), twoLayers = Vec3(1, 0, 0) * 0.5f + underneath * 0.5f;
  const Vec3 oneLayer = Vec3(one) * one.w + Vec3(1) * (1 - one.w);
  // Two steps of 255 are allowed for rounding in the stored colour.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(oneLayer[c], twoLayers[c], 2.0f / 255) << c;
  for (const UiVertex& v : mesh.vertices()) EXPECT_EQ(v.colour, mesh.vertices()[0].colour);

  // Half the width, so a different rectangle: it gets its own six vertices, starting at index 6.
  mesh.addRect({{0, 0}, {640, 720}}, nullptr, Rgba{});
  ASSERT_EQ(mesh.vertices().size(), 12u);
  const Rgba half = mesh.vertices()[6].colour;
  mesh.addRect({{0, 0}, {640, 720}}, findSprite("dot"), Rgba{});
  // The exact count is left open, since a sprite can be split into several quads.
  EXPECT_GT(mesh.vertices().size(), 12u);
  EXPECT_EQ(mesh.vertices()[6].colour, half) << "the sprite is not composed onto the rectangle";
}
