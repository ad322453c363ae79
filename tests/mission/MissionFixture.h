// A small mission scene for the mission rules: every object the controller, the level set-up and
// the vehicle's rules connect, as plain objects without physics, so that tests can inject trigger
// contacts and run simulated time. Route markers stand 10 m apart on a line of their own per
// route, so every marker has a position of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameComponents.h"
#include "ads/MissionAds.h"
#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/PlayerScipt.h"
#include "mission/RouteLengths.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Minimap.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "progress/ProgressKeys.h"
#include "support/TempDir.h"

namespace gh::test {

// Builds a mission scene as text, loads it into a World and records what the mission does there.
// The text is the same for each level: the level, vehicle and money reach the mission through the
// PrefsStore, which the MissionFixture constructor fills before it loads the scene. Listeners on
// the world's trace and console then collect delayed calls, fade triggers and console lines while
// a test advances time with frame or run. Gate contacts don't come from physics: a test calls
// pass, which goes straight to the current car's script.
inline std::string missionFixtureScene() {
  // Writes a numbered list of object references with both ends included: list("Spawns/S", 1, 3)
  // gives [@Spawns/S1, @Spawns/S2, @Spawns/S3]. The objects themselves are written further down,
  // so a changed range has to be changed there too.
  auto list = [](const std::string& prefix, int from, int to) {
    std::string s = "[";
    for (int k = from; k <= to; ++k) s += (k > from ? ", @" : "@") + prefix + std::to_string(k);
    return s + "]";
  };
  std::string s;
  // The destinations are spelled out because each sits under a different level, and level 10 has
  // two: 10 levels, 11 destinations. From there on, an index into destinations is not simply a
  // level number less one.
  s += "object GameManager\n"
       "  component GameManager\n"
       "    levels = " + list("Levels/L", 1, 10) + "\n"
       "    destinations = [@Levels/L1/Dest0, @Levels/L2/Dest1, @Levels/L3/Dest2, @Levels/L4/Dest3, @Levels/L5/Dest4,"
       " @Levels/L6/Dest5, @Levels/L7/Dest6, @Levels/L8/Dest7, @Levels/L9/Dest8, @Levels/L10/Dest9, @Levels/L10/Dest10]\n"
       "    FailPanel = @UI/Fail\n    SuccessPanel = @UI/Success\n    PausePanel = @UI/Pause\n    blackImg = @UI/Black\n"
       "    vehicleCam = @VehicleCam\n    vehicleCanvas = @UI/VehicleCanvas\n    btnCanvas = @UI/BtnCanvas\n"
       "    footCanvas = @UI/FootCanvas\n    playerPanel = @UI/PlayerPanel\n    player = @Player\n"
       "    character = @Player/Character\n    EnterBtn = @UI/EnterBtn\n    instructionBtn = @UI/InstructionBtn\n"
       "    miniMap = @MiniMap\n    doctor6 = @Props/Doctor6\n    exitBtn = @UI/ExitBtn\n"
       "    rotateCam = " + list("RotateCam", 0, 4) + "\n"
       "  component Manager\n"
       "    checkPoint = @Gate\n    character = @Player/Character\n    player = @Player\n"
       "    instructionPanels = " + list("UI/Instruction", 1, 10) + "\n"
       "    instructionText = " + list("UI/InstructionText", 1, 10) + "\n"
       "    Cars = [@Cars/Car0, @Cars/Car1]\n"
       "    spawnPoints = " + list("Spawns/S", 1, 10) + "\n"
       "    finishCheckPoint = @Finish\n    carEnterCheckP = @CarEnter\n"
       "    dogCheckP = @Specials/Dog\n    drowningKidCheckpoint = @Specials/Kid\n    medCheckpoint = @Specials/Med\n"
       "    hospitalCheckpoint = @Specials/Hospital\n    animalCheckpoint = @Specials/Animal\n"
       "    patient1Checkpoint = @Specials/Patient1\n    patient2Checkpoint = @Specials/Patient2\n"
       "    patient2 = @Specials/Patient2Figure\n"
       "    characterSpawnPoints = " + list("CharacterSpawns/C", 0, 7) + "\n"
       "    cutS = @Director\n";
  // These lines are still fields of the Manager component opened above, so they have to come
  // before the next component line. The same table names the marker objects below, which keeps the
  // references and the objects in step.
  for (const auto& r : mission::kRouteLengths)
    s += "    " + std::string(r.field) + " = " + list("Routes/" + std::string(r.field) + "/M", 0, r.markers - 1) + "\n";
  s += "  component CLProgress\n  component AudioSource\n";

  s += "object Levels\n";
  // The levels start inactive, so a destination is active in the hierarchy only once its level is
  // switched on as well. Level 2 gives Dest1 at (14, 0, -50).
  for (int l = 1; l <= 10; ++l) {
    s += "  object L" + std::to_string(l) + "\n    active = false\n";
    s += "    object Dest" + std::to_string(l - 1) + "\n      position = (" + std::to_string(l * 7) + ", 0, -50)\n";
    if (l == 10) s += "    object Dest10\n      position = (90, 0, -60)\n";
  }
  s += "object Routes\n";
  // Counts the routes to give each its own z. Marker 3 of the second route stands at (30, 0, 120)
  // with a yaw of 30 degrees. Yaws are multiples of ten, so the gate's own 45 can't be mistaken
  // for a marker's.
  int line = 0;
  for (const auto& r : mission::kRouteLengths) {
    s += "  object " + std::string(r.field) + "\n";
    for (int k = 0; k < r.markers; ++k)
      s += "    object M" + std::to_string(k) + "\n      position = (" + std::to_string(k * 10) + ", 0, " +
           std::to_string(100 + line * 20) + ")\n      rotation = (0, " + std::to_string(k * 10) + ", 0)\n";
    ++line;
  }
  s += "object Spawns\n";
  // The yaw of 90 and the differing x let a test tell that a car was moved here from its place in
  // the scene, (0, 0.5, 0) without a turn.
  for (int l = 1; l <= 10; ++l)
    s += "  object S" + std::to_string(l) + "\n    position = (" + std::to_string(l) + ", 0.5, 3)\n    rotation = (0, 90, 0)\n";
  s += "object CharacterSpawns\n";
  for (int k = 0; k <= 7; ++k) s += "  object C" + std::to_string(k) + "\n    position = (-5, 0, " + std::to_string(k) + ")\n";
  s += "object Cars\n";
  // Both cars start inactive, so an active one was chosen by the mission. There are just two, so a
  // fixture's vehicle has to be 0 or 1.
  for (int c = 0; c < 2; ++c)
    s += "  object Car" + std::to_string(c) + "\n    active = false\n    position = (0, 0.5, 0)\n"
         "    component RigidBody\n    component MinimapMarker\n    component AudioSource\n"
         "    component PlayerScipt\n      cutS = @Director\n      oldPatient = @Props/OldPatient\n"
         "      doctor2 = @Props/Doctor2\n      doctor3 = @Props/Doctor3\n      doctor4 = @Props/Doctor4\n"
         "      doctor5 = @Props/Doctor5\n      doctor7 = @Props/Doctor7\n      doctor8 = @Props/Doctor8\n"
         "      doctor9 = @Props/Doctor9\n      doctor10 = @Props/Doctor10\n      doctor11 = @Props/Doctor11\n";
  s += "object Gate\n  active = false\n  rotation = (0, 45, 0)\n  component MinimapMarker\n"
       "object Finish\n  position = (10, 0, 20)\nobject CarEnter\n  active = false\n"
       "object VehicleCam\nobject MiniMap\n  component MiniMap\n";
  for (int k = 0; k <= 4; ++k) s += "object RotateCam" + std::to_string(k) + "\n";
  // The fade has to remain a top-level object named Fade: the fixture's trace listener compares
  // the event's path with exactly that. Its controller is written inline and declares the two
  // triggers the director's animator can be given.
  s += "object Player\n  object Character\n"
       "object Specials\n  object Dog\n  object Kid\n  object Med\n  object Hospital\n  object Animal\n"
       "  object Patient1\n  object Patient2\n  object Patient2Figure\n    object Body\n"
       "object Fade\n  component Animator\n    controller = [\"states Clear Dark\", \"triggers FadeOut FadeIn\"]\n"
       "object Director\n  component CutSceneMan\n    animator = @Fade\n"
       "    CutScene = " + list("Cut/S", 0, 10) + "\n    dogCutScene52 = @Cut/Dog52\n"
       "    dog = @Props/Dog\n    medBox = @Props/MedBox\n    patient8 = @Props/Patient8\n"
       "    injuredDogs = " + list("Props/InjuredDog", 0, 4) + "\n    injuredGirl2 = @Props/Girl2\n"
       "object Cut\n  object Dog52\n    active = false\n";
  // Indented by two spaces, these become children of the object Cut that ended the text above, so
  // no other top-level object may come between. They start inactive, which lets a test see a
  // cutscene being switched on.
  for (int k = 0; k <= 10; ++k) s += "  object S" + std::to_string(k) + "\n    active = false\n";
  s += "object Props\n  object OldPatient\n  object Dog\n    component Animator\n"
       "      controller = [\"states Stand Down\", \"triggers Walk Die\"]\n  object MedBox\n  object Patient8\n  object Girl2\n";
  // Also children of the object written last, here Props. Doctor6 is referred to by GameManager
  // and the others by the cars' scripts, so the run from 2 to 11 serves both.
  for (int k = 2; k <= 11; ++k) s += "  object Doctor" + std::to_string(k) + "\n    component Animator\n    component TransformRigidBody\n";
  for (int k = 0; k <= 4; ++k) s += "  object InjuredDog" + std::to_string(k) + "\n    component Animator\n    component TransformRigidBody\n";
  s += "object UI\n";
  for (const char* o : {"Fail", "Success", "Pause", "Black", "VehicleCanvas", "BtnCanvas", "FootCanvas", "PlayerPanel",
                        "EnterBtn", "InstructionBtn", "ExitBtn"})
    s += std::string("  object ") + o + "\n";
  // The text objects are siblings of the panels, not children, so a text's own active state
  // doesn't follow its panel's.
  for (int l = 1; l <= 10; ++l)
    s += "  object Instruction" + std::to_string(l) + "\n    active = false\n  object InstructionText" +
         std::to_string(l) + "\n    component Text\n";
  return s;
}

// Records what the mission asked of the advertising.
struct RecordedAds : MissionAds {
  // Names in the order of the calls, repeats included, so a test can check both order and count.
  std::vector<std::string> calls;
  void MainMenu() override { calls.push_back("MainMenu"); }
  void Restart() override { calls.push_back("Restart"); }
  void Add1() override { calls.push_back("Add1"); }
  void Add2() override { calls.push_back("Add2"); }
  void showLevelBanner() override { calls.push_back("showLevelBanner"); }
  void hideLevelBanner() override { calls.push_back("hideLevelBanner"); }
};

// The fixture scene loaded for one level and vehicle, with the first frame run (start-ups done).
struct MissionFixture {
  // Declared before the world, which must go first: its objects' last calls reach these.
  TempDir dir;
  PrefsStore store;
  RecordedAds ads;
  ScriptedInput keys;
  std::vector<std::pair<double, std::string>> calls;  // delayed calls run: (scaled time, name)
  std::vector<std::string> fadeTriggers;              // fired on the fade, in order
  std::vector<std::string> consoleLines;              // from the start-ups on
  World world{gameComponents()};
  // The scene manager and the input are both built on the world, so they are declared after it and
  // destroyed before it. The assets are also given the temporary directory's path, which needs dir
  // to exist by now.
  SceneManager scenes{world, gameContent().assets(dir.path())};
  Input input{world};

  // Services, listeners and stored values are in place before the scene loads, so that the
  // start-ups find them and their events are recorded. The listeners capture this and the services
  // are given members' addresses, so a fixture has to stay where it was built.
  explicit MissionFixture(int level, int vehicle = 0, int money = 0) {
    gameContent().install(world);
    world.console().setEcho(false);
    world.console().addListener([this](const std::string& line) { consoleLines.push_back(line); });
    world.setService<PrefsStore>(&store);
    world.setService<MissionAds>(&ads);
    input.addSource(keys);
    // Times are taken from the scaled clock, so a pause doesn't count in them. Triggers on other
    // animators, such as the doctors', are left out by the path check.
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "invoke") calls.emplace_back(world.time().time, e.detail);
      if (e.kind == "trigger" && e.path == "Fade") fadeTriggers.push_back(e.detail);
    });
    store.set(keys::Level, level);
    store.set(keys::ActivePlayer, vehicle);
    store.set(keys::TotalMoney, money);
    // The file's name has to match the scene name given to loadNow, and it has to be written
    // first.
    dir.write("scenes/Mission.scene", missionFixtureScene());
    // GoogleTest's ASSERT macros can't be used in a constructor, so a failed load is recorded as a
    // failure and the constructor goes on.
    if (!scenes.loadNow("Mission")) ADD_FAILURE() << "the fixture scene did not load";
    frame();
  }

  void frame() { world.frame(1.0 / 60.0); }
  // Runs frames for s seconds of unscaled time.
  void run(double s) {
    // Adding a half rounds to the nearest whole frame: 0.95 s gives 57 frames and 0.1 s gives 6.
    // Plain truncation could lose a frame where the product falls a hair short of a whole number.
    for (int n = int(s * 60 + 0.5); n > 0; --n) frame();
  }

  // Lets the level's opening run until its instruction panel opens, then closes it as a player
  // would, so that scaled time runs on.
  void playOpening() {
    // A stopped clock is the sign that the panel is open. The wait is capped at 1200 frames, 20 s,
    // which leaves room for level 6, whose fade comes as late as 12 s. If the clock has already
    // stopped, no frame is run.
    for (int n = 0; n < 60 * 20 && world.time().timeScale != 0; ++n) frame();
    manager().closeInstructionPanel();
  }

  GameObject& object(const std::string& path) {
    // Paths start at a top-level object of the active scene, as in "Player/Character".
    GameObject* o = world.activeScene().findPath(path);
    if (!o) {
      // ADD_FAILURE marks the test as failed but doesn't leave the function, so some object still
      // has to be returned for the reference.
      ADD_FAILURE() << "no object " << path;
      static GameObject none(world, "none");
      return none;
    }
    return *o;
  }
  // Takes the parents into account, unlike activeSelf: an object that is switched on under an
  // inactive parent counts as inactive.
  bool active(const std::string& path) { return object(path).activeInHierarchy(); }
  GameManager& game() { return *object("GameManager").getComponent<GameManager>(); }
  Manager& manager() { return *object("GameManager").getComponent<Manager>(); }
  // Looks up the current car at each call, so script, drag and pass follow along if Currentcar
  // changes.
  GameObject& car() { return *manager().Cars[size_t(manager().Currentcar)]; }
  PlayerScipt& script() { return *car().getComponent<PlayerScipt>(); }
  GameObject& gate() { return *manager().checkPoint; }
  // Counts from zero: level 2's destination is 1, and level 10 has both 9 and 10.
  GameObject& destination(int k) { return *game().destinations[size_t(k)]; }
  float drag() { return car().getComponent<RigidBody>()->drag; }
  std::vector<std::string>& fades() { return fadeTriggers; }
  std::string text(int level) { return object("UI/InstructionText" + std::to_string(level)).getComponent<Text>()->text; }

  // A pass through the gate as the vehicle makes it: in, then out.
  void pass(GameObject& o) {
    // The object is bound once, so the exit goes to the same object as the entry even if the entry
    // moved it or switched it off.
    script().onTriggerEnter(o);
    script().onTriggerExit(o);
  }
  void passGate() { pass(gate()); }
  // The route is the field name in kRouteLengths, such as CheckpointSpawnLvl2, and k counts from
  // zero.
  Vec3 marker(const std::string& route, int k) { return object("Routes/" + route + "/M" + std::to_string(k)).transform().position(); }
  // When each named delayed call ran, in scaled seconds; -1 if it has not.
  double ranAt(const std::string& name) {
    // Calls are stored in the order they ran, so the first match is the earliest run; later runs
    // of the same name show only in timesRun.
    for (const auto& [t, n] : calls)
      if (n == name) return t;
    return -1;
  }
  int timesRun(const std::string& name) {
    int n = 0;
    for (const auto& c : calls) n += c.second == name;
    return n;
  }
};

}  // namespace gh::test
