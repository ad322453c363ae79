/*
 * Writes files through a raw descriptor and remembers the first failure, after which further
 * writes and syncs are refused until another open. Whole-file replacement builds on this: it fills
 * a temporary file beside the target, then renames it into place.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace gh {

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path) {
  close();
  path_ = path;
  error_.clear();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ >= 0 || fail("creating", errno);
}

bool OutputFile::write(std::string_view bytes) {
  if (fd_ < 0 || failed()) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // A write may take only part: if 4 of 10 bytes go out, the next pass offers the other 6.
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing would loop for ever; it is as good as a full disk.
    if (n <= 0) return fail("writing", n < 0 ? errno : ENOSPC);
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

bool OutputFile::close() {
  if (fd_ < 0) return !failed();
  const int fd = fd_;
  // Forgotten before closing, so a second call or the destructor cannot close a number that may
  // since belong to another file.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return fail("writing", errno);
  return !failed();
}

bool OutputFile::fail(const char* step, int err) {
  // Later failures keep the first message, which is nearest the cause.
  if (error_.empty()) error_ = std::string(step) + " " + path_ + ": " + std::generic_category().message(err);
  return false;
}

bool OutputFile::sync() {
  if (fd_ < 0 || failed()) return false;
  return ::fsync(fd_) == 0 || fail("syncing", errno);
}

std::string replaceFileWhole(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  OutputFile out;
  // Synced before the rename, so the target's name does not come to stand for data still
  // unwritten.
  if (out.open(temporary) && out.write(bytes) && out.sync() && out.close() &&
      ::rename(temporary.c_str(), path.c_str()) == 0)
    return {};
  // Put together before the cleanup below, which may change errno.
  const std::string why = out.failed() ? out.error() : "replacing " + path + ": " + std::generic_category().message(errno);
  out.close();
  ::unlink(temporary.c_str());
  return why;
}

}  // namespace gh
