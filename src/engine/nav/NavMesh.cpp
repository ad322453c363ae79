/*
 * Wraps Detour's mesh, path query and crowd, all built by load() from one baked tile. findPath()
 * and nearestPoint() answer at once from the query. Agents go through the crowd instead:
 * addAgent() gives an index, requestMove() files a destination, step() plans and moves, and
 * agentState() reports the result. An index is good until removeAgent(), after which the crowd may
 * give it to another agent.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

namespace gh {

namespace {

// Limits both the polygons and the corners of a path. A longer route is cut here, so its last
// polygon is not the goal and findPath() reports the goal as not reached.
constexpr int kMaxPathPolys = 512;
constexpr int kQueryNodes = 4096;
// How far from a point a path's end or an agent's place is looked for on the mesh.
const float kNearExtents[3] = {2, 4, 2};
// How far an unreachable destination's nearest mesh point is looked for.
const float kFarExtents[3] = {200, 50, 200};

// Relies on x, y and z lying side by side as floats. The pointer is good only as long as the
// vector is.
const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* f) { return {f[0], f[1], f[2]}; }

dtCrowdAgentParams crowdParams(const NavAgentMotion& m) {
  dtCrowdAgentParams p{};
  p.radius = m.radius;
  p.height = m.height;
  p.maxAcceleration = m.acceleration;
  p.maxSpeed = m.maxSpeed;
  // No neighbours: agents do not steer round one another, and their bodies meet in physics.
  p.collisionQueryRange = 0;
  // In metres: a radius of 0.5 gives 15.
  p.pathOptimizationRange = m.radius * 30;
  p.separationWeight = 0;
  // The flags for obstacle avoidance and separation are left out, in keeping with the zero query
  // range above.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  return p;
}

}  // namespace

struct NavMesh::Parts {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  // As constructed it passes polygons with at least one flag set, so a walkable polygon baked with
  // no flags would never be found.
  dtQueryFilter filter;
  // The crowd and the query both point into the mesh, so the mesh goes last.
  ~Parts() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Corners at (0,0,0), (3,0,0) and (3,0,4) give 7; a path with fewer than two corners gives 0.
float NavPath::length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

std::unique_ptr<NavMesh> NavMesh::load(const std::vector<unsigned char>& data, std::string* fault) {
  auto parts = std::make_unique<Parts>();
  // The mesh frees its copy of the tile when it goes.
  auto* tile = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  std::memcpy(tile, data.data(), data.size());
  if (dtStatusFailed(parts->mesh->init(tile, int(data.size()), DT_TILE_FREE_DATA))) {
    // The mesh owns the tile only once init() succeeds; until then it has to be freed here.
    dtFree(tile);
    if (fault) *fault = "the baked navigation data does not load";
    return nullptr;
  }
  // From here on a failure needs no clean-up of its own: Parts frees everything, the tile
  // included.
  if (dtStatusFailed(parts->query->init(parts->mesh, kQueryNodes)) ||
      !parts->crowd->init(kMaxAgents, kMaxAgentRadius, parts->mesh)) {
    if (fault) *fault = "out of memory for navigation queries";
    return nullptr;
  }
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(parts)));
}

NavMesh::NavMesh(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because Parts is complete only in this file, and unique_ptr needs that to delete
// it.
NavMesh::~NavMesh() = default;

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 halfExtents) const {
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // tested.
  if (dtStatusFailed(parts_->query->findNearestPoly(raw(p), raw(halfExtents), &parts_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  return vec(nearest);
}

NavPath NavMesh::findPath(Vec3 from, Vec3 to) const {
  NavPath out;
  dtPolyRef start = 0, goal = 0;
  float startPoint[3], goalPoint[3];
  const dtNavMeshQuery& q = *parts_->query;
  if (dtStatusFailed(q.findNearestPoly(raw(from), kNearExtents, &parts_->filter, &start, startPoint)) || !start) return out;
  bool goalOnMesh = true;
  // The goal gets a second, wider search that the start does not. A goal 10 metres off the mesh's
  // edge misses the near box, is found by the far one, and gives a path with reachesGoal false.
  if (dtStatusFailed(q.findNearestPoly(raw(to), kNearExtents, &parts_->filter, &goal, goalPoint)) || !goal) {
    goalOnMesh = false;
    if (dtStatusFailed(q.findNearestPoly(raw(to), kFarExtents, &parts_->filter, &goal, goalPoint)) || !goal) return out;
  }
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = q.findPath(start, goal, startPoint, goalPoint, &parts_->filter, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return out;
  // A partial path ends on the polygon nearest the goal that can be reached.
  float end[3];
  std::memcpy(end, goalPoint, sizeof end);
  const bool partial = polys[count - 1] != goal;
  // Ends the path at the point of the last reachable polygon nearest the goal, since goalPoint
  // lies on a polygon outside the path.
  if (partial) q.closestPointOnPoly(polys[count - 1], goalPoint, end, nullptr);
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  q.findStraightPath(startPoint, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxPathPolys);
  for (int i = 0; i < cornerCount; ++i) out.corners.push_back(vec(corners + 3 * i));
  out.reachesGoal = goalOnMesh && !partial;
  return out;
}

// The crowd puts the agent on the mesh near position. One with no mesh close by still gets an
// index but does not walk.
int NavMesh::addAgent(Vec3 position, const NavAgentMotion& motion) {
  const dtCrowdAgentParams p = crowdParams(motion);
  return parts_->crowd->addAgent(raw(position), &p);
}

void NavMesh::removeAgent(int index) { parts_->crowd->removeAgent(index); }

// Replaces the agent's settings as a whole; its path and destination stay.
void NavMesh::setMotion(int index, const NavAgentMotion& motion) {
  const dtCrowdAgentParams p = crowdParams(motion);
  parts_->crowd->updateAgentParameters(index, &p);
}

void NavMesh::placeAgent(int index, Vec3 position) {
  dtCrowdAgent* ag = parts_->crowd->getEditableAgent(index);
  if (!ag || !ag->active) return;
  // Within a tenth of a millimetre nothing is done, so handing the crowd its own position back
  // leaves the agent's path alone.
  if (glm::distance(vec(ag->npos), position) < 1e-4f) return;
  // Slides the agent over the mesh from where it stands, so an edge can stop it short of position.
  // The place actually reached is then copied back, which keeps the agent and its path corridor in
  // agreement.
  ag->corridor.movePosition(raw(position), parts_->query, &parts_->filter);
  dtVcopy(ag->npos, ag->corridor.getPos());
}

// Only files the request: the path is worked out during later calls to step(), and agentState()
// says Pending until then.
bool NavMesh::requestMove(int index, Vec3 destination) {
  dtPolyRef ref = 0;
  float point[3];
  const dtNavMeshQuery& q = *parts_->query;
  if (dtStatusFailed(q.findNearestPoly(raw(destination), kNearExtents, &parts_->filter, &ref, point)) || !ref) {
    if (dtStatusFailed(q.findNearestPoly(raw(destination), kFarExtents, &parts_->filter, &ref, point)) || !ref) return false;
  }
  return parts_->crowd->requestMoveTarget(index, ref, point);
}

void NavMesh::stopAgent(int index) { parts_->crowd->resetMoveTarget(index); }

void NavMesh::step(float dt) { parts_->crowd->update(dt, nullptr); }

// An index that is out of range or not in use gives the default state, with no path.
NavAgentState NavMesh::agentState(int index) const {
  NavAgentState s;
  const dtCrowdAgent* ag = parts_->crowd->getAgent(index);
  if (!ag || !ag->active) return s;
  s.position = vec(ag->npos);
  s.velocity = vec(ag->vel);
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_NONE: s.path = NavAgentState::Path::None; break;
    case DT_CROWDAGENT_TARGET_FAILED: s.path = NavAgentState::Path::Failed; break;
    case DT_CROWDAGENT_TARGET_VALID: s.path = NavAgentState::Path::Valid; break;
    case DT_CROWDAGENT_TARGET_VELOCITY: s.path = NavAgentState::Path::None; break;
    // The states left are those of a request still being worked on.
    default: s.path = NavAgentState::Path::Pending; break;
  }
  // Without a valid path, remaining stays 0, so a 0 means arrival only together with Path::Valid.
  if (s.path != NavAgentState::Path::Valid) return s;
  s.partial = ag->partial;
  s.pathEnd = vec(ag->corridor.getTarget());
  // The corners ahead, then the rest of the way in a straight line when they do not reach the end.
  Vec3 at = s.position;
  float sum = 0;
  bool ended = false;
  // The crowd keeps just the next few corners, so a long path's end is often not among them.
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = vec(ag->cornerVerts + 3 * i);
    sum += glm::distance(at, c);
    at = c;
    ended = ended || (ag->cornerFlags[i] & DT_STRAIGHTPATH_END);
  }
  // With corners 3 and 4 metres on and the end 10 metres past the last, remaining is 17; the real
  // way may be longer, as this last stretch ignores bends.
  if (!ended) sum += glm::distance(at, s.pathEnd);
  s.remaining = sum;
  return s;
}

}  // namespace gh
