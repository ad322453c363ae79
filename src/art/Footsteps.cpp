/*
 * Each update reads the cycle phase of the figure's pose, compares it with the phase kept from the
 * update before, and plays the clip once if a footfall lies between them.
 */
#include "art/Footsteps.h"

#include "art/FigurePose.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/FieldBinding.h"

namespace gh {

namespace {

// Whether the cycle went past a footfall (0.25 or 0.75) between the two phases, wrapping at 1.
bool footCameDown(float from, float to) {
  // The start is left out and the end counted, so a footfall landed on exactly sounds once: 0.20
  // to 0.25 passes it, 0.25 to 0.30 does not.
  auto passed = [&](float at) { return from < to ? from < at && at <= to : from < at || at <= to; };
  return from != to && (passed(0.25f) || passed(0.75f));
}

}  // namespace

void Footsteps::update() {
  const GameObject* posed = figure.get();
  const FigurePose* pose = posed ? posed->getComponent<FigurePose>() : nullptr;
  if (!pose) return;
  const float phase = pose->cyclePhase();
  const PoseState state = pose->currentState();
  const bool stepping = state == PoseState::Walk || state == PoseState::Run || state == PoseState::Carry;
  if (stepping && lastPhase_ >= 0 && world().time().timeScale > 0 && footCameDown(lastPhase_, phase)) {
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip, state == PoseState::Run ? runVolume : walkVolume);
  }
  // Stored while standing too, so the first step of a walk is not measured against an old phase.
  lastPhase_ = phase;
}

void Footsteps::describe(ComponentRegistry& registry) {
  registry.add<Footsteps>("Footsteps")
      .field("figure", &Footsteps::figure)
      .field("clip", &Footsteps::clip)
      .field("walkVolume", &Footsteps::walkVolume)
      .field("runVolume", &Footsteps::runVolume);
}

}  // namespace gh
