#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "GameComponents.h"

using namespace gh;
using ::testing::HasSubstr;

TEST(GameMeshes, EveryMeshBuildsAndItsFarFormIsNoLarger) {
  MeshLibrary library(gameMeshes());
  for (const auto& [name, generator] : gameMeshes()) {
    const auto full = library.get(name), far = library.get(name, MeshDetail::Far);
    EXPECT_GT(full->triangles(), 0u) << name;
    EXPECT_LE(far->triangles(), full->triangles()) << name;
    EXPECT_FALSE(full->bounds.empty()) << name;
    for (const Vertex& v : full->vertices) ASSERT_NEAR(glm::length(v.normal), 1, 1e-3f) << name;
  }
  EXPECT_LT(library.get("building(14, 30, 12, 2)", MeshDetail::Far)->triangles(),
            library.get("building(14, 30, 12, 2)")->triangles() / 5)
      << "windows are most of a building and go in the distance";
}

// A mesh at the far ends of its ranges still builds, finite and of a size a scene can hold: the
// ranges are what keeps scene data from hanging the loader or taking all of memory.
TEST(GameMeshes, EveryMeshAtTheEndsOfItsRangesBuildsWithinBounds) {
  MeshLibrary library(gameMeshes());
  for (const auto& [name, generator] : gameMeshes()) {
    for (const bool highest : {false, true}) {
      std::string spec = name + "(";
      for (const MeshArg& a : generator.args)
        spec += (spec.back() == '(' ? "" : ", ") + std::to_string(highest ? a.highest : a.lowest);
      spec += ")";
      // At its largest a mesh may be over the budget of one mesh's vertices: then it is refused
      // when a scene names it, and the library makes nothing of it.
      if (const std::string fault = checkMeshSpec(gameMeshes(), spec); !fault.empty()) {
        EXPECT_TRUE(highest) << fault;
        EXPECT_THAT(fault, ::testing::HasSubstr("over the budget of one generated mesh")) << spec;
        EXPECT_TRUE(library.get(spec)->vertices.empty()) << spec;
        continue;
      }
      const auto mesh = library.get(spec);
      EXPECT_LT(mesh->vertices.size(), 2'000'000u) << spec;
      for (const Vertex& v : mesh->vertices) ASSERT_TRUE(std::isfinite(glm::length(v.position))) << spec;
    }
  }
}

TEST(GameMeshes, PiecesSitOnTheGroundWithTheirOrigin) {
  MeshLibrary library(gameMeshes());
  struct Case {
    const char* spec;
    Vec3 min, max;
  };
  const Case cases[] = {
      {"building(12, 20, 10, 3)", {-6, 0, -5}, {6, 21.6f, 5}},  // the roof plant stands 1.6 above the roof
      {"road(30, 10)", {-5, 0, -15}, {5, 0.042f, 15}},
      {"ambulance(5.4, 2.1, 2.45)", {-1.05f, 0.25f, -2.77f}, {1.05f, 2.57f, 2.77f}},
  };
  for (const Case& c : cases) {
    const Bounds b = library.get(c.spec)->bounds;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], c.min[i], 0.1f) << c.spec << " axis " << i;
      EXPECT_NEAR(b.max[i], c.max[i], 0.1f) << c.spec << " axis " << i;
    }
  }
}

TEST(GameMeshes, BadSpecsSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"bilding", "unknown mesh 'bilding'"},
      {"road(30", "lacks its closing ')'"},
      {"road(30, wide)", "'wide' is not a number"},
      {"road(1, 2, 3)", "takes at most 2 numbers"},
      {"", "no mesh name"},
      {"road(1e30, 1e30)", "mesh 'road': length must be from 0.5 to 2000, not 1e+30"},
      {"building(1e5, 1e5, 1e5)", "mesh 'building': width must be from 1 to 500, not 100000"},
      {"building(12, 18, 12, -3e9)", "mesh 'building': style must be from 0 to 1000, not -3e+09"},
      {"car(1e20)", "mesh 'car': style must be from 0 to 1000"},
      {"tree(6, 1e10)", "mesh 'tree': style must be from 0 to 1000"},
      {"sphere(2, 1)", "mesh 'sphere': sides must be from 3 to 48, not 1"},
  };
  for (const auto& [spec, message] : cases) EXPECT_THAT(checkMeshSpec(gameMeshes(), spec), HasSubstr(message)) << spec;
  EXPECT_EQ(checkMeshSpec(gameMeshes(), " tree( 6 , 2 ) "), "");
  MeshLibrary library(gameMeshes());
  EXPECT_TRUE(library.get("bilding")->vertices.empty()) << "a bad spec draws nothing rather than crash";
}
