// Meshes made by code: a mesh is named by a spec such as "box", "building(12, 30, 10, 2)" or
// "wheel(0.4, 0.3)" — a generator name and up to a few numbers, each with a default. The engine
// knows the unit primitives; the game registers its own families (city pieces, vehicles,
// markers) in a catalogue of its own and gives it to the worlds it runs. Specs are looked up once
// and kept.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace gh {

class World;

struct MeshSpec {
  std::string name;
  std::vector<float> args;
};

// The spec, or an empty name and a fault in `fault`.
MeshSpec parseMeshSpec(std::string_view text, std::string* fault);

// Far meshes leave out what cannot be seen from afar (windows, lane markings, zebra stripes) and
// stand in for the full ones in distant parts of the city and the minimap.
enum class MeshDetail { Full, Far };

// One number a generator takes: what it means, its default, and the range the generator can
// make a mesh of. Scene data outside it is refused when the scene loads: a road a light year
// long would take forever to mark, a building a hundred kilometres high all of memory.
struct MeshArg {
  const char* name;
  float byDefault;
  float lowest;
  float highest;
};

// The most vertices one generated mesh may have (the largest of the game's, a long row of
// houses, has about 4,500), and all the meshes one library makes together (the city's come to
// about 140,000; 28 bytes a vertex). A scene that names a mesh past the first is refused when it
// loads; a mesh that would take the library past the second is drawn as nothing, said once.
inline constexpr size_t kMostMeshVertices = 50000;
inline constexpr size_t kMostLibraryVertices = 1000000;

// A generator makes a mesh from its arguments; missing ones take the defaults. It stops at
// mostVertices and gives nothing instead of a mesh that would pass them; counting, it gives an
// empty mesh when the mesh keeps to them.
struct MeshGenerator {
  std::vector<MeshArg> args;
  std::function<std::optional<MeshData>(const std::vector<float>& args, MeshDetail detail, size_t mostVertices,
                                        MeshBuilder::Mode mode)>
      make;
};

// A generator from a function that builds into a MeshBuilder: f(builder, args, detail).
template <class F>
MeshGenerator meshGenerator(std::vector<MeshArg> args, F f) {
  return {std::move(args),
          [f](const std::vector<float>& args, MeshDetail detail, size_t mostVertices, MeshBuilder::Mode mode) -> std::optional<MeshData> {
            MeshData m;
            MeshBuilder b(m, mostVertices, mode);
            f(b, args, detail);
            if (b.overBudget()) return std::nullopt;
            return m;
          }};
}

// The generators a world's scenes may name, by generator name.
using MeshCatalogue = std::map<std::string, MeshGenerator, std::less<>>;
// The engine's own: the unit primitives (box, cylinder, cone, sphere, plane, disc).
void addPrimitiveMeshes(MeshCatalogue& c);
const MeshCatalogue& primitiveMeshes();
// The catalogue a world's meshes come from: the one set as its service
// (world.setService<const MeshCatalogue>), else the primitives alone.
const MeshCatalogue& meshCatalogueOf(const World& world);
// Empty if text names a mesh of the catalogue with a usable argument list within the budget of
// one mesh's vertices, else what is wrong. The vertices are counted by making the mesh once (at
// most up to the budget), and the count is kept for the rest of the run.
std::string checkMeshSpec(const MeshCatalogue& catalogue, std::string_view text);

class MeshLibrary {
 public:
  // `report` hears once when the library's budget of vertices runs out.
  explicit MeshLibrary(const MeshCatalogue& catalogue, std::function<void(const std::string&)> report = {})
      : catalogue_(catalogue), report_(std::move(report)) {}
  // The mesh of a spec (an empty mesh for a bad one, checkMeshSpec tells why, or for one that
  // would take the library past kMostLibraryVertices).
  std::shared_ptr<const MeshData> get(std::string_view spec, MeshDetail detail = MeshDetail::Full);
  const MeshCatalogue& catalogue() const { return catalogue_; }
  size_t vertices() const { return vertices_; }

 private:
  const MeshCatalogue& catalogue_;
  std::function<void(const std::string&)> report_;
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache_[2];
  size_t vertices_ = 0;
  bool budgetReported_ = false;
};

// A count argument (sides, rings, floors) held to a range that makes sense.
inline int countArg(float v, int lo, int hi) { return v < float(lo) ? lo : v > float(hi) ? hi : int(v); }

}  // namespace gh
