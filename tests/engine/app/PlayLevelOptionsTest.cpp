// The options that start a mission straight away, and the faults people make with them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace gh;
using ::testing::HasSubstr;

namespace {
// The game says how many missions and vehicles it has.
constexpr GameCounts kGame{10, 5};
}  // namespace

// With kGame's ten levels and five vehicles, the line is accepted as Options; a refused one would
// come back in the same variant as the text of its fault.
TEST(PlayLevelOptions, NameTheLevelTheVehicleAndTheAutopilot) {
  auto parsed = parseOptions({"--headless", "--play-level", "3", "--vehicle", "4", "--autoplay"}, kGame);
  // The message after << is evaluated only when the check fails, and then the variant holds the
  // string, so this get does not throw on the good path.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.playLevel, 3);
  EXPECT_EQ(o.vehicle, 4);
  EXPECT_TRUE(o.autoplay);
  EXPECT_FALSE(o.autoplayByScreen);
  // Level 10 is the top of kGame's range and still taken. A vehicle left out stays nullopt rather
  // than 0, since 0 is itself a vehicle one can ask for.
  EXPECT_EQ(std::get<Options>(parseOptions({"--play-level", "10"}, kGame)).vehicle, std::nullopt);
  // The word after --autoplay is optional: "hud" sets autoplayByScreen as well as autoplay, while
  // the bare form above sets autoplay alone. The --seconds that follows must still be read as an
  // option of its own.
  const Options byScreen = std::get<Options>(parseOptions({"--play-level", "2", "--autoplay", "hud", "--seconds", "9"}, kGame));
  EXPECT_TRUE(byScreen.autoplay && byScreen.autoplayByScreen);
  EXPECT_EQ(byScreen.seconds, 9);
}

TEST(PlayLevelOptions, RefuseWhatCannotBePlayed) {
  struct Case {
    std::vector<std::string> args;
    // Counts go with the case so that the ranges in the faults can be seen to follow them: {3, 2}
    // gives levels 1 to 3 and vehicles 0 to 1.
    GameCounts game;
    const char* fault;
  };
  // Levels count from 1 and vehicles from 0, so five vehicles end at 4 and "--vehicle 5" is one
  // too many. Empty counts get a fault of their own instead of a range. The last rows are about
  // options that need or exclude one another, whatever their values.
  const Case cases[] = {
      {{"--play-level"}, kGame, "--play-level needs a level number from 1 to 10"},
      {{"--play-level", "0"}, kGame, "from 1 to 10"},
      {{"--play-level", "11"}, kGame, "from 1 to 10"},
      {{"--play-level", "two"}, kGame, "from 1 to 10"},
      {{"--play-level", "4"}, {3, 2}, "from 1 to 3"},
      {{"--play-level", "1"}, {}, "no levels to play"},
      {{"--play-level", "2", "--vehicle", "5"}, kGame, "--vehicle needs a vehicle number from 0 to 4"},
      {{"--play-level", "2", "--vehicle", "-1"}, kGame, "from 0 to 4"},
      {{"--play-level", "2", "--vehicle", "2"}, {3, 2}, "from 0 to 1"},
      {{"--vehicle", "1"}, kGame, "--vehicle needs --play-level or --free-play"},
      {{"--free-play"}, kGame, "--free-play needs --autoplay"},
      {{"--autoplay", "--free-play", "--play-level", "2"}, kGame, "takes no --play-level"},
      {{"--autoplay", "--levels", "11"}, kGame, "from 1 to 10"},
      {{"--levels", "2"}, kGame, "--levels goes with --autoplay alone"},
  };
  for (const auto& [args, game, fault] : cases) {
    auto parsed = parseOptions(args, game);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args.front();
    EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(fault));
  }
  // The help text takes its ranges from the same counts as the faults do.
  EXPECT_THAT(usage(kGame), HasSubstr("--play-level N     start mission N (1 to 10)"));
  EXPECT_THAT(usage(kGame), HasSubstr("--vehicle I        play it with vehicle I (0 to 4"));
  EXPECT_THAT(usage(kGame), HasSubstr("--autoplay"));
}

TEST(PlayLevelOptions, TheCareerFreePlayAndPressesNeedNoLevel) {
  auto career = parseOptions({"--headless", "--autoplay", "--levels", "2"}, kGame);
  ASSERT_TRUE(std::holds_alternative<Options>(career)) << std::get<std::string>(career);
  EXPECT_EQ(std::get<Options>(career).levels, 2);
  // The career run leaves playLevel at 0, which cannot be mistaken for a level because those start
  // at 1.
  EXPECT_EQ(std::get<Options>(career).playLevel, 0);

  // Free play satisfies --vehicle in place of --play-level, and --autoplay is there because
  // --free-play is refused without it.
  auto free = parseOptions({"--autoplay", "--free-play", "--vehicle", "2"}, kGame);
  ASSERT_TRUE(std::holds_alternative<Options>(free)) << std::get<std::string>(free);
  EXPECT_TRUE(std::get<Options>(free).freePlay);
  EXPECT_EQ(std::get<Options>(free).vehicle, 2);

  // A repeated --press adds to the list instead of replacing the earlier one, and the order given
  // is kept.
  auto presses = parseOptions({"--scene", "MainMenu", "--press", "MainCanvas/Panel/Exit", "--press", "Popups/ExitCanvas/Card/No"}, kGame);
  ASSERT_TRUE(std::holds_alternative<Options>(presses)) << std::get<std::string>(presses);
  EXPECT_EQ(std::get<Options>(presses).presses, (std::vector<std::string>{"MainCanvas/Panel/Exit", "Popups/ExitCanvas/Card/No"}));
}
