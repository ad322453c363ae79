// Everything the game remembers between runs: a small map of string keys to 32-bit integers,
// kept in one human-readable JSON file (`progress.json`) that is rewritten whole on every change.
//
// A change is on disk before set() or clearAll() returns, and a crash or power cut at any moment
// leaves either the old file or the new one: the new content goes to `progress.json.tmp`, is
// synced, and then renamed over the old file. A file that cannot be read as a flat map of
// integers is never overwritten; it is moved aside as `progress.json.damaged-YYYYMMDD-HHMMSS`
// (with `-2`, `-3`, ... when that name is taken) and the run starts from empty progress.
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

namespace gh {

class PrefsStore {
 public:
  using Report = std::function<void(const std::string&)>;
  using OnWrite = std::function<void(const std::string& key, int value)>;

  // An empty dir keeps everything in memory (tests, tools). Otherwise the store lives in
  // dir/progress.json; the folder is made if missing. Without a report callback, problems go to
  // standard error so they are never lost.
  explicit PrefsStore(std::filesystem::path dir = {}, Report report = {});

  // Called after every set and clearAll that took effect (saved, or kept in memory by a
  // memory-only store); clearAll passes the key "" and 0.
  void setOnWrite(OnWrite onWrite);

  // 0 when the key was never set.
  int get(const std::string& key) const;
  void set(const std::string& key, int value);
  void clearAll();

  // Sorted by key (byte order), as --print-store shows them.
  std::vector<std::pair<std::string, int>> entries() const;

  // Empty for a memory-only store.
  const std::filesystem::path& file() const { return file_; }

  // $XDG_DATA_HOME/golden-hour, else $HOME/.local/share/golden-hour. Empty when neither can be
  // found, which gives a memory-only store.
  static std::filesystem::path defaultDir();

 private:
  void load();
  void moveAside(const std::string& problem);
  bool save();
  bool writeFile(const std::string& text, std::string& error);
  void noteUnsaveableKey(const std::string& key);
  void report(const std::string& line) const;
  void notify(const std::string& key, int value) const;

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::filesystem::path tmp_;
  Report report_;
  OnWrite onWrite_;
  std::map<std::string, int> values_;
  // JSON can only hold keys that are valid UTF-8; other keys live in memory for this run only.
  std::set<std::string> unsaveable_;
  // The file lacks changes that are in memory (a write failed), so an unchanged set still writes.
  bool diskBehind_ = false;
  // A write failure has been reported; later ones stay quiet until a write succeeds again.
  bool failureReported_ = false;
  // A damaged file could not be moved aside; writing would destroy it, so nothing is written.
  bool writable_ = true;
};

}  // namespace gh
