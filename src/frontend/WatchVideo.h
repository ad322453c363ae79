// The showroom's reward video offer. When coins are short the showroom opens the offer popup
// and blocks itself; the offer's watch button asks the ad service for a reward video, and the
// outcome pays 500 coins and unblocks the showroom (ifvideowatched), or swaps the offer for the
// not-available notice (ifvideonotwatched), or, when the player ended the video early, for the
// notice that the reward needs the whole video (ifvideoskipped); OffTarget closes a notice. Every
// reference may be left unconnected; each step skips what is missing.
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
  Ref<GameObject> SkippedPopup;  // none: a skipped video shows the not-available notice

  void ifvideowatched();
  void ifvideonotwatched();
  void ifvideoskipped();
  void OffTarget(GameObject* Target);
  void watchvideo() {}
  // The offer's watch button: a reward video from the ad service, and the outcome above.
  void RequestVideo();
  // The skipped notice's second chance: the notice goes and the video is asked for again.
  void WatchAgain();

  static void describe(ComponentRegistry& registry);

 private:
  // The offer gives way to a notice over the still blocked showroom.
  void showNotice(const Ref<GameObject>& notice);
};

}  // namespace gh
