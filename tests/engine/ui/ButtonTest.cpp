/*
 * Exercises buttons by having them call named operations on the fixture's counter, which logs
 * calls as text, so a test compares one ordered list. Presses arrive in two ways: directly through
 * press and pressAt, which return whether the press was accepted, or as pointer events followed by
 * a frame. The list keeps growing through a test, so later expectations repeat the earlier calls.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"

using namespace gh;
using namespace gh::test;
using Buttons = UiFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Buttons, PressCallsTheNamedOperationWithTheArgumentItTakes) {
  GameObject& root = addCanvas("Menu").gameObject();
  Button& plain = addButton(root, "Plain", {200, 200}, "hit");
  Button& numbered = addButton(root, "Numbered", {400, 200}, "hitWith");
  numbered.argument = 7;
  Button& pointing = addButton(root, "Pointing", {600, 200}, "hitObject");
  // The object argument is logged by name: root is "Menu", so the call reads "hitObject Menu".
  pointing.objectArgument = root.ref();

  EXPECT_TRUE(plain.press());
  EXPECT_TRUE(numbered.press());
  EXPECT_TRUE(pointing.press());
  EXPECT_THAT(counter().calls, ElementsAre("hit", "hitWith 7", "hitObject Menu"));
}

TEST_F(Buttons, PressIsRefusedExactlyWhenAPlayerCouldNotPress) {
  GameObject& root = addCanvas("Menu").gameObject();
  GameObject& panel = addElement(root, "Panel", {640, 360}, {1280, 720}, false);
  Button& button = addButton(panel, "Play", {200, 200}, "hit");
  CanvasGroup& group = panel.addComponent<CanvasGroup>();

  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  const Case cases[] = {
      {"button not interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
      {"button disabled", [&] { button.setEnabled(false); }, [&] { button.setEnabled(true); }},
      {"its panel inactive", [&] { panel.setActive(false); }, [&] { panel.setActive(true); }},
      {"a group above not interactable (a popup is open)", [&] { group.interactable = false; }, [&] { group.interactable = true; }},
  };
  // Each case is undone before the next, so a refusal can come only from the one condition being
  // tried.
  for (const Case& c : cases) {
    c.set();
    EXPECT_FALSE(button.press()) << c.what;
    EXPECT_FALSE(Button::pressAt(world, "Menu/Panel/Play")) << c.what;
    c.undo();
  }
  EXPECT_THAT(counter().calls, IsEmpty());
  // The same path that was refused in every case now succeeds, which shows that the refusals came
  // from the conditions and not from a wrong path.
  EXPECT_TRUE(Button::pressAt(world, "Menu/Panel/Play"));
  EXPECT_FALSE(Button::pressAt(world, "Menu/Panel/Nothing"));
  EXPECT_THAT(counter().calls, ElementsAre("hit"));
}

TEST_F(Buttons, AGroupThatIgnoresItsParentsStaysPressableUnderABlockedScreen) {
  GameObject& root = addCanvas("Menu").gameObject();
  root.addComponent<CanvasGroup>().interactable = false;
  GameObject& popup = addElement(root, "Popup", {640, 360}, {600, 400});
  // Without this flag the blocked group on root would reach Ok through the popup and refuse the
  // press.
  popup.addComponent<CanvasGroup>().ignoreParentGroups = true;
  Button& ok = addButton(popup, "Ok", {300, 100}, "hit");
  EXPECT_TRUE(ok.press());
}

TEST_F(Buttons, AClickIsADownAndAnUpOverTheSameButton) {
  GameObject& root = addCanvas("Menu").gameObject();
  addButton(root, "Play", {200, 200}, "hit");

  tap({200, 200});
  EXPECT_THAT(counter().calls, ElementsAre("hit")) << "down and up within one frame still clicks";

  ui.pointerDown(0, screenOf({200, 200}));
  // This frame runs with the pointer still held, so the slide off the button comes in a later
  // frame than the down.
  world.frame(1.0 / 60);
  ui.pointerMove(0, screenOf({700, 500}));
  ui.pointerUp(0, screenOf({700, 500}));
  world.frame(1.0 / 60);
  tap({500, 500});
  EXPECT_THAT(counter().calls, ElementsAre("hit")) << "sliding off cancels; empty space does nothing";
}

TEST_F(Buttons, WhatLiesOnTopTakesTheClick) {
  GameObject& menu = addCanvas("Menu", 0).gameObject();
  addButton(menu, "Play", {200, 200}, "hit");
  GameObject& popups = addCanvas("Popups", 5).gameObject();
  GameObject& backdrop = addElement(popups, "Backdrop", {640, 360}, {1280, 720});
  // Close is a child of the backdrop and lies inside its rectangle, so the tap at (900, 200) also
  // checks that a child wins over its parent.
  Button& close = addButton(backdrop, "Close", {900, 200}, "hitWith");

  tap({200, 200});
  EXPECT_THAT(counter().calls, IsEmpty()) << "the popup's backdrop covers the menu";
  tap({900, 200});
  EXPECT_THAT(counter().calls, ElementsAre("hitWith 0"));

  backdrop.getComponent<Image>()->raycastTarget = false;
  close.gameObject().setActive(false);
  tap({200, 200});
  EXPECT_THAT(counter().calls, ElementsAre("hitWith 0", "hit")) << "a backdrop that takes no hits lets clicks through";
}

TEST_F(Buttons, ReportTheirFaultsWhenTheyWake) {
  std::vector<std::string> lines;
  // The listener goes in before the button, as no frame is run here: the fault is reported while
  // addButton is still at work.
  world.console().addListener([&](const std::string& line) { lines.push_back(line); });
  GameObject& root = addCanvas("Menu").gameObject();
  addButton(root, "Typo", {200, 200}, "hti");
  // Stops the test when nothing was logged, since front() on an empty vector is undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines.front(), ::testing::HasSubstr("Menu/Typo, Button, field operation: 'Counter' has no operation 'hti'"));
}
