#include <gtest/gtest.h>

#include "engine/ui/ScreenNotice.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace gh::test {
namespace {

TEST_F(UiFixture, ANoticeShowsItsLineOverEverythingAndGoesByItself) {
  ScreenNotice::show(world, "first");
  world.frame(2);
  ScreenNotice::show(world, "Nothing here can open the store page");
  const GameObject* notice = world.persistentScene().findPath(ScreenNotice::kPath);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getComponentInChildren<Text>()->text, "Nothing here can open the store page");
  for (int i = 0; i < 3; ++i) world.frame(1);
  EXPECT_TRUE(notice->activeInHierarchy()) << "a new line starts its own time";
  world.frame(1.1);
  EXPECT_FALSE(notice->activeInHierarchy());
}

}  // namespace
}  // namespace gh::test
