// Everything the game remembers between runs: a small map of string keys to 32-bit integers,
// kept in one human-readable JSON file (`progress.json`) that is rewritten whole on every change.
//
// A change is on disk before set() or clearAll() returns, and a crash or power cut at any moment
// leaves either the old file or the new one: the new content goes to a temporary file of its own
// (`progress.json.tmp-XXXXXX`), is synced, and then renamed over the old file. A file that cannot
// be read as a flat map of integers (or is not a plain file at all) is never overwritten; it is
// moved aside as `progress.json.damaged-YYYYMMDD-HHMMSS` (with `-2`, `-3`, ... when that name is
// taken) and the run starts from empty progress.
//
// The store holds the data folder's lock while it lives. A second copy of the game on the same
// folder says so once and plays on with its saves read-only: it reads the progress as it was at
// its start and keeps its own changes in memory, so the first copy's file is never torn or
// rolled back.
//
// Disk trouble never stops the game: a value that could not be saved still reads back for the
// rest of the run, and the problem goes out as one line on the report callback.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/FolderLock.h"

namespace gh {

// The file a store keeps, and the word its reports call it by.
struct PrefsFile {
  const char* name = "progress.json";
  const char* what = "progress";
};

class PrefsStore {
 public:
  using Report = std::function<void(const std::string&)>;
  using OnWrite = std::function<void(const std::string& key, int value)>;

  enum class Access {
    Save,      // the game's own store: makes the folder, takes its lock, saves every change
    ReadOnly,  // only looks: makes no folder, moves nothing aside and never writes
  };

  // An empty dir keeps everything in memory (tests, tools). Otherwise the store lives in
  // dir/progress.json. Without a report callback, problems go to standard error so they are
  // never lost.
  explicit PrefsStore(std::filesystem::path dir = {}, Report report = {}, Access access = Access::Save,
                      PrefsFile naming = {});

  // Called after every set and clearAll that took effect (saved, or kept in memory by a
  // memory-only store); clearAll passes the key "" and 0.
  void setOnWrite(OnWrite onWrite);

  // 0 when the key was never set. A value outside the key's range (setRange) reads as the
  // nearest end of it, said once a key on the report callback.
  int get(const std::string& key) const;
  // The values the game can make sense of for a key: a file edited by hand, or written by a
  // faulty build, must not lock every level or overflow a sum.
  void setRange(const std::string& key, int lowest, int highest);
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  void set(const std::string& key, int value);
  void clearAll();

  // Changes of several keys that belong together (a purchase: the vehicle and the coins) reach
  // the disk as one save: while a Batch lives, set and clearAll change the values (and get reads
  // them) but nothing is written; when the last Batch ends, everything changed is saved at once,
  // and only then are the writes told. A kill at any moment leaves the old values or all the new.
  class Batch {
   public:
    explicit Batch(PrefsStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() { store_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefsStore& store_;
  };
  // Runs change() inside a Batch.
  template <class F>
  void batch(F&& change) {
    Batch b(*this);
    change();
  }

  // Sorted by key (byte order), as --print-store shows them.
  std::vector<std::pair<std::string, int>> entries() const;

  // Empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }

  // Why the file found at start could not be used as progress; empty when it could, or when
  // there was none.
  const std::string& loadProblem() const { return loadProblem_; }

  // $XDG_DATA_HOME/golden-hour, else $HOME/.local/share/golden-hour. Empty when neither can be
  // found, which gives a memory-only store.
  static std::filesystem::path defaultDir();
  // The game's folder under the XDG base folder that xdgVariable names, else under
  // $HOME/underHome; empty when neither is known.
  static std::filesystem::path userDir(const char* xdgVariable, const std::filesystem::path& underHome);

 private:
  void load();
  void setAside(const std::string& problem);
  bool holdFolder();
  void removeLeftoverTemporaries();
  bool save();
  bool writeFile(const std::string& text, std::string& error);
  void noteUnsaveableKey(const std::string& key);
  void report(const std::string& line) const;
  void notify(const std::string& key, int value) const;
  // Saves what the batch changed (once) and tells its writes.
  void endBatch();
  // Saves now, or at the end of the batch.
  void commit(const std::string& key, int value);

  std::filesystem::path dir_;
  PrefsFile naming_;
  std::filesystem::path file_;
  Access access_;
  Report report_;
  OnWrite onWrite_;
  std::map<std::string, int> values_;
  // JSON can only hold keys that are valid UTF-8; other keys live in memory for this run only.
  std::set<std::string> unsaveable_;
  // The file lacks changes that are in memory (a write failed), so an unchanged set still writes.
  bool diskBehind_ = false;
  // A write failure has been reported; later ones stay quiet until a write succeeds again.
  bool failureReported_ = false;
  // Nothing is written: the store only looks, another copy holds the folder, or a damaged file
  // could not be moved aside and writing would destroy it.
  bool writable_ = true;
  FolderLock lock_;
  std::string loadProblem_;
  std::map<std::string, std::pair<int, int>> ranges_;
  mutable std::set<std::string> outOfRangeReported_;
  int batchDepth_ = 0;
  bool batchChanged_ = false;
  std::vector<std::pair<std::string, int>> batchWrites_;  // to tell when the batch is saved
};

}  // namespace gh
