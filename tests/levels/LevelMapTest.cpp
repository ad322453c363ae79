// City maps expanded into level objects, and the faults a person editing a map makes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "GameComponents.h"
#include "engine/core/World.h"
#include "levels/LevelMap.h"
#include "engine/scene/FieldBinding.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempDir.h"

using namespace gh;
using ::testing::HasSubstr;

namespace {

const scenetext::ObjectBlock* child(const scenetext::ObjectBlock& o, const std::string& name) {
  for (const auto& c : o.children)
    if (c.name == name) return &c;
  return nullptr;
}

bool hasComponent(const scenetext::ObjectBlock& o, const std::string& cls) {
  for (const auto& c : o.components)
    if (c.className == cls) return true;
  return false;
}

std::vector<double> property(const scenetext::ObjectBlock& o, const char* name) {
  const scenetext::Field* f = o.property(name);
  return f ? f->value.components : std::vector<double>{};
}

// A 5 x 5 block of streets: spawn, a gate before a corner and one after it, the destination.
const char* kSmall =
    "cell 10\n"
    "map\n"
    "#####\n"
    "#.2D#\n"
    "#.#p#\n"
    "#1###\n"
    "#S~~#\n"
    "end\n"
    "place p Patient from OldPatient facing west at (1, 0, 2)\n";

}  // namespace

TEST(LevelMap, ExpandsMarkersWithTheirPlacesAndFacings) {
  auto result = level::expand(kSmall, "assets/levels/small.level");
  ASSERT_TRUE(result.ok()) << result.errors.front();
  const auto& root = result.document->roots.front();
  // The map is centred on the origin, north at +z, 10 m cells: column 1 is x = -10, row 3 is z = -10.
  const auto* route = child(root, "Route");
  ASSERT_TRUE(route);
  ASSERT_EQ(route->children.size(), 2u);
  EXPECT_EQ(property(route->children[0], "position"), (std::vector<double>{-10, 0, -10}));
  EXPECT_EQ(property(route->children[0], "rotation"), (std::vector<double>{0, 0, 0}));     // gate 1 faces up its street, north
  EXPECT_EQ(property(route->children[1], "rotation"), (std::vector<double>{0, 90, 0}));    // gate 2 faces the destination, east
  const auto* spawn = child(root, "SpawnPoint");
  ASSERT_TRUE(spawn);
  EXPECT_EQ(property(*spawn, "position"), (std::vector<double>{-10, 0.6, -20}));
  const auto* dest = child(root, "Destination");
  ASSERT_TRUE(dest);
  EXPECT_EQ(dest->prefab, "DestinationPad");
  EXPECT_EQ(property(*dest, "position"), (std::vector<double>{10, 0, 10}));
  const auto* patient = child(root, "Patient");
  ASSERT_TRUE(patient);
  EXPECT_EQ(patient->prefab, "OldPatient");
  EXPECT_EQ(property(*patient, "position"), (std::vector<double>{11, 0, 2}));
  EXPECT_EQ(property(*patient, "rotation"), (std::vector<double>{0, 270, 0}));
  // Water has no ground at road level, only a bed far below it: no solid piece covers the pond's
  // cells (columns 2 and 3 of the bottom row: x = 0 and 10, z = -20), and a bed lies under them.
  ASSERT_TRUE(child(root, "Ground"));
  int beds = 0;
  for (const auto& g : child(root, "Ground")->children) {
    const auto p = property(g, "position"), size = property(g, "scale");
    if (g.name.rfind("LakeBed", 0) == 0) {
      ++beds;
      EXPECT_LT(p[1], -5) << g.name;
    }
    if (g.name.rfind("Solid", 0) == 0) {
      for (double x : {0.0, 10.0})
        EXPECT_FALSE(std::abs(p[0] - x) < size[0] / 2 && std::abs(p[2] + 20) < size[2] / 2) << g.name << " covers the pond";
    }
  }
  EXPECT_GE(beds, 1);
}

// Two routes with a pick-up between them: the way out north to the stop, the way back south
// from it, with a camera and a marker placed by their letters.
TEST(LevelMap, RoutesStopsCamerasAndMarksComeFromTheirLines) {
  const char* text =
      "cell 10\n"
      "origin S\n"
      "map\n"
      "######\n"
      "#x####\n"
      "#.####\n"
      "#a####\n"
      "#.####\n"
      "#1####\n"
      "#.####\n"
      "#.b.D#\n"
      "#S####\n"
      "######\n"
      "end\n"
      "route Route 1 then x\n"
      "stop Pick x\n"
      "route Back from x ab then D\n"
      "camera Cam at S (0, 3, -5) looking at x (0, 3, 0)\n"
      "mark Start S facing east at (2, 0, 0)\n";
  auto result = level::expand(text, "two.level");
  ASSERT_TRUE(result.ok()) << result.errors.front();
  const auto& root = result.document->roots.front();
  // The spawn point is the origin; rows run south, 10 m each.
  EXPECT_EQ(property(*child(root, "SpawnPoint"), "position"), (std::vector<double>{0, 0.6, 0}));
  const auto* out = child(root, "Route");
  ASSERT_TRUE(out && out->children.size() == 1);
  EXPECT_EQ(property(out->children[0], "position"), (std::vector<double>{0, 0, 30}));
  EXPECT_EQ(property(out->children[0], "rotation"), (std::vector<double>{0, 0, 0}));  // on to the stop
  const auto* back = child(root, "Back");
  ASSERT_TRUE(back && back->children.size() == 2);
  EXPECT_EQ(property(back->children[0], "position"), (std::vector<double>{0, 0, 50}));
  EXPECT_EQ(property(back->children[0], "rotation"), (std::vector<double>{0, 180, 0}));
  EXPECT_EQ(property(back->children[1], "rotation"), (std::vector<double>{0, 90, 0}));  // towards the pad
  const auto* pick = child(root, "Pick");
  ASSERT_TRUE(pick);
  EXPECT_EQ(property(*pick, "position"), (std::vector<double>{0, 0, 70}));
  EXPECT_TRUE(hasComponent(*pick, "BoxCollider"));
  const auto* cam = child(root, "Cam");
  ASSERT_TRUE(cam && hasComponent(*cam, "Camera"));
  EXPECT_EQ(property(*cam, "position"), (std::vector<double>{0, 3, -5}));
  EXPECT_EQ(property(*cam, "rotation"), (std::vector<double>{0, 0, 0}));  // level, due north
  EXPECT_EQ(property(*child(root, "Start"), "position"), (std::vector<double>{2, 0, 0}));
  EXPECT_EQ(property(*child(root, "Start"), "rotation"), (std::vector<double>{0, 90, 0}));
}

TEST(LevelMap, EveryShippedLevelExpands) {
  const std::filesystem::path dir = std::filesystem::path(GOLDEN_HOUR_ASSETS) / "levels";
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    auto result = level::expandFile(entry.path(), entry.path().filename().string());
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? entry.path().string() : result.errors.front());
    // Every level times its runs against medals of its own (their order is checked as it loads).
    if (result.ok()) {
      EXPECT_TRUE(hasComponent(result.document->roots.front(), "LevelMedals")) << entry.path();
      // ...and says how it opens, which the opening's skip reads.
      EXPECT_TRUE(hasComponent(result.document->roots.front(), "LevelStory")) << entry.path();
    }
    ++levels;
  }
  EXPECT_GE(levels, 2);
}

TEST(LevelMap, ReportsFaultsWithTheirLines) {
  struct Case {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"map\n#S1D#\n#..#\nend\n", "file.level:3: every row of the map must be 5 cells wide"},
      {"map\n#S1D\n", "the map has no closing 'end'"},
      {"cell -3\nmap\nS1D\nend\n", "file.level:1: cell needs a positive number"},
      {"map\nS2D\nend\n", "gate 1 is missing"},
      {"map\nS1.\nend\n", "no destination D"},
      {"map\nS1D1\nend\n", "a second gate 1"},
      {"map\nS1#D\nend\n", "file.level:2: there is no way along the streets from the last gate to the destination"},
      {"map\n1#2D\nS#..\nend\n", "there is no way along the streets from gate 1 to gate 2"},
      // A gate must reach across the whole road it stands on: in a square (or a junction) a vehicle
      // could pass beside it. The same gate on a street two cells wide is right (kSmall, and
      // every shipped level).
      {"map\n#####\n#...#\n#.1.#\n#...#\n#.S.#\n#...#\n#.D.#\nend\n",
       "file.level:4: gate '1' of Route stands where the road is 24 m across, and a gate spans 17 m"},
      {"map\n#####\n#.D.#\n#...#\n#1..#\n#...#\n#.S.#\nend\nroute Route 1 then D\n",
       "file.level:9: gate '1' of Route stands where the road is 24 m across"},
      {"map\nS1Dq\nend\n", "'q' has no place line"},
      {"map\nS1D\nend\nplace z Z from Thing\n", "file.level:4: 'z' is not on the map"},
      {"map\nS1D\nend\nplace . Z from Thing\n", "is a map cell of its own"},
      {"map\nS1D\nend\nplace q Z Thing\n", "a place line reads"},
      {"map\nS1D\nend\nplace q Z from Thing facing up\n", "facing needs north"},
      // Names, prefabs and numbers are checked at the place line itself, before they go into the
      // expanded scene, where a '#' would quietly drop the prefab and a '/' be reported elsewhere.
      {"map\nS1Dq\nend\nplace q Old#Man from OldPatient\n", "file.level:4: the set piece's name 'Old#Man' may hold only"},
      {"map\nS1Dq\nend\nplace q Z from Old#Patient\n", "file.level:4: the set piece's prefab 'Old#Patient' may hold"},
      {"map\nS1Dq\nend\nplace q A/B from OldPatient\n", "file.level:4: the set piece's name 'A/B'"},
      {"map\nS1Dq\nend\nplace q Z from ../Secret\n", "file.level:4: the set piece's prefab '../Secret'"},
      {"map\nS1Dq\nend\nplace q Route from OldPatient\n", "file.level:4: 'Route' is the name of a part the level makes"},
      {"map\nS1Dqr\nend\nplace q Z from A\nplace r Z from B\n", "file.level:5: a second set piece named 'Z' (the first is on line 4)"},
      {"map\nS1Dq\nend\nplace q Z from A at (nan, 0, 0)\n", "file.level:4: at needs an offset in metres"},
      {"map\nS1Dq\nend\nplace q Z from A at (0, inf, 0)\n", "file.level:4: at needs an offset"},
      {"map\nS1Dq\nend\nplace q Z from A at (0, 0, 1e6)\n", "file.level:4: at needs an offset"},
      {"map\nS1Dq\nend\nplace q Z from A at (0, 0, 1) x\n", "file.level:4: unexpected 'x' in a place line"},
      {"colour red\n", "unknown line 'colour'"},
      {"medals gold 40 silver 60\nmap\nS1D\nend\n", "file.level:1: medals needs 'gold G silver S bronze B'"},
      {"medals silver 40 gold 60 bronze 90\nmap\nS1D\nend\n", "file.level:1: medals needs"},
      {"medals gold -1 silver 60 bronze 90\nmap\nS1D\nend\n", "file.level:1: medals needs"},
      {"medals gold nan silver 60 bronze 90\nmap\nS1D\nend\n", "file.level:1: medals needs"},
      {"map\nS1D\nend\nmedals gold 60 silver 60 bronze 90\n", "file.level:4: the medal times must grow"},
      {"medals gold 40 silver 60 bronze 90 tin 99\nmap\nS1D\nend\n", "medals has 'tin' after the bronze time"},
      {"medals gold 40 silver 60 bronze 90\nmedals gold 40 silver 60 bronze 90\nmap\nS1D\nend\n",
       "file.level:2: the level's medals are given twice"},
      {"map\nS1D\nend\nroute Route 1\n", "a route line reads"},
      {"opening cutscen\nmap\nS1D\nend\n", "file.level:1: opening needs one of crash, wheel, cutscene, not 'cutscen'"},
      {"map\nS1D\nend\nopening wheel\nopening crash\n", "file.level:5: the level's opening is given twice"},
      {"headline Say \"hi\"\nmap\nS1D\nend\n", "file.level:1: headline needs a line of words, without quotes"},
      {"map\nS1D\nend\npickup On board.\npickup Off again.\n", "file.level:5: the level's pickup is given twice"},
      {"map\nS1D\nend\nroute Route 1 then D\nstop Pick q\n", "file.level:5: 'q' (stop Pick) is not on the map"},
      {"map\nS1D\nend\nroute Route 1 then D\ncamera Cam at S looking at D\n", "a camera line reads"},
      // A stop must lie far enough past the gate that shows it that no pass falls inside the
      // second the gate stays...
      {"cell 8\nmap\n###\n#x#\n#.#\n#.#\n#.#\n#1#\n#S#\n#D#\n###\nend\nroute Route 1 then x\nstop Pick x\n",
       "file.level:14: stop Pick stands 32 m past the last gate of Route"},
      // ...be reached heading north, and left heading south.
      {"cell 10\nmap\n########\n#S.1..x#\n#D######\n########\nend\nroute Route 1 then x\nstop Pick x\n",
       "the last gate of Route does not lie south of the stop"},
      {"cell 10\nmap\n###\n#a#\n#x#\n#.#\n#.#\n#.#\n#1#\n#S#\n#D#\n###\nend\n"
       "route Route 1 then x\nstop Pick x\nroute Back from x a then D\n",
       "file.level:16: the first gate of Back does not lie south of the stop"},
      {"map\n###\n#D#\n#x#\n#2#\n#.#\n#1#\n#S#\n###\nend\nroute Route 12 then D\nstop Pick x shown at 2\n",
       "stop Pick is shown at '2', which is not a gate with another after it"},
  };
  for (const Case& c : cases) {
    auto result = level::expand(c.text, "file.level");
    EXPECT_FALSE(result.ok()) << c.text;
    ASSERT_FALSE(result.errors.empty()) << c.text;
    EXPECT_THAT(result.errors.front(), HasSubstr(c.fault)) << c.text;
  }
}

namespace {
class Pointer : public Component {
 public:
  Ref<GameObject> at;
};
}  // namespace

TEST(LevelMap, ScenesPlaceLevelsLikePrefabsAndReferToWhatTheyHold) {
  ComponentRegistry registry;
  registerGameComponents(registry);  // the meshes and colliders a level is made of
  registry.add<Pointer>("Pointer").field("at", &Pointer::at);
  test::TempDir dir;
  dir.write("levels/street.level", "map\nS1.2D\nend\n");
  dir.write("levels/broken.level", "map\nS1#D\nend\n");
  dir.write("prefabs/DestinationPad.prefab", "object Pad\n");
  dir.write("scenes/Town.scene",
            "object Street from street\n  position = (0, -2, 0)\n"
            "object Sign\n  component Pointer\n    at = @Street/Route/Gate2\n");
  dir.write("scenes/Broken.scene", "object Street from broken\n");
  World world(registry);
  const SceneAssets assets = gameContent().assets(dir.path());

  SceneBuild town = buildScene(world, prepareScene(assets, "Town"));
  ASSERT_TRUE(town.scene) << town.errors.front();
  GameObject* sign = town.scene->findPath("Sign");
  GameObject* gate = sign->getComponent<Pointer>()->at.get();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->path(), "Street/Route/Gate2");
  EXPECT_TRUE(town.scene->findPath("Street/Destination"));

  SceneBuild broken = buildScene(world, prepareScene(assets, "Broken"));
  EXPECT_FALSE(broken.scene);
  ASSERT_FALSE(broken.errors.empty());
  EXPECT_THAT(broken.errors.front(), HasSubstr("levels/broken.level:2: there is no way along the streets from the last gate"));
}

TEST(LevelMap, FaultsInWhatALevelPlacesNameTheLineOfTheLevelFile) {
  test::TempDir dir;
  // The pad is missing, and the set piece's prefab does not exist.
  dir.write("levels/street.level", "# a street\nmap\nS1.2D\n..p..\nend\nplace p Sign from Nothing\n");
  dir.write("scenes/Town.scene", "object Street from street\n");
  World world(gameComponents());
  world.console().setEcho(false);
  SceneBuild town = buildScene(world, prepareScene(gameContent().assets(dir.path()), "Town"));
  ASSERT_FALSE(town.scene);
  EXPECT_THAT(town.errors, ::testing::UnorderedElementsAre(HasSubstr("levels/street.level:3: no prefab 'DestinationPad'"),
                                                           HasSubstr("levels/street.level:6: no prefab 'Nothing'")));
}

// What a level may ask of the loader, each budget just within (the level expands) and just past
// (refused with the budget named and the line that passed it, before anything is built).
TEST(LevelMap, EachBudgetExpandsAtItsLimitAndRefusesOneMore) {
  // A road across the top row with the spawn point, a gate and the destination on it; the rest
  // paving.
  const auto map = [](size_t width, size_t height, float cell, size_t padding = 0) {
    std::string text = "cell " + std::to_string(cell) + "\n" + std::string(padding, '#') + "\nmap\n";
    std::string road(width, '.');
    road.replace(0, 5, "S.1.D");
    text += road + "\n";
    for (size_t r = 1; r < height; ++r) text += std::string(width, ',') + "\n";
    return text + "end\n";
  };
  const size_t base = map(40, 10, 8).size();
  struct Case {
    const char* budget;
    std::string within, past;
    std::string fault;
  };
  const Case cases[] = {
      {"cells a side", map(128, 2, 8), map(129, 2, 8), "x.level:4: the map is over its budget of 128 cells a side and 4096 cells in all"},
      {"rows", map(8, 128, 8), map(8, 129, 8), "x.level:132: the map is over its budget"},
      {"cells in all", map(64, 64, 8), map(65, 64, 8), "x.level:67: the map is over its budget"},
      {"metres a side", map(64, 4, 16), map(64, 4, 16.25f), "x.level:1: the level is 1040 by 65 m, over its budget of 1024 m a side"},
      {"file size", map(40, 10, 8, level::kMaxLevelFileBytes - base), map(40, 10, 8, level::kMaxLevelFileBytes - base + 1),
       "x.level is 65537 bytes, more than the 65536 a level file may have"},
  };
  for (const Case& c : cases) {
    const auto within = level::expand(c.within, "x.level");
    EXPECT_TRUE(within.ok()) << c.budget << ": " << (within.errors.empty() ? "" : within.errors.front());
    const auto past = level::expand(c.past, "x.level");
    ASSERT_FALSE(past.ok()) << c.budget;
    EXPECT_THAT(past.errors.front(), HasSubstr(c.fault)) << c.budget;
  }
}

TEST(LevelMap, ALevelFileThatIsNotARegularFileIsRefusedUnread) {
  gh::test::TempDir dir;
  const auto fifo = dir.path() / "fifo.level", zero = dir.path() / "zero.level";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const auto& file : {fifo, zero}) {
    const auto result = level::expandFile(file, "assets/levels/x.level");
    ASSERT_FALSE(result.ok()) << file;
    EXPECT_EQ(result.errors.front(), "assets/levels/x.level is not a regular file");
  }
}
