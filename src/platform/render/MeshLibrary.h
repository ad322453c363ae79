// The game's meshes, all made by code: a mesh is named by a spec such as "box",
// "building(12, 30, 10, 2)" or "wheel(0.4, 0.3)" — a generator name and up to a few numbers, each
// with a default. Specs are looked up once and kept.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"

namespace gh {

struct MeshSpec {
  std::string name;
  std::vector<float> args;
};

// The spec, or an empty name and a fault in `fault`.
MeshSpec parseMeshSpec(std::string_view text, std::string* fault);

// Far meshes leave out what cannot be seen from afar (windows, lane markings, zebra stripes) and
// stand in for the full ones in distant parts of the city and the minimap.
enum class MeshDetail { Full, Far };

// A generator makes a mesh from its arguments; missing ones take the defaults.
struct MeshGenerator {
  std::vector<float> defaults;
  std::function<MeshData(const std::vector<float>& args, MeshDetail detail)> make;
};

// A generator from a function that builds into a MeshBuilder: f(builder, args, detail).
template <class F>
MeshGenerator meshGenerator(std::vector<float> defaults, F f) {
  return {std::move(defaults), [f](const std::vector<float>& args, MeshDetail detail) {
            MeshData m;
            MeshBuilder b(m);
            f(b, args, detail);
            return m;
          }};
}

using MeshCatalogue = std::map<std::string, MeshGenerator, std::less<>>;
// Every generator the game has (primitives, city pieces, vehicles, markers).
const MeshCatalogue& meshCatalogue();
// Empty if text names a known mesh with a usable argument list, else what is wrong.
std::string checkMeshSpec(std::string_view text);

class MeshLibrary {
 public:
  // The mesh of a spec (an empty mesh for a bad one; checkMeshSpec tells why).
  std::shared_ptr<const MeshData> get(std::string_view spec, MeshDetail detail = MeshDetail::Full);

 private:
  std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache_[2];
};

// A count argument (sides, rings, floors) held to a range that makes sense.
inline int countArg(float v, int lo, int hi) { return v < float(lo) ? lo : v > float(hi) ? hi : int(v); }

// Generator families, one file each.
void addPrimitiveMeshes(MeshCatalogue& c);
void addCityMeshes(MeshCatalogue& c);
void addVehicleMeshes(MeshCatalogue& c);
void addMarkerMeshes(MeshCatalogue& c);
void addLevelMeshes(MeshCatalogue& c);

}  // namespace gh
