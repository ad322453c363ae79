#include "mission/DrivingSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/VehicleCamera.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleSiren.h"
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

// The chosen size of the controls, held down where larger ones would meet in the middle of a
// narrow screen (a phone held upright): the two sides' reach, grown, leaves a thumb's gap.
float DrivingSettings::touchScale(const driving::Choices& c) {
  if (drawn_.empty())
    for (const Ref<GameObject>& canvas : touchCanvases)
      if (canvas)
        for (const auto& child : canvas->children())
          if (RectTransform* r = child->getComponent<RectTransform>(); r && r->anchorMin.y == 0)
            drawn_.push_back({r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta});
  const float chosen = driving::kTouchScales[c.touchSize + 1];
  const UiSystem* ui = world().service<UiSystem>();
  if (chosen <= 1 || !ui) return chosen;
  constexpr float kGap = 20;  // reference units between the sides
  float fits = chosen;
  for (const Ref<GameObject>& canvas : touchCanvases) {
    const auto placed = canvas ? ui->onScreen(*canvas) : std::nullopt;
    if (!placed || placed->scale <= 0) continue;
    float left = 0, right = 0;  // how far the controls reach in from each edge
    for (const Placed& p : drawn_) {
      if (p.anchorMin != p.anchorMax || p.rect->gameObject().parent() != canvas.get()) continue;
      float& side = p.anchorMin.x < 0.5f ? left : right;
      side = std::max(side, std::abs(p.anchoredPosition.x) + p.sizeDelta.x / 2);
    }
    const float width = placed->rect.size().x / placed->scale;
    if (left + right > 0) fits = std::min(fits, (width - kGap) / (left + right));
  }
  return std::max(1.0f, fits);
}

// Left-handed, every control pinned to the bottom swaps sides as in a mirror; a size other than
// normal grows or shrinks each control about the corner it is pinned to, gaps and all, so that
// the controls keep out of each other's way.
void DrivingSettings::applyTouchLayout(const driving::Choices& c, float scale) {
  for (const Placed& p : drawn_) {
    RectTransform& r = *p.rect;
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
    if (p.anchorMin == p.anchorMax) {
      r.anchoredPosition *= scale;
      r.sizeDelta *= scale;
    }
    if (c.leftHanded) {
      r.anchorMin.x = 1 - p.anchorMax.x;
      r.anchorMax.x = 1 - p.anchorMin.x;
      r.pivot.x = 1 - p.pivot.x;
      r.anchoredPosition.x = -r.anchoredPosition.x;
    }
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
      .field("touchCanvases", &DrivingSettings::touchCanvases);
}

}  // namespace gh
