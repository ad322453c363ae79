// Faults in a scene's data that a field's type cannot catch (a mesh, sprite or sound that does not
// exist, an operation its target lacks) refuse the scene when it loads, each named by file, line,
// object, component and field, rather than showing up as something missing while it plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputMap.h"
#include "engine/render/MeshLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "support/EngineComponents.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;
using ::testing::HasSubstr;

namespace {

struct DataChecks : ::testing::Test {
  TempDir dir;
  World world{engineComponents()};
  // The names a game would declare for its touch controls to drive.
  InputMap inputs = InputMap()
                        .sticks({.moveX = "Horizontal", .moveY = "Vertical", .lookX = "Mouse X", .lookY = "Mouse Y"})
                        .action({.name = "Jump", .button = "Jump"});
  DataChecks() {
    world.console().setEcho(false);
    world.setService<const InputMap>(&inputs);
  }

  std::vector<std::string> faultsOf(const std::string& sceneText) {
    dir.write("scenes/Checked.scene", sceneText);
    SceneBuild built = buildScene(world, prepareScene(SceneAssets(dir.path()), "Checked"));
    EXPECT_EQ(built.scene == nullptr, !built.errors.empty());
    return built.errors;
  }
};

}  // namespace

TEST_F(DataChecks, EachMisspeltNameIsAFaultOfItsFieldsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"object Crate\n  component MeshRenderer\n    mesh = bx\n",
       "scenes/Checked.scene:3: object Crate, component MeshRenderer, field mesh: unknown mesh 'bx'"},
      {"object Crate\n  component MeshRenderer\n    mesh = \"box(1, 2)\"\n",
       ":3: object Crate, component MeshRenderer, field mesh: mesh 'box' takes at most 0 numbers"},
      {"object Panel\n  component Image\n    sprite = rond\n",
       ":3: object Panel, component Image, field sprite: unknown sprite 'rond'"},
      {"object Panel\n  component Image\n    fillMethod = sideways\n", ":3: object Panel, component Image, field fillMethod"},
      {"object Horn\n  component AudioSource\n    clip = sirene\n",
       ":3: object Horn, component AudioSource, field clip: unknown sound 'sirene'"},
      {"object Door\n  component Animation\n    clips = [Open, Shut]\n    clip = Opn\n",
       ":4: object Door, component Animation, field clip: 'Opn' is not one of the clips"},
      {"object Walker\n  component Animator\n    controller = [\"states Idle Walk\", \"event Walk 0.4 footstpe\"]\n",
       ":3: object Walker, component Animator, field controller: event 'footstpe' in state Walk"},
      {"object Car\n  component MinimapMarker\n    icon = vehicel\n", ":3: object Car, component MinimapMarker, field icon"},
      {"object Pad\n  component TouchStick\n    verticalAxis = Verticle\n", ":3: object Pad, component TouchStick, field verticalAxis"},
      {"object Stop\n  component TouchButton\n    button = Jmup\n", ":3: object Stop, component TouchButton, field button"},
      {"object Gas\n  component TouchButton\n    axis = vertical\n", ":3: object Gas, component TouchButton, field axis"},
      {"object Look\n  component TouchDragArea\n    xAxis = MouseX\n", ":3: object Look, component TouchDragArea, field xAxis"},
  };
  for (const auto& [scene, fault] : cases) {
    const auto faults = faultsOf(scene);
    ASSERT_EQ(faults.size(), 1u) << scene;
    EXPECT_THAT(faults.front(), HasSubstr(fault));
  }
}

TEST_F(DataChecks, AButtonIsCheckedAgainstItsTargetOnceReferencesResolve) {
  // The target comes after the button in the file: the check waits for every reference.
  const std::string button = "object Menu\n  object Play\n    component Button\n      target = @Sound\n";
  const auto wrongOperation = faultsOf(button + "      targetComponent = AudioSource\n      operation = plya\n" +
                                       "object Sound\n  component AudioSource\n");
  ASSERT_EQ(wrongOperation.size(), 1u);
  EXPECT_THAT(wrongOperation.front(), HasSubstr("Checked.scene:6: object Menu/Play, component Button, field operation: "
                                                "'AudioSource' has no operation 'plya'"));
  const auto wrongComponent = faultsOf(button + "      targetComponent = AudioSorce\n      operation = play\n" +
                                       "object Sound\n  component AudioSource\n");
  ASSERT_EQ(wrongComponent.size(), 1u);
  EXPECT_THAT(wrongComponent.front(), HasSubstr(":5: object Menu/Play, component Button, field targetComponent: "
                                                "no component 'AudioSorce' on Sound"));
  EXPECT_THAT(faultsOf(button + "      targetComponent = AudioSource\n      operation = play\n" +
                       "object Sound\n  component AudioSource\n"),
              ::testing::IsEmpty());
}

TEST_F(DataChecks, AClassDefaultAtFaultIsNamedAtItsComponentsLine) {
  // The default mesh is the box; a wrong one would have to come from the class, so use a catalogue
  // without the box to see where such a fault is placed.
  MeshCatalogue empty;
  world.setService<const MeshCatalogue>(&empty);
  const auto faults = faultsOf("object Crate\n  position = (0, 1, 0)\n  component MeshRenderer\n    color = #ff0000\n");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_THAT(faults.front(), HasSubstr(":3: object Crate, component MeshRenderer, field mesh: unknown mesh 'box'"));
}

TEST_F(DataChecks, APrefabOnItsOwnIsCheckedForStructureOnly) {
  // Its button is wired to what a scene that places it gives it.
  dir.write("prefabs/Dialog.prefab", "object Dialog\n  component Button\n    targetComponent = Manager\n    operation = close\n");
  const SceneAssets assets(dir.path());
  EXPECT_TRUE(buildPrefab(world, assets, "Dialog", SceneChecks::StructureOnly).root);
  const PrefabBuild placed = buildPrefab(world, assets, "Dialog");
  ASSERT_FALSE(placed.root);
  EXPECT_THAT(placed.errors.front(), HasSubstr("Dialog.prefab:3: object Dialog, component Button, field targetComponent"));
}

// A number a scene gives outside its field's range (or, for a field without one of its own,
// outside what any scene number can sensibly be) refuses the scene with file, object and field.
TEST_F(DataChecks, ANumberOutsideItsFieldsRangeIsAFaultOfItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"object Eye\n  component Camera\n    depth = -2147483648\n",
       ":3: object Eye, component Camera, field depth: must be from -1e+06 to 1e+06, not -2.14748e+09"},
      {"object Box\n  component RigidBody\n    drag = 1e7\n", ":3: object Box, component RigidBody, field drag: must be from -1e+06"},
      {"object Far\n  position = (0, 2e6, 0)\n", ":2: object Far, position: must be from -1e+06 to 1e+06, not 2e+06"},
  };
  for (const auto& [scene, fault] : cases) {
    const auto faults = faultsOf(scene);
    ASSERT_EQ(faults.size(), 1u) << scene;
    EXPECT_THAT(faults.front(), HasSubstr(fault));
  }
  EXPECT_THAT(faultsOf("object Box\n  position = (0, 1e6, 0)\n  component RigidBody\n    drag = 1e6\n"), ::testing::IsEmpty());
}
