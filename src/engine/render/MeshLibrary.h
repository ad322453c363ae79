// Meshes made by code: a mesh is named by a spec such as "box", "building(12, 30, 10, 2)" or
// "wheel(0.4, 0.3)" — a generator name and up to a few numbers, each with a default. The engine
// knows the unit primitives; the game registers its own families (city pieces, vehicles,
// markers) in a catalogue of its own and gives it to the worlds it runs. Specs are looked up once
// and kept.
#pragma once

#include <functional>
#include <map>
#include <memory>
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

// A generator makes a mesh from its arguments; missing ones take the defaults.
struct MeshGenerator {
  std::vector<MeshArg> args;
  std::function<MeshData(const std::vector<float>& args, MeshDetail detail)> make;
};

// A generator from a function that builds into a MeshBuilder: f(builder, args, detail).
template <class F>
MeshGenerator meshGenerator(std::vector<MeshArg> args, F f) {
  return {std::move(args), [f](const std::vector<float>& args, MeshDetail detail) {
            MeshData m;
            MeshBuilder b(m);
            f(b, args, detail);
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
// Empty if text names a mesh of the catalogue with a usable argument list, else what is wrong.
std::string checkMeshSpec(const MeshCatalogue& catalogue, std::string_view text);

class MeshLibrary {
 public:
  explicit MeshLibrary(const MeshCatalogue& catalogue) : catalogue_(catalogue) {}
  // The mesh of a spec (an empty mesh for a bad one; checkMeshSpec tells why).
  std::shared_ptr<const MeshData> get(std::string_view spec, MeshDetail detail = MeshDetail::Full);
  const MeshCatalogue& catalogue() const { return catalogue_; }

 private:
  const MeshCatalogue& catalogue_;
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache_[2];
};

// A count argument (sides, rings, floors) held to a range that makes sense.
inline int countArg(float v, int lo, int hi) { return v < float(lo) ? lo : v > float(hi) ? hi : int(v); }

}  // namespace gh
