// The coin balance's rule: every change adds to (or takes from) what the store holds and writes
// the result back at once.
#pragma once

namespace gh {

class PrefsStore;

// What a watched reward video and the "add coins" operations pay.
inline constexpr int kRewardCoins = 500;

// Adds coins (negative to take) to "TotalMoney" and returns the new balance. The balance stops
// at the 32-bit limits instead of wrapping: a rich player's next reward must not turn into a
// debt.
int addToBalance(PrefsStore& store, int coins);

}  // namespace gh
