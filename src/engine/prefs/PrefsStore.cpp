#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/InputFile.h"

namespace gh {

static_assert(sizeof(int) == 4, "saved values are 32-bit integers");

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string errnoText(int err) { return std::generic_category().message(err); }

// Keys go into console lines quoted and escaped, so a key with a newline stays on one line.
std::string quotedKey(const std::string& key) {
  try {
    return Json(key).dump(-1, ' ', true, Json::error_handler_t::replace);
  } catch (...) {
    return "\"?\"";
  }
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Far beyond any progress the game writes; a bigger file is not ours and is not read into memory.
constexpr size_t kLargestFile = 1 << 20;

// Accepts only a flat object of integers in the int32 range, each key once. Anything else means
// the file is not ours or was damaged, and half-trusting it could hand the player someone else's
// progress.
std::string parse(const std::string& text, std::map<std::string, int>& values) {
  if (text.empty()) return "is empty";
  Json doc;
  // We write every key once; a second one means the file was edited or pieced together, and which
  // of the two values is the player's cannot be known.
  std::set<std::string> seen;
  std::string repeated;
  const auto noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key && repeated.empty() &&
        !seen.insert(parsed.get<std::string>()).second)
      repeated = parsed.get<std::string>();
    return true;
  };
  try {
    doc = Json::parse(text, noteKeys);
  } catch (const Json::parse_error& e) {
    return "is not valid JSON (error at byte " + std::to_string(e.byte) + ")";
  } catch (const Json::out_of_range&) {
    // 1e999 and the like: a number no value of ours can hold.
    return "holds a number too large to read";
  } catch (const Json::exception& e) {
    return std::string("is not valid JSON (") + e.what() + ")";
  }
  if (!doc.is_object()) return std::string("is not a JSON object (it holds ") + doc.type_name() + ")";
  if (!repeated.empty()) return "has the key " + quotedKey(repeated) + " more than once";
  std::map<std::string, int> loaded;
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_number_integer()) {
      return "has a value for " + quotedKey(key) + " that is not an integer (" + value.type_name() + ")";
    }
    const bool inRange =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) return "has a value for " + quotedKey(key) + " outside the 32-bit range";
    loaded[key] = static_cast<int>(value.get<std::int64_t>());
  }
  values = std::move(loaded);
  return {};
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path dir, Report report, Access access, PrefsFile naming)
    : dir_(std::move(dir)), naming_(naming), access_(access), report_(std::move(report)) {
  if (dir_.empty()) return;
  file_ = dir_ / naming_.name;
  if (access_ == Access::ReadOnly) {
    writable_ = false;
  } else {
    // A folder we cannot make shows up as a failed write at the first set, with the reason.
    std::error_code ignored;
    fs::create_directories(dir_, ignored);
    holdFolder();
  }
  load();
}

void PrefsStore::setOnWrite(OnWrite onWrite) { onWrite_ = std::move(onWrite); }

int PrefsStore::get(const std::string& key) const {
  const auto it = values_.find(key);
  const int value = it == values_.end() ? 0 : it->second;
  const auto range = ranges_.find(key);
  if (range == ranges_.end()) return value;
  const auto [lowest, highest] = range->second;
  const int read = std::clamp(value, lowest, highest);
  if (read != value && outOfRangeReported_.insert(key).second)
    report("progress key " + quotedKey(key) + " holds " + std::to_string(value) + ", outside " + std::to_string(lowest) + " to " +
           std::to_string(highest) + "; it is read as " + std::to_string(read));
  return read;
}

void PrefsStore::setRange(const std::string& key, int lowest, int highest) { ranges_[key] = {lowest, std::max(lowest, highest)}; }

void PrefsStore::set(const std::string& key, int value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !diskBehind_) {
    if (batchDepth_ > 0)
      batchWrites_.emplace_back(key, value);
    else
      notify(key, value);
    return;
  }
  values_[key] = value;
  noteUnsaveableKey(key);
  commit(key, value);
}

void PrefsStore::clearAll() {
  // Nothing stored and the file agrees (or there is none): rewriting would only make a file.
  if (values_.empty() && !diskBehind_) {
    if (batchDepth_ > 0)
      batchWrites_.emplace_back("", 0);
    else
      notify("", 0);
    return;
  }
  values_.clear();
  unsaveable_.clear();
  commit("", 0);
}

void PrefsStore::commit(const std::string& key, int value) {
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    batchWrites_.emplace_back(key, value);
    return;
  }
  if (save()) notify(key, value);
}

void PrefsStore::endBatch() {
  if (--batchDepth_ > 0) return;
  const bool saved = !batchChanged_ || save();
  batchChanged_ = false;
  for (const auto& [key, value] : std::exchange(batchWrites_, {}))
    if (saved) notify(key, value);
}

std::vector<std::pair<std::string, int>> PrefsStore::entries() const {
  return {values_.begin(), values_.end()};
}

std::filesystem::path PrefsStore::defaultDir() { return userDir("XDG_DATA_HOME", fs::path(".local") / "share"); }

std::filesystem::path PrefsStore::userDir(const char* xdgVariable, const std::filesystem::path& underHome) {
  // Relative XDG paths are to be ignored, so a stray value cannot scatter saves around.
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg == '/') {
    return fs::path(xdg) / "golden-hour";
  }
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return {};
  return fs::path(home) / underHome / "golden-hour";
}

void PrefsStore::load() {
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;  // first run
  const FileRead read = readRegularFile(file_, kLargestFile, "progress");
  std::string problem = read.problem;
  if (problem.empty()) problem = parse(read.text, values_);
  if (problem.empty()) return;
  loadProblem_ = problem;
  values_.clear();
  setAside(problem);
}

// Takes the folder's lock for this run. Without it another copy of the game is saving here, and
// this one turns read-only rather than overwrite that copy's progress with its own.
bool PrefsStore::holdFolder() {
  if (lock_.held()) return true;
  switch (lock_.take(dir_)) {
    case FolderLock::Result::Taken:
      removeLeftoverTemporaries();
      return true;
    case FolderLock::Result::HeldElsewhere:
      writable_ = false;
      report("another copy of the game is using " + dir_.string() +
             "; this one plays on without saving its progress");
      return false;
    case FolderLock::Result::Unavailable:
      // A folder that is missing or cannot be locked at all (some network file systems) is left
      // to the write itself, which says what is wrong with it.
      return false;
  }
  return false;
}

// Writes cut short by a crash leave their temporary files behind. With the lock held nobody else
// can be writing one, so whatever is there is stale.
void PrefsStore::removeLeftoverTemporaries() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (entry.path().filename().string().starts_with(std::string(naming_.name) + ".tmp")) fs::remove(entry.path(), ec);
  }
}

void PrefsStore::setAside(const std::string& problem) {
  const std::string what = std::string(naming_.what) + " file " + file_.string() + " " + problem;
  if (!writable_) {
    report(what + "; left it as it is");
    return;
  }
  const std::string base = file_.string() + ".damaged-" + timestamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file_, target, ec);
  if (ec) {
    writable_ = false;
    report(what + "; could not move it aside (" + ec.message() + "), so progress will not be saved this run");
    return;
  }
  report(what + "; moved it aside to " + target + " and started from empty progress");
}

bool PrefsStore::save() {
  if (dir_.empty()) return true;
  // A folder that was missing at start may have been made since: take its lock before writing.
  if (writable_) holdFolder();
  if (!writable_) {
    diskBehind_ = true;
    return false;
  }
  std::string error;
  bool ok = false;
  try {
    Json doc = Json::object();
    for (const auto& [key, value] : values_) {
      if (!unsaveable_.contains(key)) doc[key] = value;
    }
    ok = writeFile(doc.dump(2) + "\n", error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!ok) {
    diskBehind_ = true;
    // Disk full or a read-only folder fails every write; one line says it, the rest would be noise.
    if (!failureReported_) report("could not save progress to " + file_.string() + ": " + error);
    failureReported_ = true;
    return false;
  }
  diskBehind_ = false;
  failureReported_ = false;
  return true;
}

bool PrefsStore::writeFile(const std::string& text, std::string& error) {
  auto fail = [&](const std::string& step) {
    error = step + ": " + errnoText(errno);
    return false;
  };
  // A name of its own for every write: even a process that does not respect the lock cannot
  // rename this one's half-written file into place.
  const std::string pattern = file_.string() + ".tmp-XXXXXX";
  std::string tmp = pattern;
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // The folder went away (or could not be made at start); try once more to make it, and say
    // why when that fails, not merely that the file could not be made.
    std::error_code made;
    fs::create_directories(dir_, made);
    if (made) {
      error = "cannot make the folder " + dir_.string() + ": " + made.message();
      return false;
    }
    holdFolder();
    if (!writable_) {
      error = "another copy of the game holds " + dir_.string();
      return false;
    }
    tmp = pattern;
    fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  }
  if (fd < 0) return fail("creating a temporary file in " + dir_.string());
  auto failAndRemove = [&](const std::string& step) {
    const int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return fail(step);
  };
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return failAndRemove("writing " + tmp);
  }
  if (::close(fd) != 0) return failAndRemove("writing " + tmp);
  if (::rename(tmp.c_str(), file_.c_str()) != 0) return failAndRemove("replacing " + file_.string());
  // The rename only survives a power cut once the folder itself is synced.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return fail("syncing folder " + dir_.string());
  // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to do there.
  const bool synced = ::fsync(dirFd) == 0 || errno == EINVAL;
  const int err = errno;
  ::close(dirFd);
  errno = err;
  if (!synced) return fail("syncing folder " + dir_.string());
  return true;
}

void PrefsStore::noteUnsaveableKey(const std::string& key) {
  if (dir_.empty() || unsaveable_.contains(key)) return;
  try {
    (void)Json(key).dump();
  } catch (const Json::type_error&) {
    unsaveable_.insert(key);
    report(std::string(naming_.what) + " key " + quotedKey(key) + " is not valid UTF-8; its value is kept for this run only");
  }
}

void PrefsStore::report(const std::string& line) const {
  if (report_) {
    report_(line);
  } else {
    std::cerr << line << '\n';
  }
}

void PrefsStore::notify(const std::string& key, int value) const {
  if (onWrite_) onWrite_(key, value);
}

}  // namespace gh
