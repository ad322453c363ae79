// The vehicle showroom (scene "Inapp"): the vehicles one at a time, each on its turntable with
// its own camera point, its price, the coin balance, and either the unlock button (locked) or the
// play button (unlocked). Vehicles are bought with coins only; too few coins open the reward
// video offer. Play stores the vehicle under "ActivePlayer" and leads to the loading screen in
// free mode, to the level map in career mode.
//
// The lists Player, CameraPoint, PlayerKey and PlayerPrice run in parallel, one entry per vehicle
// in the mission's vehicle order. Vehicle 0 is free: the showroom unlocks it every time it opens.
// Beside the price the showroom names the vehicle and shows its top speed and handling, read
// from the display model's own driving tuning, so that the choice means something. A vehicle
// already owned says so in place of its price, and buying one is a moment (UnlockMoment).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class InAppPurchase : public Component {
 public:
  static constexpr float kClickVolume = 0.7f;

  Ref<GameObject> MainCamera;
  Ref<GameObject> MainCanvas;  // its canvas group blocks the showroom under a popup
  std::vector<Ref<GameObject>> Player;       // the display models
  std::vector<Ref<GameObject>> CameraPoint;  // where the camera stands for each
  std::vector<std::string> PlayerKey;        // each vehicle's unlocked flag in the store
  int CurrentObject = 0;
  std::vector<int> PlayerPrice;
  Ref<GameObject> PriceText;
  Ref<GameObject> TotalCoinsText;
  Ref<GameObject> UnlockButton;
  Ref<GameObject> PlayButton;
  Ref<GameObject> WatchVideoPopup;
  std::string ButtonClickSound = "click";
  // What the player reads about the vehicle on display.
  std::vector<std::string> PlayerName;
  Ref<GameObject> NameText;
  Ref<GameObject> TopSpeedText;
  Ref<GameObject> HandlingBar;  // an image whose fill shows the handling, 0 to 1
  Ref<GameObject> PriceTag;     // the price with its coin, shown while the vehicle is locked
  Ref<GameObject> OwnedTag;     // "Owned", shown in its place once it is not

  void NextButton();
  void BackButton();
  void f_UnlockButton();
  void f_PlayButton();
  void addCoins();
  // Back to the main menu without choosing.
  void MenuButton();
  void b_ClickSound();

  // The handling of a vehicle's tuning on a 0 to 1 scale: grip and steering per tonne.
  static float handlingOf(const GameObject& model);

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  void show(int vehicle);
  void refreshButtons();
  void showOwnership();
  // Owned now: the tag and the unlock moment.
  void celebrate();
  const std::string& key(int vehicle) const;
  void showBalance(int balance);
};

}  // namespace gh
