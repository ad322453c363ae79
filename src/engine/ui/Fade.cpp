#include "engine/ui/Fade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace gh {

float Fade::alphaFor(std::string_view state, float t) const {
  const float ramp = std::max(fadeTime, 1e-3f);
  if (state == "FadeOut") {
    if (t < ramp) return t / ramp;
    if (t < holdUntil) return 1;
    return std::clamp(1 - (t - holdUntil) / ramp, 0.0f, 1.0f);
  }
  if (state == "FadeIn") return std::clamp(1 - t / ramp, 0.0f, 1.0f);
  return 0;
}

void Fade::lateUpdate() {
  Image* image = getComponent<Image>();
  if (!image) return;
  const Animator* animator = getComponent<Animator>();
  image->color.w = animator ? alphaFor(animator->currentState(), animator->stateTime()) : 0;
  // A clear fade lets clicks through to the screens under it; a dark one does not.
  image->raycastTarget = image->color.w > 0.01f;
}

}  // namespace gh
