// The game's sounds, synthesized at start-up: a button click, the success fanfare, the fail
// tune, a crash, the siren and engine loops, footsteps, coins landing, an unlock and two music
// loops.
//
// Names: click, success, fail, crash, accident (what follows a crash: a horn stuck on), siren,
// engine, engineLoad, footstep, coin, unlock, music, music-drive (the missions' tune), thud (a
// car braking into something), handoff (a patient taken in at the door).
// Loops (siren, engine, engineLoad, music, music-drive) end exactly where they begin.
#pragma once

#include "engine/audio/SoundRecipes.h"

namespace gh {
const SoundRecipes& gameSounds();
}  // namespace gh
