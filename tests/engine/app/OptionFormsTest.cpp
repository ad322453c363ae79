// Every option that takes a value takes it after '=' as well as in the next word, as people type
// it from other programs; and the ones that take none refuse one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace gh;
using ::testing::HasSubstr;

namespace {

Options parsed(const std::vector<std::string>& args) {
  auto result = parseOptions(args);
  if (auto* fault = std::get_if<std::string>(&result)) ADD_FAILURE() << *fault;
  return std::get_if<Options>(&result) ? std::get<Options>(result) : Options{};
}
}  // namespace

TEST(OptionForms, AValueAfterAnEqualsSignIsTheSameAsTheNextWord) {
  // Each case: the option and its value, and what else the line needs for the option to be valid.
  struct Case {
    const char* option;
    const char* value;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {"--scene", "Demo", {}},
      {"--seconds", "3", {}},
      {"--data-dir", "/tmp/a b", {}},
      {"--trace", "t.jsonl", {}},
      {"--screenshot", "x.png", {}},
      {"--at", "2.5", {}},
      {"--size", "540x1200", {}},
      {"--profile-frames", "60", {}},
      {"--render-scale", "0.5", {}},
      {"--press", "MainCanvas/Panel/Play", {}},
      {"--press", "a=b", {}},  // only the first '=' parts the option from its value
      {"--ad-fill", "0.25", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + "=" + c.value);
    std::vector<std::string> spaced = c.rest, joined = c.rest;
    spaced.insert(spaced.end(), {c.option, c.value});
    joined.push_back(std::string(c.option) + "=" + c.value);
    EXPECT_EQ(parsed(joined), parsed(spaced));
    EXPECT_NE(parsed(joined), parsed(c.rest)) << "the option took effect";
  }
}

TEST(OptionForms, FaultsSayWhatIsWrongWithTheValueGiven) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--scene="}, "--scene needs a scene name"},
      {{"--seconds=soon"}, "--seconds needs a number of seconds, not 'soon'"},
      {{"--seconds="}, "--seconds needs a number of seconds, not ''"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--frobnicate=1"}, "unknown option '--frobnicate'"},
  };
  for (const auto& [args, fault] : cases) {
    auto result = parseOptions(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << args.front();
    EXPECT_THAT(std::get<std::string>(result), HasSubstr(fault)) << args.front();
  }
  EXPECT_TRUE(parsed({"--version"}).version);
  EXPECT_THAT(usage(), HasSubstr("--version"));
}

// The engine knows no option of a game's: a game's are listed where it places them and handed
// over as given, and an option no one declared is refused.
TEST(OptionForms, AGamesOwnOptionsAreListedWhereItPlacesThemAndHandedOver) {
  CommandOption laps = numberOption("--laps", "N", "a number of laps", 1, 3, "race N laps");
  laps.after = "--headless";
  const std::vector<CommandOption> game = {laps, flagOption("--mirror", "drive the track the other way")};
  std::string lapsGiven;
  auto result = parseOptions({"--laps=2", "--mirror", "--seconds", "4"}, game,
                             [&](const OptionValues& given, Options& run) -> std::optional<std::string> {
                               lapsGiven = given.value("--laps");
                               run.fixedFrames = given.has("--mirror");
                               return std::nullopt;
                             });
  ASSERT_TRUE(std::holds_alternative<Options>(result)) << std::get<std::string>(result);
  EXPECT_EQ(lapsGiven, "2");
  EXPECT_TRUE(std::get<Options>(result).fixedFrames);
  EXPECT_EQ(std::get<Options>(result).seconds, 4);
  EXPECT_EQ(std::get<std::string>(parseOptions({"--laps", "4"}, game)), "--laps needs a number of laps from 1 to 3");
  EXPECT_EQ(std::get<std::string>(parseOptions({"--laps", "2"})), "unknown option '--laps'");
  EXPECT_THAT(usage(game), HasSubstr("--headless         run without a window at a fixed 1/60 s frame, as fast as possible\n"
                                     "  --laps N           race N laps\n"
                                     "  --mirror           drive the track the other way\n"
                                     "  --scene NAME"));
}
