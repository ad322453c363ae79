// Marks an element of the heads-up display that is read at a glance (a readout's plate, a sign):
// the markers drawn over the screen keep off it, as they keep off the controls.
#pragma once

#include "engine/core/Component.h"

namespace gh {

class KeepClear : public Component {};

}  // namespace gh
