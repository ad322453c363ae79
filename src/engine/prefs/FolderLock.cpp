/*
 * Holds an exclusive flock on a folder while its descriptor stays open in fd_ (-1 for none); a
 * move hands the descriptor over, so that one object closes it.
 */
#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace gh {

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::Result FolderLock::take(const std::filesystem::path& dir) {
  release();
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and prolonging the
  // lock.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Unavailable;
  int result = 0;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved first, since close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Taken;
}

void FolderLock::release() {
  // Closing the last descriptor of the folder lets the lock go.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace gh
