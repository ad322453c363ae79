// What a replay checks each second: a checksum of the mission's moving state, the vehicle's body
// (where it is, how it is turned, how it moves) and where the driver on foot stands. Two runs
// whose checksums agree second by second have played the same.
#pragma once

#include <cstdint>

namespace gh {


uint32_t stateChecksum();

}  // namespace gh
