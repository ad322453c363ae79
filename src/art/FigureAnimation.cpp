#include "art/FigureAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace gh {

std::string figureAnimationState(const GameObject& object) {
  // The controller may sit on the figure or on the character that carries it.
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const Animator* a = o->getComponent<Animator>(); a && a->isActiveAndEnabled()) return a->currentState();
    if (const Animation* clips = o->getComponent<Animation>(); clips && clips->isActiveAndEnabled() && !clips->current().empty())
      return clips->current();
  }
  return {};
}

}  // namespace gh
