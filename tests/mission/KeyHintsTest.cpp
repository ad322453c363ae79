// The driving controls on screen name the key or pad button that does the same, for the device
// the player last took up, and nothing while the player plays by touch.
#include <gtest/gtest.h>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "support/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace gh;
using gh::test::Devices;

namespace {

// Plays level 2 up to the stopped clock of its instruction panel, with both the canvases and the
// scripted devices feeding the run's input. The run is declared first because the ui is built from
// its world, and so it is also destroyed last.
struct Hinted {
  HeadlessMission run{gameContent(), GOLDEN_HOUR_ASSETS, 2};
  UiSystem ui{run.world};
  Devices hands;
  Hinted() {
    run.input.addSource(ui);
    run.input.addSource(hands);
    // An ASSERT cannot stand in a constructor, since it returns a value-less return, so a failed
    // load is only recorded here.
    EXPECT_TRUE(run.load());
    while (run.world.time().timeScale != 0 && run.world.time().unscaledTime < 20) run.frame();  // the instruction panel
  }
  // Both sources leave the input while they still exist: this body runs before the members are
  // destroyed, also when an ASSERT ends a test early.
  ~Hinted() {
    run.input.removeSource(hands);
    run.input.removeSource(ui);
  }
  GameObject* badge(const std::string& control) { return run.world.activeScene().findPath("VehicleCanvas/" + control + "/Key/Badge"); }
  // What the control's badge says: its text, its sign's sprite, or "" when it is hidden.
  std::string hint(const std::string& control) {
    // A badge that is not found reads as "" too, so a check for "" alone does not prove the
    // control exists; the checks for key names do.
    GameObject* b = badge(control);
    if (!b || !b->activeInHierarchy()) return "";
    GameObject* sign = b->findChild("Sign");
    // The sign wins over the text when it is switched on. The "sign " prefix keeps a sprite's name
    // apart from a text, as in "sign arrowLeft" against "A".
    if (sign->activeSelf()) return "sign " + sign->getComponent<Image>()->sprite;
    return b->findChild("Text")->getComponent<Text>()->text;
  }
  // Takes a reference into the devices' own state, held for one frame and released for another, so
  // each press starts from a released button.
  void press(bool& button) {
    button = true;
    run.frame();
    button = false;
    run.frame();
  }
};

}  // namespace

TEST(KeyHints, EachControlNamesItsKeyOrPadButtonForTheDeviceLastUsed) {
  Hinted h;
  const char* const controls[] = {"Recover", "CameraView", "Siren", "Cruise", "Handbrake", "Throttle", "Pause"};
  for (const char* c : controls) EXPECT_EQ(h.hint(c), "") << c << ": nothing before a key is pressed";

  // Pressed straight through the world rather than by a key, pad or pointer, so no device counts
  // as taken up yet.
  ASSERT_TRUE(Button::pressAt(h.run.world, "Instructions/Instruction2/Card/Ok"));
  h.run.frame();
  for (const char* c : controls) EXPECT_EQ(h.hint(c), "") << c << ": still nothing";
  // One key is enough to bring out the badges of all seven controls.
  h.press(h.hands.keyboard.action("Forward"));
  const std::pair<const char*, const char*> keys[] = {{"Recover", "R"}, {"CameraView", "C"}, {"Siren", "H"}, {"Cruise", "T"},
                                                      {"Handbrake", "Space"}, {"Throttle", "W"}, {"Pause", "Esc"}};
  for (const auto& [control, key] : keys) EXPECT_EQ(h.hint(control), key) << control;

  h.press(h.hands.pad.x);  // the pad is in hand now
  const std::pair<const char*, const char*> pad[] = {{"Recover", "sign arrowDown"}, {"CameraView", "sign arrow"},
                                                     {"Siren", "sign arrowLeft"}, {"Cruise", "sign arrowRight"},
                                                     {"Handbrake", "A"}, {"Throttle", "RT"}, {"Pause", "Start"}};
  for (const auto& [control, button] : pad) EXPECT_EQ(h.hint(control), button) << control;

  // The touch goes through the ui's pointer calls at the middle of the control's rectangle, down
  // and up in separate frames with the same pointer id.
  const auto at = h.ui.onScreen(*h.run.world.activeScene().findPath("VehicleCanvas/Throttle"));
  ASSERT_TRUE(at);
  h.ui.pointerDown(1, at->rect.centre());
  h.run.frame();
  h.ui.pointerUp(1, at->rect.centre());
  h.run.frame();
  for (const char* c : controls) EXPECT_EQ(h.hint(c), "") << c << ": a finger needs no key";
}

TEST(KeyHints, CruiseControlIsCalledSo) {
  Hinted h;
  EXPECT_EQ(h.run.world.activeScene().findPath("VehicleCanvas/Cruise/Label")->getComponent<Text>()->text, "CRUISE");
}
