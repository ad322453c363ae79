// The second half of the start-up splash. It starts switched off; the splash component switches
// it on after its own 9 seconds. It sets the time scale to 1, waits 9 more seconds of scaled
// time, then shows the main menu canvas, hides the splash canvas and stores "loading" = 1.
//
// The menu's buttons fade in over a moment and take no press until they are whole (their
// SettleIn): a tap or a click meant for the splash (a second one, to make sure) is not a press on
// the button that has just appeared under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class MenuManager : public Component {
 public:
  static constexpr double kWait = 9;

  Ref<GameObject> MainCanvas;     // the main menu, hidden during the splash
  Ref<GameObject> LoadingCanvas;  // the splash with its loading bar

  // The end of the splash: menu shown, splash hidden, "loading" stored. Once per scene load.
  void showMenu();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  Routine wait();
  bool shown_ = false;
};

}  // namespace gh
