// Every option that takes a value takes it after '=' as well as in the next word, as people type
// it from other programs; and the ones that take none refuse one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace gh;
using ::testing::HasSubstr;

namespace {
constexpr GameCounts kGame{10, 5};

Options parsed(const std::vector<std::string>& args) {
  auto result = parseOptions(args, kGame);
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
      {"--play-level", "3", {}},
      {"--vehicle", "2", {"--play-level", "1"}},
      {"--levels", "2", {"--autoplay"}},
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
    auto result = parseOptions(args, kGame);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << args.front();
    EXPECT_THAT(std::get<std::string>(result), HasSubstr(fault)) << args.front();
  }
  EXPECT_TRUE(parsed({"--version"}).version);
  EXPECT_THAT(usage(kGame), HasSubstr("--version"));
}
