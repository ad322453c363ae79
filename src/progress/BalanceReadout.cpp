/*
 * Polls the stored balance each frame and compares it with the last one seen. A change rewrites
 * the amount, and a rise also shows the gain until its time runs out on the unscaled clock.
 */
#include "progress/BalanceReadout.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"
#include "progress/CLProgress.h"
#include "progress/ProgressKeys.h"

namespace gh {

namespace {
void setText(GameObject* o, const std::string& text) {
  if (Text* t = o ? o->getComponent<Text>() : nullptr) t->text = text;
}
}  // namespace

void BalanceReadout::start() {
  // Taking the opening balance here keeps update from showing it as a gain.
  balance_ = prefsOf(*this).get(keys::TotalMoney);
  showAmount(balance_);
}

void BalanceReadout::showAmount(int balance) { setText(gameObject().findChild("Amount"), std::to_string(balance)); }

void BalanceReadout::update() {
  const int balance = prefsOf(*this).get(keys::TotalMoney);
  const double now = world().time().unscaledTime;
  GameObject* gain = gameObject().findChild("Gain");
  if (balance != balance_) {
    showAmount(balance);
    if (balance > balance_ && gain) {
      // Coins that come in while the last gain is still up add to it.
      gained_ = (now < gainUntil_ ? gained_ : 0) + (balance - balance_);
      setText(gain, "+" + std::to_string(gained_));
      if (!gain->activeSelf()) gain->setActive(true);
      // Each rise restarts the time: +500 at 10.0 and +300 at 11.0 read "+800" until 13.5.
      gainUntil_ = now + kGainShown;
    }
    balance_ = balance;
  }
  if (gain && gain->activeSelf() && now >= gainUntil_) gain->setActive(false);
}

void BalanceReadout::describe(ComponentRegistry& registry) { registry.add<BalanceReadout>("BalanceReadout"); }

}  // namespace gh
