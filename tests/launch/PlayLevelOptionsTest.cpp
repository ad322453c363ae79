// The game's options that start a mission straight away, and the faults people make with them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ParsedPlay.h"

using namespace gh;
using gh::test::ParsedPlay;
using gh::test::parsePlay;
using ::testing::HasSubstr;

namespace {

// Parses arguments that are expected to be good. A fault is reported with ADD_FAILURE, which,
// unlike the ASSERT macros, may be used in a function that returns a value; the caller then goes
// on with a default ParsedPlay, and the test is already marked as failed.
ParsedPlay parsed(const std::vector<std::string>& args) {
  auto result = parsePlay(args);
  if (auto* fault = std::get_if<std::string>(&result)) ADD_FAILURE() << *fault;
  return std::get_if<ParsedPlay>(&result) ? std::get<ParsedPlay>(result) : ParsedPlay{};
}

}  // namespace

TEST(PlayLevelOptions, NameTheLevelTheVehicleAndTheAutopilot) {
  const PlayOptions o = parsed({"--headless", "--play-level", "3", "--vehicle", "4", "--autoplay"}).play;
  EXPECT_EQ(o.playLevel, 3);
  EXPECT_EQ(o.vehicle, 4);
  EXPECT_TRUE(o.autoplay);
  EXPECT_FALSE(o.autoplayByScreen);
  // An unnamed vehicle is nullopt and not 0, since 0 is itself a valid vehicle number.
  EXPECT_EQ(parsed({"--play-level", "10"}).play.vehicle, std::nullopt);
  // The word after --autoplay is optional: "hud" is taken as its value, while in the career test
  // below "--levels" follows it and is still read as an option.
  const ParsedPlay byScreen = parsed({"--play-level", "2", "--autoplay", "hud", "--seconds", "9"});
  EXPECT_TRUE(byScreen.play.autoplay && byScreen.play.autoplayByScreen);
  EXPECT_EQ(byScreen.run.seconds, 9);
}

TEST(PlayLevelOptions, RefuseWhatCannotBePlayed) {
  // The two counts set the accepted ranges. Levels run from 1 to levels and vehicles from 0 to
  // vehicles - 1, so with 3 levels and 2 vehicles, level 4 and vehicle 2 are the first ones
  // refused.
  struct Case {
    std::vector<std::string> args;
    int levels, vehicles;
    const char* fault;
  };
  // Each fault is matched as a part of the message, so some rows give the option and its range
  // while others give just the range.
  const Case cases[] = {
      {{"--play-level"}, 10, 5, "--play-level needs a level number from 1 to 10"},
      {{"--play-level", "0"}, 10, 5, "from 1 to 10"},
      {{"--play-level", "11"}, 10, 5, "from 1 to 10"},
      {{"--play-level", "two"}, 10, 5, "from 1 to 10"},
      {{"--play-level", "4"}, 3, 2, "from 1 to 3"},
      {{"--play-level", "2", "--vehicle", "5"}, 10, 5, "--vehicle needs a vehicle number from 0 to 4"},
      {{"--play-level", "2", "--vehicle", "-1"}, 10, 5, "from 0 to 4"},
      {{"--play-level", "2", "--vehicle", "2"}, 3, 2, "from 0 to 1"},
      {{"--vehicle", "1"}, 10, 5, "--vehicle needs --play-level or --free-play"},
      {{"--free-play"}, 10, 5, "--free-play needs --autoplay"},
      {{"--autoplay", "--free-play", "--play-level", "2"}, 10, 5, "takes no --play-level"},
      {{"--autoplay", "--levels", "11"}, 10, 5, "from 1 to 10"},
      {{"--levels", "2"}, 10, 5, "--levels goes with --autoplay alone"},
      {{"--autoplay=hud"}, 10, 5, "--autoplay takes no value"},
      {{"--frames", "f"}, 10, 5, "--frames and --video go with --replay"},
      {{"--replay", "r", "--frames", "f", "--video", "v.mp4"}, 10, 5, "--frames and --video: choose one"},
      {{"--record="}, 10, 5, "--record needs a replay file"},
  };
  for (const auto& [args, levels, vehicles, fault] : cases) {
    auto result = parsePlay(args, levels, vehicles);
    // The check has to be fatal, because std::get on the next line throws when the result holds
    // parsed options.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << args.front();
    EXPECT_THAT(std::get<std::string>(result), HasSubstr(fault));
  }
  const std::string list = usage(playOptionList(10, 5));
  EXPECT_THAT(list, HasSubstr("\n  --render-scale F   draw the world"));
  // The line break inside the expected text pins the order as well as the wording: --play-level
  // must come directly after an option whose help ends in "(default 1)".
  EXPECT_THAT(list, HasSubstr("(default 1)\n  --play-level N     start mission N (1 to 10)"));
  EXPECT_THAT(list, HasSubstr("--vehicle I        play it with vehicle I (0 to 4"));
  EXPECT_THAT(list, HasSubstr("(default 1)\n  --record FILE      keep this run")) << "after --ad-fill";
}

TEST(PlayLevelOptions, TheCareerFreePlayAndPressesNeedNoLevel) {
  const PlayOptions career = parsed({"--headless", "--autoplay", "--levels", "2"}).play;
  EXPECT_EQ(career.levels, 2);
  // Level numbers start at 1, so 0 can stand for no single mission having been asked for.
  EXPECT_EQ(career.playLevel, 0);

  // A vehicle without a level is accepted here because --free-play takes the place of
  // --play-level; alone it is refused in the cases above.
  const PlayOptions free = parsed({"--autoplay", "--free-play", "--vehicle", "2"}).play;
  EXPECT_TRUE(free.freePlay);
  EXPECT_EQ(free.vehicle, 2);

  // A repeated --press adds to the list and does not replace the earlier one, and the order given
  // is kept.
  const Options presses = parsed({"--scene", "MainMenu", "--press", "MainCanvas/Panel/Exit", "--press", "Popups/ExitCanvas/Card/No"}).run;
  EXPECT_EQ(presses.presses, (std::vector<std::string>{"MainCanvas/Panel/Exit", "Popups/ExitCanvas/Card/No"}));
}

// The game's options take their values after '=' as the engine's do.
TEST(PlayLevelOptions, AValueAfterAnEqualsSignIsTheSameAsTheNextWord) {
  // The last pair shows that the split is at the first '=' alone: "--record=a=b.replay" gives the
  // file name "a=b.replay".
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"--play-level=3"}, {"--play-level", "3"}},
      {{"--play-level", "1", "--vehicle=2"}, {"--play-level", "1", "--vehicle", "2"}},
      {{"--autoplay", "--levels=2"}, {"--autoplay", "--levels", "2"}},
      {{"--record=a=b.replay"}, {"--record", "a=b.replay"}},
  };
  // Whole results are compared, the run's options with the game's, so a joined form that upset
  // some other setting would fail too. Two refused forms would compare equal as defaults, but
  // parsed has by then failed the test.
  for (const auto& [joined, spaced] : cases) EXPECT_EQ(parsed(joined), parsed(spaced)) << joined.back();
}

// A recorded or replayed run asks the engine for what it needs: its own store, the fixed frame,
// every frame drawn.
TEST(PlayLevelOptions, ReplaysSetTheRunUp) {
  // Neither the in-memory store nor the fixed frame is asked for by an option here; both must
  // follow from --replay.
  const Options replay = parsed({"--replay", "r.replay", "--frames", "out"}).run;
  EXPECT_TRUE(replay.progressInMemory && replay.fixedFrames);
  EXPECT_EQ(replay.framesFolder, "out");
  EXPECT_TRUE(replay.wantsPictures());
  // Recording shares the fixed frame with replaying but not the in-memory store, so the two
  // settings have to be made separately.
  const Options record = parsed({"--play-level", "2", "--record", "r.replay"}).run;
  EXPECT_TRUE(record.fixedFrames);
  EXPECT_FALSE(record.progressInMemory) << "a recorded run saves as any other";
}
