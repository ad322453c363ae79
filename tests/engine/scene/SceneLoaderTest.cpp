/*
 * Checks how scene and prefab text becomes live objects: a test writes files into a temporary
 * folder, loads them, and looks at the objects made or the faults reported. Tests built on the
 * fixture load through its scene manager, which switches the world's active scene and tells of
 * faults on the console, where a listener collects them. The tests at the end work without the
 * fixture, and most of their loads call prepareScene and buildScene directly and read the returned
 * errors. A few small component classes, given their scene names by one shared registry, serve to
 * be filled in, counted or kept alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <thread>

#include "engine/scene/FieldBinding.h"
#include "engine/scene/SceneManager.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;
using ::testing::HasSubstr;

namespace {

// The target for field settings: plain values, vectors, references to an object and to a
// component, and lists of both references and numbers. The defaults differ from what the scenes
// set, so a value that was never applied shows up in the checks.
class Holder : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string title;
  Vec3 offset{0};
  Vec4 tint{0};
  Ref<GameObject> target;
  Ref<Holder> peer;
  std::vector<Ref<GameObject>> stops;
  std::vector<float> speeds;
};

// Has no data of its own. Its fields exist only as entries in the registry whose setters ignore
// the value, so a scene can be filled with settings up to the budget at little cost.
class Wide : public Component {};

// Keeps the first of its kind alive across loads and removes later copies, as a music object does.
class Keeper : public Component {
 public:
  // Shared by every Keeper in the process, so it outlives a world; a test that uses it must reset
  // it first.
  static inline Keeper* first = nullptr;
  // Counts the copies that remove themselves as well as the one that stays.
  static inline int awakenings = 0;

 protected:
  // The count goes up before the check for a copy, so a test can tell that a later copy was really
  // made and then removed, not skipped by the load.
  void awake() override {
    ++awakenings;
    // The first to wake finds no pointer and falls through to claim the place.
    if (first && first != this) {
      // Returning here keeps the copy from taking over the pointer or being marked to survive.
      world().destroy(gameObject());
      return;
    }
    first = this;
    world().dontDestroyOnLoad(gameObject());
  }
  void onDestroy() override {
    // A removed copy is destroyed too, and without this test it would clear the pointer to the
    // survivor, letting the next copy take its place.
    if (first == this) first = nullptr;
  }
};

// Built on the first call and kept for the whole run, so each world made here gets the same
// classes and field names.
const ComponentRegistry& registry() {
  static const ComponentRegistry r = [] {
    ComponentRegistry r;
    r.add<Holder>("Holder")
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("title", &Holder::title)
        .field("offset", &Holder::offset)
        .field("tint", &Holder::tint)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("stops", &Holder::stops)
        .field("speeds", &Holder::speeds);
    // A class of as many fields as one component block may set.
    auto wide = r.add<Wide>("Wide");
    // Names run from f0 to f511 for a limit of 512, matching the lines the budget test writes. The
    // first name without a setter is therefore f512.
    for (size_t i = 0; i < kMaxFieldsPerBlock; ++i)
      wide.field(FieldSpec{"f" + std::to_string(i), "a number", [](Component&, const scenetext::Value&, FieldBinder&) { return std::string(); }});
    r.add<Keeper>("Keeper");
    r.add<Recorder>("Recorder");
    return r;
  }();
  return r;
}

// Members are initialised in the order they are declared: the folder must exist before the manager
// is given its path, and the world before the manager is tied to it.
struct SceneLoading : ::testing::Test {
  TempDir dir;
  World world{registry()};
  SceneManager scenes{world, SceneAssets(dir.path())};
  std::vector<std::string> console;
  SceneLoading() {
    world.console().setEcho(false);
    // loadNow returns only true or false, so the text of a fault has to be picked up from the
    // console.
    world.console().addListener([this](const std::string& l) { console.push_back(l); });
    // Both references are written relative to the prefab's own root: Body/Wheel lies below it, and
    // a lone dot is the root itself, from which the Holder is taken.
    dir.write("prefabs/Car.prefab", R"(object Car
  component Holder
    count = 1
    target = @Body/Wheel
    peer = @.
  object Body
    object Wheel
      position = (1, 0, 2)
)");
    // The scene that is put in play before a load expected to fail, so the test can see that it
    // stays.
    dir.write("scenes/Empty.scene", "object Nothing\n");
  }
  // The path must lead from a root of the active scene to an object that has a Holder. The
  // expectation adds the path to the report but does not end the test.
  Holder& holderAt(std::string_view path) {
    GameObject* o = world.activeScene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<Holder>();
  }
};

}  // namespace

TEST_F(SceneLoading, BuildsObjectsFieldsReferencesAndPrefabInstances) {
  // Control comes first yet refers to Route and Red further down, so references can only be
  // resolved once all objects exist. Red changes its instance in two ways, with a component block
  // on its root and an edit further down, while Blue adds a child.
  dir.write("scenes/Street.scene", R"(object Control
  component Holder
    count = 7
    speed = 2.5
    flag = true
    title = "Level 2"
    offset = (1, 2, 3)
    tint = #ff000080
    target = @Route/Gate2
    peer = @Red
    stops = [@Route/Gate1, @Route/Gate2, @Red/Body/Wheel]
    speeds = [1, 2.5]
object Route
  object Gate1
    position = (0, 0, 10)
  object Gate2
    active = false
object Red from Car
  position = (5, 0, 0)
  component Holder
    count = 2
  edit Body/Wheel
    tag = Wheel
object Blue from Car
  rotation = (0, 90, 0)
  object Trailer
)");
  ASSERT_TRUE(scenes.loadNow("Street")) << ::testing::PrintToString(console);
  Holder& c = holderAt("Control");
  EXPECT_EQ(c.count, 7);
  EXPECT_FLOAT_EQ(c.speed, 2.5f);
  EXPECT_TRUE(c.flag);
  EXPECT_EQ(c.title, "Level 2");
  EXPECT_EQ(c.offset, Vec3(1, 2, 3));
  // The last two hex digits of the colour are its alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(c.tint.w, 128 / 255.0, 1e-6);
  EXPECT_EQ(c.target.get(), world.activeScene().findPath("Route/Gate2")) << "an inactive object is still found";
  EXPECT_EQ(c.peer.get(), &holderAt("Red"));
  ASSERT_EQ(c.stops.size(), 3u);
  // A path can lead from the scene into the inside of a prefab instance.
  EXPECT_EQ(c.stops[2].get(), world.activeScene().findPath("Red/Body/Wheel"));
  EXPECT_EQ(c.speeds, (std::vector<float>{1, 2.5f}));

  // Two instances of one prefab: each one's own references lead into itself.
  Holder& red = holderAt("Red");
  Holder& blue = holderAt("Blue");
  EXPECT_EQ(red.count, 2) << "the instance overrides the prefab's value";
  EXPECT_EQ(blue.count, 1);
  // The scene gives Red only a count, yet the prefab's target is still there: a component block on
  // an instance changes the existing Holder field by field and does not replace it.
  EXPECT_EQ(red.target.get(), world.activeScene().findPath("Red/Body/Wheel"));
  EXPECT_EQ(blue.target.get(), world.activeScene().findPath("Blue/Body/Wheel"));
  EXPECT_EQ(blue.peer.get(), &blue);
  EXPECT_EQ(red.target->tag(), "Wheel");
  // The edit below Red must not leak into the prefab or its other instance, so Blue's wheel keeps
  // the default tag.
  EXPECT_EQ(blue.target->tag(), "Untagged");
  EXPECT_NE(world.activeScene().findPath("Blue/Trailer"), nullptr);
  // The wheel sits at (1, 0, 2) in the prefab and Blue is turned 90 degrees about y. That sends x
  // to z = -1 and z to x = 2, giving (2, 0, -1).
  EXPECT_NEAR(glm::distance(blue.target->transform().position(), Vec3(2, 0, -1)), 0, 1e-4);
}

TEST_F(SceneLoading, AComponentCanStartSwitchedOff) {
  // The registry gives Recorder no fields, so enabled has to be understood for a component of any
  // class. The Holder after it shows that the switch affects only its own block.
  dir.write("scenes/Menu.scene", "object Menu\n  component Recorder\n    enabled = false\n  component Holder\n");
  ASSERT_TRUE(scenes.loadNow("Menu")) << ::testing::PrintToString(console);
  GameObject* menu = world.find("Menu");
  EXPECT_FALSE(menu->getComponent<Recorder>()->enabled());
  EXPECT_TRUE(menu->getComponent<Holder>()->enabled());
}

TEST_F(SceneLoading, RefusesAFaultySceneNamingFileObjectAndField) {
  struct Case {
    const char* scene;
    // Looked for as a part of the console output, so a case may give the whole message or just its
    // end.
    const char* fault;
  };
  const Case cases[] = {
      {"object A\n  component Holder\n    target = @Nowhere/Gate\n",
       "scenes/Bad.scene:3: object A, component Holder, field target: no object at path 'Nowhere/Gate'"},
      {"object A\n  object B\n    component Holder\n      stops = [@A, @A/C]\n",
       "scenes/Bad.scene:4: object A/B, component Holder, field stops: no object at path 'A/C'"},
      {"object A\n  component Holder\n    peer = @B\nobject B\n",
       "scenes/Bad.scene:3: object A, component Holder, field peer: object 'B' has no Holder component"},
      {"object A\n  component Holder\n    count = 1.5\n", "field count: expected a whole number, found number 1.5"},
      {"object A\n  component Holder\n    colour = #ffffff\n", "field colour: Holder has no such field"},
      {"object A\n  component Spinner\n", "scenes/Bad.scene:2: object A: unknown component class 'Spinner'"},
      {"object A\n  size = (1, 2, 3)\n", "scenes/Bad.scene:2: object A, size: unknown property"},
      {"object A from Bus\n", "scenes/Bad.scene:1: no prefab 'Bus'"},
      {"object A from Car\n  edit Body/Door\n", "scenes/Bad.scene:2: edit 'Body/Door': no such object below 'A'"},
      {"object A from Car\n  component Holder\n    target = @Body\n",
       "field target: no object at path 'Body'"},  // overrides in a scene resolve from the scene's roots
      {"object A\n  position = (1, 2\n", "scenes/Bad.scene:2:"},
      {"object A\n  component Holder\n    enabled = 0\n", "field enabled: expected true or false, found number 0"},
      // Numbers beyond a float are refused, not turned into infinity.
      {"object A\n  position = (1e300, 0, 0)\n", "scenes/Bad.scene:2: object A, position: number 1e+300 is too large"},
      {"object A\n  component Holder\n    speed = -1e39\n", "field speed: number -1e+39 is too large"},
      {"object A\n  component Holder\n    offset = (0, 3.5e38, 0)\n", "field offset: number 3.5e+38 is too large"},
  };
  // Something must be in play first, or there would be nothing for a refused load to leave in
  // place.
  ASSERT_TRUE(scenes.loadNow("Empty"));
  for (const Case& c : cases) {
    // Drops the lines of the case before, so a match can only come from this load.
    console.clear();
    dir.write("scenes/Bad.scene", c.scene);
    EXPECT_FALSE(scenes.loadNow("Bad")) << c.scene;
    EXPECT_EQ(scenes.currentScene(), "Empty") << "the scene in play stays";
    EXPECT_THAT(::testing::PrintToString(console), HasSubstr(c.fault)) << c.scene;
  }
  // Followed as a path this would reach Empty.scene, which exists, so it is the form of the name
  // that is refused and not a missing file.
  EXPECT_FALSE(scenes.loadNow("../scenes/Empty"));
  EXPECT_FALSE(scenes.loadNow("NoSuchScene"));
}

TEST_F(SceneLoading, PrefabsThatNestTooDeepAreRefusedNamingThePrefab) {
  // Each file nests well within its own limit; it is the chain of instances that goes too far.
  const auto deep = [](int depth, const std::string& next) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += std::string(size_t(i) * 2, ' ') + "object N" + std::to_string(i) + "\n";
    return text + std::string(size_t(depth) * 2, ' ') + "object Next from " + next + "\n";
  };
  // Deep0 places Deep1, which places Deep2, which places Deep3.
  for (int k = 0; k < 3; ++k) dir.write("prefabs/Deep" + std::to_string(k) + ".prefab", deep(400, "Deep" + std::to_string(k + 1)));
  dir.write("prefabs/Deep3.prefab", "object End\n");
  dir.write("scenes/Deep.scene", "object Top from Deep0\n");
  ASSERT_TRUE(scenes.loadNow("Empty"));
  EXPECT_FALSE(scenes.loadNow("Deep"));
  EXPECT_THAT(::testing::PrintToString(console), HasSubstr("prefabs/Deep2.prefab:201: objects nest more than 1000 deep (inside prefab 'Deep2')"));
  EXPECT_EQ(scenes.currentScene(), "Empty");
}

// Every budget of a scene's expansion, each with a scene just within it (which loads) and one
// just past it (refused with the budget named, before any object is made).
TEST_F(SceneLoading, EachExpansionBudgetLoadsAtItsLimitAndRefusesOneMore) {
  const auto lines = [](size_t n, const std::string& line) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += line;
    return text;
  };
  // Gives each instance its own name, I0, I1 and so on, one per line, so the line of the first
  // instance over the limit is its number in the count.
  const auto instances = [](size_t n, const std::string& prefab) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += "object I" + std::to_string(i) + " from " + prefab + "\n";
    return text;
  };
  // A component of kMaxFieldsPerBlock fields is the most field settings one block may carry.
  std::string wideFields;
  for (size_t i = 0; i < kMaxFieldsPerBlock; ++i) wideFields += "    f" + std::to_string(i) + " = 1\n";
  dir.write("prefabs/Full.prefab", "object Full\n" + lines(kMaxComponentsPerObject, "  component Holder\n"));
  dir.write("prefabs/Dot.prefab", "object Dot\n");
  dir.write("prefabs/WideOne.prefab", "object WideOne\n  component Wide\n" + wideFields);
  // The object Z comes last on purpose: an edit that looks for it has to pass all 10000 others
  // first, so each edit costs 10001 lookups.
  dir.write("prefabs/Crowd.prefab", "object Crowd\n" + lines(10000, "  object A\n") + "  object Z\n");
  // With 200000 components and 256 to an object this is 781 prefabs, or 199936 components. The
  // case below adds the remaining 64 on one more object to land exactly on the limit.
  const size_t fullPerScene = kComponentBudget.most / kMaxComponentsPerObject;  // whole prefabs within the budget
  // 1000000 / 512 gives 1953 instances with 999936 settings; one more makes 1000448 and goes over.
  const size_t widePerScene = kFieldBudget.most / kMaxFieldsPerBlock;
  // 10000000 / 10001 gives 999 edits; the thousandth brings the total to 10001000.
  const size_t editsPerScene = kLookupBudget.most / 10001;

  struct Case {
    const char* budget;
    std::string within, past;  // scene texts
    std::string fault;
  };
  const Case cases[] = {
      {"objects", lines(kObjectBudget.most, "object O\n"), lines(kObjectBudget.most + 1, "object O\n"),
       "scenes/Case.scene:100001: over the scene's budget of 100000 objects"},
      {"components on one object", "object O\n" + lines(kMaxComponentsPerObject, "  component Holder\n"),
       "object O\n" + lines(kMaxComponentsPerObject + 1, "  component Holder\n"),
       "scenes/Case.scene:258: over the budget of 256 components on one object"},
      {"components", instances(fullPerScene, "Full") + "object Rest\n" + lines(kComponentBudget.most % kMaxComponentsPerObject, "  component Holder\n"),
       instances(fullPerScene + 1, "Full"), "over the scene's budget of 200000 components: the scene expands to more (inside prefab 'Full')"},
      {"prefab instances", instances(kInstanceBudget.most, "Dot"), instances(kInstanceBudget.most + 1, "Dot"),
       "scenes/Case.scene:20001: over the scene's budget of 20000 prefab instances"},
      {"field settings", instances(widePerScene, "WideOne"), instances(widePerScene + 1, "WideOne"),
       "prefabs/WideOne.prefab:2: over the scene's budget of 1000000 field settings"},
      {"fields in one component", "object O\n  component Wide\n" + wideFields,
       "object O\n  component Wide\n" + wideFields + "    f" + std::to_string(kMaxFieldsPerBlock) + " = 1\n",
       "scenes/Case.scene:2: over the budget of 512 fields in one component"},
      {"edits", "object C from Crowd\n" + lines(editsPerScene, "  edit Z\n    tag = Last\n"),
       "object C from Crowd\n" + lines(editsPerScene + 1, "  edit Z\n    tag = Last\n"),
       "over the scene's budget of 10000000 objects passed by edits"},
      {"file size", "object O\n" + std::string(scenetext::kMaxFileBytes - 9, '#'), "object O\n" + std::string(scenetext::kMaxFileBytes - 8, '#'),
       "scenes/Case.scene is 8388609 bytes, more than the 8388608 a scene file may have"},
  };
  for (const Case& c : cases) {
    dir.write("scenes/Case.scene", c.within);
    console.clear();
    EXPECT_TRUE(scenes.loadNow("Case")) << c.budget << ": " << ::testing::PrintToString(console);
    // Leaves the large scene before the next load, so the refusal below is checked against a scene
    // with another name.
    ASSERT_TRUE(scenes.loadNow("Empty"));
    dir.write("scenes/Case.scene", c.past);
    console.clear();
    EXPECT_FALSE(scenes.loadNow("Case")) << c.budget;
    EXPECT_THAT(::testing::PrintToString(console), HasSubstr(c.fault)) << c.budget;
    EXPECT_EQ(scenes.currentScene(), "Empty");
  }
}

TEST_F(SceneLoading, AnObjectMarkedToSurviveLivesOnExactlyOnce) {
  // The statics may still hold values from an earlier Keeper in this process, and a stale pointer
  // would make the first one here remove itself.
  Keeper::first = nullptr;
  Keeper::awakenings = 0;
  dir.write("scenes/Menu.scene", "object Music\n  component Keeper\nobject Button\n");
  ASSERT_TRUE(scenes.loadNow("Menu"));
  Keeper* music = Keeper::first;
  // The steps cover leaving the scene, coming back to it, loading it again while it is already in
  // play, and leaving once more.
  for (const char* next : {"Empty", "Menu", "Menu", "Empty"}) {
    scenes.loadScene(next);
    // loadScene only places a request, so frames have to run before the switch can be seen.
    runFrames(world, 2);
    EXPECT_EQ(scenes.currentScene(), next);
  }
  int musicObjects = 0;
  // The survivor has moved to the persistent scene while a copy would arrive in the active one, so
  // both must be counted.
  for (const Scene* s : {&world.activeScene(), &world.persistentScene()})
    s->forEachObject([&](GameObject& o) { musicObjects += o.name() == "Music"; });
  EXPECT_EQ(musicObjects, 1);
  EXPECT_EQ(Keeper::first, music) << "the first one survives, later copies remove themselves";
  // One for the first load of Menu and one for each of the two later loads; Empty has no Keeper.
  EXPECT_EQ(Keeper::awakenings, 3);
  // Button was not marked to survive, so it went with its scene.
  EXPECT_EQ(world.find("Button"), nullptr);
  EXPECT_NE(world.find("Music"), nullptr);
}

TEST_F(SceneLoading, LoadRequestTakesEffectAfterTheFramesUpdates) {
  dir.write("scenes/Next.scene", "object Arrived\n");
  ASSERT_TRUE(scenes.loadNow("Empty"));
  // Asks for the switch in the middle of a frame and notes at once which scene is active, the only
  // moment at which an immediate switch would show.
  struct Asker : Component {
    std::string seenAfterAsking;
    void update() override {
      world().service<SceneManager>()->loadScene("Next");
      seenAfterAsking = world().activeScene().name();
    }
  };
  auto& asker = world.createObject("asker").addComponent<Asker>();
  // Taken before the frame so that it can tell afterwards whether the component still exists.
  Ref<Asker> askerRef = refTo(&asker);
  world.frame(kFrame);
  EXPECT_EQ(asker.seenAfterAsking, "Empty") << "set before the frame ended";
  EXPECT_EQ(scenes.currentScene(), "Next");
  EXPECT_TRUE(askerRef == nullptr) << "the old scene's objects are gone";
}

TEST_F(SceneLoading, BackgroundLoadReportsProgressThenDoneThenSwitches) {
  std::string big;
  // Large enough to give the background load real work, with numbered names so the last object can
  // be looked up at the end.
  for (int i = 0; i < 2000; ++i) big += "object O" + std::to_string(i) + "\n  component Recorder\n";
  dir.write("scenes/Big.scene", big);
  ASSERT_TRUE(scenes.loadNow("Empty"));
  auto load = scenes.loadSceneAsync("Big");
  const float first = load->progress();
  EXPECT_GE(first, 0.0f);
  EXPECT_LT(first, 1.0f);
  int frames = 0;
  float last = first;
  // The cap on frames makes a load that never finishes fail at the check below instead of hanging
  // the test.
  while (!load->isDone() && frames < 5000) {
    world.frame(kFrame);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the reading runs on its own thread
    EXPECT_GE(load->progress(), last) << "progress never goes back";
    last = load->progress();
    // Also holds in the frame in which the load becomes done, because the switch waits for the
    // frame after it.
    EXPECT_EQ(scenes.currentScene(), "Empty") << "the old scene plays on while loading";
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scenes.currentScene(), "Empty") << "done is seen for one frame before the switch";
  world.frame(kFrame);
  EXPECT_EQ(scenes.currentScene(), "Big");
  // The last object in the file is there, so the whole scene was built and not just its beginning.
  EXPECT_NE(world.find("O1999"), nullptr);
}

TEST_F(SceneLoading, HeadlessBackgroundLoadFinishesOnTheNextFrame) {
  dir.write("scenes/Next.scene", "object Arrived\n");
  // Makes the frame wait for the reading to finish, so the result does not depend on thread timing
  // and no sleep or loop is needed. Being done and switching still take separate frames.
  scenes.setWaitForBackgroundLoads(true);
  ASSERT_TRUE(scenes.loadNow("Empty"));
  auto load = scenes.loadSceneAsync("Next");
  world.frame(kFrame);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(scenes.currentScene(), "Empty");
  world.frame(kFrame);
  EXPECT_EQ(scenes.currentScene(), "Next");
}

TEST(PrefabSources, AGameFormatStandsInForAPrefabAndAPrefabFileComesFirst) {
  TempDir dir;
  // A one-line "sign" format: the file's text is the sign's title.
  auto readSign = [](const std::filesystem::path& file, const std::string& shown) {
    std::ifstream in(file);
    std::string title;
    std::getline(in, title);
    return scenetext::parse("object Sign\n  component Holder\n    title = \"" + title + "\"\n", shown);
  };
  dir.write("signs/Welcome.sign", "Welcome to town\n");
  // Car exists in both forms with different titles, so the title found later tells which file was
  // used.
  dir.write("signs/Car.sign", "not the car\n");
  dir.write("prefabs/Car.prefab", "object Car\n  component Holder\n    title = \"a car\"\n");
  dir.write("scenes/Town.scene", "object Gate from Welcome\nobject Parked from Car\nobject Lost from Nowhere\n");
  SceneAssets assets(dir.path());
  assets.addPrefabSource({"signs", ".sign", readSign});
  World world(registry());

  const SceneBuild town = buildScene(world, prepareScene(assets, "Town"));
  // A single fault means that Welcome was found through the sign format and Car was found too;
  // only Nowhere has no file in either place.
  ASSERT_EQ(town.errors.size(), 1u);
  // The path in the message is that of the prefab file, even though the signs folder was an option
  // as well.
  EXPECT_THAT(town.errors.front(), HasSubstr("Town.scene:3: no prefab 'Nowhere' (" + dir.path().filename().string() +
                                             "/prefabs/Nowhere.prefab)"));
  dir.write("scenes/Town.scene", "object Gate from Welcome\nobject Parked from Car\n");
  const SceneBuild fixed = buildScene(world, prepareScene(assets, "Town"));
  // The message after the assertion is evaluated only if it fails, so front() is not called on an
  // empty list when the scene was built.
  ASSERT_TRUE(fixed.scene) << fixed.errors.front();
  EXPECT_EQ(fixed.scene->findPath("Gate")->getComponent<Holder>()->title, "Welcome to town");
  EXPECT_EQ(fixed.scene->findPath("Parked")->getComponent<Holder>()->title, "a car");
}

// A game may leave out parts a run cannot reach (the levels not played): they are not built, the
// prefabs only they place are not read, and references into them stay empty; a reference to a
// path that is missing for any other reason still refuses the scene.
TEST(LeftOutParts, AreNotBuiltAndReferencesIntoThemStayEmpty) {
  TempDir dir;
  dir.write("scenes/Mission.scene", R"(object Controller
  component Holder
    stops = [@Levels/One/Gate, @Levels/Two/Gate]
    target = @Levels/Two
object Levels
  object One
    object Gate
  object Two from BrokenLevel
)");
  // Its class is not registered, so building it is bound to fail; a load that succeeds proves that
  // it was left alone.
  dir.write("prefabs/BrokenLevel.prefab", "object Broken\n  component NoSuchClass\n");
  SceneAssets assets(dir.path());
  std::vector<std::string> asked;
  // Notes each scene it is asked about before it answers, which shows how often and with what name
  // a load calls it.
  assets.setLeftOutParts([&](World&, std::string_view scene) {
    asked.emplace_back(scene);
    return std::vector<std::string>{"Levels/Two"};
  });
  World world(registry());
  world.console().setEcho(false);
  SceneManager scenes(world, assets);

  ASSERT_TRUE(scenes.loadNow("Mission"));
  EXPECT_EQ(asked, std::vector<std::string>{"Mission"});
  const Scene& scene = world.activeScene();
  EXPECT_FALSE(scene.findPath("Levels/Two"));
  const Holder& h = *scene.findPath("Controller")->getComponent<Holder>();
  // The list keeps its length and the left-out entry becomes an empty reference, so the stops
  // after such an entry would not move up.
  ASSERT_EQ(h.stops.size(), 2u);
  EXPECT_EQ(h.stops[0].get(), scene.findPath("Levels/One/Gate"));
  EXPECT_FALSE(h.stops[1]);
  EXPECT_FALSE(h.target);

  // The whole scene, as a check of every scene loads it, still finds the broken level.
  EXPECT_FALSE(buildScene(world, prepareScene(assets, "Mission")).errors.empty());
  // And a path that is wrong, not left out, is a fault as before.
  dir.write("scenes/Mission.scene", "object Controller\n  component Holder\n    target = @Levels/Twoo\nobject Levels\n");
  // The left-out path is given directly here. Levels/Twoo begins with the same letters as
  // Levels/Two but is not below it, so paths must be matched by whole names for this to stay a
  // fault.
  const SceneBuild wrong = buildScene(world, prepareScene(assets, "Mission", {"Levels/Two"}));
  ASSERT_EQ(wrong.errors.size(), 1u);
  EXPECT_THAT(wrong.errors.front(), HasSubstr("no object at path 'Levels/Twoo'"));
}

// What a prefab's place may hold besides a prefab file: each is refused at once, unread, with the
// file named; a FIFO would wait for a writer for ever and /dev/zero never ends.
TEST(PrefabSources, AFileThatIsNotARegularFileOrIsTooLargeIsRefusedUnread) {
  TempDir dir;
  dir.write("scenes/Town.scene", "object Car from Car\n");
  const auto prefab = dir.path() / "prefabs" / "Car.prefab";
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(prefab.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", prefab); }},
      {"a folder", [&] { std::filesystem::create_directory(prefab); }},
      {"a 2 GB file", [&] {
         dir.write("prefabs/Car.prefab", "object Car\n");
         // Sets the length without writing the contents. The cast comes before the shift because 2
         // << 30 does not fit in a 32-bit int.
         std::filesystem::resize_file(prefab, std::uintmax_t(2) << 30);
       }},
  };
  World world(registry());
  for (const auto& [kind, make] : kinds) {
    // Clears what the round before left, since neither a FIFO nor a link can be made where
    // something exists. A link is removed itself, not what it points to.
    std::filesystem::remove_all(prefab);
    // In the first round the prefabs folder does not exist yet, and making the FIFO, link or
    // folder would fail without it.
    std::filesystem::create_directories(prefab.parent_path());
    make();
    const SceneBuild town = buildScene(world, prepareScene(SceneAssets(dir.path()), "Town"));
    ASSERT_EQ(town.errors.size(), 1u) << kind;
    // The label also picks the expected message, so its text here must stay the same as in the
    // table. 2 << 30 is the 2147483648 bytes named.
    const std::string why = std::string(kind) == "a 2 GB file" ? " is 2147483648 bytes, more than the 8388608 a scene file may have"
                                                               : " is not a regular file";
    EXPECT_THAT(town.errors.front(), HasSubstr("/prefabs/Car.prefab" + why)) << kind;
  }
}
