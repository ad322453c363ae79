// The showroom's reward video offer. When coins are short the showroom opens the offer popup
// and blocks itself; the offer's watch button asks the ad service for a reward video, and the
// outcome pays 500 coins and unblocks the showroom (ifvideowatched), or swaps the offer for the
// not-available notice (ifvideonotwatched), which OffTarget closes. Every reference may be left
// unconnected; each step skips what is missing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class WatchVideo : public Component {
 public:
  Ref<GameObject> CoinsText;
  Ref<GameObject> NotAvailPopup;
  Ref<GameObject> WatchVideoPopup;
  Ref<GameObject> MainCanvas;

  void ifvideowatched();
  void ifvideonotwatched();
  void OffTarget(GameObject* Target);
  void watchvideo() {}
  // The offer's watch button: a reward video from the ad service, and the outcome above.
  void RequestVideo();

  static void describe(ComponentRegistry& registry);
};

}  // namespace gh
