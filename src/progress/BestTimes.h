// A level's record: its best time and the medal that time earned, kept in the progress store
// under "BestTime<N>" (milliseconds, 0: never finished) and "Medal<N>" (0 none, 1 bronze,
// 2 silver, 3 gold) for level number N. The two change together in one save.
#pragma once

#include <string>

namespace gh {

class PrefsStore;

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

const char* medalName(Medal medal);  // "Gold", "Silver", "Bronze", "" for none

// A run's time as a clock shows it to the tenth: "1:07.4".
std::string clockText(double seconds);

struct LevelRecord {
  int bestMs = 0;  // 0: never finished
  Medal medal = Medal::None;
};

LevelRecord levelRecord(const PrefsStore& store, int levelNumber);

// What a finished run did to the record.
struct RecordChange {
  bool newBest = false;
  int previousMs = 0;  // the best before this run, 0 if there was none
  int gainMs = 0;      // how much faster than the previous best (0 for a first finish)
};

// Keeps the run when it is the first finish or faster than the best so far.
RecordChange recordRun(PrefsStore& store, int levelNumber, double seconds, Medal medal);

}  // namespace gh
