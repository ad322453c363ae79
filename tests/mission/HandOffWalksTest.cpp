// The hand-offs' walkers keep clear of the street's furniture: no doctor, colleague or patient of
// any level walks through a lamp, a tree or a post of the hospital's canopy on the way in. The
// autopilot plays every level to its end while the figures' places are sampled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "mission/HeadlessMission.h"
#include "engine/render/MeshRenderer.h"

using namespace gh;

namespace {

float flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The posts that stand in the ground: the street's lamps and trees, and the two posts of each
// hospital wing's canopy (the hospital mesh stands them 3.6 m to either side of the entrance,
// 3.7 m out from its face).
std::vector<std::pair<std::string, Vec3>> postsOf(const GameObject& level) {
  std::vector<std::pair<std::string, Vec3>> out;
  if (const GameObject* street = level.findChild("Street"))
    for (const auto& prop : street->children()) out.push_back({prop->name(), prop->transform().position()});
  if (const GameObject* hospital = level.findChild("Hospital"))
    for (const auto& wing : hospital->children()) {
      const MeshRenderer* mesh = wing->getComponent<MeshRenderer>();
      float w = 0, h = 0, d = 0;
      if (!mesh || std::sscanf(mesh->mesh.c_str(), "hospital(%f, %f, %f", &w, &h, &d) != 3) continue;
      for (float x : {-3.6f, 3.6f}) out.push_back({wing->name() + "'s canopy", wing->transform().transformPoint({x, 0, d / 2 + 3.7f})});
    }
  return out;
}

}  // namespace

TEST(HandOffWalks, NobodyWalksThroughALampATreeOrACanopyPost) {
  // A figure's middle this near a post puts what it carries, or its shoulder, into the post.
  constexpr float kClear = 1.5f;
  for (int level = 2; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    HeadlessMission run(gameContent(), GOLDEN_HOUR_ASSETS, level);
    ASSERT_TRUE(run.load());
    const GameObject& root = *run.world.activeScene().findPath("Levels/Level" + std::to_string(level));
    const auto posts = postsOf(root);
    ASSERT_FALSE(posts.empty());
    // The figures of the level's hand-off scenes (the doctors and whom they carry or wheel).
    std::vector<const GameObject*> figures;
    auto gather = [&](const GameObject& o, auto& self) -> void {
      if (o.name() == "Figure") figures.push_back(&o);
      for (const auto& child : o.children()) self(*child, self);
    };
    for (const auto& child : root.children())
      if (child->name().find("HandOff") != std::string::npos || child->name() == "HospitalCarry") gather(*child, gather);
    ASSERT_FALSE(figures.empty());
    run.startAutopilot();
    float nearest = 1e9f;
    std::string where;
    while (!run.pilot->finished() && run.world.time().unscaledTime < 300) {
      run.frame();
      for (const GameObject* figure : figures) {
        if (!figure->activeInHierarchy()) continue;
        for (const auto& [post, at] : posts)
          if (const float d = flat(figure->transform().position(), at); d < nearest) nearest = d, where = figure->path() + " by " + post;
      }
    }
    EXPECT_EQ(run.pilot->finished(), 0) << run.said.str();
    EXPECT_GE(nearest, kClear) << where;
  }
}
