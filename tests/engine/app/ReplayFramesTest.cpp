// A replay rendered to pictures: a few seconds of level 2 recorded from the autopilot come back as
// one numbered PNG for every recorded frame, each a picture of the game at the size asked for.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using gh::test::ProgramRun;
using gh::test::runProgram;

TEST(ReplayFrames, EveryRecordedFrameBecomesANumberedPictureOfTheGame) {
  gh::test::TempDir dir;
  const auto replay = dir.path() / "run.replay";
  // The first run only makes the recording; its own data directory keeps it apart from saved data
  // elsewhere.
  runProgram("--headless --play-level 2 --autoplay --seconds 2 --data-dir " + (dir.path() / "data").string() +
                 " --record " + replay.string(),
             "2>/dev/null");
  const std::string text = gh::test::ScratchFolder::read(replay);
  // The searched text is 8 characters long with its line break and space, so at + 8 is where the
  // number begins.
  const size_t at = text.find("\nframes ");
  ASSERT_NE(at, std::string::npos) << text.substr(0, 200);
  const int recorded = std::stoi(text.substr(at + 8));
  // Two seconds at 60 frames a second are about 120 frames; 110 leaves some slack but still rules
  // out a run cut short.
  ASSERT_GE(recorded, 110);

  const auto frames = dir.path() / "frames";
  const ProgramRun p = runProgram("--headless --replay " + replay.string() + " --frames " + frames.string() + " --size 160x90", "2>&1");
  ASSERT_EQ(p.status, 0) << p.out;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(frames)) count += entry.path().extension() == ".png";
  EXPECT_EQ(count, recorded);
  // Pictures are numbered from 1, so these are the first, a middle one and the last: for 120
  // frames, 1, 60 and 120, the middle one being frame-000060.png.
  for (int n : {1, recorded / 2, recorded}) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", n);
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb_image give three bytes a pixel whatever the file holds, which the
    // indexing below relies on.
    unsigned char* pixels = stbi_load((frames / name).c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << name;
    std::set<int> colours;
    // Packing red, green and blue into one int lets the set count distinct colours; a blank or
    // flat picture has too few to pass.
    for (int i = 0; i < w * h; ++i) colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    EXPECT_GT(colours.size(), 50u) << name << " is not a picture of the game";
  }
}

// The refusal shows in the exit status as well as in the text.
TEST(ReplayFrames, FramesAndVideoNeedAReplay) {
  const ProgramRun p = runProgram("--headless --play-level 2 --frames /tmp/nowhere", "2>&1");
  EXPECT_EQ(p.status, 2);
  EXPECT_NE(p.out.find("--frames and --video go with --replay"), std::string::npos) << p.out;
}
