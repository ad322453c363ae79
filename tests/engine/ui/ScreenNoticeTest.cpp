/*
 * Checks the short message shown to the player, both called directly and as the result of a link
 * that cannot be opened. The notice lives in the persistent scene and is found there by its path.
 * When its time is up it is switched off, not removed, so a test can go on asking the same object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/UrlOpener.h"
#include "support/TempDir.h"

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
  // Now 3 s after the second line and 5 s after the first. The next 1.1 s make 4.1 s for the
  // second, by which time it must be gone.
  for (int i = 0; i < 3; ++i) world.frame(1);
  EXPECT_TRUE(notice->activeInHierarchy()) << "a new line starts its own time";
  world.frame(1.1);
  EXPECT_FALSE(notice->activeInHierarchy());
}

// SDL's opener on Linux forks xdg-open and reports success whatever follows, so without one on
// the system the player was never told: the opener is looked for first.
TEST_F(UiFixture, AStoreLinkWithNothingToOpenItTellsThePlayer) {
  // Copied into a string, because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  TempDir empty;
  ::setenv("PATH", empty.path().c_str(), 1);
  UrlOpener opener(world, UrlOpener::Mode::Open);
  std::vector<std::string> console;
  world.console().addListener([&](const std::string& line) { console.push_back(line); });
  // The result is kept and PATH put back before anything is checked: a failing ASSERT leaves the
  // test at once, and later tests in this process would run with the empty directory as their
  // PATH.
  const bool opened = opener.open("market://details?id=com.example.tarrow");
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_FALSE(opened);
  const GameObject* notice = world.persistentScene().findPath(ScreenNotice::kPath);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  EXPECT_EQ(notice->getComponentInChildren<Text>()->text,
            "Nothing on this device can open the store page market://details?id=com.example.tarrow");
  EXPECT_THAT(console, ::testing::Contains("cannot open market://details?id=com.example.tarrow: no xdg-open on the PATH"));
}

}  // namespace
}  // namespace gh::test
