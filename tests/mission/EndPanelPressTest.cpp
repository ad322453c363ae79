// The end of a mission under a player's hands: Space is both the handbrake and the menus' press,
// so a player still braking, or pumping the brake, as the success or the fail panel opens must
// not press its first button by accident. The panel takes no press for a moment after it opens,
// and a key held as it opened counts only once let go and pressed again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/GameManager.h"
#include "mission/HeadlessMission.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"
#include "support/Devices.h"

using namespace gh;
using namespace gh::test;

namespace {

struct EndOfMission {
  HeadlessMission run;
  UiSystem ui{run.world};
  FocusNavigator navigator{run.world, ui};
  Devices hands;
  std::vector<std::string> pressed;  // buttons pressed, by path

  EndOfMission() : run(gameContent(), GOLDEN_HOUR_ASSETS, 2) {
    ui.setScreenSize({1280, 720});
    run.input.addSource(ui);
    run.input.addSource(hands);
    run.world.trace().addListener([this](const TraceEvent& e) {
      if (e.kind == "button") pressed.push_back(e.path);
    });
    EXPECT_TRUE(run.load());
  }
  ~EndOfMission() {
    run.input.removeSource(hands);
    run.input.removeSource(ui);
  }

  void play(double seconds) {
    for (int n = int(seconds * 60 + 0.5); n > 0; --n) run.frame();
  }
  // Space as a keyboard holds it: the handbrake and the menus' press at once.
  void space(bool down) { hands.keyboard.action("Jump") = hands.keyboard.spaceBar = down; }
  GameManager& game() { return *GameManager::Instance; }
};

// The success panel after a delivery the autopilot drives; the player's hands take over for the
// hand-off, braking as the panel opens.
void deliver(EndOfMission& m) {
  m.run.startAutopilot();
  while (m.run.said.str().find("hand-off") == std::string::npos && m.run.world.time().unscaledTime < 200) m.run.frame();
  ASSERT_NE(m.run.said.str().find("hand-off"), std::string::npos) << m.run.said.str();
  m.run.pilot.reset();
  m.space(true);
  while (!m.game().SuccessPanel->activeInHierarchy() && m.run.world.time().unscaledTime < 220) m.run.frame();
}

// The fail panel: braking hard as the ambulance drops off the world.
void fall(EndOfMission& m) {
  m.play(2.5);
  ASSERT_TRUE(Button::pressAt(m.run.world, "Instructions/Instruction2/Card/Ok"));
  m.play(0.5);
  m.space(true);
  m.game().vehicle()->transform().setPosition(m.game().vehicle()->transform().position() - Vec3(0, 60, 0));
  while (!m.game().FailPanel->activeInHierarchy() && m.run.world.time().unscaledTime < 10) m.run.frame();
}

}  // namespace

TEST(EndPanelPress, SpaceHeldOrPumpedAsAnEndPanelOpensPressesNothingThenAFreshPressDoes) {
  struct Case {
    const char* name;
    std::function<void(EndOfMission&)> end;
    const char* panel;
    const char* first;  // the focused button, pressed by a deliberate Space
  };
  const Case cases[] = {
      {"success", deliver, "Screens/SuccessPanel", "Screens/SuccessPanel/Card/NextLevel"},
      {"fail", fall, "Screens/FailPanel", "Screens/FailPanel/Card/Restart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndOfMission m;
    c.end(m);
    GameObject* panel = m.run.world.activeScene().findPath(c.panel);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    m.pressed.clear();

    m.play(0.25);      // still braking as the panel comes up
    m.space(false);
    m.play(0.1);
    m.space(true);     // and a pump of the brake
    m.play(0.5);       // held on past the moment the panel settles
    m.space(false);
    m.play(0.2);
    EXPECT_TRUE(m.pressed.empty()) << "pressed " << m.pressed.front();
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(m.navigator.focused() ? m.navigator.focused()->gameObject().path() : "", c.first);

    m.space(true);  // a press meant for the panel
    m.play(0.1);
    m.space(false);
    m.play(0.1);
    ASSERT_EQ(m.pressed.size(), 1u);
    EXPECT_EQ(m.pressed.front(), c.first);
  }
}
