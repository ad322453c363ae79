/*
 * Runs one timed effect from a single start time: play remembers the model and its sibling
 * turntable, lateUpdate sets turn and colour from the elapsed share, and end restores the colour
 * and hides the title. Both objects are held weakly, so if either is gone its part is skipped.
 */
#include "frontend/UnlockMoment.h"

#include <algorithm>
#include <cmath>

#include "frontend/MenuSteps.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {
MeshRenderer* rendererOf(const std::weak_ptr<GameObject>& o) {
  auto live = o.lock();
  return live ? live->getComponent<MeshRenderer>() : nullptr;
}
}  // namespace

void UnlockMoment::play(GameObject& model) {
  // Ending a running moment first puts its turntable's colour back; otherwise restColour_ could be
  // read from a turntable that is still glowing.
  if (playing()) end();
  model_ = model.weak_from_this();
  GameObject* turntable = model.parent() ? model.parent()->findChild("Turntable") : nullptr;
  turntable_ = turntable ? turntable->weak_from_this() : std::weak_ptr<GameObject>();
  if (MeshRenderer* r = rendererOf(turntable_)) restColour_ = r->color;
  startedAt_ = world().time().unscaledTime;
  turned_ = 0;
  menu::activate(title);
  if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(clip, 0.8f);
}

void UnlockMoment::lateUpdate() {
  if (!playing()) return;
  // The clamp makes the last frame land on exactly 1, so the turn totals 360 degrees.
  const double f = std::clamp((world().time().unscaledTime - startedAt_) / kSeconds, 0.0, 1.0);
  // One turn that starts quickly and eases to a stop.
  const float turn = float(360 * (1 - (1 - f) * (1 - f) * (1 - f)));
  // Adds only the difference since the last frame, so other rotation of the model is kept; at f =
  // 0.5 the total is 315 degrees.
  if (auto model = model_.lock()) model->transform().rotate(Vec3(0, 1, 0), turn - turned_);
  turned_ = turn;
  // The light comes up at once and fades over the moment.
  if (MeshRenderer* r = rendererOf(turntable_)) r->color = glm::mix(glow, restColour_, float(f * f));
  if (f >= 1) end();
}

void UnlockMoment::end() {
  if (MeshRenderer* r = rendererOf(turntable_)) r->color = restColour_;
  menu::deactivate(title);
  startedAt_ = -1;
}

void UnlockMoment::describe(ComponentRegistry& registry) {
  registry.add<UnlockMoment>("UnlockMoment")
      .field("title", &UnlockMoment::title)
      .field("clip", &UnlockMoment::clip)
      .field("glow", &UnlockMoment::glow);
}

}  // namespace gh
