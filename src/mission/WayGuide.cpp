#include "mission/WayGuide.h"

#include <algorithm>
#include <cmath>

#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "mission/NextGoal.h"
#include "mission/PlayerScipt.h"
#include "mission/WayAhead.h"
#include "engine/scene/SceneRefs.h"
#include "engine/core/World.h"
#include "engine/render/Minimap.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FieldBinding.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/ui/UiSystem.h"
#include "levels/LevelMap.h"
#include "levels/RoadGrid.h"

namespace gh {


namespace {

// The way is worked out again this often, or at once when its goal moves or the follower leaves
// the way by more than a street's width.
constexpr double kReplanEvery = 0.25;
constexpr float kOffTheWay = 10;
// The walker is told how to get in once within this far of the way in, and again after going
// farther off than the second.
constexpr float kNearTheWayIn = 12;
constexpr float kFarFromTheWayIn = 25;
// A vehicle crossing a gate's line up to this far beyond its reach has gone past it.
constexpr float kBesideAGate = 10;
// Driving, the arrow looks at least as far ahead as the vehicle goes in this long.
constexpr float kLookAheadSeconds = 1.3f;
// Nearer than the look-ahead and this, a stop is pointed at directly.
constexpr float kStopNear = 10;
// A gate tells the turn after it when the way from it turns within this far, on past the gate
// after it where that one stands on the way: a gate soon after another would tell its turn too
// late for a driver to slow for it.
constexpr float kTurnNear = 48;
// A bend sharper than this is a turn; less is the way moving over to a lane.
constexpr float kTurnAngle = 25;
constexpr float kWayBack = 150;
// The turn arrow on a gate's beam is this wide (metres); the guide arrow fades to this over it,
// this much a second.
constexpr float kBeamArrowWidth = 4;
constexpr float kGuideFadedAlpha = 0.15f;
constexpr float kGuideFadeRate = 4;
constexpr float kDegrees = 180.0f / 3.14159265f;

const Vec4 kRouteColour{0.1f, 0.75f, 1.0f, 1.0f};
const Vec4 kOnwardColour{0.1f, 0.75f, 1.0f, 0.55f};

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

const PlayerScipt* routeRules(const GameManager& gm) {
  const GameObject* car = gm.vehicle();
  return car ? car->getComponent<PlayerScipt>() : nullptr;
}

// What comes after the gate the route gate stands at: the stop that passing it shows, else the
// next marker of the route, or, after a route's last gate, what the route leads to (a
// destination, a stop).
const GameObject* gateAfter(const GameManager& gm) {
  const PlayerScipt* rules = routeRules(gm);
  if (!rules) return nullptr;
  if (const GameObject* stop = rules->stopShownAtGate()) return stop;
  if (const GameObject* next = rules->markerAhead(1)) return next;
  return rules->routeLeadsTo();
}

// And what comes after that, where it is a gate: the marker after it, or what the route leads
// to. Nothing after a stop or a destination, where the vehicle stops.
const GameObject* gateAfterNext(const GameManager& gm) {
  const PlayerScipt* rules = routeRules(gm);
  if (!rules || rules->stopShownAtGate() || !rules->markerAhead(1)) return nullptr;
  if (const GameObject* next = rules->markerAhead(2)) return next;
  return rules->routeLeadsTo();
}

void showAt(const Ref<GameObject>& shown, const GameObject* at) {
  if (!shown) return;
  if (!at) return deactivate(shown.get());
  shown->transform().setPosition(at->transform().position());
  activate(shown.get());
}

}  // namespace

void WayGuide::lateUpdate() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || !gm->manager) return;
  const Manager& m = *gm->manager;
  const bool driving = activeInHierarchy(gm->vehicleCam);
  const bool controlled = gm->playerHasControls();
  const GameObject* follower = !controlled ? nullptr
                               : driving   ? gm->vehicle()
                               : activeInHierarchy(m.character) ? m.character.get()
                                                                 : nullptr;
  const GameObject* goal = nullptr;
  if (follower) goal = !driving && activeInHierarchy(m.carEnterCheckP) ? m.carEnterCheckP.get() : nextGoal(*gm);
  const GameObject* gate = m.checkPoint.get();
  const GameObject* after = goal && goal == gate ? gateAfter(*gm) : nullptr;

  MiniMap* map = miniMap ? miniMap->getComponent<MiniMap>() : nullptr;
  // The map and the markers at the screen's edge go with the rest: a cutscene is a picture.
  if (map) map->setEnabled(controlled);
  // On foot the camera turns apart from the walker: the map turns with the view, as the guide
  // arrow does, so that up on the map, the arrow and the screen all mean ahead.
  if (map) map->facing = !driving && footCamera ? footCamera.get()->ref() : Ref<GameObject>{};
  if (!follower || !goal) {
    way_.clear();
    onward_.clear();
    plannedFor_ = nullptr;
    if (map) map->lines.clear();
    showAt(beacon, nullptr);
    showAt(nextGate, nullptr);
    showArrow(nullptr, driving, nullptr);
    showTurnAtGate(nullptr);
    giveWayToTheBeam(nullptr, gate);
    return;
  }
  plan(*gm, *follower, *goal, driving);
  if (after && onward_.empty()) {
    onward_ = wayBetween(*gm, goal->transform().position(), after->transform().position(), true, world());
    const GameObject* afterNext = gateAfterNext(*gm);
    beyond_ = afterNext ? wayBetween(*gm, after->transform().position(), afterNext->transform().position(), true, world()) : std::vector<Vec3>{};
  } else if (!after) {
    onward_.clear();
  }
  if (map) {
    map->lines.clear();
    if (!onward_.empty()) map->lines.push_back({onward_, kOnwardColour, 7});
    map->lines.push_back({way_, kRouteColour, 9});
  }
  showAt(beacon, goal == gate ? nullptr : goal);
  showNextAfter(after);
  showArrow(follower, driving, goal == gate ? nullptr : goal);
  if (driving && goal == gate) watchForAMissedGate(*follower, *gate);
  // Heading for a stop now, or out of the vehicle: no gate is being gone past.
  if (toldOfAMiss_ && (!driving || goal != gate)) {
    ScreenNotice::dismiss(world());
    toldOfAMiss_ = false;
  }
  if (!driving) tellTheWayIn(*follower, goal == m.carEnterCheckP.get() ? goal : nullptr);
  showTurnAtGate(goal == gate ? gate : nullptr);
  giveWayToTheBeam(driving && goal == gate ? follower : nullptr, gate);
}

void WayGuide::plan(const GameManager& gm, const GameObject& follower, const GameObject& goal, bool driving) {
  const Vec3 from = follower.transform().position(), to = goal.transform().position();
  const double now = world().time().unscaledTime;
  const bool goalMoved = plannedFor_ != &goal || glm::distance(plannedGoal_, to) > 0.5f;
  if (goalMoved) onward_.clear();
  const bool due = plannedAt_ < 0 || now - plannedAt_ >= kReplanEvery;
  if (!goalMoved && !due && flat(from, plannedFrom_) < kOffTheWay) {
    if (!way_.empty()) way_.front() = from;
    return;
  }
  way_ = wayBetween(gm, from, to, driving, world());
  plannedFor_ = &goal;
  plannedFrom_ = from;
  plannedGoal_ = to;
  plannedAt_ = now;
}

// The faint marker on the minimap for what comes after the next gate, in that one's own look (a
// stop's, a destination's) or else a gate's.
void WayGuide::showNextAfter(const GameObject* after) {
  showAt(nextGate, after);
  MinimapMarker* faint = nextGate ? nextGate->getComponent<MinimapMarker>() : nullptr;
  if (!faint || !after) return;
  if (!gateLook_) gateLook_ = Look{faint->icon, faint->color};
  const MinimapMarker* own = after->getComponent<MinimapMarker>();
  faint->icon = own ? own->icon : gateLook_->icon;
  faint->color = own ? Vec4(Vec3(own->color), gateLook_->color.w) : gateLook_->color;
}

namespace {

// Driving, the way runs from the vehicle to the corner of the lane it keeps to, and turns there. A
// vehicle over in the other lane, or astride the centre line, would see the arrow slant across the
// street to that corner, even the other way from the turn after it; so the way is moved over to
// the vehicle's own place across its street, and the arrow points down the street, then into the
// turn. Not where the goal itself comes first (a gate on the centre line, a stop): that is steered
// for.
std::vector<Vec3> fromTheVehiclesPlace(std::vector<Vec3> road, const GameManager& gm) {
  const GameObject* level = gm.levelRoot();
  const RoadGrid* grid = level ? level->getComponent<RoadGrid>() : nullptr;
  if (!grid) return road;
  const Vec3 toCorner = (road[1] - road[0]) * Vec3(1, 0, 1);
  const Vec3 x = grid->transform().right(), z = grid->transform().forward();
  const Vec3 street = std::abs(glm::dot(toCorner, x)) > std::abs(glm::dot(toCorner, z)) ? x : z;
  const Vec3 aside = toCorner - street * glm::dot(toCorner, street);
  if (glm::length(aside) > grid->cell) return road;
  for (size_t i = 1; i < road.size(); ++i) road[i] -= aside;
  return road;
}

}  // namespace

// The arrow turned from the way the screen looks (the chase camera's view, the walker's) to the
// point a little way ahead along the route: on past a gate into the way after it, so that the arrow
// swings into the turn the gate's beam shows as the gate comes near, and farther ahead the faster
// the vehicle goes, so that the turn shows while there is time to slow for it.
void WayGuide::showArrow(const GameObject* follower, bool driving, const GameObject* stop) {
  GameObject* shown = arrow.get();
  if (!shown) return;
  const GameManager* gm = GameManager::Instance;
  const GameObject* view = driving ? (gm ? gm->vehicleCam.get() : nullptr) : footCamera.get();
  if (!follower || !view || way_.size() < 2) return deactivate(shown);
  const Vec3 from = follower->transform().position();
  std::vector<Vec3> road = way_;
  if (!onward_.empty()) road.insert(road.end(), onward_.begin() + 1, onward_.end());
  if (driving && gm && way_.size() > 2) road = fromTheVehiclesPlace(std::move(road), *gm);
  float reach = kLookAheadOnFoot;
  if (driving) {
    const RigidBody* body = follower->getComponent<RigidBody>();
    reach = std::max(kLookAheadDriving, (body ? glm::length(body->velocity()) : 0.0f) * kLookAheadSeconds);
  }
  // A stop in reach is pointed at itself: its pad stands beside the lane the way runs along, and
  // a point down the lane would lead past it.
  const bool stopInReach = stop && flat(from, stop->transform().position()) <= reach + kStopNear;
  const Vec3 ahead = stopInReach ? stop->transform().position() : pointAhead(road, from, reach);
  const Vec3 look = view->transform().forward();
  const float wanted = std::atan2(ahead.x - from.x, ahead.z - from.z), facing = std::atan2(look.x, look.z);
  float turn = (wanted - facing) * kDegrees;
  while (turn > 180) turn -= 360;
  while (turn < -180) turn += 360;
  for (Image* image : shown->getComponentsInChildren<Image>()) image->turn = turn;
  activate(shown);
}

// At a gate before a turn, the arrow of that turn on its beam: the way on from the gate is the
// onward line and, past the gate after it, the way beyond; where it first turns, if near, says
// which way.
void WayGuide::showTurnAtGate(const GameObject* gate) {
  int side = 0;
  std::vector<Vec3> road = onward_;
  if (!road.empty() && beyond_.size() >= 2) road.insert(road.end(), beyond_.begin() + 1, beyond_.end());
  const Vec3 facing = gate ? gate->transform().forward() : Vec3(0);
  // Only a way that leaves the gate ahead of it: a gate passed the other way tells nothing.
  const bool ahead = road.size() >= 2 && glm::dot(Vec2(road[1].x - road[0].x, road[1].z - road[0].z), Vec2(facing.x, facing.z)) > 0;
  float along = 0;
  for (size_t i = 1; gate && ahead && i + 1 < road.size(); ++i) {
    along += flat(road[i - 1], road[i]);
    if (along >= kTurnNear) break;
    const Vec2 in = glm::normalize(Vec2(road[i].x - road[i - 1].x, road[i].z - road[i - 1].z));
    const Vec2 out = glm::normalize(Vec2(road[i + 1].x - road[i].x, road[i + 1].z - road[i].z));
    const float bend = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)) * kDegrees;
    if (bend < kTurnAngle) continue;
    if (bend > kWayBack) break;  // a way back is no turn to sign
    const float cross = in.y * out.x - in.x * out.y;  // + when the way turns right (clockwise seen from above)
    side = cross > 0 ? 1 : -1;
    break;
  }
  if (turnLeft) (side < 0 ? activate(turnLeft.get()) : deactivate(turnLeft.get()));
  if (turnRight) (side > 0 ? activate(turnRight.get()) : deactivate(turnRight.get()));
}

// The guide arrow fades while the turn arrow on a gate's beam stands behind it on the screen (as
// the gate comes near on a wide screen): the turn reads on the beam, and the guide arrow, which
// agrees, comes back as the beam's arrow leaves it.
void WayGuide::giveWayToTheBeam(const GameObject* vehicle, const GameObject* gate) {
  CanvasGroup* group = arrow ? arrow->getComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  const GameObject* turn = turnLeft && turnLeft->activeInHierarchy()     ? turnLeft.get()
                           : turnRight && turnRight->activeInHierarchy() ? turnRight.get()
                                                                         : nullptr;
  const GameManager* gm = GameManager::Instance;
  const UiSystem* ui = world().service<UiSystem>();
  const Camera* view = gm && gm->vehicleCam ? gm->vehicleCam->getComponentInChildren<Camera>() : nullptr;
  bool behind = false;
  if (vehicle && gate && turn && ui && view && arrow->activeInHierarchy())
    if (const auto disc = ui->onScreen(*arrow)) {
      const Vec2 screen = ui->screenSize();
      const Mat4 seen = view->projection(screen.x / std::max(screen.y, 1.0f)) * view->view();
      // The beam's arrow, half its width to either side and a metre up and down, on the screen
      // (pixels from the top left, as the canvases lay out the disc).
      UiRect drawn{Vec2(1e9f), Vec2(-1e9f)};
      const Vec3 across = gate->transform().right() * (kBeamArrowWidth / 2), up(0, 1, 0);
      for (const Vec3 corner : {across + up, across - up, -across + up, -across - up}) {
        const Vec4 clip = seen * Vec4(turn->transform().position() + corner, 1);
        if (clip.w <= 0) continue;
        const Vec2 at((clip.x / clip.w + 1) * 0.5f * screen.x, (1 - clip.y / clip.w) * 0.5f * screen.y);
        drawn.min = glm::min(drawn.min, at);
        drawn.max = glm::max(drawn.max, at);
      }
      const UiRect& d = disc->rect;
      behind = drawn.min.x < d.max.x && d.min.x < drawn.max.x && drawn.min.y < d.max.y && d.min.y < drawn.max.y;
    }
  // Eased, so that the arrow does not blink as the beam's arrow passes its edge.
  const float wanted = behind ? kGuideFadedAlpha : 1, step = float(world().time().unscaledDeltaTime) * kGuideFadeRate;
  group->alpha = wanted < group->alpha ? std::max(wanted, group->alpha - step) : std::min(wanted, group->alpha + step);
}

// A vehicle that crosses the gate's line beside it, outside its reach (over a park, a square), has
// not passed it, though the distance to it then grows as after a pass: a line says so.
void WayGuide::watchForAMissedGate(const GameObject& vehicle, const GameObject& gate) {
  const Vec3 local = gate.transform().inverseTransformPoint(vehicle.transform().position());
  const Vec3 at = gate.transform().position();
  const bool sameGate = glm::distance(at, missWatchedAt_) < 0.01f;
  missWatchedAt_ = at;
  // Through the gate after all, the line about going past it is wrong now.
  if (!sameGate && toldOfAMiss_) ScreenNotice::dismiss(world());
  if (!sameGate) toldOfAMiss_ = false;
  const float beside = std::abs(local.x) - level::kGateReach / 2;
  const int side = local.z < 0 ? -1 : 1;
  if (sameGate && side != gateSide_ && beside > 0 && beside < kBesideAGate) {
    ScreenNotice::show(world(), "You went past the gate, not through it: turn back and drive between its posts.");
    toldOfAMiss_ = true;
  }
  gateSide_ = side;
}

// Nothing on screen says how to get in: once, as the walker nears the way into the vehicle.
void WayGuide::tellTheWayIn(const GameObject& walker, const GameObject* wayIn) {
  const float away = wayIn ? flat(walker.transform().position(), wayIn->transform().position()) : 1e9f;
  if (away > kFarFromTheWayIn) toldWayIn_ = false;
  if (toldWayIn_ || away > kNearTheWayIn) return;
  toldWayIn_ = true;
  ScreenNotice::show(world(), "Walk into the light by the driver's door to get in.");
}

void WayGuide::describe(ComponentRegistry& registry) {
  registry.add<WayGuide>("WayGuide")
      .field("miniMap", &WayGuide::miniMap)
      .field("arrow", &WayGuide::arrow)
      .field("beacon", &WayGuide::beacon)
      .field("nextGate", &WayGuide::nextGate)
      .field("footCamera", &WayGuide::footCamera)
      .field("turnLeft", &WayGuide::turnLeft)
      .field("turnRight", &WayGuide::turnRight);
}

}  // namespace gh
