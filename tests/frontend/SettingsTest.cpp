// The settings screen and the more-games screen of the main menu, driven as a player would:
// buttons pressed with a finger or reached with the keys.
#include <gmock/gmock.h>

#include "FrontendWorld.h"
#include "ads/AdManager.h"
#include "engine/app/App.h"
#include "controls/GameControls.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PlayerSettings.h"
#include "mission/DrivingSettings.h"
#include "replay/Ghost.h"
#include "progress/ProgressKeys.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Works the settings, keys and more-games screens through their buttons, and compares three
// things: the text in a row, the number kept in the player's settings, and what was asked of the
// window or the system. Settings live in PlayerSettings and progress in the store, so wiping the
// one must leave the other alone. The fixture enters through the splash, and its listener gathers
// volumes and links from the world's trace. One test starts the real program several times on one
// data folder, to see the values on disk.
constexpr const char* kSettings = "Popups/Settings/Card/";

// The first scene, splash skipped: the menu with the ad manager that the game carries.
struct MenuWithSettings : FrontendWorld {
  PlayerSettings settings;  // in memory
  // Details of the trace events, in the order they came: a volume entry is the music and then the
  // effects as fractions, a link is the address that was opened.
  std::vector<std::string> volumes, links;
  MenuWithSettings() {
    world.setService<PlayerSettings>(&settings);
    // The listener holds this, so the fixture must stay where it was built for as long as its
    // world sends events.
    world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "player-volumes") volumes.push_back(e.detail);
      if (e.kind == "open-url") links.push_back(e.detail);
    });
    EXPECT_TRUE(load("Splash"));
    run(0.5);
    press("LoadingCanvas/Skip");
    // Past the three seconds that Play takes to appear, so the menu is complete when a test
    // begins.
    run(3.1);
  }
  // The value text is named after its row: shown("Music") reads Popups/Settings/Card/MusicValue.
  std::string shown(const char* row) const { return text(std::string(kSettings) + row + "Value"); }
};

}  // namespace

TEST(Settings, VolumesAndAdvertisementsAreKeptAtOnceAndSurviveAProgressReset) {
  MenuWithSettings m;
  // Stops the test here if the splash brought no ad manager, because the last line goes through
  // this pointer.
  ASSERT_NE(AdManager::instance, nullptr);
  m.press("MainCanvas/Panel/Settings");
  ASSERT_TRUE(m.active("Popups/Settings"));
  EXPECT_EQ(m.shown("Music"), "100%");
  EXPECT_EQ(m.shown("Sound"), "100%");
  EXPECT_EQ(m.shown("Ads"), "On");

  // Each press takes 10 off: 100, 90, 80, 70.
  for (int i = 0; i < 3; ++i) m.press(std::string(kSettings) + "MusicQuieter");
  EXPECT_EQ(m.settings.get(PlayerSettings::kMusicVolume), 70);
  EXPECT_EQ(m.shown("Music"), "70%");
  EXPECT_EQ(m.volumes.back(), "0.700000 1.000000") << "heard at once";
  // Ten presses bring 100 down to 0 and two more push against the end. Had the value run on to
  // -20, the one louder press below would leave -10 instead of 10.
  for (int i = 0; i < 12; ++i) m.press(std::string(kSettings) + "SoundQuieter");
  EXPECT_EQ(m.shown("Sound"), "Off") << "stops at nothing";
  m.press(std::string(kSettings) + "SoundLouder");
  EXPECT_EQ(m.settings.get(PlayerSettings::kEffectsVolume), 10);

  m.press(std::string(kSettings) + "AdsOff");
  EXPECT_EQ(m.shown("Ads"), "Off");
  // The kept number is the reverse of the row: 1 means no advertisements. It must not turn up in
  // the progress store, which the reset below empties.
  EXPECT_EQ(m.settings.get(AdManager::kNoAdsKey), 1);
  EXPECT_FALSE(m.store.has(AdManager::kNoAdsKey));
  m.press(std::string(kSettings) + "Done");
  EXPECT_FALSE(m.active("Popups/Settings"));

  // Gives the reset some progress to wipe.
  m.store.set(keys::TotalMoney, 900);
  m.press("MainCanvas/Panel/Reset");
  m.press("Popups/ResetPopup/Card/Yes");
  EXPECT_THAT(m.store.entries(), IsEmpty());
  m.press("MainCanvas/Panel/Settings");
  EXPECT_EQ(m.shown("Ads"), "Off") << "a progress reset brings no advertisements back";
  EXPECT_EQ(m.shown("Music"), "70%");
  EXPECT_FALSE(AdManager::instance->playerWantsAds());
}

// Every setting of a few values, stepped through with its buttons in turn, each step kept at once
// and shown; the steps run on from one another and stop at each setting's ends.
TEST(Settings, EachChoiceStepsWithItsButtonsAndIsKept) {
  // Buttons pressed in order, then the row's text and the number kept under its key. The steps
  // share one open screen, so each starts from the values the earlier ones left, and moving a step
  // changes what it must expect.
  struct Step {
    std::vector<const char*> presses;
    const char* row;
    const char* shown;
    const char* key;
    // The number as stored, which can run against the text: Minimap "Off" keeps 1, because its key
    // says hidden. Button size runs from -1 for Small through 0 for Normal to 1 for Large.
    int kept;
  };
  // Extra presses test the ends. The render scale goes 100 to 75 in the first step; in the second
  // it goes 50, 25, stays at 25, then back up to 50. The view goes from 0 to 1, 2 and stays at 2,
  // and one press back gives 1.
  const Step steps[] = {
      {{"RenderScaleDown"}, "RenderScale", "75%", AppControl::kRenderScale, 75},
      {{"RenderScaleDown", "RenderScaleDown", "RenderScaleDown", "RenderScaleUp"}, "RenderScale", "50%", AppControl::kRenderScale, 50},
      {{"MinimapOff"}, "Minimap", "Off", driving::kMinimapHidden, 1},
      {{"MinimapOn"}, "Minimap", "On", driving::kMinimapHidden, 0},
      {{"MapSmaller", "MapSmaller", "MapSmaller"}, "MapSize", "Small", driving::kMinimapSize, 70},
      {{"MapLarger"}, "MapSize", "Medium", driving::kMinimapSize, 85},
      {{"LeftHanded"}, "Hand", "Left", driving::kLeftHanded, 1},
      {{"RightHanded"}, "Hand", "Right", driving::kLeftHanded, 0},
      {{"ButtonsLarger", "ButtonsLarger"}, "ButtonSize", "Large", driving::kTouchSize, 1},
      {{"ButtonsSmaller", "ButtonsSmaller"}, "ButtonSize", "Small", driving::kTouchSize, -1},
      {{"CruiseOn"}, "Cruise", "On", driving::kAutoAccelerate, 1},
      {{"SirenOff"}, "Siren", "Off", driving::kSirenOff, 1},
      {{"ViewAfter", "ViewAfter", "ViewAfter"}, "View", "Far", driving::kCameraView, 2},
      {{"ViewBefore"}, "View", "Near", driving::kCameraView, 1},
      {{"GhostOff"}, "Ghost", "Off", Ghost::kOffSetting, 1},
      {{"GhostOff", "GhostOn"}, "Ghost", "On", Ghost::kOffSetting, 0},
  };
  MenuWithSettings m;
  AppControl app;
  m.world.setService<AppControl>(&app);
  m.press("MainCanvas/Panel/Settings");
  // The values shown with nothing kept yet, which are the starting points that the steps count
  // from.
  EXPECT_EQ(m.shown("RenderScale"), "100%");
  EXPECT_EQ(m.shown("Minimap"), "On");
  EXPECT_EQ(m.shown("MapSize"), "Large");
  EXPECT_EQ(m.shown("Hand"), "Right");
  EXPECT_EQ(m.shown("ButtonSize"), "Normal");
  EXPECT_EQ(m.shown("Cruise"), "Off");
  EXPECT_EQ(m.shown("Siren"), "On");
  EXPECT_EQ(m.shown("View"), "Chase");
  EXPECT_EQ(m.shown("Ghost"), "On");
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.row) + " after " + step.presses.front());
    for (const char* button : step.presses) m.press(std::string(kSettings) + button);
    EXPECT_EQ(m.shown(step.row), step.shown);
    EXPECT_EQ(m.settings.get(step.key), step.kept);
  }
  // The steps went through 75, 50 and 25 before ending on 50, and nobody took a request on the
  // way. 50% comes out as 0.5, which a float holds exactly, so a plain comparison will do.
  EXPECT_EQ(app.takeRenderScaleRequest(), 0.5f) << "the window draws the world at the new scale at once";

  m.press(std::string(kSettings) + "Done");
  m.press("MainCanvas/Panel/Settings");
  EXPECT_EQ(m.shown("View"), "Near") << "shown as kept when the screen opens again";
  EXPECT_EQ(m.shown("ButtonSize"), "Small");
}

// A settings file edited by hand: values out of range show, and step on, as the nearest they can be.
TEST(Settings, ValuesOutOfRangeShowAsTheNearestChoice) {
  MenuWithSettings m;
  // Set before the screen opens. A render scale of 0 shows as the lowest, 25%; a map size of 3 as
  // Small; a button size of -5 as Small; a view of 9 as Far, the last one; and 7 for the left hand
  // as Left.
  for (const auto& [key, value] : {std::pair{AppControl::kRenderScale, 0}, {driving::kMinimapSize, 3},
                                   {driving::kTouchSize, -5}, {driving::kCameraView, 9}, {driving::kLeftHanded, 7}})
    m.settings.set(key, value);
  m.press("MainCanvas/Panel/Settings");
  EXPECT_EQ(m.shown("RenderScale"), "25%");
  EXPECT_EQ(m.shown("MapSize"), "Small");
  EXPECT_EQ(m.shown("ButtonSize"), "Small");
  EXPECT_EQ(m.shown("View"), "Far");
  EXPECT_EQ(m.shown("Hand"), "Left");
  m.press(std::string(kSettings) + "ViewBefore");
  // The stored 9 counts as 2 before the step is taken, so one press back keeps 1 and not 8.
  EXPECT_EQ(m.settings.get(driving::kCameraView), 1);
  m.press(std::string(kSettings) + "ButtonsLarger");
  // In the same way -5 counts as -1, and one step up keeps 0 and not -4.
  EXPECT_EQ(m.settings.get(driving::kTouchSize), 0);
}

TEST(Settings, FullScreenIsKeptAndAskedOfTheWindow) {
  MenuWithSettings m;
  AppControl app;
  m.world.setService<AppControl>(&app);
  m.press("MainCanvas/Panel/Settings");
  EXPECT_EQ(m.shown("FullScreen"), "Off");
  m.press(std::string(kSettings) + "FullScreenOn");
  EXPECT_EQ(m.shown("FullScreen"), "On");
  EXPECT_EQ(m.settings.get(AppControl::kFullScreen), 1);
  // Taken between the two presses, so that each press is seen to make its own request. Taking it
  // also clears it, as the third take shows by finding nothing.
  EXPECT_EQ(app.takeFullscreenRequest(), true);
  m.press(std::string(kSettings) + "FullScreenOff");
  EXPECT_EQ(app.takeFullscreenRequest(), false);
  EXPECT_EQ(app.takeFullscreenRequest(), std::nullopt) << "asked once";
}

TEST(Settings, TheKeysReachEveryControl) {
  MenuWithSettings m;
  m.press("MainCanvas/Panel/Settings");
  // The focus is on the first control as soon as the screen opens, so Submit works without an
  // arrow key first.
  EXPECT_EQ(m.focused(), std::string(kSettings) + "MusicQuieter");
  m.tap(Key::Submit);
  EXPECT_EQ(m.shown("Music"), "90%");
  m.tap(Key::Right);
  m.tap(Key::Submit);
  EXPECT_EQ(m.shown("Music"), "100%");
  // Down keeps to the right-hand button of each pair: two steps from the louder music button reach
  // FullScreenOn, and a third reaches AdsOn.
  m.tap(Key::Down);
  m.tap(Key::Down);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "FullScreenOn");
  m.tap(Key::Down);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "AdsOn");
  m.tap(Key::Left);
  m.tap(Key::Submit);
  EXPECT_EQ(m.shown("Ads"), "Off");
  // Across to the second column and down it: the minimap, the controls, how drives start.
  m.tap(Key::Right);
  // The first Right went from AdsOff back to AdsOn; this one crosses into the second column.
  m.tap(Key::Right);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "ButtonsSmaller");
  m.tap(Key::Submit);
  EXPECT_EQ(m.shown("ButtonSize"), "Small");
  for (int i = 0; i < 2; ++i) m.tap(Key::Down);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "SirenOff");
  m.tap(Key::Down);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "GhostOff");
  m.tap(Key::Down);
  EXPECT_EQ(m.focused(), std::string(kSettings) + "Done");
  m.tap(Key::Submit);
  EXPECT_FALSE(m.active("Popups/Settings"));
  EXPECT_TRUE(m.interactable("MainCanvas/Panel/Play"));
}

TEST(MoreGames, EachCardOpensItsOwnAppAndTheRatingAndPublisherLinksStay) {
  MenuWithSettings m;
  m.press("MainCanvas/Panel/More");
  ASSERT_TRUE(m.active("Popups/MoreGames"));
  EXPECT_EQ(m.text("Popups/MoreGames/Card/Tarrow/Line"), "River barges, lock by lock") << "as its advertisement says";
  EXPECT_EQ(m.text("Popups/MoreGames/Card/Pendrick/Line"), "The post, by bicycle");
  for (const char* app : {"Tarrow", "Corvend", "Mossvale", "Belquin", "Ulmira", "Pendrick"})
    m.press(std::string("Popups/MoreGames/Card/") + app);
  // Checks order and number as well as the addresses: six cards, six links, one for each press.
  EXPECT_THAT(m.links, ElementsAre("market://details?id=com.example.tarrow", "market://details?id=com.example.corvend",
                                   "market://details?id=com.example.mossvale", "market://details?id=com.example.belquin",
                                   "market://details?id=com.example.ulmira", "market://details?id=com.example.pendrick"));
  // Emptied so that the next list holds the two links at the foot of the card and nothing from the
  // cards above.
  m.links.clear();
  m.press("Popups/MoreGames/Card/RateUs");
  m.press("Popups/MoreGames/Card/AllGames");
  EXPECT_THAT(m.links, ElementsAre("market://details?id=com.example.goldenhour", "market://search?q=pub:Quorvane"));
  m.press("Popups/MoreGames/Card/Close");
  EXPECT_FALSE(m.active("Popups/MoreGames"));
}

TEST(Settings, TheGameKeepsThemAcrossRunsAndAcrossAProgressReset) {
  TempDir dir;
  // The runs share this folder, so what the first leaves on disk is what the second starts from.
  const std::string data = (dir.path() / "data").string();
  // From the first scene, as the game starts, with the ad manager it carries.
  const std::string menu = "--headless --seconds 8 --data-dir " + data + " --press LoadingCanvas/Skip";
  const ProgramRun first = runProgram(menu + " --press MainCanvas/Panel/Settings --press Popups/Settings/Card/AdsOff"
                                             " --press Popups/Settings/Card/MusicQuieter --press Popups/Settings/Card/MinimapOff"
                                             " --press Popups/Settings/Card/Done");
  ASSERT_EQ(first.status, 0) << first.out;
  // A second process, which has to load the settings from disk before it wipes the progress.
  const ProgramRun reset = runProgram(menu + " --press MainCanvas/Panel/Reset --press Popups/ResetPopup/Card/Yes");
  ASSERT_EQ(reset.status, 0) << reset.out;
  // Reads the settings folder directly, after both runs have ended. One press on MusicQuieter took
  // 100 to 90, and the reset must not have brought it back.
  PlayerSettings kept(dir.path() / "data" / "settings");
  EXPECT_EQ(kept.get(AdManager::kNoAdsKey), 1);
  EXPECT_EQ(kept.get(PlayerSettings::kMusicVolume), 90);
  EXPECT_EQ(kept.get(driving::kMinimapHidden), 1);
  EXPECT_EQ(runProgram("--print-store --data-dir " + data).out, "") << "the progress holds no settings";
}

TEST(Settings, TheKeysScreenMovesAKeyAndRefusesOneAlreadyTaken) {
  MenuWithSettings m;
  // Built from the game's own controls, so Forward starts on W.
  KeyBindings keys(gameControls());
  m.world.setService<KeyBindings>(&keys);
  constexpr int kI = 12, kW = 26;
  const std::string card = "Popups/Keys/Card/";
  m.press("MainCanvas/Panel/Settings");
  m.press(std::string(kSettings) + "Keys");
  ASSERT_TRUE(m.active("Popups/Keys"));
  EXPECT_EQ(m.focused(), card + "Forward1");
  EXPECT_EQ(m.text(card + "Forward1/Label"), "W");
  EXPECT_EQ(m.text(card + "Jump"), "Jump / brake") << "the controls' label";

  m.tap(Key::Submit);  // the keyboard's way to the button
  EXPECT_EQ(m.text(card + "Forward1/Label"), "Press a key");
  // Handed straight to the bindings while the button is listening; the frame after it lets the
  // screen take up the result.
  keys.keyPressed(kI);
  m.frame();
  EXPECT_EQ(m.text(card + "Forward1/Label"), "I");
  EXPECT_EQ(m.text(card + "Message"), "Forward is now on I");
  // The settings number the two slots of an action from 1, while keys.key() below counts them from
  // 0: "Key.Forward.1" is key("Forward", 0).
  EXPECT_EQ(m.settings.get("Key.Forward.1"), kI) << "kept at once";

  m.run(0.5);
  m.press(card + "Sprint1");
  keys.keyPressed(kI);
  m.frame();
  EXPECT_EQ(m.text(card + "Message"), "I is already Forward: choose another");
  EXPECT_EQ(m.text(card + "Sprint1/Label"), "Left Shift");

  m.run(0.5);
  m.press(card + "Jump2");
  // Escape ends the listening without becoming the key.
  keys.keyPressed(KeyBindings::kEscape);
  m.frame();
  EXPECT_EQ(m.text(card + "Message"), "Nothing changed");

  m.run(0.5);
  m.press(card + "Defaults");
  EXPECT_EQ(keys.key("Forward", 0), kW);
  EXPECT_EQ(m.settings.get("Key.Forward.1"), kW);
  m.press(card + "Done");
  EXPECT_FALSE(m.active("Popups/Keys"));
  EXPECT_TRUE(m.active("Popups/Settings")) << "back on the settings";
}

// The keys screen's rows are written by its generator; each row's buttons listen for the action
// of the game's controls that the row names, in the controls' order.
TEST(Settings, EveryRowOfTheKeysScreenListensForTheActionItNames) {
  MenuWithSettings m;
  KeyBindings keys(gameControls());
  m.world.setService<KeyBindings>(&keys);
  const std::string card = "Popups/Keys/Card/";
  m.press("MainCanvas/Panel/Settings");
  m.press(std::string(kSettings) + "Keys");
  // Goes through the controls' own list and not a copy of it, so an action added there without a
  // row on this screen fails here.
  for (const InputAction& a : gameControls().actions())
    for (int slot : {1, 2}) {
      // The action's name and the slot make the button's path, as in Popups/Keys/Card/Forward1.
      const std::string button = card + a.name + std::to_string(slot);
      m.run(0.5);
      m.press(button);
      EXPECT_EQ(m.text(card + "Message"), "A key for " + a.name + " (Escape: keep it as it is)") << button;
      EXPECT_EQ(m.text(button + "/Label"), "Press a key");
      // Ends the listening with nothing changed, so the next button starts from the same bindings.
      keys.keyPressed(KeyBindings::kEscape);
      m.frame();
    }
}

TEST(Settings, BackClosesAScreenOfTheMenuAndAsksNothingMore) {
  const std::pair<const char*, const char*> screens[] = {
      {"MainCanvas/Panel/Settings", "Popups/Settings"},
      {"MainCanvas/Panel/More", "Popups/MoreGames"},
      {"MainCanvas/Panel/Reset", "Popups/ResetPopup"},
  };
  for (const auto& [button, screen] : screens) {
    SCOPED_TRACE(screen);
    MenuWithSettings m;
    m.press(button);
    ASSERT_TRUE(m.active(screen));
    m.tap(Key::Escape);
    EXPECT_FALSE(m.active(screen));
    EXPECT_FALSE(m.active("Popups/ExitCanvas")) << "the Back that closed the screen does not also ask to quit";
    EXPECT_TRUE(m.interactable("MainCanvas/Panel/Play"));
    // The first Back was used up by closing the screen; a separate tap is needed to ask about
    // quitting.
    m.tap(Key::Escape);
    EXPECT_TRUE(m.active("Popups/ExitCanvas")) << "Back again, on the menu itself, asks";
  }
}
