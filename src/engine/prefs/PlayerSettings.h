// The player's settings: how loud the music and the sound are, and the game's own choices (the
// game adds its keys). They are kept apart from the progress, in the user's configuration folder
// (settings.json), so that wiping the progress never takes them along; the file is written and
// guarded exactly as the progress is (see PrefsStore): atomically, and a damaged one is set aside.
#pragma once

#include <filesystem>

#include "engine/prefs/PrefsStore.h"

namespace gh {

class PlayerSettings : public PrefsStore {
 public:
  // Volumes in percent, 0 to 100; 100 until the player changes them.
  static constexpr const char* kMusicVolume = "MusicVolume";
  static constexpr const char* kEffectsVolume = "EffectsVolume";

  // An empty dir keeps the settings in memory.
  explicit PlayerSettings(std::filesystem::path dir = {}, Report report = {});

  // The key's value as a percentage, clamped to 0..100; 100 when unset.
  int percent(const std::string& key) const;
  void setPercent(const std::string& key, int percent);

  // $XDG_CONFIG_HOME/golden-hour, else $HOME/.config/golden-hour; empty when neither is known.
  static std::filesystem::path defaultDir();
  // Where the settings go for a run whose progress is kept in dataDir (--data-dir), so that
  // such a run leaves the player's own settings alone.
  static std::filesystem::path besideProgress(const std::filesystem::path& dataDir) { return dataDir / "settings"; }
};

}  // namespace gh
