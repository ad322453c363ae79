// The player's own keys for the game's controls: two for each action, no key on two actions, the menus' keys kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "controls/GameControls.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PlayerSettings.h"

using namespace gh;

namespace {

constexpr int kW = 26, kI = 12, kUpArrow = 82, kLeftShift = 225, kEscape = 41, kTab = 43;

// The lambda answers, for each code asked, whether that key is held, and mapKeyboard turns the
// answers into axes and keys. Each call starts from an empty frame, so nothing held in an earlier
// call carries over.
InputFrame pressing(const KeyBindings& keys, std::set<int> down) {
  InputFrame frame;
  mapKeyboard(keys.map(), keys.read([&](int code) { return down.count(code) > 0; }), frame);
  return frame;
}

}  // namespace

// bind takes the action, the slot (0 for the first key, 1 for the second) and the key code. It
// returns nullopt when the key was accepted and otherwise a message saying why not.
TEST(KeyBindings, AChosenKeyDrivesAndTheOneItReplacedNoLonger) {
  KeyBindings keys(gameControls());
  EXPECT_EQ(pressing(keys, {kW}).axes["Vertical"], 1) << "the game's own keys";
  EXPECT_EQ(keys.bind("Forward", 0, kI), std::nullopt);
  EXPECT_EQ(pressing(keys, {kI}).axes["Vertical"], 1);
  EXPECT_EQ(pressing(keys, {kW}).axes["Vertical"], 0);
  EXPECT_EQ(pressing(keys, {kUpArrow}).axes["Vertical"], 1) << "the second key stays";
}

TEST(KeyBindings, AKeyAnotherActionHasOrTheMenusKeepIsRefused) {
  KeyBindings keys(gameControls());
  EXPECT_EQ(keys.bind("Sprint", 1, kW), "W is already Forward");
  EXPECT_EQ(keys.key("Sprint", 1), 229) << "right Shift stays";
  EXPECT_EQ(keys.bind("Jump", 1, kEscape), "Escape stays with the menus");
  EXPECT_EQ(keys.bind("Jump", 1, kTab), "Tab stays with the menus");
  // Left Shift already sits in this slot, so the check for a clash has to pass over the slot being
  // bound.
  EXPECT_EQ(keys.bind("Sprint", 0, kLeftShift), std::nullopt) << "a key may go back where it is";
}

TEST(KeyBindings, TheMenusKeepTheArrowsWhateverDrives) {
  KeyBindings keys(gameControls());
  ASSERT_EQ(keys.bind("Forward", 1, kI), std::nullopt);
  // Forward has given up the up arrow for I, yet the arrow must still reach the menus as Key::Up
  // while no longer moving the axis.
  const InputFrame up = pressing(keys, {kUpArrow});
  EXPECT_TRUE(up.keys[size_t(Key::Up)]);
  EXPECT_EQ(up.axes.count("Vertical") ? up.axes.at("Vertical") : 0, 0);
  EXPECT_FALSE(pressing(keys, {kI}).keys[size_t(Key::Up)]);
}

TEST(KeyBindings, KeptInTheSettingsAndReadBackSkippingWhatCannotBe) {
  PlayerSettings settings;
  KeyBindings keys(gameControls());
  ASSERT_EQ(keys.bind("Siren", 1, kI), std::nullopt);
  keys.save(settings);
  // The settings count an action's keys from 1, so slot 1 is stored under ".2".
  EXPECT_EQ(settings.get("Key.Siren.2"), kI);
  KeyBindings again(gameControls());
  again.load(settings);
  EXPECT_EQ(again.key("Siren", 1), kI);

  settings.set("Key.Camera.2", kW);       // Forward's
  settings.set("Key.Cruise.2", kEscape);  // the menus'
  KeyBindings careful(gameControls());
  careful.load(settings);
  // 0 stands for an empty slot: the refused entries leave these second keys unset, and Forward
  // keeps W.
  EXPECT_EQ(careful.key("Camera", 1), 0);
  EXPECT_EQ(careful.key("Cruise", 1), 0);
  EXPECT_EQ(careful.key("Forward", 0), kW);
}

TEST(KeyBindings, ListeningCapturesTheNextKeyOnce) {
  KeyBindings keys(gameControls());
  EXPECT_FALSE(keys.keyPressed(kI)) << "not listening: the key acts as usual";
  keys.listen();
  EXPECT_TRUE(keys.keyPressed(kI));
  EXPECT_FALSE(keys.keyPressed(kW)) << "only the first";
  EXPECT_EQ(keys.takeCaptured(), kI);
  EXPECT_EQ(keys.takeCaptured(), std::nullopt);
}
