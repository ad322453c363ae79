// What the house advertisements promote: the publisher's other apps (each card opens its store
// page) and the corners of this game a player may not have found yet.
#pragma once

#include <vector>

#include "engine/ui/AdCard.h"

namespace gh {

std::vector<AdCard> houseCards();

}  // namespace gh
