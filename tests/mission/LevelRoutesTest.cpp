// The level files against the mission's route table: a level gives each route the mission drives
// there exactly the gates that the route's end asks for, or it is refused as it loads, with the
// level file's line.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/LevelMap.h"
#include "mission/LevelRoutes.h"

using namespace gh;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

std::string shipped(const std::string& name) {
  std::ifstream in(std::filesystem::path(GOLDEN_HOUR_ASSETS) / "levels" / (name + ".level"));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The faults of a level's text, expanded as the shipped file would be.
std::vector<std::string> routeFaults(const std::string& name, const std::string& text) {
  const auto expanded = level::expand(text, "assets/levels/" + name + ".level");
  EXPECT_TRUE(expanded.ok()) << (expanded.errors.empty() ? "" : expanded.errors.front());
  return expanded.ok() ? mission::levelRouteFaults(*expanded.document, name) : std::vector<std::string>{"no level"};
}

}  // namespace

TEST(LevelRoutes, EveryShippedLevelGivesItsRoutesTheGatesTheMissionDrives) {
  for (const char* name : {"level01", "level02", "level03", "level04", "level05", "level06", "level07", "level08",
                           "level09", "level10"})
    EXPECT_THAT(routeFaults(name, shipped(name)), ElementsAre()) << name;
}

TEST(LevelRoutes, AGateTooManyOrTooFewIsRefusedWithTheLevelFilesLine) {
  // Level 2's route is its map's digits (its line: the map's first row); level 5's has a line.
  const std::string level2 = shipped("level02");
  const std::string level5 = shipped("level05");
  struct Case {
    const char* what;
    const char* level;
    std::string text;
    const char* fault;
  };
  const Case cases[] = {
      {"a seventh gate in level 2", "level02", replaced(level2, "6...D", "6.7.D"),
       "level02.level:12: route Route has 7 gates; the mission's route CheckpointSpawnLvl2 drives 6"},
      {"level 2 without its sixth gate", "level02", replaced(level2, "6...D", "....D"),
       "level02.level:12: route Route has 5 gates; the mission's route CheckpointSpawnLvl2 drives 6"},
      {"a fourth gate on level 5's way to the dog", "level05",
       replaced(replaced(level5, "##..#gggg#..######..######\n##..#gggg#..v", "##..#gggg#4.######..######\n##..#gggg#..v"),
                "route Route 123 then x", "route Route 1234 then x"),
       "level05.level:49: route Route has 4 gates; the mission's route CheckpointSpawnLvl05 drives 3"},
  };
  for (const Case& c : cases) EXPECT_THAT(routeFaults(c.level, c.text), ElementsAre(HasSubstr(c.fault))) << c.what;
}

TEST(LevelRoutes, ARouteTheMissionDoesNotDriveOrOneThatIsMissingIsRefused) {
  const std::string renamed = replaced(shipped("level05"), "route RouteBack from", "route WayBack from");
  EXPECT_THAT(routeFaults("level05", renamed),
              ElementsAre(HasSubstr("the mission drives a route RouteBack of 3 gates here (CheckpointSpawnLvl5), and "
                                    "the level has none"),
                          HasSubstr("level05.level:51: route WayBack is driven by no mission")));
}
