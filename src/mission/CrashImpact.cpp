#include "mission/CrashImpact.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {


namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265f;
// The footprints count as touching this much before the bodies do, so that the hit is played
// in the frame the cars meet rather than one after they have pressed into each other.
constexpr float kContactMargin = 0.15f;
constexpr double kShoveTime = 0.7;   // the other's slide, seconds
constexpr double kSteamLife = 2.2;   // one puff, from the bonnet to gone

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// Eases to a stop: 0 at the start, 1 at the end, fastest at first.
float easeOut(double t, double length) {
  const float p = float(std::clamp(t / length, 0.0, 1.0));
  return 1 - (1 - p) * (1 - p);
}
// A rock on the springs after a knock: degrees, dying away.
float rocking(double t, float amplitude, float hertz) {
  return amplitude * float(std::exp(-t / 0.35) * std::sin(2 * kPi * hertz * t));
}
// The hop of a knocked body: up and down once, then a smaller second time.
float hop(double t, float height) {
  if (t < 0.26) return height * float(std::sin(kPi * t / 0.26));
  if (t < 0.42) return height * 0.3f * float(std::sin(kPi * (t - 0.26) / 0.16));
  return 0;
}
// A small fixed scatter per debris piece: the same every run.
float scatter(size_t i, int salt) {
  const uint32_t h = uint32_t(i * 2654435761u) ^ uint32_t(salt * 40503);
  return float((h >> 8) % 1000) / 1000.0f;
}

}  // namespace

bool footprintsTouch(const Footprint& a, const Footprint& b) {
  auto across = [](Vec2 h) { return Vec2(h.y, -h.x); };
  const Vec2 axes[] = {a.heading, across(a.heading), b.heading, across(b.heading)};
  const Vec2 d = b.centre - a.centre;
  for (Vec2 axis : axes) {
    auto reach = [&](const Footprint& f) {
      return f.half.y * std::abs(glm::dot(f.heading, axis)) + f.half.x * std::abs(glm::dot(across(f.heading), axis));
    };
    if (std::abs(glm::dot(d, axis)) > reach(a) + reach(b)) return false;
  }
  return true;
}

Footprint CrashImpact::footprintOf(const GameObject& o, Vec2 extent) const {
  Footprint f;
  f.centre = flat(o.transform().position());
  const Vec2 ahead = flat(o.transform().forward());
  f.heading = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec2(0, 1);
  f.half = extent * 0.5f + Vec2(kContactMargin);
  return f;
}

void CrashImpact::update() {
  if (hit()) {
    animate(world().time().time - hitAt_, float(world().time().deltaTime));
    return;
  }
  const GameObject* target = other.get();
  if (!target || !target->activeInHierarchy()) return;
  if (footprintsTouch(footprintOf(gameObject(), size), footprintOf(*target, otherSize))) impact();
}

void CrashImpact::impact() {
  hitAt_ = world().time().time;
  world().traceEvent("impact", gameObject().path(), other->path());
  staging::playOnce(&gameObject(), sound);

  const Vec3 way = transform().forward();
  const Vec3 contact = (transform().position() + other->transform().position()) * 0.5f;
  staging::skidToRest(&gameObject(), skid);
  if (otherSkid > 0) staging::skidToRest(other.get(), otherSkid);
  if (!otherTrigger.empty()) {
    staging::resetTrigger(other.get(), "Walk");
    staging::fireTrigger(other.get(), otherTrigger);
    staging::setWalkEnabled(other.get(), false);
  }

  if (GameObject* s = shell.get()) shellStart_ = s->transform().localPosition();
  if (GameObject* s = otherShell.get()) {
    otherShellStart_ = s->transform().localPosition();
    shoveLocal_ = other->transform().inverseTransformDirection(Vec3(way.x, 0, way.z)) * push;
  }
  throwDebris(contact);
  activate(steam);
}

// The pieces fly out ahead of the car and to both sides of it, up and spinning.
void CrashImpact::throwDebris(Vec3 contact) {
  GameObject* group = debris.get();
  if (!group) return;
  group->transform().setPosition(contact);
  group->transform().setRotation(Quat(1, 0, 0, 0));
  activate(group);
  const Vec3 way = transform().forward();
  const float heading = std::atan2(way.x, way.z);
  const auto& children = group->children();
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject* piece = children[i].get();
    const Ref<GameObject> held(children[i]);
    const float angle = heading + (scatter(i, 1) - 0.5f) * 2.6f;
    const float speed = 2.5f + 5 * scatter(i, 2);
    piece->transform().setLocalPosition({0.3f * (scatter(i, 3) - 0.5f), 0.5f + 0.5f * scatter(i, 4), 0});
    pieces_.push_back({held, Vec3(std::sin(angle) * speed, 2 + 3.5f * scatter(i, 5), std::cos(angle) * speed),
                       Vec3(400 * scatter(i, 6), 300 * scatter(i, 7), 200), false});
  }
}

void CrashImpact::animate(double since, float dt) {
  if (!ownAtRest_) ownAtRest_ = staging::arriveWhereStopped(&gameObject());
  if (!otherAtRest_ && otherSkid > 0) otherAtRest_ = staging::arriveWhereStopped(other.get());
  if (GameObject* s = shell.get()) {
    const Vec3 back = recoil * (1 - float(std::exp(-since / 0.12)));
    s->transform().setLocalPosition(shellStart_ + back + Vec3(0, hop(since, 0.12f), 0));
    s->transform().setLocalEulerAngles({rocking(since, 7, 2.4f), 0, rocking(since + 0.05, 3, 2.0f)});
  }
  if (GameObject* s = otherShell.get()) {
    const float slide = easeOut(since, kShoveTime);
    s->transform().setLocalPosition(otherShellStart_ + shoveLocal_ * slide + Vec3(0, hop(since, 0.18f), 0));
    // Rolled away from the hit, and turned by it.
    const float roll = shoveLocal_.x >= 0 ? -1.0f : 1.0f;
    s->transform().setLocalEulerAngles({rocking(since, 3, 1.8f), spin * slide, roll * (rocking(since, 11, 1.6f) + 4 * (1 - slide))});
  }

  for (Piece& p : pieces_) {
    GameObject* piece = p.object.get();
    if (p.resting || !piece) continue;
    Transform& t = piece->transform();
    p.velocity.y -= kGravity * dt;
    Vec3 at = t.localPosition() + p.velocity * dt;
    if (at.y < 0.03f) {
      // A bounce on the road that loses most of its speed; slow enough, the piece lies still.
      at.y = 0.03f;
      p.velocity = Vec3(p.velocity.x * 0.5f, -p.velocity.y * 0.3f, p.velocity.z * 0.5f);
      if (glm::length(p.velocity) < 0.6f) p.resting = true;
    }
    t.setLocalPosition(at);
    if (!p.resting) t.rotate(p.spinRate * dt);
  }

  // The steam: puffs in turn, each rising, swelling and thinning out until it is gone.
  if (GameObject* group = steam.get()) {
    const auto& puffs = group->children();
    for (size_t i = 0; i < puffs.size(); ++i) {
      const double phase = std::fmod(since / kSteamLife + double(i) / double(puffs.size()), 1.0);
      const float p = float(phase);
      Transform& t = puffs[i]->transform();
      t.setLocalPosition({0.25f * std::sin(float(i) * 2.1f) * p, 1.1f * p, 0.2f * p});
      t.setLocalScale(Vec3(0.3f + 0.9f * p));
      staging::setOpacity(puffs[i].get(), 0.6f * (1 - p) * std::min(1.0f, p * 8));
    }
  }
}

void CrashImpact::describe(ComponentRegistry& registry) {
  registry.add<CrashImpact>("CrashImpact")
      .field("other", &CrashImpact::other)
      .field("size", &CrashImpact::size)
      .field("otherSize", &CrashImpact::otherSize)
      .field("sound", &CrashImpact::sound)
      .field("skid", &CrashImpact::skid)
      .field("otherSkid", &CrashImpact::otherSkid)
      .field("shell", &CrashImpact::shell)
      .field("otherShell", &CrashImpact::otherShell)
      .field("recoil", &CrashImpact::recoil)
      .field("push", &CrashImpact::push)
      .field("spin", &CrashImpact::spin)
      .field("otherTrigger", &CrashImpact::otherTrigger)
      .field("debris", &CrashImpact::debris)
      .field("steam", &CrashImpact::steam);
}

}  // namespace gh
