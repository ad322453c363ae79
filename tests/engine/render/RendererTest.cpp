#include <gmock/gmock.h>

#include <functional>
#include <optional>

#include "RenderFixture.h"
#include "engine/render/Minimap.h"
#include "engine/ui/MinimapRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace gh;
using namespace gh::test;
using Rendering = RenderFixture;

namespace {
const Vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// A plain image of a canvas, filling the part of its parent between two anchors.
Image& addImage(World& world, GameObject& parent, const char* name, Vec2 from, Vec2 to, Vec4 colour) {
  GameObject& o = world.createObject(name, &parent);
  RectTransform& r = o.addComponent<RectTransform>();
  r.anchorMin = from, r.anchorMax = to, r.sizeDelta = Vec2(0);
  Image& image = o.addComponent<Image>();
  image.color = colour;
  return image;
}

// A modal panel, closed: a dim over the whole screen that freezes what lies behind it.
Image& addModalPanel(World& world, GameObject& canvas) {
  Image& dim = addImage(world, canvas, "Panel", Vec2(0), Vec2(1), Vec4(0, 0, 0, 0.5f));
  dim.freezesBehind = true;
  dim.gameObject().setActive(false);
  return dim;
}

// The painter the canvases and the minimap draw with, or nullptr (the test failed) where its
// shaders do not build.
std::unique_ptr<UiPainter> painterFor(GlDialect dialect) {
  auto made = UiPainter::create(dialect);
  if (auto* fault = std::get_if<std::string>(&made)) {
    ADD_FAILURE() << *fault;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<UiPainter>>(made));
}
}  // namespace

TEST_F(Rendering, TheActiveCameraWithTheHighestDepthDrawsTheWorld) {
  addMesh("Ahead", "box", {0, 0, 5}, kRed);
  addMesh("Behind", "box", {0, 0, -5}, kBlue);
  Camera& front = addCamera({0, 0, 0}, {0, 0, 0}, 1);
  Camera& back = addCamera({0, 0, 0}, {0, 180, 0}, 0);
  EXPECT_THAT(centre(frame()), NearColour(kRed));

  back.depth = 2;
  EXPECT_THAT(centre(frame()), NearColour(kBlue));

  back.gameObject().setActive(false);
  EXPECT_THAT(centre(frame()), NearColour(kRed)) << "an inactive camera draws nothing";
  front.setEnabled(false);
  EXPECT_FALSE(frame().rgba.empty());
  EXPECT_EQ(renderer->stats().meshesDrawn, 0) << "no camera, no world";
}

TEST_F(Rendering, WorldXIsOnTheRightOfTheScreen) {
  addMesh("Right", "box", {3, 0, 6}, kRed);  // seen at 0.70 to 0.78 of the width
  addCamera({0, 0, 0}, {0, 0, 0});
  const Picture p = frame();
  EXPECT_THAT(pixel(p, p.size.width * 3 / 4, p.size.height / 2), NearColour(kRed));
  EXPECT_THAT(pixel(p, p.size.width / 4, p.size.height / 2), ::testing::Not(NearColour(kRed)));
}

TEST_F(Rendering, FieldOfViewAndOrthographicSizeDecideHowLargeThingsLook) {
  addMesh("Box", "box", {0, 0, 10}, kRed);
  Camera& camera = addCamera({0, 0, 0}, {0, 0, 0});
  auto redColumns = [&] {
    const Picture p = frame();
    int n = 0;
    for (int x = 0; x < p.size.width; ++x) n += ::testing::Matches(NearColour(kRed))(pixel(p, x, p.size.height / 2));
    return n;
  };
  camera.fieldOfView = 60;
  const int wide = redColumns();
  camera.fieldOfView = 20;
  const int narrow = redColumns();
  EXPECT_GT(narrow, wide * 2);
  camera.orthographic = true;
  camera.orthographicSize = 1;  // the view is 2 m high and 2 * 16 / 9 m wide; the box is 1 m
  EXPECT_NEAR(redColumns(), kSize.width * 9 / 32, 2);
}

TEST_F(Rendering, WhatLiesOutsideTheViewIsNotDrawn) {
  addMesh("Seen", "box", {0, 0, 8}, kRed);
  addMesh("BehindTheCamera", "box", {0, 0, -8}, kRed);
  addMesh("FarLeft", "box", {-80, 0, 8}, kRed);
  addMesh("BeyondTheFarPlane", "box", {0, 0, 900}, kRed);
  addCamera({0, 0, 0}, {0, 0, 0});
  frame();
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
  EXPECT_EQ(renderer->stats().meshesCulled, 3);
}

TEST_F(Rendering, StaticMeshesAreMergedByGroundCellAndRebuiltWhenOneGoes) {
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 40; ++i) boxes.push_back(&addMesh("Block", "box", {float(i % 10) * 2, 0, 6 + float(i / 10) * 2}, kRed, true));
  addMesh("FarBlock", "box", {0, 0, -300}, kRed, true);
  auto reddish = [](Vec4 c) { return c.x > 0.3f && c.y < 0.1f && c.z < 0.1f; };
  addCamera({0, 2, 0}, {10, 0, 0});
  Picture p = frame();
  EXPECT_EQ(renderer->staticBatches().batches().size(), 2u) << "one cell near, one far behind";
  EXPECT_EQ(renderer->stats().batchesDrawn, 1);
  EXPECT_EQ(renderer->stats().batchesCulled, 1);
  EXPECT_EQ(renderer->staticBatches().builds(), 1u);
  EXPECT_TRUE(reddish(pixel(p, p.size.width * 5 / 8, p.size.height * 5 / 8)));

  frame();
  EXPECT_EQ(renderer->staticBatches().builds(), 1u) << "nothing changed, nothing rebuilt";
  for (MeshRenderer* b : boxes) b->gameObject().setActive(false);
  p = frame();
  EXPECT_EQ(renderer->staticBatches().builds(), 2u);
  EXPECT_FALSE(reddish(pixel(p, p.size.width * 5 / 8, p.size.height * 5 / 8)));
}

TEST_F(Rendering, TheStaticCityLitOnceLooksLikeMovingThingsLitEveryFrame) {
  // The same grey box, static (its light baked into the merged cell) and moving (lit by the
  // world shader), side by side in the default light; the camera looks down on their lit tops
  // and sunny fronts.
  const Vec4 grey(0.6f, 0.6f, 0.6f, 1);
  addMesh("Still", "box", {-1, 0, 6}, grey, true);
  MeshRenderer& moving = addMesh("Moving", "box", {1, 0, 6}, grey);
  moving.emissive = 0;
  addCamera({0, 2, 0}, {20, 0, 0});
  const Picture p = frame();
  for (int y : {p.size.height / 2, p.size.height * 5 / 8}) {
    const Vec4 still = pixel(p, p.size.width * 7 / 16, y), lit = pixel(p, p.size.width * 9 / 16, y);
    EXPECT_THAT(still, NearColour(lit)) << "row " << y;
    EXPECT_THAT(still, ::testing::Not(NearColour(grey))) << "lit, not flat, at row " << y;
  }
}

TEST_F(Rendering, SeeThroughMeshesBlendOverWhatIsBehind) {
  addMesh("Wall", "box", {0, 0, 10}, kBlue);
  MeshRenderer& glass = addMesh("Glass", "box", {0, 0, 5}, Vec4(1, 0, 0, 0.5f));
  addCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_THAT(centre(frame()), NearColour(Vec4(0.5f, 0, 0.5f, 1)));
  glass.color.w = 1;
  EXPECT_THAT(centre(frame()), NearColour(kRed));
}

TEST(Shaders, CompileAsOpenGlEs30ForPhones) {
  auto opened = OffscreenSurface::open({8, 8}, GlDialect::Es30);
  if (auto* fault = std::get_if<std::string>(&opened)) FAIL() << *fault;
  auto& surface = *std::get<std::unique_ptr<OffscreenSurface>>(opened);
  World world(engineComponents());
  RenderWorld renderWorld(world);
  auto renderer = Renderer::create(surface, renderWorld);
  if (auto* fault = std::get_if<std::string>(&renderer)) FAIL() << "world: " << *fault;
  auto painter = UiPainter::create(surface.dialect());
  if (auto* fault = std::get_if<std::string>(&painter)) FAIL() << "canvases: " << *fault;
}

TEST_F(Rendering, CanvasesAndTheMinimapDrawOverTheWorld) {
  UiSystem ui(*world);
  const std::unique_ptr<UiPainter> made = painterFor(surface->dialect());
  ASSERT_TRUE(made);
  UiPainter& painter = *made;
  MinimapRenderer minimap(*renderer, painter, *renderWorld);
  UiRenderer canvases(ui, painter);
  renderer->addOverlay(minimap);
  renderer->addOverlay(canvases);

  addMesh("Wall", "box", {0, 0, 3}, kBlue);
  addCamera({0, 0, 0}, {0, 0, 0});
  GameObject& hud = world->createObject("Hud");
  hud.addComponent<Canvas>();
  GameObject& veil = world->createObject("Veil", &hud);
  RectTransform& rt = veil.addComponent<RectTransform>();
  rt.anchorMin = Vec2(0.25f, 0.25f), rt.anchorMax = Vec2(0.75f, 0.75f), rt.sizeDelta = Vec2(0);
  Image& image = veil.addComponent<Image>();
  image.color = kRed;
  EXPECT_THAT(centre(frame()), NearColour(kRed));
  veil.addComponent<CanvasGroup>().alpha = 0.5f;
  EXPECT_THAT(centre(frame()), NearColour(Vec4(0.5f, 0, 0.5f, 1)));

  // The minimap sits in the top right corner, with the target's arrow in its middle.
  GameObject& car = world->createObject("Car");
  MinimapMarker& marker = car.addComponent<MinimapMarker>();
  marker.icon = "dot";
  marker.color = Vec4(0, 1, 0, 1);
  MiniMap& map = hud.addComponent<MiniMap>();
  map.target = car.ref();
  Picture p = frame();
  const float s = std::sqrt(float(kSize.width) / 1280 * float(kSize.height) / 720);
  const int mx = kSize.width - int((map.margin + map.size / 2) * s), my = int((map.margin + map.size / 2) * s);
  EXPECT_THAT(pixel(p, mx, my), NearColour(Vec4(0, 1, 0, 1)));
  GameObject& gate = world->createObject("Gate");
  gate.transform().setPosition({20, 0, 0});  // a third of the way to the map's right edge
  MinimapMarker& gateMarker = gate.addComponent<MinimapMarker>();
  gateMarker.color = Vec4(0, 0, 1, 1);
  gateMarker.size = 40;
  const int gx = mx + int((map.size / 2 - gateMarker.size / 2) / 3 * s);
  EXPECT_THAT(pixel(frame(), gx, my), NearColour(Vec4(0, 0, 1, 1)));
  gateMarker.setShownActive(false);
  marker.setShownActive(false);
  p = frame();
  EXPECT_THAT(pixel(p, gx, my), ::testing::Not(NearColour(Vec4(0, 0, 1, 1)))) << "a marker not shown as active is hidden";
  EXPECT_THAT(pixel(p, mx, my), NearColour(Vec4(0, 1, 0, 1))) << "but the followed object's own arrow stays";
}

// A canvas that has not changed is drawn again from the buffer it was last drawn from, over a
// world that moves under it; a change to it is drawn at once.
TEST_F(Rendering, AnUnchangedCanvasIsDrawnAgainOverAMovingWorld) {
  UiSystem ui(*world);
  const std::unique_ptr<UiPainter> made = painterFor(surface->dialect());
  ASSERT_TRUE(made);
  UiPainter& painter = *made;
  UiRenderer canvases(ui, painter);
  renderer->addOverlay(canvases);
  MeshRenderer& box = addMesh("Box", "box", {0, 0, 5}, kBlue);
  addCamera({0, 0, 0}, {0, 0, 0});
  GameObject& hud = world->createObject("Hud");
  hud.addComponent<Canvas>();
  GameObject& badge = world->createObject("Badge", &hud);
  RectTransform& rt = badge.addComponent<RectTransform>();
  rt.anchorMin = Vec2(0.4f, 0.4f), rt.anchorMax = Vec2(0.6f, 0.6f), rt.sizeDelta = Vec2(0);
  Image& image = badge.addComponent<Image>();
  image.sprite = "roundrect";
  image.color = kRed;
  for (int i = 0; i < 3; ++i) {
    box.transform().setPosition({0.1f * float(i), 0, 5});
    const Picture p = frame();
    EXPECT_FALSE(renderer->stats().frameReused) << "the world moved under it " << i;
    EXPECT_THAT(centre(p), NearColour(kRed)) << i;
  }
  image.color = Vec4(0, 1, 0, 1);
  EXPECT_THAT(centre(frame()), NearColour(Vec4(0, 1, 0, 1)));
}

// A frame that stands still (a menu, a panel over a paused mission) is drawn twice, then shown
// again until anything in it moves, changes colour or the view turns. With an overlay that cannot
// tell whether it changed, the world's image alone is kept.
TEST_F(Rendering, AStillFrameOrWorldIsReusedUntilSomethingInItChanges) {
  struct Unsure : Overlay {
    void draw(const ViewInfo&) override {}
  } unsure;
  for (const bool withUnsureOverlay : {false, true}) {
    SCOPED_TRACE(withUnsureOverlay ? "the world's image" : "the whole frame");
    if (withUnsureOverlay) renderer->addOverlay(unsure);
    auto reused = [&] {
      const RenderStats& s = renderer->stats();
      return withUnsureOverlay ? s.worldReused && !s.frameReused : s.frameReused;
    };
    MeshRenderer& box = addMesh("Box", "box", {0, 0, 5}, kRed);
    addMesh("Block", "box", {2, 0, 6}, kBlue, true);
    Camera& camera = addCamera({0, 0, 0}, {0, 0, 0});
    const Picture first = frame();
    frame();
    EXPECT_FALSE(reused()) << "the second still frame draws the image to keep";
    const Picture kept = frame();
    EXPECT_TRUE(reused());
    EXPECT_EQ(kept.rgba, first.rgba);

    struct Change {
      const char* what;
      std::function<void()> make;
      std::optional<Vec4> centreColour;
    };
    const Change changes[] = {
        {"a mesh moved", [&] { box.transform().setPosition({0, 0, 50}); }, std::nullopt},
        {"a mesh came back and turned blue",
         [&] {
           box.transform().setPosition({0, 0, 5});
           box.color = kBlue;
         },
         kBlue},
        {"the view turned", [&] { camera.transform().setEulerAngles({0, 180, 0}); }, std::nullopt},
    };
    for (const Change& c : changes) {
      c.make();
      const Picture changed = frame();
      EXPECT_FALSE(reused()) << c.what;
      if (c.centreColour) {
        EXPECT_THAT(centre(changed), NearColour(*c.centreColour)) << c.what;
      }
      EXPECT_NE(changed.rgba, kept.rgba) << c.what;
    }
    for (GameObject* o : {&box.gameObject(), world->find("Block"), &camera.gameObject()}) world->destroy(*o);
    world->frame(1.0 / 60);
  }
}

// The minimap tells the renderer how it looks, so a paused mission's whole frame, map and all, is
// kept; the map's target or a marker moving draws the frame again.
TEST_F(Rendering, AStillMinimapKeepsTheWholeFrameAndAMovingMarkerRedrawsIt) {
  const std::unique_ptr<UiPainter> made = painterFor(surface->dialect());
  ASSERT_TRUE(made);
  UiPainter& painter = *made;
  MinimapRenderer minimap(*renderer, painter, *renderWorld);
  renderer->addOverlay(minimap);
  addMesh("Block", "box", {8, 0, 8}, kBlue, true);
  addCamera({0, 2, -10}, {0, 0, 0});
  GameObject& hud = world->createObject("Hud");
  hud.addComponent<Canvas>();
  GameObject& car = world->createObject("Car");
  car.addComponent<MinimapMarker>().icon = "vehicle";
  MiniMap& map = hud.addComponent<MiniMap>();
  map.target = car.ref();
  GameObject& gate = world->createObject("Gate");
  gate.transform().setPosition({10, 0, 0});
  gate.addComponent<MinimapMarker>().color = Vec4(0, 0, 1, 1);

  frame();
  frame();
  const Picture kept = frame();
  EXPECT_TRUE(renderer->stats().frameReused);
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the gate's marker moved", [&] { gate.transform().setPosition({10, 0, 10}); }},
      {"the map's target moved", [&] { car.transform().setPosition({0, 0, 5}); }},
  };
  for (const Change& c : changes) {
    c.make();
    const Picture changed = frame();
    EXPECT_FALSE(renderer->stats().frameReused) << c.what;
    EXPECT_NE(changed.rgba, kept.rgba) << c.what;
  }
}

// A modal panel's dimmed backdrop holds what lies behind it: the world goes on moving, but the
// screen shows it as it was when the panel opened, under the dim, while what lies over the dim
// is drawn as it changes; a change to the dim itself (a fade) is drawn over the same held world,
// and once the panel closes the world shows live again.
TEST_F(Rendering, AModalBackdropHoldsTheWorldBehindItUntilThePanelCloses) {
  UiSystem ui(*world);
  const std::unique_ptr<UiPainter> made = painterFor(surface->dialect());
  ASSERT_TRUE(made);
  UiPainter& painter = *made;
  UiRenderer canvases(ui, painter);
  renderer->addOverlay(canvases);

  MeshRenderer& box = addMesh("Box", "box", {0, 0, -50}, kRed);
  addCamera({0, 0, 0}, {0, 0, 0});
  const Vec4 sky = centre(frame());
  GameObject& screens = world->createObject("Screens");
  screens.addComponent<Canvas>();
  Image& dim = addModalPanel(*world, screens);
  GameObject& panel = dim.gameObject();
  Image& face = addImage(*world, panel, "Card", Vec2(0, 0.8f), Vec2(0.2f, 1), kBlue);

  // The box comes into the middle of the view and the panel opens over it.
  box.transform().setPosition({0, 0, 5});
  EXPECT_THAT(centre(frame()), NearColour(kRed));
  panel.setActive(true);
  const Vec4 dimmedRed(0.5f, 0, 0, 1);
  EXPECT_THAT(centre(frame()), NearColour(dimmedRed));
  // The box moves away behind the panel, frame after frame.
  for (int i = 0; i < 4; ++i) {
    box.transform().setPosition({2.0f * float(i + 1), 0, 5});
    const Picture held = frame();
    EXPECT_THAT(centre(held), NearColour(dimmedRed)) << "frame " << i;
    EXPECT_THAT(pixel(held, 4, 4), NearColour(kBlue)) << "the card over the dim, frame " << i;
    EXPECT_TRUE(renderer->stats().frameReused || renderer->stats().behindReused || renderer->stats().worldHeld)
        << "frame " << i;
  }
  // What lies over the dim changes: it is drawn, over the same held world.
  face.color = Vec4(0, 1, 0, 1);
  Picture p = frame();
  EXPECT_THAT(pixel(p, 4, 4), NearColour(Vec4(0, 1, 0, 1)));
  EXPECT_THAT(centre(p), NearColour(dimmedRed));
  EXPECT_TRUE(renderer->stats().behindReused);
  // The dim darkens (a fade): drawn again, still over the world as it was.
  dim.color = Vec4(0, 0, 0, 0.75f);
  EXPECT_THAT(centre(frame()), NearColour(Vec4(0.25f, 0, 0, 1)));
  EXPECT_THAT(centre(frame()), NearColour(Vec4(0.25f, 0, 0, 1)));
  // The panel closes: the world is live again, the box long gone from the middle.
  panel.setActive(false);
  p = frame();
  EXPECT_THAT(centre(p), NearColour(sky));
  EXPECT_FALSE(renderer->stats().worldHeld);
  box.transform().setPosition({0, 0, 5});
  EXPECT_THAT(centre(frame()), NearColour(kRed)) << "and moves on screen as it moves";
}

// Over a view that stands still, a moving mesh is drawn again only where it was and where it is
// now, over the kept image: each frame is the one a renderer drawing it whole makes, the box's
// old place included. A turn of the view draws it all again.
TEST_F(Rendering, ASmallMovingPartOverAStillViewIsDrawnAgainAlone) {
  addMesh("Block", "box", {-2, 0, 8}, kBlue, true);
  MeshRenderer& box = addMesh("Box", "box", {2, 0, 8}, kRed);
  Camera& camera = addCamera({0, 0, 0}, {0, 0, 0});
  auto whole = [&] {
    auto made = Renderer::create(*surface, *renderWorld);
    if (auto* fault = std::get_if<std::string>(&made)) ADD_FAILURE() << *fault;
    std::get<std::unique_ptr<Renderer>>(made)->render();
    surface->present();
    return readPixels(surface->size());
  };
  int patched = 0;
  for (int i = 0; i < 8; ++i) {
    box.transform().setPosition({2.0f - 0.5f * float(i), 0.2f * float(i % 3), 8});
    const Picture p = frame();
    patched += renderer->stats().worldPatched;
    EXPECT_EQ(differingPixels(p, whole()), 0) << "frame " << i;
  }
  EXPECT_GE(patched, 5) << "after the first frames of the still view";
  camera.transform().setEulerAngles({0, 20, 0});
  box.transform().setPosition({0, 0, 8});
  const Picture turned = frame();
  EXPECT_FALSE(renderer->stats().worldPatched);
  EXPECT_EQ(differingPixels(turned, whole()), 0);
}

// Drawn into a window, the kept images (the world, what lies behind a backdrop, a whole still
// frame) are drawn upside down and turned over as they are copied onto it. Whatever the frame
// keeps or patches, it shows what an upright renderer shows.
TEST_F(Rendering, KeptImagesDrawnUpsideDownShowTheSameFrames) {
  UiSystem ui(*world);
  const std::unique_ptr<UiPainter> made = painterFor(surface->dialect());
  ASSERT_TRUE(made);
  UiPainter& painter = *made;
  auto other = Renderer::create(*surface, *renderWorld);
  if (auto* fault = std::get_if<std::string>(&other)) FAIL() << *fault;
  Renderer& turned = *std::get<std::unique_ptr<Renderer>>(other);
  turned.keepImagesUpsideDown(true);
  UiRenderer upright(ui, painter), overTurned(ui, painter);
  renderer->addOverlay(upright);
  turned.addOverlay(overTurned);

  addMesh("Block", "box", {-2, 0, 8}, kBlue, true);
  MeshRenderer& box = addMesh("Box", "box", {2, 0, 8}, kRed);
  addCamera({0, 1, 0}, {5, 0, 0});
  GameObject& screens = world->createObject("Screens");
  screens.addComponent<Canvas>();
  addImage(*world, screens, "Badge", Vec2(0, 0.75f), Vec2(0.25f, 1), Vec4(0, 1, 0, 1));
  GameObject& panel = addModalPanel(*world, screens).gameObject();
  addImage(*world, panel, "Card", Vec2(0.5f, 0), Vec2(1, 0.3f), Vec4(1, 1, 0, 1));

  auto both = [&](const char* what, int i) {
    renderer->render();
    surface->present();
    const Picture a = readPixels(surface->size());
    turned.render();
    surface->present();
    EXPECT_EQ(differingPixels(a, readPixels(surface->size())), 0) << what << ", frame " << i;
    EXPECT_EQ(renderer->stats().worldPatched, turned.stats().worldPatched) << what << ", frame " << i;
    EXPECT_EQ(renderer->stats().frameReused, turned.stats().frameReused) << what << ", frame " << i;
  };
  for (int i = 0; i < 5; ++i) {
    box.transform().setPosition({2.0f - 0.6f * float(i), 0.3f * float(i % 2), 8});
    both("a box moving over a still view", i);
  }
  for (int i = 0; i < 3; ++i) both("standing still", i);
  panel.setActive(true);
  for (int i = 0; i < 4; ++i) {
    box.transform().setPosition({0.5f * float(i), 0, 8});
    both("behind a backdrop", i);
  }
  panel.setActive(false);
  for (int i = 0; i < 2; ++i) both("the panel closed", i);
}
