// Baking a navigation mesh: the triangles an agent may stand on, voxelised and turned into the
// polygons that paths are found over. Ground that is flat enough is walkable; anything that rises
// above an agent's climb (a building, a wall) cuts it, and the walkable area keeps an agent's
// radius away from such edges.
//
// bakeNavMesh touches nothing but its arguments, so it runs on a worker thread while a level
// loads; the result is plain bytes that a NavMesh is made from on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gh {

// World-space triangles: three floats a vertex, three vertex indices a triangle.
struct NavGeometry {
  std::vector<float> vertices;
  std::vector<int> triangles;

  void addTriangle(const float a[3], const float b[3], const float c[3]);
  bool empty() const { return triangles.empty(); }
};

struct NavBakeSettings {
  float cellSize = 0.5f;      // metres across a voxel
  float cellHeight = 0.2f;    // metres up a voxel
  float agentRadius = 0.4f;   // the walkable area keeps this far from walls
  float agentHeight = 2.0f;   // room an agent needs above the ground
  float agentClimb = 0.4f;    // kerbs up to this high are stepped over
  float maxSlope = 45;        // degrees
};

struct NavMeshBake {
  std::vector<unsigned char> data;  // a Detour tile, empty when the bake failed
  std::string fault;                // why it failed
  int polygons = 0;
  double milliseconds = 0;          // how long the bake took
};

// The most cells (columns of voxels) one bake may have: a square kilometre at half a metre a
// cell, ten times a level of the game. Each cell costs the bake memory in every one of its
// stages, so a ground too large for its cell size is refused before any of them.
inline constexpr double kMostNavCells = 4000000;

// The cells a bake of the geometry at that cell size would have.
double navCellsFor(const NavGeometry& geometry, float cellSize);
// Empty while the geometry fits the budget at that cell size; otherwise why it does not.
std::string navCellsFault(const NavGeometry& geometry, float cellSize);

NavMeshBake bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

// A digest of what a bake depends on, so that a level whose geometry has not changed is not
// baked again.
uint64_t bakeKey(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace gh
