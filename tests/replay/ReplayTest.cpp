// Runs kept as replays and played back: the program records the autopilot's run of a level and
// replays it to the same state second by second; a replay whose input was changed says at which
// second it first differs, and a file that is not a whole replay of this game is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "replay/ReplayFile.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

using namespace gh;
using ::testing::HasSubstr;
using gh::test::ProgramRun;
using gh::test::runProgram;

namespace {

// Records the autopilot's run of the level into dir/run.replay and returns the file.
std::filesystem::path recordLevel(const gh::test::TempDir& dir, int level) {
  // The recording program keeps its data folder inside the same temporary directory, so the run
  // shares no progress with another test. A failed run is reported with EXPECT because ASSERT
  // cannot return from a function that gives back a value; the caller still gets the path and goes
  // on.
  const auto file = dir.path() / "run.replay";
  const ProgramRun p = runProgram("--headless --play-level " + std::to_string(level) + " --autoplay --data-dir " +
                                      (dir.path() / "data").string() + " --record " + file.string(),
                                  "2>/dev/null");
  EXPECT_EQ(p.status, 0) << p.out;
  return file;
}

// Error output is folded into the captured text, so the tests find a message whichever stream the
// program writes it to.
ProgramRun playBack(const std::filesystem::path& file) { return runProgram("--headless --replay " + file.string(), "2>&1"); }

}  // namespace

TEST(Replay, AnAutopilotRunRecordedOnTheRoadAndOnFootReplaysToTheSameState) {
  for (int level : {2, 1}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // A fresh directory for each level, so the second recording finds neither the progress nor the
    // replay of the first.
    gh::test::TempDir dir;
    const auto file = recordLevel(dir, level);
    const ProgramRun p = playBack(file);
    EXPECT_EQ(p.status, 0) << p.out;
    // The pattern takes exactly two digits for each number, so a run shorter than 10 seconds or of
    // 100 seconds and more fails here even if it replays well.
    EXPECT_THAT(p.out, ::testing::ContainsRegex("replay matches: [1-9][0-9] checks over [1-9][0-9] seconds")) << p.out;
  }
}

TEST(Replay, ChangingOneByteOfAnInputNamesTheSecondItFirstDiffers) {
  gh::test::TempDir dir;
  const auto file = recordLevel(dir, 2);
  std::string text = test::ScratchFolder::read(file);
  // The first run of frames from the tenth second on with the pedal held: let go of it instead.
  std::istringstream lines(text);
  // The stream reads its own copy of the text, so changing the text below does not disturb the
  // reading. While a line is looked at, offset is the byte where it starts and frame is the number
  // of frames covered by the input lines before it.
  std::string line;
  size_t offset = 0;
  int frame = 0, changedAt = -1;
  while (std::getline(lines, line)) {
    if (line.rfind("input ", 0) == 0) {
      const size_t pedal = line.find("Vertical=1");
      if (frame >= 600 && pedal != std::string::npos) {
        // One digit replaces another, so the file keeps its length and stays well formed: only the
        // simulation can notice the change, not the reader.
        text[offset + pedal + std::string("Vertical=").size()] = '0';
        changedAt = frame;
        break;
      }
      // The count follows the six characters of "input ", and stoi stops at the tab after it:
      // "input 60", a tab and "Vertical=1" add 60. The changed run is left before this line, so
      // changedAt is its first frame.
      frame += std::stoi(line.substr(6));
    }
    // The one added is the newline that getline takes off.
    offset += line.size() + 1;
  }
  // Without a match changedAt is still -1, and the test stops here rather than play back an
  // unchanged file.
  ASSERT_GE(changedAt, 600) << "no run with the pedal held after the tenth second";
  // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
  // before the program opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  const ProgramRun p = playBack(file);
  EXPECT_EQ(p.status, 1) << p.out;
  // Seconds count from one at 60 frames each: a change at frame 725 gives 725 / 60 + 1 = 13. The
  // bracket after the number keeps second 1 from matching second 13.
  EXPECT_THAT(p.out, HasSubstr("replay diverged at second " + std::to_string(changedAt / 60 + 1) + " (")) << p.out;
}

TEST(Replay, AFileThatIsNotAWholeReplayOfThisGameIsRefusedWithItsReason) {
  const std::string head = "golden-hour replay 2\nversion 1.0\nlevel 2\nvehicle 0\nseed 1\nads 1 1\nopeningSeen 0\n";
  // The inputs cover 60 + 59 + 1 = 120 frames, which is two seconds and so allows checks 1 and 2.
  const std::string whole = head + "frames 120\ninput 60\tVertical=1\ninput 59\tHorizontal=-0.5\t+Jump\tkey:Escape\n"
                                   "input 1\tdt=0.015625\tHorizontal=-0.5\t+Jump\tkey:Escape\n"
                                   "press 3 Instructions/Instruction2/Card/Ok\ncheck 1 0000abcd\ncheck 2 ffff0000\n"
                                   "gate 1.5\ngate 1.75\npose 0.5 drive 1 2 3 0 0 0 1\npose 0.75 walk 1 2 3.5 0.5 0.5 0.5 0.5\nend\n";
  std::string format1 = whole.substr(0, whole.find("gate ")) + "end\n";
  // The first " 2" before a newline is the format number; the level line has one too, but later.
  format1.replace(format1.find(" 2\n"), 3, " 1\n");
  const auto good = replay::read(whole, "r.replay", "1.0");
  EXPECT_TRUE(std::holds_alternative<replay::Replay>(replay::read(format1, "r.replay", "1.0"))) << "the first format still plays";
  // Stops the test here, since taking a replay out of a result that holds a reason would throw.
  ASSERT_TRUE(std::holds_alternative<replay::Replay>(good)) << std::get<std::string>(good);
  EXPECT_EQ(replay::write(std::get<replay::Replay>(good)), whole) << "written back as it was read";

  struct Case {
    std::string text;
    const char* reason;
  };
  // Most cases spoil one line and leave those before it right, so the reason must name that very
  // line. Cutting four characters off the whole text removes just its "end" line. The limits are
  // tried one step beyond: in 120 frames the last press can be at frame 119 and the last check at
  // second 2.
  const Case cases[] = {
      {"", "r.replay is not a Golden Hour replay"},
      {"PNG\x89 not a replay\n", "r.replay is not a Golden Hour replay"},
      {whole.substr(0, whole.size() - 4), "r.replay is cut short: it has no 'end' line"},
      {head + "frames 120\ninput 60\nend\n", "r.replay is cut short: its inputs cover 60 of its 120 frames"},
      {"golden-hour replay 7\n", "r.replay is a replay of format 7; this game reads formats 1 to 2"},
      {"golden-hour replay 1\nversion 0.1\n", "recorded by Golden Hour 0.1 and this is 1.0: another version's simulation"},
      {"golden-hour replay 1\nversion 1.0\nlevel 12\n", "r.replay:3: the header's 'level' line is missing or wrong"},
      {"golden-hour replay 1\nversion 1.0\nlevel 2\nvehicle 9\n", "r.replay:4: the header's 'vehicle' line"},
      {head + "frames 999999999\n", "r.replay:8: the header's 'frames' line"},
      {head + "frames 120\ninput 4000000000\n", "r.replay:9: an input run needs a number of frames first"},
      {head + "frames 120\ninput 121\n", "r.replay:9: an input run of 121 frames goes past the end of the run (120 frames left)"},
      {head + "frames 120\ninput 120\tThrottle=1\n", "r.replay:9: 'Throttle=1' is not an axis, a button or a key"},
      {head + "frames 120\ninput 120\tVertical=nan\n", "r.replay:9: the axis 'Vertical' needs a number"},
      {head + "frames 120\ninput 120\tkey:Submit\n", "r.replay:9: 'key:Submit' is not a key a replay keeps"},
      {head + "frames 120\ninput 120\npress 120 Card/Ok\n", "r.replay:10: a press needs a frame of the run"},
      {head + "frames 120\ninput 120\ncheck 3 0000abcd\n", "r.replay:10: a check needs a second of the run"},
      {head + "frames 120\ninput 120\ncheck 1 abcd\n", "r.replay:10: a check needs a second of the run"},
      {head + "frames 120\ninput 120\nend\nend\n", "r.replay:11: something follows the 'end' line"},
      {head + "frames 120\ninput 120\tdt=0\n", "r.replay:9: 'dt=0' is not a frame's length in seconds"},
      {head + "frames 120\ninput 120\tdt=inf\n", "r.replay:9: 'dt=inf' is not a frame's length"},
      {head + "frames 120\ninput 120\ngate 2\ngate 1\n", "r.replay:11: a gate needs a time, in order"},
      {head + "frames 120\ninput 120\npose 1 drive 0 0 0 0 0 0 1\ngate 2\n", "r.replay:11: a gate needs a time, in order, before the poses"},
      {head + "frames 120\ninput 120\npose 1 drive 0 0 0 0 0 0 1\npose 1 walk 0 0 0 0 0 0 1\n", "r.replay:11: a pose needs a time after"},
      {head + "frames 120\ninput 120\npose 1 swim 0 0 0 0 0 0 1\n", "r.replay:10: a pose needs a time after the last pose's, drive or walk"},
      {head + "frames 120\ninput 120\npose 1 drive 0 0 nan 0 0 0 1\n", "r.replay:10: a pose needs"},
      {head + "frames 120\ninput 120\npose 1 drive 0 0 0\n", "r.replay:10: a pose needs"},
      {head + "frames 120\ninput 120\npose 1 drive 0 0 0 0 0 0 1\ncheck 1 0000abcd\n", "r.replay:11: 'check 1 0000abcd' after the gates and poses"},
  };
  for (const Case& c : cases) {
    const auto read = replay::read(c.text, "r.replay", "1.0");
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_THAT(std::get<std::string>(read), HasSubstr(c.reason)) << c.text;
  }

  // The program says why, and plays nothing.
  gh::test::TempDir dir;
  // The length is given because the bytes hold nulls: without it the string would end at the first
  // one, after 8 of the 10.
  const auto file = dir.write("foreign.replay", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
  const ProgramRun p = playBack(file);
  // A replay that diverges ends with status 1 as well, so the message has to tell the refusal
  // apart.
  EXPECT_EQ(p.status, 1);
  EXPECT_THAT(p.out, HasSubstr("golden-hour: " + file.string() + " is not a Golden Hour replay"));
  EXPECT_THAT(p.out, ::testing::Not(HasSubstr("replay matches")));
}
