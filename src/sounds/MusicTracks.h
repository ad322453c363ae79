// The game's second music loop, for the missions: calmer and lower than the menus' tune ("music"),
// so that the engine and the siren stay in front of it. Synthesized at start-up like the rest.
#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"

namespace gh {

// Eight bars of A minor, F, C, G at 96 bpm: a soft pad and a pulsing bass. Ends where it begins.
std::shared_ptr<const AudioClip> drivingTheme();

}  // namespace gh
