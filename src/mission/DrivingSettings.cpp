#include "mission/DrivingSettings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/World.h"
#include "cameras/VehicleCamera.h"
#include "engine/physics/VehicleController.h"
#include "vehicles/VehicleSiren.h"
#include "engine/prefs/PlayerSettings.h"
#include "engine/render/Minimap.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gh {

namespace driving {

Choices choicesOf(const PlayerSettings* settings) {
  Choices c;
  if (!settings) return c;
  c.minimapShown = settings->get(kMinimapHidden) == 0;
  c.minimapPercent = std::max(settings->percent(kMinimapSize), kSmallestMinimap);
  c.leftHanded = settings->get(kLeftHanded) != 0;
  c.touchSize = std::clamp(settings->get(kTouchSize), -1, 1);
  c.autoAccelerate = settings->get(kAutoAccelerate) != 0;
  c.siren = settings->get(kSirenOff) == 0;
  c.cameraView = std::clamp(settings->get(kCameraView), 0, kViews - 1);
  return c;
}

}  // namespace driving

namespace {

// The minimap's size on screen as the scene has it, the largest the settings offer.
constexpr float kFullMinimap = 230;

}  // namespace

void DrivingSettings::update() {
  const driving::Choices now = driving::choicesOf(world().service<PlayerSettings>());
  const float scale = touchScale(now);
  if (applied_ == now && appliedScale_ == scale) return;
  applyMinimap(now);
  applyTouchLayout(now, scale);
  // The drive's own switches keep what the player did with them, until the setting changes.
  if (!applied_ || applied_->autoAccelerate != now.autoAccelerate || applied_->siren != now.siren ||
      applied_->cameraView != now.cameraView)
    applyDriveDefaults(now);
  applied_ = now;
  appliedScale_ = scale;
}

void DrivingSettings::applyMinimap(const driving::Choices& c) {
  MiniMap* map = miniMap ? miniMap->getComponent<MiniMap>() : nullptr;
  if (!map) return;
  map->size = kFullMinimap * float(c.minimapPercent) / 100.0f;
  if (map->enabled() != c.minimapShown) map->setEnabled(c.minimapShown);
}

// The touch controls as the scene lays them out: every one pinned to the bottom of a touch canvas.
void DrivingSettings::findControls() {
  auto handed = [this](const GameObject& o) {
    return std::any_of(handedControls.begin(), handedControls.end(), [&o](const Ref<GameObject>& h) { return h.get() == &o; });
  };
  for (const Ref<GameObject>& canvas : touchCanvases)
    if (canvas)
      for (const auto& child : canvas->children())
        if (RectTransform* r = child->getComponent<RectTransform>(); r && r->anchorMin.y == 0)
          drawn_.push_back({r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta, handed(*child)});
  found_ = true;
}

// The chosen size of the controls, held down where larger ones would meet in the middle of a
// narrow screen (a phone held upright: the two sides' reach, grown, leaves a thumb's gap) or reach
// the buttons along the top of a low one.
float DrivingSettings::touchScale(const driving::Choices& c) {
  if (!found_) findControls();
  const float chosen = driving::kTouchScales[c.touchSize + 1];
  const UiSystem* ui = world().service<UiSystem>();
  if (chosen <= 1 || !ui) return chosen;
  constexpr float kGap = 20;  // reference units between the sides
  // What the top of the screen holds on each side: the pause button's row on the left, the
  // minimap and the distance under it on the right.
  constexpr float kTopLeft = 95, kTopRight = 300;
  float fits = chosen;
  for (const Ref<GameObject>& canvas : touchCanvases) {
    const auto placed = canvas ? ui->onScreen(*canvas) : std::nullopt;
    if (!placed || placed->scale <= 0) continue;
    Vec2 left{0}, right{0};  // how far the controls reach in from each side's edge, and up
    for (const Placed& p : drawn_) {
      if (p.anchorMin != p.anchorMax || p.rect->gameObject().parent() != canvas.get()) continue;
      Vec2& side = p.anchorMin.x < 0.5f ? left : right;
      side = glm::max(side, Vec2(std::abs(p.anchoredPosition.x), p.anchoredPosition.y) + p.sizeDelta / 2.0f);
    }
    const Vec2 size = placed->rect.size() / placed->scale;
    if (left.x + right.x > 0) fits = std::min(fits, (size.x - kGap) / (left.x + right.x));
    if (left.y > 0) fits = std::min(fits, (size.y - kTopLeft) / left.y);
    if (right.y > 0) fits = std::min(fits, (size.y - kTopRight) / right.y);
  }
  return std::max(1.0f, fits);
}

// A size other than normal grows or shrinks each control about the corner it is pinned to, gaps
// and all, so that the controls keep out of each other's way. Left-handed, the handed controls
// (the steering, the pedals, the walking stick) move to the other side, each side's group as it
// is, so that the left arrow stays left of the right one.
void DrivingSettings::applyTouchLayout(const driving::Choices& c, float scale) {
  std::map<std::pair<const GameObject*, bool>, Vec2> reach;  // a canvas side's nearest and farthest
  for (const Placed& p : drawn_) {
    RectTransform& r = *p.rect;
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
    if (p.anchorMin != p.anchorMax) continue;
    r.anchoredPosition *= scale;
    r.sizeDelta *= scale;
    if (!p.handed) continue;
    const auto key = std::pair{r.gameObject().parent(), p.anchorMin.x < 0.5f};
    const Vec2 span{std::abs(r.anchoredPosition.x) - r.sizeDelta.x / 2, std::abs(r.anchoredPosition.x) + r.sizeDelta.x / 2};
    auto [at, fresh] = reach.try_emplace(key, span);
    if (!fresh) at->second = {std::min(at->second.x, span.x), std::max(at->second.y, span.y)};
  }
  if (!c.leftHanded) return;
  for (const Placed& p : drawn_) {
    if (!p.handed) continue;
    RectTransform& r = *p.rect;
    if (p.anchorMin != p.anchorMax) {  // an area stretched over part of the screen: mirrored
      r.anchorMin.x = 1 - p.anchorMax.x;
      r.anchorMax.x = 1 - p.anchorMin.x;
      r.pivot.x = 1 - p.pivot.x;
      continue;
    }
    const bool fromLeft = p.anchorMin.x < 0.5f;
    const Vec2 span = reach.at({r.gameObject().parent(), fromLeft});
    r.anchorMin.x = r.anchorMax.x = 1 - p.anchorMin.x;
    r.anchoredPosition.x += (fromLeft ? -1.0f : 1.0f) * (span.x + span.y);
  }
}

void DrivingSettings::applyDriveDefaults(const driving::Choices& c) {
  for (const Ref<GameObject>& vehicle : vehicles) {
    if (!vehicle) continue;
    for (VehicleController* car : vehicle->getComponentsInChildren<VehicleController>(true))
      car->autoAccelerate = c.autoAccelerate;
    for (VehicleSiren* siren : vehicle->getComponentsInChildren<VehicleSiren>(true)) siren->on = c.siren;
  }
  if (VehicleCamera* camera = vehicleCamera ? vehicleCamera->getComponent<VehicleCamera>() : nullptr)
    camera->setView(VehicleCamera::View(c.cameraView));
}

void DrivingSettings::describe(ComponentRegistry& registry) {
  registry.add<DrivingSettings>("DrivingSettings")
      .field("miniMap", &DrivingSettings::miniMap)
      .field("vehicles", &DrivingSettings::vehicles)
      .field("vehicleCamera", &DrivingSettings::vehicleCamera)
      .field("touchCanvases", &DrivingSettings::touchCanvases)
      .field("handedControls", &DrivingSettings::handedControls);
}

}  // namespace gh
