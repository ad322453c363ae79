/*
 * Changes the stored coin balance by a signed amount.
 */
#include "progress/Balance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/PrefsStore.h"
#include "progress/ProgressKeys.h"

namespace gh {

int addToBalance(PrefsStore& store, int coins) {
  using Limits = std::numeric_limits<int>;
  // Two ints cannot overflow 64 bits, so the clamp sees the true sum: 2147483600 + 500 becomes
  // 2147483647.
  const std::int64_t sum = std::int64_t(store.get(keys::TotalMoney)) + coins;
  const int balance = int(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
  store.set(keys::TotalMoney, balance);
  return balance;
}

}  // namespace gh
