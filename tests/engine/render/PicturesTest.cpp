// The offscreen pictures and the frame profile are a contract for outside checks: these run the
// real program, with no display.
#include <gmock/gmock.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>
#include <sstream>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

using ::testing::HasSubstr;

namespace {

using gh::test::ProgramRun;

// Runs golden-hour as a session without a display would, on two rasteriser threads.
ProgramRun run(const std::string& args) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("LP_NUM_THREADS", "2", 1);
  return gh::test::runProgram(args);
}

}  // namespace

TEST(Pictures, AScreenshotOfTheDemoCityShowsSkyGroundAndMore) {
  gh::test::TempDir dir;
  const std::string file = (dir.path() / "city.png").string();
  const ProgramRun r = run("--headless --scene City --screenshot " + file + " --at 0.5 --size 320x180 --data-dir " +
                           (dir.path() / "data").string());
  ASSERT_EQ(r.status, 0) << r.out;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
  ASSERT_TRUE(pixels) << "no PNG at " << file;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  // A blank or broken frame has a colour or two; a city has hundreds.
  std::set<int> colours;
  for (int i = 0; i < w * h; ++i) colours.insert(pixels[3 * i] << 16 | pixels[3 * i + 1] << 8 | pixels[3 * i + 2]);
  const unsigned char* top = pixels + (2 * w + w / 2) * 3;
  const bool skyAtTheTop = top[2] > top[0] && top[2] > 150;
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 200u);
  EXPECT_TRUE(skyAtTheTop);
}

TEST(Pictures, ProfilingPrintsOneLineOfFrameTimes) {
  gh::test::TempDir dir;
  const ProgramRun r = run("--headless --scene City --profile-frames 5 --size 160x90 --data-dir " + (dir.path() / "data").string());
  ASSERT_EQ(r.status, 0) << r.out;
  // Exactly one line of that form among whatever else was said (on standard error).
  int lines = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    int frames = 0;
    double median = -1, p99 = -1;
    char rest = 0;
    if (std::sscanf(line.c_str(), "frames %d median_ms %lf p99_ms %lf%c", &frames, &median, &p99, &rest) == 3) {
      ++lines;
      EXPECT_EQ(frames, 5);
      EXPECT_GT(median, 0);
      EXPECT_GE(p99, median);
    }
  }
  EXPECT_EQ(lines, 1) << r.out;
}

TEST(Pictures, AWindowWithoutADisplayIsRefusedWithAReason) {
  gh::test::TempDir dir;
  const ProgramRun r = run("--scene City --seconds 1 --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.out, HasSubstr("no display"));
  EXPECT_THAT(r.out, HasSubstr("--headless"));
}

TEST(Pictures, PictureOptionsAreCheckedBeforeAnythingRuns) {
  const std::pair<const char*, const char*> cases[] = {
      {"--size 1280", "--size needs a size such as 1280x720, not '1280'"},
      {"--size 0x720", "--size needs a size"},
      {"--profile-frames none", "--profile-frames needs a number of frames, not 'none'"},
      {"--profile-frames 0", "--profile-frames needs a number of frames"},
      {"--at later", "--at needs a number of seconds, not 'later'"},
      {"--screenshot", "--screenshot needs a file name"},
  };
  for (const auto& [args, message] : cases) {
    const ProgramRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_THAT(r.out, HasSubstr(message)) << args;
  }
}

// The phones' path: every shipped level drawn through an OpenGL ES 3.0 context comes out as it
// does through desktop OpenGL (the fragment shaders' lower precision moves a few pixels a shade).
TEST(Pictures, EveryLevelDrawsTheSameThroughOpenGlEs) {
  gh::test::TempDir dir;
  auto picture = [&](int level, const std::string& api) {
    const std::string file = (dir.path() / (api + std::to_string(level) + ".png")).string();
    const ProgramRun r = run("--headless " + std::string(api == "es" ? "--gles " : "") + "--play-level " +
                             std::to_string(level) + " --screenshot " + file + " --at 1 --size 192x108 --data-dir " +
                             (dir.path() / "data").string());
    EXPECT_EQ(r.status, 0) << r.out;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    std::vector<int> out(pixels ? pixels : nullptr, pixels ? pixels + w * h * 3 : nullptr);
    stbi_image_free(pixels);
    return out;
  };
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::vector<int> desktop = picture(level, "gl"), es = picture(level, "es");
    ASSERT_EQ(desktop.size(), size_t(192 * 108 * 3));
    ASSERT_EQ(es.size(), desktop.size());
    size_t differing = 0;
    for (size_t i = 0; i < es.size(); ++i) differing += std::abs(es[i] - desktop[i]) > 8;
    EXPECT_LT(differing, es.size() / 50) << "of " << es.size() << " channel values";
  }
}
