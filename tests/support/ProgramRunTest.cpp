// The runner that the command-line tests stand on.
#include "support/ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

TEST(ProgramRun, RunsAProgramWhosePathHasSpacesAndQuotes) {
  gh::test::TempDir dir;
  // The apostrophe would close the shell's single quotes early, so shellQuoted must write it as
  // '\''; inside the quotes the spaces, semicolon and $HOME stay literal.
  const auto folder = dir.path() / "a build's folder; with $HOME in it";
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(GOLDEN_HOUR_EXE, folder / "golden-hour");
  const gh::test::ProgramRun r = gh::test::runProgramAt((folder / "golden-hour").string(), "--help");
  // A path the shell split or expanded would not be found, giving status 127 rather than 0.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, ::testing::HasSubstr("usage: golden-hour"));
}
