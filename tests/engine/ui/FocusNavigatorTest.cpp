/*
 * Drives keyboard focus through scripted keys: a test sets or taps a key, runs frames, then asks
 * the navigator which button has focus. The tests never tell the navigator to update, as it works
 * within world.frame, so a change to a scope, button or key is followed by a frame before it is
 * checked. Presses are read from the same call log as in the pointer tests.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

using namespace gh;
using namespace gh::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A screen of four buttons in a square, A B over C D, with a focus scope.
class FocusFixture : public UiFixture {
 protected:
  // Members are built before this body runs, so the navigator exists before the Input service is
  // registered. B and D share an operation but carry 2 and 4, which tells their presses apart in
  // the log. The closing frame gives A its focus before a test begins.
  FocusFixture() {
    world.setService<Input>(&input);
    input.addSource(keys);
    GameObject& screen = addCanvas("Menu").gameObject();
    scope = &screen.addComponent<FocusScope>();
    a = &addButton(screen, "A", {400, 500}, "hit");
    b = &addButton(screen, "B", {800, 500}, "hitWith");
    c = &addButton(screen, "C", {400, 200}, "hitObject");
    d = &addButton(screen, "D", {800, 200}, "hitWith");
    b->argument = 2;
    d->argument = 4;
    frame();
  }
  void frame() { world.frame(1.0 / 60); }
  // Hides the fixture's pointer tap of the same name, so tests of this class can tap keys only.
  void tap(Key k) {
    keys.tapKey(k);
    frame();
    frame();
  }
  std::string focused() { return nav.focused() ? nav.focused()->gameObject().name() : "none"; }

  ScriptedInput keys;
  FocusNavigator nav{world, ui};
  FocusScope* scope;
  Button *a, *b, *c, *d;
};

}  // namespace

TEST_F(FocusFixture, ArrowsMoveToTheNeighbourThatWayAndStopAtTheEdge) {
  EXPECT_EQ(focused(), "A") << "the first button, with no first focus named";
  EXPECT_TRUE(a->focused) << "and it is marked";
  // Each move starts where the last one ended. The repeated Right at B and Up at A are the edge
  // cases: focus stays put and does not wrap.
  const std::pair<Key, const char*> moves[] = {{Key::Right, "B"}, {Key::Right, "B"}, {Key::Down, "D"}, {Key::Left, "C"},
                                              {Key::Up, "A"},    {Key::Up, "A"}};
  for (const auto& [key, expected] : moves) {
    tap(key);
    EXPECT_EQ(focused(), expected);
  }
  EXPECT_TRUE(a->focused);
  EXPECT_FALSE(b->focused || c->focused || d->focused) << "one ring at a time";
}

TEST_F(FocusFixture, TabGoesInOrderAndShiftTabBack) {
  tap(Key::Tab);
  tap(Key::Tab);
  EXPECT_EQ(focused(), "C");
  // Shift stays down for all three taps, which go from C to B, to A, and round to D.
  keys.setKey(Key::LeftShift, true);
  tap(Key::Tab);
  tap(Key::Tab);
  tap(Key::Tab);
  EXPECT_EQ(focused(), "D") << "round from the first to the last";
}

TEST_F(FocusFixture, SubmitPressesTheFocusedButtonOncePerPress) {
  tap(Key::Right);
  keys.setKey(Key::Submit, true);
  // Ten frames with Submit held must give one press, so "hitWith 2" appears once in the log.
  for (int i = 0; i < 10; ++i) frame();
  keys.setKey(Key::Submit, false);
  frame();
  tap(Key::Down);
  tap(Key::Submit);
  EXPECT_THAT(counter().calls, ElementsAre("hitWith 2", "hitWith 4"));
}

TEST_F(FocusFixture, AHeldDirectionRepeatsAfterAPause) {
  GameObject& screen = *world.activeScene().findPath("Menu");
  // The three buttons share a name, so the last check holds whichever of them the repeat has
  // reached.
  for (int i = 0; i < 3; ++i) addButton(screen, "Far", {float(1000 + 100 * i), 500}, "hit");
  frame();
  keys.setKey(Key::Right, true);
  frame();
  EXPECT_EQ(focused(), "B");
  for (int i = 0; i < 20; ++i) frame();  // 0.33 s: not yet
  EXPECT_EQ(focused(), "B");
  for (int i = 0; i < 10; ++i) frame();  // past 0.45 s
  EXPECT_EQ(focused(), "Far");
}

TEST_F(FocusFixture, ButtonsThatCannotBePressedAreSkippedAndFocusFollowsTheTopScope) {
  // A already has focus from the constructor's frame; naming D still moves it, because no key has
  // been pressed yet.
  scope->firstFocus = d->gameObject().ref();
  c->interactable = false;
  frame();
  EXPECT_EQ(focused(), "D") << "the named first focus, until the player moves";
  // C is the direct neighbour to the left of D. With C out, A at (400, 500) is the one left on
  // that side, since B is straight above D.
  tap(Key::Left);
  EXPECT_EQ(focused(), "A") << "C cannot be pressed: the nearest one that way";

  // A popup over the screen takes the keys while it is open; the screen is blocked under it.
  GameObject& popups = addCanvas("Popups", 5).gameObject();
  GameObject& popup = addElement(popups, "Popup", {640, 360}, {600, 400});
  FocusScope& popupScope = popup.addComponent<FocusScope>();
  Button& ok = addButton(popup, "Ok", {320, 100}, "hit");
  popupScope.cancelButton = ok.gameObject().ref();
  frame();
  EXPECT_EQ(focused(), "Ok");
  tap(Key::Escape);
  EXPECT_THAT(counter().calls, ElementsAre("hit")) << "Back presses the popup's cancel button";
  // Focus had moved to A before the popup opened, yet it comes back to D: the scope starts afresh
  // and does not remember the last button.
  popup.setActive(false);
  frame();
  EXPECT_EQ(focused(), "D") << "the screen's scope listens again, from its first focus";
}

TEST_F(FocusFixture, AScopeOfBackOnlyTakesNoFocusAndPressesNothingElse) {
  scope->focusable = false;
  scope->cancelButton = b->gameObject().ref();
  // This frame takes away the focus that A was given in the constructor.
  frame();
  EXPECT_EQ(focused(), "none");
  EXPECT_FALSE(a->focused);
  tap(Key::Submit);
  tap(Key::Right);
  EXPECT_THAT(counter().calls, IsEmpty()) << "Space stays the handbrake while driving";
  tap(Key::Escape);
  EXPECT_THAT(counter().calls, ElementsAre("hitWith 2"));
}
