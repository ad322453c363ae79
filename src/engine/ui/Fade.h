// The screen's fade to black: a full-screen black image whose alpha follows the state of the
// animation controller on the same object (the cutscene director's, which the mission fires
// "FadeOut" and "FadeIn" on).
//
//   FadeOut   a dip to black: dark in fadeTime, held black until holdUntil, clear again by
//             holdUntil + fadeTime. A camera cut that the game makes up to holdUntil seconds
//             after firing it (the level openings wait two) happens under black.
//   FadeIn    from black: starts black at once and clears in fadeTime, for a cut made in the
//             same call that fires it.
//   any other state, or no controller, is clear.
//
// The controller's own lines say when each state ends; the scene keeps them in step with these
// times (FadeOut -> Clear after holdUntil + fadeTime, FadeIn -> Clear after fadeTime).
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace gh {

class Fade : public Component {
 public:
  float fadeTime = 0.6f;
  float holdUntil = 2.6f;

  // The black's alpha in a state after t seconds in it.
  float alphaFor(std::string_view state, float t) const;

 protected:
  void lateUpdate() override;
};

}  // namespace gh
