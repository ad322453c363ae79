/*
 * Turns world-space triangles into the bytes of a Detour tile by way of Recast, or gives back the
 * reason it could not. bakeNavMesh checks the settings and the cell budget, then runs a chain in
 * which each stage feeds the next: height field, compact field, regions, contours, polygons,
 * detail mesh, tile. A stage that fails leaves through failed(), so the result carries a fault and
 * no data. The cell count can be asked for without baking, and bakeKey digests the same inputs so
 * that a caller can reuse a result.
 */
#include "engine/nav/NavMeshBake.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace gh {

namespace {

// The walkable polygons carry one area and one flag: the game has one kind of ground.
constexpr unsigned char kGroundArea = 1;
// Detour's query filter passes a polygon if it shares a flag bit with the filter's include mask,
// so a polygon whose flags stayed 0 could not be walked on.
constexpr unsigned short kWalkFlag = 1;

// Owns Recast's working structures for one bake, so that every early return frees them. It must
// not be copied, or both copies would free the same pointers.
struct RecastParts {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polys = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

NavMeshBake failed(std::string why) {
  NavMeshBake b;
  b.fault = std::move(why);
  return b;
}

}  // namespace

// Vertices are not shared between triangles: the first call uses indices 0, 1, 2 and the second 3,
// 4, 5. The first index has to be taken before the vertices are inserted.
void NavGeometry::addTriangle(const float a[3], const float b[3], const float c[3]) {
  const int first = int(vertices.size() / 3);
  for (const float* v : {a, b, c}) vertices.insert(vertices.end(), v, v + 3);
  triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

uint64_t bakeKey(const NavGeometry& geometry, const NavBakeSettings& settings) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
  mix(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
  // Hashing the struct's raw bytes works because it holds nothing but floats, with no padding
  // between them. A member that brings padding or a pointer would give equal settings different
  // keys.
  mix(&settings, sizeof settings);
  return h;
}

namespace {

struct GroundExtent {
  double width = 0, depth = 0;
};

// Measures x and z, leaving height out. Without a single whole vertex the extent is 0 by 0, which
// navCellsFor() counts as one cell.
GroundExtent extentOf(const NavGeometry& geometry) {
  if (geometry.vertices.size() < 3) return {};
  double lo[2] = {geometry.vertices[0], geometry.vertices[2]}, hi[2] = {lo[0], lo[1]};
  for (size_t i = 0; i + 2 < geometry.vertices.size(); i += 3) {
    const double x = geometry.vertices[i], z = geometry.vertices[i + 2];
    lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
    lo[1] = std::min(lo[1], z), hi[1] = std::max(hi[1], z);
  }
  return {hi[0] - lo[0], hi[1] - lo[1]};
}

}  // namespace

// Ground of 100 by 50 m at 0.5 m a cell gives 201 * 101 = 20301 cells. The count stays in double,
// so huge ground cannot overflow an integer before it is compared with the budget.
double navCellsFor(const NavGeometry& geometry, float cellSize) {
  const GroundExtent e = extentOf(geometry);
  // Recast rounds each side up to whole cells, plus one.
  return (std::floor(e.width / cellSize) + 1) * (std::floor(e.depth / cellSize) + 1);
}

std::string navCellsFault(const NavGeometry& geometry, float cellSize) {
  // Avoids dividing by zero, a negative size or NaN. An empty answer here does not mean the size
  // is valid: callers check its range themselves.
  if (!(cellSize > 0)) return {};
  const double cells = navCellsFor(geometry, cellSize);
  if (cells <= kMostNavCells) return {};
  const GroundExtent e = extentOf(geometry);
  char text[200];
  std::snprintf(text, sizeof text, "the ground is %.0f by %.0f m: %.0f navigation cells of %g m, over the budget of %.0f",
                e.width, e.depth, cells, double(cellSize), kMostNavCells);
  return text;
}

NavMeshBake bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& s) {
  const auto started = std::chrono::steady_clock::now();
  if (geometry.empty()) return failed("there is no ground to walk on");
  if (!(s.cellSize >= 0.05f) || !(s.cellHeight >= 0.05f) || !(s.agentRadius >= 0) || !(s.agentHeight > 0) ||
      !(s.agentClimb >= 0) || !(s.maxSlope > 0 && s.maxSlope < 90))
    return failed("the bake settings are out of range (cells of at least 5 cm, a slope below 90 degrees)");
  // Comes after the range check, since it divides by the cell size, and before Recast allocates
  // anything.
  if (std::string fault = navCellsFault(geometry, s.cellSize); !fault.empty()) return failed(fault);
  const int vertexCount = int(geometry.vertices.size() / 3);
  const int triangleCount = int(geometry.triangles.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounding leans towards the stricter side: height and radius go up to whole voxels, climb goes
  // down. With the default settings 2 m of height is 10 voxels, 0.4 m of climb is 2, and a radius
  // of 0.4 m becomes 1 cell, so walls are kept 0.5 m away.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas are counted in cells, so they grow with the cell size. At 0.5 m a cell, islands under 64
  // cells (16 square metres) are dropped, and regions under 400 cells (100 square metres) are
  // merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most vertices Detour accepts in a polygon; a larger value makes dtCreateNavMeshData
  // fail.
  cfg.maxVertsPerPoly = 6;
  // The game's ground is flat slabs: a few height samples are enough.
  cfg.detailSampleDist = cfg.cs * 16;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Detour keeps a single tile's vertices in 16 bits of voxels.
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 30000 || cfg.height > 30000)
    return failed("the ground is " + std::to_string(int(cfg.bmax[0] - cfg.bmin[0])) + " by " +
                  std::to_string(int(cfg.bmax[2] - cfg.bmin[2])) + " m, too large for one navigation tile");

  rcContext ctx(false);
  RecastParts parts;
  if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return failed("out of memory for the height field");
  // Triangles start unwalkable, and the marking changes those flat enough for the slope limit. The
  // steep ones are still rasterised, which is how walls come to block the ground.
  std::vector<unsigned char> areas(size_t(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                            triangleCount, *parts.solid, cfg.walkableClimb))
    return failed("the triangles could not be voxelised");
  // This pass can make a span walkable when it lies within climb of a walkable one below, such as
  // a kerb. The next two take away ledges and spans without headroom, so running it after them
  // could bring back what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);

  // Erosion has to come before the regions, so that they cover just the ground where an agent's
  // centre may be. The border size is 0 because the whole ground is one tile with no neighbours.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact) ||
      !rcBuildRegionsMonotone(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return failed("the walkable regions could not be found");
  if (!rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours) ||
      !rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys) ||
      !rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *parts.detail))
    return failed("the walkable polygons could not be made");
  // Reached when, for example, all the ground is steeper than maxSlope or erosion has eaten it
  // away.
  if (parts.polys->npolys == 0) return failed("nothing is walkable");

  for (int i = 0; i < parts.polys->npolys; ++i) {
    if (parts.polys->areas[i] == RC_WALKABLE_AREA) parts.polys->areas[i] = kGroundArea;
    parts.polys->flags[i] = kWalkFlag;
  }

  dtNavMeshCreateParams p{};
  p.verts = parts.polys->verts;
  p.vertCount = parts.polys->nverts;
  p.polys = parts.polys->polys;
  p.polyAreas = parts.polys->areas;
  p.polyFlags = parts.polys->flags;
  p.polyCount = parts.polys->npolys;
  p.nvp = parts.polys->nvp;
  p.detailMeshes = parts.detail->meshes;
  p.detailVerts = parts.detail->verts;
  p.detailVertsCount = parts.detail->nverts;
  p.detailTris = parts.detail->tris;
  p.detailTriCount = parts.detail->ntris;
  // Detour takes these three in metres, unlike the voxel counts in cfg: a height of 2 m is passed
  // as 2, not 10.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  // The polygon vertices are stored as cell offsets from this corner, so the bounds must come from
  // the same polygon mesh.
  std::memcpy(p.bmin, parts.polys->bmin, sizeof p.bmin);
  std::memcpy(p.bmax, parts.polys->bmax, sizeof p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  // The tree lets Detour find polygons near a point without testing every one in the tile.
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return failed("the navigation tile could not be made");

  NavMeshBake bake;
  bake.data.assign(data, data + size);
  // The buffer came from Detour's allocator, so it goes back through dtFree once its bytes are
  // copied.
  dtFree(data);
  bake.polygons = parts.polys->npolys;
  bake.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return bake;
}

}  // namespace gh
