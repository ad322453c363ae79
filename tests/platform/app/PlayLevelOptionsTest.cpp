// The options that start a mission straight away, and the faults people make with them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/Options.h"

using namespace gh;
using ::testing::HasSubstr;

// parseOptions gives back either the parsed Options or a fault message as a string, so each test
// first checks which of the two it holds.
TEST(PlayLevelOptions, NameTheLevelTheVehicleAndTheAutopilot) {
  auto parsed = parseOptions({"--headless", "--play-level", "3", "--vehicle", "4", "--autoplay"});
  // The message is streamed only when the check fails, when the string is the alternative held; on
  // success this std::get would throw.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& o = std::get<Options>(parsed);
  EXPECT_EQ(o.playLevel, 3);
  EXPECT_EQ(o.vehicle, 4);
  EXPECT_TRUE(o.autoplay);
  // With no --vehicle the number stays empty rather than 0, because 0 is itself a vehicle that can
  // be asked for.
  EXPECT_EQ(std::get<Options>(parseOptions({"--play-level", "10"})).vehicle, std::nullopt);
}

TEST(PlayLevelOptions, RefuseWhatCannotBePlayed) {
  // Numbers are tried just outside each range (0 and 11 for levels, -1 and 5 for vehicles), then
  // options that lack a partner or clash.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--play-level"}, "--play-level needs a level number from 1 to 10"},
      {{"--play-level", "0"}, "from 1 to 10"},
      {{"--play-level", "11"}, "from 1 to 10"},
      {{"--play-level", "two"}, "from 1 to 10"},
      {{"--play-level", "2", "--vehicle", "5"}, "--vehicle needs a vehicle number from 0 to 4"},
      {{"--play-level", "2", "--vehicle", "-1"}, "from 0 to 4"},
      {{"--vehicle", "1"}, "--vehicle needs --play-level or --free-play"},
      {{"--free-play"}, "--free-play needs --autoplay"},
      {{"--autoplay", "--free-play", "--play-level", "2"}, "takes no --play-level"},
      {{"--autoplay", "--levels", "11"}, "from 1 to 10"},
      {{"--levels", "2"}, "--levels goes with --autoplay alone"},
  };
  for (const auto& [args, fault] : cases) {
    auto parsed = parseOptions(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args.front();
    // A part of the message is enough, so its wording can change around that part.
    EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(fault));
  }
  EXPECT_THAT(usage(), HasSubstr("--play-level N"));
  EXPECT_THAT(usage(), HasSubstr("--autoplay"));
}
