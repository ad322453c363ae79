/*
 * Checks the figure's poses at three levels: the mapping from state names to poses, the movement
 * of a real prefab's joints over simulated frames, and the faults reported when a scene sets a bad
 * value. The movement test reads joint transforms after each frame and looks for ranges, not exact
 * angles, so a pose can be retuned without breaking it.
 */
#include <gmock/gmock.h>

#include "GameComponents.h"
#include "art/FigurePose.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

using namespace gh;

namespace {
constexpr double kFrame = 1.0 / 60;
}

TEST(FigurePose, StateNamesOfControllersMapToPoses) {
  // Case and exact wording do not decide the match: "walking" and "TendPatient" find their poses
  // too. A name with no match, and the empty one, give Idle.
  const std::pair<const char*, PoseState> cases[] = {
      {"Idle", PoseState::Idle},   {"Walk", PoseState::Walk},     {"walking", PoseState::Walk},
      {"Run", PoseState::Run},     {"Sprint", PoseState::Run},    {"Jump", PoseState::Jump},
      {"Falling", PoseState::Jump}, {"Die", PoseState::Die},       {"Dying", PoseState::Die},
      {"Carry", PoseState::Carry}, {"Kneel", PoseState::Kneel},   {"TendPatient", PoseState::Kneel},
      {"Wave", PoseState::Wave},   {"CallForHelp", PoseState::Wave}, {"Still", PoseState::Idle},
      {"", PoseState::Idle},
  };
  for (const auto& [name, pose] : cases) EXPECT_EQ(poseStateOf(name), pose) << name;
}

TEST(FigurePose, AFigureFollowsItsControllerAndPausesWithTheGame) {
  World world(gameComponents());
  world.console().setEcho(false);
  PrefabBuild built = buildPrefab(world, gameContent().assets(GOLDEN_HOUR_ASSETS), "FigureDoctor");
  ASSERT_TRUE(built.root) << (built.errors.empty() ? "" : built.errors.front());
  GameObject& doctor = world.attach(built.root);
  FigurePose& pose = *doctor.getComponent<FigurePose>();
  Transform& legL = doctor.findChild("Hips/LegL")->transform();
  Transform& hips = doctor.findChild("Hips")->transform();
  // Taken before any frame has run, as the height that the fall is measured against.
  const float standing = hips.localPosition().y;

  pose.state = "walk";
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    world.frame(kFrame);
    // Angles over 180 are folded to negative ones, so a backward swing read as 340 counts as 20
    // degrees; unfolded, the slightest backward swing would pass the test.
    widest = std::max(widest, std::abs(legL.localEulerAngles().x > 180 ? legL.localEulerAngles().x - 360 : legL.localEulerAngles().x));
  }
  EXPECT_GT(widest, 15) << "the legs swing";

  // Waving for help: the arms up over the head and swinging, never still.
  pose.state = "wave";
  Transform& armR = doctor.findChild("Hips/Torso/ArmR")->transform();
  // Both start outside the folded range of -180 to 180, so the first sample replaces them.
  float lowest = 360, highest = -360;
  for (int i = 0; i < 90; ++i) {
    world.frame(kFrame);
    // The first half second is the raising of the arms, which would otherwise pass for a swing.
    // The remaining 60 frames are measured.
    if (i < 30) continue;  // raised
    const float across = armR.localEulerAngles().z > 180 ? armR.localEulerAngles().z - 360 : armR.localEulerAngles().z;
    lowest = std::min(lowest, across), highest = std::max(highest, across);
  }
  EXPECT_GT(highest - lowest, 20) << "the arms swing from side to side";

  pose.state = "die";
  for (int i = 0; i < 90; ++i) world.frame(kFrame);
  EXPECT_LT(hips.localPosition().y, standing - 0.5f) << "lying on the ground";

  world.setTimeScale(0);
  const Quat before = legL.localRotation();
  // The state does change from "die" to "walk" during the pause, so legs that ignored the time
  // scale would move within these 30 frames.
  pose.state = "walk";
  for (int i = 0; i < 30; ++i) world.frame(kFrame);
  EXPECT_EQ(legL.localRotation(), before) << "nothing moves while the game is paused";
}

TEST(FigurePose, AHandSetPoseOrKindThatIsNoneOfTheRigsIsAFaultAtLoad) {
  test::TempDir dir;
  // The faults stand on the third and sixth lines of this text, which the expected messages name.
  // Runner is the valid case and must add no error.
  dir.write("scenes/Extras.scene",
            "object Walker\n  component FigurePose\n    state = wlak\nobject Cat\n  component FigurePose\n    kind = cat\n"
            "object Runner\n  component FigurePose\n    state = Run\n");
  World world(gameComponents());
  SceneBuild built = buildScene(world, prepareScene(gameContent().assets(dir.path()), "Extras"));
  // Stops the test here if the count is wrong, since the next lines index both errors.
  ASSERT_EQ(built.errors.size(), 2u);
  EXPECT_THAT(built.errors[0], ::testing::HasSubstr("Extras.scene:3: object Walker, component FigurePose, field state: 'wlak'"));
  EXPECT_THAT(built.errors[1], ::testing::HasSubstr("Extras.scene:6: object Cat, component FigurePose, field kind: 'cat'"));
}
