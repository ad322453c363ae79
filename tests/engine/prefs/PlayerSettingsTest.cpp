// The player's settings: a file of their own, kept as carefully as the progress and apart from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/prefs/PlayerSettings.h"
#include "support/TempDir.h"

using namespace gh;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(PlayerSettings, KeptInTheirOwnFileAndReadBackInTheNextRun) {
  test::TempDir dir;
  {
    PlayerSettings settings(dir.path());
    EXPECT_EQ(settings.percent(PlayerSettings::kMusicVolume), 100) << "full volume until the player turns it down";
    settings.setPercent(PlayerSettings::kMusicVolume, 70);
    settings.setPercent(PlayerSettings::kEffectsVolume, 140);
    settings.set("NoAds", 1);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "settings.json"));
  EXPECT_FALSE(fs::exists(dir.path() / "progress.json"));
  // The first instance ended with the block above, so these values can only come from the file.
  PlayerSettings again(dir.path());
  EXPECT_EQ(again.percent(PlayerSettings::kMusicVolume), 70);
  EXPECT_EQ(again.percent(PlayerSettings::kEffectsVolume), 100) << "held to 0..100";
  EXPECT_EQ(again.get("NoAds"), 1);
}

TEST(PlayerSettings, ADamagedFileIsSetAsideAndTheDefaultsPlayOn) {
  test::TempDir dir;
  // The text breaks off after the colon, so it does not parse as JSON.
  dir.write("settings.json", "{\"MusicVolume\": ");
  std::vector<std::string> reports;
  PlayerSettings settings(dir.path(), [&](const std::string& line) { reports.push_back(line); });
  EXPECT_EQ(settings.percent(PlayerSettings::kMusicVolume), 100);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("settings file " + (dir.path() / "settings.json").string()));
  // Each matching name adds 1, so the total also shows that the damaged file was not set aside
  // twice.
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    aside += entry.path().filename().string().starts_with("settings.json.damaged-");
  EXPECT_EQ(aside, 1);
  settings.setPercent(PlayerSettings::kMusicVolume, 40);
  // An empty path means no file at all, so the 40 just saved in the folder is not seen here.
  EXPECT_EQ(PlayerSettings(fs::path()).percent(PlayerSettings::kMusicVolume), 100) << "a memory-only store starts afresh";
}

TEST(PlayerSettings, LiveInTheConfigurationFolderNotTheDataFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv runs, because changing the variable may invalidate the pointer that
  // getenv gave.
  const std::string before = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(PlayerSettings::defaultDir(), fs::path("/somewhere/config/golden-hour"));
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_NE(PlayerSettings::defaultDir(), fs::path("relative/config/golden-hour")) << "a relative path is ignored";
  // A variable that was unset must be unset again: setting it to an empty text would leave it
  // present for later tests.
  if (saved) setenv("XDG_CONFIG_HOME", before.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  // Compared under the restored environment, where the two folders must still differ.
  EXPECT_NE(PlayerSettings::defaultDir(), PrefsStore::defaultDir());
}
