// The coin balance on screen. Its child "Amount" shows what the store holds under "TotalMoney",
// kept up to date every frame, so that every screen that carries one tells the same balance.
// Whenever the balance rises its child "Gain" (where there is one) comes up with how much came
// in, "+500", for a few seconds; a CountUp on it counts the number up and rings the coins.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class BalanceReadout : public Component {
 public:
  static constexpr double kGainShown = 2.5;  // unscaled seconds the "+N" stays up

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;

 private:
  void showAmount(int balance);
  int balance_ = 0;
  int gained_ = 0;          // coins shown as come in, while the gain is up
  double gainUntil_ = -1;   // unscaled time the gain goes down
};

}  // namespace gh
