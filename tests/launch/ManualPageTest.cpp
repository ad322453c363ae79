// The manual page that installs with the game lists every option the program takes, the
// engine's and the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "GameComponents.h"
#include "engine/app/Options.h"

TEST(ManualPage, NamesEveryOptionOfTheUsage) {
  const auto page = std::filesystem::path(GOLDEN_HOUR_ASSETS).parent_path() / "dist" / "golden-hour.6";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  std::stringstream text;
  text << in.rdbuf();
  // roff writes each hyphen of an option as \-.
  const std::string manual = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
  const std::string usage = gh::usage(gh::gameContent().options);
  const std::regex option(R"(\n  (--[a-z-]+))");
  int seen = 0;
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it, ++seen) {
    const std::string name = (*it)[1];
    EXPECT_TRUE(std::regex_search(manual, std::regex("\\.BI? " + name + "[ \n]"))) << name << " is not in " << page;
  }
  EXPECT_GE(seen, 20);
}
