// Where a world's meshes come from: the engine knows its primitives; a game gives its worlds a
// catalogue of its own, and the renderer's library and the scene checks use that one.
#include <gmock/gmock.h>

#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "support/EngineComponents.h"

using namespace gh;
using namespace gh::test;

TEST(MeshCatalogue, AWorldKnowsThePrimitivesUntilItIsGivenACatalogue) {
  World world(engineComponents());
  EXPECT_EQ(checkMeshSpec(meshCatalogueOf(world), "sphere(4, 6)"), "");
  EXPECT_EQ(checkMeshSpec(meshCatalogueOf(world), "road(30, 10)"), "unknown mesh 'road'") << "no game's meshes";

  MeshCatalogue game;
  game["slab"] = meshGenerator({{"size", 2, 0.1f, 100}}, [](MeshBuilder& b, const std::vector<float>& a, MeshDetail) {
    b.box(Vec3(0), Vec3(a[0], 0.1f, a[0]), Rgba{});
  });
  world.setService<const MeshCatalogue>(&game);
  EXPECT_EQ(checkMeshSpec(meshCatalogueOf(world), "slab(3)"), "");
  EXPECT_EQ(checkMeshSpec(meshCatalogueOf(world), "box"), "unknown mesh 'box'") << "the game's catalogue alone";
  MeshLibrary library(meshCatalogueOf(world));
  EXPECT_NEAR(library.get("slab(3)")->bounds.max.x, 1.5f, 1e-5f) << "built by the game's generator";
}

// A scene may name a mesh of up to kMostMeshVertices vertices; one more is refused by the check
// its scene runs at load. The library makes meshes up to kMostLibraryVertices in all, then
// draws the next as nothing and says so once.
TEST(MeshCatalogue, AMeshOverItsBudgetIsRefusedAndTheLibraryStopsAtItsOwn) {
  MeshCatalogue strips;
  // n quads side by side: 4 n vertices.
  strips["strip"] = meshGenerator({{"quads", 1, 1, 1e6f}, {"tag", 0, 0, 1e6f}}, [](MeshBuilder& b, const std::vector<float>& a, MeshDetail) {
    for (int i = 0; i < int(a[0]); ++i) b.quad({float(i), 0, 0}, {float(i) + 1, 0, 0}, {float(i) + 1, 0, 1}, {float(i), 0, 1}, Rgba{});
  });
  const std::string within = "strip(" + std::to_string(kMostMeshVertices / 4) + ")";
  const std::string past = "strip(" + std::to_string(kMostMeshVertices / 4 + 1) + ")";
  EXPECT_EQ(checkMeshSpec(strips, within), "");
  EXPECT_EQ(checkMeshSpec(strips, past), "mesh '" + past + "' has more than 50000 vertices, over the budget of one generated mesh");

  std::vector<std::string> reports;
  MeshLibrary library(strips, [&](const std::string& line) { reports.push_back(line); });
  EXPECT_EQ(library.get(past)->vertices.size(), 0u) << "made of nothing";
  const size_t fit = kMostLibraryVertices / kMostMeshVertices;
  for (size_t i = 0; i < fit; ++i)
    EXPECT_EQ(library.get(within.substr(0, within.size() - 1) + ", " + std::to_string(i) + ")")->vertices.size(), kMostMeshVertices);
  EXPECT_EQ(library.vertices(), kMostLibraryVertices);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(library.get("strip(1, 999)")->vertices.size(), 0u) << "past the library's budget";
  EXPECT_EQ(library.get("strip(2, 999)")->vertices.size(), 0u);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], ::testing::HasSubstr("mesh 'strip(1, 999)' and any more are drawn as nothing: the meshes made come to more "
                                               "than 1000000 vertices, over the budget of all generated meshes"));
}
