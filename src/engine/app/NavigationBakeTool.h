// golden-hour --bake-navigation [--check]: the navigation meshes of every level, baked ahead of
// time into ROOT/navigation so that a mission does not wait for its bake at the start.
//
// Each level is started headless as the game starts it straight away (AppConfig::levelScene), so
// the geometry baked is the very geometry a mission gathers when it begins; every mesh its
// surfaces ask for is baked afresh.
// Without --check the files are written and any left from older geometry removed; with --check
// nothing is written, and a missing, different or left-over file is reported (exit status 1).
#pragma once

#include "engine/app/App.h"

namespace gh {

int bakeNavigationFiles(const AppConfig& config, bool checkOnly);

}  // namespace gh
