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
