// A world with the engine's UI classes and a small target component, for building canvases in code
// and pressing, tapping and dragging them as a player would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gh::test {

// What the buttons call.
class Counter : public Component {
 public:
  std::vector<std::string> calls;
  void hit() { calls.push_back("hit"); }
  void hitWith(int n) { calls.push_back("hitWith " + std::to_string(n)); }
  void hitObject(GameObject* o) { calls.push_back("hitObject " + (o ? o->name() : std::string("none"))); }
};

inline const ComponentRegistry& uiRegistry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    registerEngineComponents(r);
    r.add<Counter>("Counter").op("hit", &Counter::hit).op("hitWith", &Counter::hitWith).op("hitObject", &Counter::hitObject);
    return r;
  }();
  return registry;
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : world(uiRegistry()), ui(world), input(world) {
    world.console().setEcho(false);
    input.addSource(ui);
    ui.setScreenSize({1280, 720});
  }

  Canvas& addCanvas(const char* name, int order = 0) {
    GameObject& o = world.createObject(name);
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = order;
    return c;
  }
  // An element pinned by its centre at (x, y) reference units from the bottom left.
  GameObject& addElement(GameObject& parent, const char* name, Vec2 centre, Vec2 size, bool image = true) {
    GameObject& o = world.createObject(name, &parent);
    RectTransform& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = Vec2(0, 0);
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    if (image) o.addComponent<Image>();
    return o;
  }
  Button& addButton(GameObject& parent, const char* name, Vec2 centre, const char* operation) {
    GameObject& o = addElement(parent, name, centre, {200, 80});
    // Wired before it wakes, as a scene file would have it.
    auto b = std::make_shared<Button>();
    b->target = counterObject().ref();
    b->targetComponent = "Counter";
    b->operation = operation;
    o.addComponent(b);
    return *b;
  }
  GameObject& counterObject() {
    if (!counter_) {
      GameObject& o = world.createObject("Target");
      counter_ = &o.addComponent<Counter>();
    }
    return counter_->gameObject();
  }
  Counter& counter() {
    counterObject();
    return *counter_;
  }
  // Screen pixels (y down) of a point in reference units (y up) on a 1280 x 720 screen.
  static Vec2 screenOf(Vec2 reference) { return {reference.x, 720 - reference.y}; }
  void tap(Vec2 reference, int id = 0) {
    ui.pointerDown(id, screenOf(reference));
    ui.pointerUp(id, screenOf(reference));
    world.frame(1.0 / 60);
  }

  World world;
  UiSystem ui;
  Input input;

 private:
  Counter* counter_ = nullptr;
};

}  // namespace gh::test
