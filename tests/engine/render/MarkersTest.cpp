/*
 * Checks what the screen and map overlays show: the fade to and from black, points placed on the
 * map, the rhythm of blinking markers, and markers held at the screen's edge. The fade runs
 * through a real prefab and its animator, stepped one fixed frame at a time, so its checks form a
 * single timeline and depend on their order. The map and screen-edge tests mostly hand plain
 * numbers to the geometry and compare with positions worked out by hand.
 */
#include <gmock/gmock.h>

#include "../ui/UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/FlashingLight.h"
#include "engine/render/Minimap.h"
#include "engine/render/Pulse.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Fade.h"
#include "engine/ui/MapFrame.h"
#include "engine/ui/MinimapRenderer.h"
#include "engine/ui/Sprites.h"

using namespace gh;
using namespace gh::test;
using ScreenFade = UiFixture;

namespace {
constexpr double kFrame = 1.0 / 60;
}

TEST_F(ScreenFade, TheFadeIsBlackWhenTheCutAfterItComes) {
  GameObject& canvas = addCanvas("Overlay", 100).gameObject();
  PrefabBuild built = buildPrefab(world, SceneAssets(GOLDEN_HOUR_ASSETS), "ScreenFade");
  // Stops the test before the root is used; front() on an empty error list would be undefined,
  // hence the guard.
  ASSERT_TRUE(built.root) << (built.errors.empty() ? "" : built.errors.front());
  GameObject& fade = world.attach(built.root, &canvas);
  Animator& animator = *fade.getComponent<Animator>();
  Image& black = *fade.getComponent<Image>();
  // Advances the world as well as reading it: each call carries on from the frame where the last
  // one ended.
  auto alphaAfter = [&](double seconds) {
    // Rounded, not truncated, so that a quotient just under a whole number does not lose a frame;
    // 0.3 s is 18 frames.
    for (int i = 0; i < int(std::lround(seconds / kFrame)); ++i) world.frame(kFrame);
    return black.color.w;
  };
  EXPECT_EQ(alphaAfter(0.5), 0) << "clear until fired";

  animator.setTrigger("FadeOut");
  EXPECT_GT(alphaAfter(0.3), 0.3f);
  // Counted from the trigger: the 18 frames above and these 102 make 120, two seconds.
  EXPECT_EQ(alphaAfter(1.7), 1) << "black two seconds on, when the level openings cut";
  EXPECT_TRUE(black.raycastTarget) << "the black swallows clicks";
  EXPECT_EQ(alphaAfter(1.5), 0) << "and clear again";
  EXPECT_FALSE(black.raycastTarget);

  animator.setTrigger("FadeIn");
  EXPECT_GT(alphaAfter(2 * kFrame), 0.9f) << "from black at once, for a cut in the same call";
  EXPECT_EQ(alphaAfter(0.8), 0);
}

TEST(MapFrame, PlacesWorldPointsHeadingUpAndPinsFarOnesToTheEdge) {
  MapFrame north;
  north.centre = {100, 0, 50};
  north.halfSize = 50;
  // 25 m ahead of the centre over a half size of 50 m gives 0.5.
  EXPECT_EQ(north.place({100, 7, 75}), Vec2(0, 0.5f)) << "ahead is up; height does not matter";
  EXPECT_EQ(north.place({125, 0, 50}), Vec2(0.5f, 0)) << "world +x is right";

  MapFrame east = north;
  east.heading = glm::radians(90.0f);  // the target faces +x
  const Vec2 ahead = east.place({125, 0, 50});
  // Near, not equal: the cosine of 90 degrees in floats is not exactly zero.
  EXPECT_NEAR(ahead.x, 0, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f) << "what the target faces is up";
  bool pinned = false;
  // 400 m ahead would be 8 half sizes up; it is pulled back to 1 and the flag reports it.
  const Vec2 far = north.place({100, 0, 450}, &pinned);
  EXPECT_TRUE(pinned);
  EXPECT_EQ(far, Vec2(0, 1)) << "on the edge, in its direction";
}

// A north-up view stays over the level; a view that turns with the player keeps the player in
// its middle even at the level's edge.
// Heading up, the map turns with the object it faces by where one is given (a walker's view),
// while it stays centred on its target.
TEST(MapFrame, AMapThatFacesByAnotherObjectTurnsWithThatOne) {
  World world(uiRegistry());
  GameObject& walker = world.createObject("Walker");
  GameObject& view = world.createObject("View");
  walker.transform().setPosition({10, 0, 20});
  view.transform().setRotation(eulerToQuat({0, 90, 0}));  // looks along +x; the walker along +z
  MiniMap& map = world.createObject("Map").addComponent<MiniMap>();
  map.setTarget(&walker);
  // With no facing object set, the heading is that of the target, which has not been turned.
  EXPECT_NEAR(mapFrameOf(map).heading, 0, 1e-5f);
  map.facing = view.ref();
  EXPECT_NEAR(mapFrameOf(map).heading, glm::radians(90.0f), 1e-5f);
  EXPECT_EQ(mapFrameOf(map).centre, Vec3(10, 0, 20));
}

TEST(MapFrame, TheViewStaysOverTheLevelAndAViewLargerThanTheLevelShowsItsMiddle) {
  struct Case {
    Vec3 target;
    Vec2 levelMin, levelMax;
    bool turning;
    Vec3 centre;
  };
  const Case cases[] = {
      {{100, 0, 100}, {0, 0}, {200, 200}, false, {100, 0, 100}},  // well inside: centred on the target
      {{10, 0, 190}, {0, 0}, {200, 200}, false, {50, 0, 150}},    // in a corner: held off the edges
      {{10, 0, 100}, {0, 0}, {80, 200}, false, {40, 0, 100}},     // narrower than the view: its middle
      {{10, 0, 190}, {0, 0}, {200, 200}, true, {10, 0, 190}},     // heading up: on the player
  };
  for (const Case& c : cases) {
    MapFrame f;
    f.centre = c.target;
    f.halfSize = 50;
    f.turnsWithTarget = c.turning;
    // The outcome depends on the half size and the turning flag, so both are set first. A 100 m
    // wide view over a level from 0 to 200 may centre only between 50 and 150, which moves (10,
    // 190) to (50, 150).
    f.keepWithin(c.levelMin, c.levelMax);
    EXPECT_EQ(f.centre, c.centre) << c.target.x << "," << c.target.z;
  }
}

TEST(MarkersBlink, PulsesAndFlashingLightsKeepTheirRhythm) {
  Pulse pulse;
  pulse.period = 2;
  EXPECT_NEAR(pulse.beat(0), 0, 1e-6f);
  EXPECT_NEAR(pulse.beat(1), 1, 1e-6f);
  EXPECT_NEAR(pulse.beat(2), 0, 1e-6f);
  FlashingLight left, right;
  right.phase = 0.5f;
  // The two lights differ in phase alone, so the half offset is what keeps them opposite.
  for (double t : {0.1, 0.3, 0.6, 0.8}) EXPECT_NE(left.lit(t), right.lit(t)) << "a bar's lights alternate at " << t;
}

TEST(MinimapIcons, EachIsASpriteOfTheSheet) {
  for (std::string_view icon : MinimapMarker::kIcons) EXPECT_TRUE(findSprite(icon)) << icon;
}

TEST(ScreenEdge, AnObjectOutOfTheViewIsShownAtTheEdgeItsWayAndNothingInSight) {
  // A camera at the origin looking down +z.
  const Mat4 view = glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
  // The view applies first, then the projection; its 16:9 aspect matches the 1280x720 screen used
  // below.
  const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9, 0.3f, 600.0f) * view;
  const Vec2 screen(1280, 720);
  EXPECT_FALSE(screenEdgeOf(viewProjection, {0, 0, 50}, screen, 40)) << "ahead, in sight";

  // Four times as far right as ahead, well past the view's side, so the marker sits 40 pixels in
  // from the right: 1280 - 40 = 1240.
  const auto right = screenEdgeOf(viewProjection, {200, 0, 50}, screen, 40);
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->at.x, 1240, 0.5f);
  EXPECT_NEAR(right->at.y, 360, 0.5f);
  EXPECT_NEAR(right->outwards, 0, 1e-3f);

  // Behind the camera the clip w is negative, so a plain divide would mirror this point to the
  // right half and even put it in sight.
  const auto behindLeft = screenEdgeOf(viewProjection, {-30, 0, -50}, screen, 40);
  ASSERT_TRUE(behindLeft);
  EXPECT_NEAR(behindLeft->at.x, 40, 0.5f) << "behind and to the left: the left edge";

  // Straight behind there is no sideways direction to follow; y counts up from the bottom, so 40
  // is the lower edge.
  const auto behind = screenEdgeOf(viewProjection, {0, 0, -50}, screen, 40);
  ASSERT_TRUE(behind);
  EXPECT_NEAR(behind->at.y, 40, 0.5f) << "right behind: the bottom edge";
}

TEST(ScreenEdge, AMarkerThatWouldLieOverAControlComesInAlongItsLineUntilClear) {
  const Mat4 view = glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
  const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9, 0.3f, 600.0f) * view;
  const Vec2 screen(1280, 720);
  // A button at the right edge, across the middle of the screen's height.
  const UiRect button{{1130, 300}, {1260, 420}};
  // The 30 is the marker's reach to each side. At x = 1240 it would cover 1210 to 1270 and overlap
  // the button, so it has to stop between 1095 and 1100.
  const auto right = screenEdgeOf(viewProjection, {200, 0, 50}, screen, 40, 30, std::span(&button, 1));
  ASSERT_TRUE(right);
  EXPECT_LE(right->at.x + 30, button.min.x) << "left of the button, all of it";
  EXPECT_GT(right->at.x + 30, button.min.x - 5) << "as near the edge as it can";
  EXPECT_NEAR(right->at.y, 360, 0.5f) << "on the same line";
  EXPECT_NEAR(right->outwards, 0, 1e-3f) << "pointing the same way";
  const auto left = screenEdgeOf(viewProjection, {-200, 0, 50}, screen, 40, 30, std::span(&button, 1));
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->at.x, 40, 0.5f) << "where no control is, at the edge";
}
