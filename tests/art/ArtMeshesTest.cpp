#include <gmock/gmock.h>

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
  };
  for (const auto& [spec, message] : cases) EXPECT_THAT(checkMeshSpec(gameMeshes(), spec), HasSubstr(message)) << spec;
  EXPECT_EQ(checkMeshSpec(gameMeshes(), " tree( 6 , 2 ) "), "");
  MeshLibrary library(gameMeshes());
  EXPECT_TRUE(library.get("bilding")->vertices.empty()) << "a bad spec draws nothing rather than crash";
}
