/*
 * Keeps settings as percentages, clamped on writing and again on reading, so a hand-edited 250 in
 * the file reads as 100.
 */
#include "engine/prefs/PlayerSettings.h"

#include <algorithm>

namespace gh {

namespace fs = std::filesystem;

PlayerSettings::PlayerSettings(fs::path dir, Report report)
    : PrefsStore(std::move(dir), std::move(report), Access::Save, {"settings.json", "settings"}) {}

// has() is asked first because get() gives 0 for an unset key.
int PlayerSettings::percent(const std::string& key) const { return has(key) ? std::clamp(get(key), 0, 100) : 100; }

void PlayerSettings::setPercent(const std::string& key, int percent) { set(key, std::clamp(percent, 0, 100)); }

fs::path PlayerSettings::defaultDir() { return userDir("XDG_CONFIG_HOME", ".config"); }

}  // namespace gh
