// The fraction of the window that the world is drawn at, as the command line gives it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace gh;
using ::testing::HasSubstr;

TEST(RenderScaleOption, IsAFractionFromAQuarterToOne) {
  // An absent option must stay distinguishable from a scale of 1, hence the optional.
  EXPECT_EQ(std::get<Options>(parseOptions({})).renderScale, std::nullopt) << "unset: the renderer's own";
  EXPECT_EQ(std::get<Options>(parseOptions({"--render-scale", "0.5"})).renderScale, 0.5);
  EXPECT_EQ(std::get<Options>(parseOptions({"--render-scale", "1"})).renderScale, 1.0);
  // These fall below the quarter, above one, or are no number at all; "-0.5" gets the range fault
  // too, although it begins with a dash as options do.
  for (const char* bad : {"0", "0.2", "1.5", "half", "-0.5"}) {
    auto parsed = parseOptions({"--render-scale", bad});
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << bad;
    EXPECT_THAT(std::get<std::string>(parsed), HasSubstr("from 0.25 to 1")) << bad;
  }
  // With no word following, the option is refused.
  EXPECT_TRUE(std::holds_alternative<std::string>(parseOptions({"--render-scale"})));
  EXPECT_THAT(usage(), HasSubstr("--render-scale F"));
}
