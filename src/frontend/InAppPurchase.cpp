/*
 * Runs the showroom around one index, CurrentObject, which selects the model, camera point, price
 * and store key together. Browsing changes the index, shows the new vehicle and then refreshes the
 * buttons, tags and focus. Ownership is not cached: it is read from the store each time, so a
 * purchase has to be written before the display is refreshed. Playing writes the choice to the
 * store first and then loads the next scene.
 */
#include "frontend/InAppPurchase.h"

#include <algorithm>
#include <cmath>

#include "frontend/MenuSteps.h"
#include "frontend/UnlockMoment.h"
#include "engine/scene/SceneRefs.h"
#include "engine/core/World.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/FocusScope.h"
#include "progress/Balance.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {


// The free vehicle's flag is set before showOwnership reads it, so a first visit already shows the
// vehicle as owned. CurrentObject is not a bound field and starts at 0, which is why the unlock
// button can go at once.
void InAppPurchase::start() {
  showBalance(prefsOf(*this).get(keys::TotalMoney));
  show(CurrentObject);
  prefsOf(*this).set(key(0), 1);
  menu::deactivate(UnlockButton);
  showOwnership();
}

// Sets the tags and the focus only; swapping the play and unlock buttons is left to
// refreshButtons. Only the stored value 1 counts as owned.
void InAppPurchase::showOwnership() {
  const bool owned = prefsOf(*this).get(key(CurrentObject)) == 1;
  menu::showOneOf(owned, OwnedTag.get(), PriceTag.get());
  // The keyboard's and gamepad's focus goes (after a popup, or when the button it was on gives
  // way) to what can be done with this vehicle, not to the way out.
  if (FocusScope* scope = getComponent<FocusScope>()) scope->firstFocus = owned ? PlayButton : UnlockButton;
}

// Returns a reference, so the fallback for an index outside the list has to be a static string
// that outlives the call.
const std::string& InAppPurchase::key(int vehicle) const {
  static const std::string none;
  return vehicle >= 0 && size_t(vehicle) < PlayerKey.size() ? PlayerKey[size_t(vehicle)] : none;
}

void InAppPurchase::showBalance(int balance) { menu::setText(TotalCoinsText.get(), std::to_string(balance)); }

// The camera to the vehicle's point, its model on, its price and what it is like.
void InAppPurchase::show(int vehicle) {
  placeAt(MainCamera.get(), at(CameraPoint, vehicle));
  GameObject* model = at(Player, vehicle);
  menu::activate(model);
  // Each list is checked against its own length, as nothing enforces that they match; a missing
  // entry leaves the text as it was.
  if (vehicle >= 0 && size_t(vehicle) < PlayerPrice.size()) menu::setText(PriceText.get(), std::to_string(PlayerPrice[size_t(vehicle)]));
  if (vehicle >= 0 && size_t(vehicle) < PlayerName.size()) menu::setText(NameText.get(), PlayerName[size_t(vehicle)]);
  const VehicleController* tuning = model ? model->getComponent<VehicleController>() : nullptr;
  if (tuning) menu::setText(TopSpeedText.get(), "Top speed " + std::to_string(int(std::lround(tuning->topSpeed))) + " km/h");
  if (model) menu::setFill(HandlingBar.get(), handlingOf(*model));
}

float InAppPurchase::handlingOf(const GameObject& model) {
  const VehicleController* tuning = model.getComponent<VehicleController>();
  const RigidBody* body = model.getComponent<RigidBody>();
  // A model without tuning or a body gives an empty bar, which a real vehicle cannot, since its
  // score is held at 0.05 or more.
  if (!tuning || !body) return 0;
  // Tyre grip times how far the wheels turn (at a standstill and at speed), per square root of
  // the mass in tonnes: a light car with grippy tyres turns in sharply, a heavy truck does not.
  const float steering = tuning->maxSteerAngle + 2 * tuning->highSpeedSteerAngle;
  // With a grip of 2, steering of 30 + 2 * 5 = 40 and a mass of 4000 kg, the score is 2 * 40 / 2 =
  // 40 and the bar shows 0.4. The floor of 100 kg keeps a tiny or zero mass from blowing up the
  // division.
  const float score = tuning->frictionSlip * steering / std::sqrt(std::max(body->mass, 100.0f) / 1000);
  return std::clamp(score / 100, 0.05f, 1.0f);
}

void InAppPurchase::refreshButtons() {
  menu::showOneOf(prefsOf(*this).get(key(CurrentObject)) == 1, PlayButton.get(), UnlockButton.get());
  showOwnership();
}

void InAppPurchase::NextButton() {
  b_ClickSound();
  // The size is cast to int before the subtraction, so an empty list gives -1 rather than a huge
  // unsigned number. Browsing stops at the last vehicle and does not wrap round.
  if (CurrentObject < int(CameraPoint.size()) - 1) {
    ++CurrentObject;
    show(CurrentObject);
    // The index has already moved on, so the model to hide is the one before it; BackButton
    // mirrors this with + 1.
    menu::deactivate(at(Player, CurrentObject - 1));
  }
  refreshButtons();
}

void InAppPurchase::BackButton() {
  b_ClickSound();
  if (CurrentObject > 0) {
    --CurrentObject;
    show(CurrentObject);
    menu::deactivate(at(Player, CurrentObject + 1));
  }
  refreshButtons();
}

void InAppPurchase::f_UnlockButton() {
  b_ClickSound();
  // A vehicle without a price entry costs 0.
  const int price = CurrentObject >= 0 && size_t(CurrentObject) < PlayerPrice.size() ? PlayerPrice[size_t(CurrentObject)] : 0;
  PrefsStore& store = prefsOf(*this);
  // A balance equal to the price is enough: 500 coins buy a vehicle priced at 500 and leave 0.
  if (store.get(keys::TotalMoney) < price) {
    menu::activate(WatchVideoPopup);
    // Keeps the showroom's buttons from being pressed behind the popup. Nothing in this class
    // makes the canvas interactable again.
    menu::setInteractable(MainCanvas.get(), false);
    return;
  }
  // The vehicle and its price are one save: a kill between the two must not give a free vehicle.
  store.batch([&] {
    store.set(key(CurrentObject), 1);
    addToBalance(store, -price);
  });
  menu::deactivate(UnlockButton);
  menu::activate(PlayButton);
  showBalance(store.get(keys::TotalMoney));
  celebrate();
}

// Called after the purchase is stored, so showOwnership reads the new flag, swaps the price for
// the owned tag and moves the first focus to the play button.
void InAppPurchase::celebrate() {
  showOwnership();
  UnlockMoment* moment = getComponent<UnlockMoment>();
  GameObject* model = at(Player, CurrentObject);
  if (moment && model) moment->play(*model);
}

void InAppPurchase::f_PlayButton() {
  b_ClickSound();
  PrefsStore& store = prefsOf(*this);
  const bool freeMode = store.get(keys::FreeMode) != 0;
  store.batch([&] {
    store.set(keys::ActivePlayer, CurrentObject);
    // Free play before any level was chosen plays the newest open level.
    if (freeMode && store.get(keys::Level) == 0) store.set(keys::Level, std::min(store.get(keys::SavedLevel) + 1, keys::kLevelCount));
  });
  // Free play goes straight to loading because its level is settled above; the career still has to
  // choose one on the map.
  if (freeMode) {
    menu::loadScene(world(), "Loading");
  } else {
    menu::loadScene(world(), "LevelSelector");
  }
}

// Credits the reward and shows the new total that addToBalance returns, without reading the store
// again.
void InAppPurchase::addCoins() {
  showBalance(addToBalance(prefsOf(*this), kRewardCoins));
}

void InAppPurchase::MenuButton() {
  b_ClickSound();
  menu::loadScene(world(), "MainMenu");
}

void InAppPurchase::b_ClickSound() { menu::playClick(*this, ButtonClickSound, kClickVolume); }

// These strings are the names that bindings use, so renaming a member here means changing whatever
// refers to it.
void InAppPurchase::describe(ComponentRegistry& registry) {
  registry.add<InAppPurchase>("InAppPurchase")
      .field("MainCamera", &InAppPurchase::MainCamera)
      .field("MainCanvas", &InAppPurchase::MainCanvas)
      .field("Player", &InAppPurchase::Player)
      .field("CameraPoint", &InAppPurchase::CameraPoint)
      .field("PlayerKey", &InAppPurchase::PlayerKey)
      .field("PlayerPrice", &InAppPurchase::PlayerPrice)
      .field("PriceText", &InAppPurchase::PriceText)
      .field("TotalCoinsText", &InAppPurchase::TotalCoinsText)
      .field("UnlockButton", &InAppPurchase::UnlockButton)
      .field("PlayButton", &InAppPurchase::PlayButton)
      .field("WatchVideoPopup", &InAppPurchase::WatchVideoPopup)
      .field("ButtonClickSound", &InAppPurchase::ButtonClickSound)
      .field("PlayerName", &InAppPurchase::PlayerName)
      .field("NameText", &InAppPurchase::NameText)
      .field("TopSpeedText", &InAppPurchase::TopSpeedText)
      .field("HandlingBar", &InAppPurchase::HandlingBar)
      .field("PriceTag", &InAppPurchase::PriceTag)
      .field("OwnedTag", &InAppPurchase::OwnedTag)
      .op("NextButton", &InAppPurchase::NextButton)
      .op("BackButton", &InAppPurchase::BackButton)
      .op("f_UnlockButton", &InAppPurchase::f_UnlockButton)
      .op("f_PlayButton", &InAppPurchase::f_PlayButton)
      .op("addCoins", &InAppPurchase::addCoins)
      .op("MenuButton", &InAppPurchase::MenuButton)
      .op("b_ClickSound", &InAppPurchase::b_ClickSound);
}

}  // namespace gh
