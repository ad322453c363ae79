/*
 * Puts fingers on a stick, on-screen buttons and a look area and checks the axes and buttons the
 * game would read from them. Each test builds its canvas in code, sends pointer events to the UI
 * system in screen pixels, runs a frame and then reads the input, which has the UI system as one
 * of its sources. The pointer's number tells fingers apart, so a move or a lift must use the
 * number its press had.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchDragArea.h"
#include "engine/ui/TouchStick.h"

using namespace gh;
using namespace gh::test;
using TouchControls = UiFixture;

namespace {
constexpr double kFrame = 1.0 / 60;
}

TEST_F(TouchControls, TheStickDrivesTheAxesByTheFingersOffsetFromItsCentre) {
  GameObject& hud = addCanvas("Hud").gameObject();
  GameObject& stick = addElement(hud, "Stick", {200, 200}, {200, 200});
  TouchStick& s = stick.addComponent<TouchStick>();
  s.radius = 100;
  GameObject& knob = addElement(stick, "Knob", {0, 0}, {60, 60});
  // Anchored to the stick's middle, the knob's position is its offset from the centre, so a knob
  // at rest reads (0, 0).
  knob.getComponent<RectTransform>()->anchorMin = knob.getComponent<RectTransform>()->anchorMax = Vec2(0.5f);
  s.knob = knob.ref();

  // The finger lands 50 right of the centre at (200, 200): 50 of a radius of 100 is half travel,
  // and the knob follows by the same 50.
  ui.pointerDown(1, screenOf({250, 200}));
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_EQ(knob.getComponent<RectTransform>()->anchoredPosition, Vec2(50, 0));

  // The offset is now 300 down, three times the radius, yet the axis must stop at -1.
  ui.pointerMove(1, screenOf({200, -100}));  // dragged far below, off the stick
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1) << "held to full travel";
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0);

  ui.pointerUp(1, screenOf({200, -100}));
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  EXPECT_EQ(knob.getComponent<RectTransform>()->anchoredPosition, Vec2(0, 0));
}

TEST_F(TouchControls, TouchButtonsHoldButtonsAndAxesWhileAFingerIsOnThem) {
  GameObject& hud = addCanvas("Hud").gameObject();
  TouchButton& jump = addElement(hud, "Jump", {1100, 150}, {120, 120}).addComponent<TouchButton>();
  jump.button = "Jump";
  TouchButton& brake = addElement(hud, "Brake", {900, 150}, {120, 120}).addComponent<TouchButton>();
  brake.axis = "Vertical";
  brake.value = -1;

  ui.pointerDown(1, screenOf({1100, 150}));
  ui.pointerDown(2, screenOf({900, 150}));
  world.frame(kFrame);
  EXPECT_TRUE(input.getButtonDown("Jump"));
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1) << "two fingers, two controls";
  world.frame(kFrame);
  EXPECT_TRUE(input.getButton("Jump"));

  ui.pointerUp(1, screenOf({1100, 150}));
  world.frame(kFrame);
  EXPECT_TRUE(input.getButtonUp("Jump"));
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), -1);

  // The press and the lift both come before the one frame that tap runs, so the press must outlast
  // its own finger until that frame.
  tap({1100, 150}, 3);
  EXPECT_TRUE(input.getButtonDown("Jump")) << "a tap shorter than a frame still jumps";
  world.frame(kFrame);
  EXPECT_FALSE(input.getButton("Jump"));

  // Finger 2 is never lifted in this test, so only switching the object off can release the axis.
  brake.gameObject().setActive(false);  // the player left the vehicle with a foot on the brake
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
  brake.gameObject().setActive(true);
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0) << "the finger does not pick it up again";
}

TEST_F(TouchControls, DraggingTheLookAreaGivesMouseDeltasPerFrame) {
  GameObject& hud = addCanvas("Hud").gameObject();
  GameObject& area = addElement(hud, "Look", {640, 360}, {1280, 720});
  area.addComponent<TouchDragArea>().sensitivity = 0.1f;

  ui.pointerDown(4, screenOf({600, 300}));
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0);
  // 30 right and 20 up at a sensitivity of 0.1 give 3 and 2; screen y runs down, and the area
  // turns it round.
  ui.pointerMove(4, screenOf({630, 320}));
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 2) << "up the screen is positive";
  world.frame(kFrame);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0) << "a finger at rest looks nowhere";
}
