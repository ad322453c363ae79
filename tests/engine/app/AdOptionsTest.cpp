// --no-ads and --ad-fill, through the real program and its showcase scene, which asks for an
// interstitial at 3 s and plays the reward video at 5 s.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace gh::test {
namespace {

// The sources of the full-screen advertisements that went up, in order.
std::vector<std::string> shownIn(const std::string& options) {
  TempDir dir;
  const auto trace = dir.path() / "t.jsonl";
  const ProgramRun r = runProgram("--headless --scene Ads --seconds 7 --data-dir " + (dir.path() / "data").string() +
                                  " --trace " + trace.string() + " " + options);
  EXPECT_EQ(r.status, 0) << r.out;
  std::vector<std::string> shown;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j.at("kind") == "ad-show" && j.value("path", "").rfind("house-app-pub", 0) != 0) shown.push_back(j.at("path"));
  }
  return shown;
}

TEST(AdOptions, NoAdsLeavesOnlyTheRewardVideoAndNoFillLeavesNothing) {
  const std::string interstitial = "interstitial house-app-pub-0123456789012345/2000000003";
  EXPECT_EQ(shownIn(""), (std::vector<std::string>{interstitial, "video rewardedVideo"}));
  EXPECT_EQ(shownIn("--no-ads"), std::vector<std::string>{"video rewardedVideo"});
  EXPECT_EQ(shownIn("--ad-fill 0"), std::vector<std::string>{});
}

TEST(AdOptions, AFillOutsideZeroToOneIsRefused) {
  for (const char* bad : {"--ad-fill 1.5", "--ad-fill -0.1", "--ad-fill most", "--ad-fill"}) {
    const ProgramRun r = runProgram(std::string("--headless ") + bad);
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_NE(r.out.find("--ad-fill needs a share from 0 to 1"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace gh::test
