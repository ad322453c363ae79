// The first half of the start-up splash: on the splash object of the first scene, beside the
// menu manager that it hands over to.
//
// When it first runs it sets the time scale to 1, empties the loading bar and waits 9 seconds of
// scaled time; then it switches the menu manager on and itself off. A tap, click or key press on
// the splash (its full-screen skip button) runs what is left of the splash at once: a returning
// player need not sit through eighteen seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class LoadingBeforeMenu : public Component {
 public:
  static constexpr double kWait = 9;

  Ref<GameObject> loadingBar;  // the splash's bar: an image whose fill the splash starts at 0

  // Skips the rest of the splash: the hand-off and the menu manager's reveal, now.
  void Skip();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  Routine startUp();
  void handOff();
};

}  // namespace gh
