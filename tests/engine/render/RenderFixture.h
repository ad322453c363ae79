// An offscreen surface, a world and a renderer, for tests that look at the pixels of a frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/GameContent.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace gh::test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr PixelSize kSize{160, 90};

  void SetUp() override {
    auto opened = OffscreenSurface::open(kSize);
    if (auto* fault = std::get_if<std::string>(&opened)) FAIL() << *fault;
    surface = std::move(std::get<std::unique_ptr<OffscreenSurface>>(opened));
    world = std::make_unique<World>(content ? *content->components : engineComponents());
    if (content) content->install(*world);
    world->console().setEcho(false);
    renderWorld = std::make_unique<RenderWorld>(*world);
    auto made = Renderer::create(*surface, *renderWorld);
    if (auto* fault = std::get_if<std::string>(&made)) FAIL() << *fault;
    renderer = std::move(std::get<std::unique_ptr<Renderer>>(made));
  }
  void TearDown() override {
    renderer.reset();
    renderWorld.reset();
    world.reset();
    surface.reset();
  }

  Camera& addCamera(Vec3 position, Vec3 euler, float depth = 0) {
    GameObject& o = world->createObject("Camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  MeshRenderer& addMesh(const char* name, const char* mesh, Vec3 position, Vec4 colour, bool isStatic = false) {
    GameObject& o = world->createObject(name);
    o.transform().setPosition(position);
    auto r = std::make_shared<MeshRenderer>();
    r->mesh = mesh;
    r->color = colour;
    // Exact colours on screen, whatever the light; static glowing meshes are not merged, so
    // static ones are lit.
    r->emissive = isStatic ? 0 : 1;
    r->isStatic = isStatic;
    MeshRenderer& ref = *r;
    o.addComponent(r);
    return ref;
  }
  Picture frame() {
    renderer->render();
    surface->present();
    return readPixels(surface->size());
  }
  static Vec4 pixel(const Picture& p, int x, int y) {
    const uint8_t* c = &p.rgba[(size_t(y) * size_t(p.size.width) + size_t(x)) * 4];
    return Vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  }
  static Vec4 centre(const Picture& p) { return pixel(p, p.size.width / 2, p.size.height / 2); }
  // Frames of a moving view drawn one after another, with or without what the renderer may leave
  // out (what buildings hide, the sky they and the ground cover), after a frame without a world so
  // that both runs start from a cleared depth; and the sky's sectors left out over all of them.
  // A pixel wrongly left out shows in the frames after it, which trust the depth it left.
  std::pair<std::vector<Picture>, int> drive(bool leaveOut, Camera& camera, int frames,
                                             const std::function<void(int)>& look) {
    renderer->setOcclusion(leaveOut);
    camera.setEnabled(false);
    frame();
    camera.setEnabled(true);
    std::vector<Picture> pictures;
    int gaps = 0;
    for (int i = 0; i < frames; ++i) {
      look(i);
      pictures.push_back(frame());
      gaps += renderer->stats().skyGaps;
    }
    return {pictures, gaps};
  }
  // Pixels whose colour differs by more than the rounding of a sky cut at other elevations.
  static int differingPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
      bool differs = false;
      for (size_t c = 0; c < 3; ++c) differs = differs || std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 2;
      n += differs;
    }
    return n;
  }

  // The classes and meshes of the world: the engine's own unless a fixture sets other content
  // before SetUp.
  const GameContent* content = nullptr;
  std::unique_ptr<OffscreenSurface> surface;
  std::unique_ptr<World> world;
  std::unique_ptr<RenderWorld> renderWorld;
  std::unique_ptr<Renderer> renderer;
};

// Colours compared with the rounding of 8-bit channels in mind.
MATCHER_P(NearColour, expected, "") {
  return glm::all(glm::lessThan(glm::abs(Vec3(arg) - Vec3(expected)), Vec3(0.02f)));
}

}  // namespace gh::test
