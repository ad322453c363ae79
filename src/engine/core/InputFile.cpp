/*
 * Reads a whole regular file into memory under a size limit. The path is checked before opening
 * and the open descriptor is checked again, both by the same test, and the bytes are then read in
 * blocks. A failure at any step comes back as a message in the result, with no text.
 */
#include "engine/core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace gh {

namespace {

std::string errnoText(int err) { return std::generic_category().message(err); }

// An empty result means the file may be read. A file of exactly maxBytes passes.
std::string notReadable(const struct stat& st, std::size_t maxBytes, const std::string& kind) {
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (std::size_t(st.st_size) > maxBytes)
    return "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " " + kind +
           " may have";
  return {};
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, const std::string& kind) {
  FileRead r;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR counts as missing too: a part of the path is not a folder, so no such file can
    // exist. Other errors, such as a refused permission, leave the flag false.
    r.missing = errno == ENOENT || errno == ENOTDIR;
    r.problem = "cannot be read (" + errnoText(errno) + ")";
    return r;
  }
  r.problem = notReadable(st, maxBytes, kind);
  if (!r.problem.empty()) return r;
  // Not waiting to open, in case the file was swapped for a FIFO since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.problem = "cannot be read (" + errnoText(errno) + ")";
    return r;
  }
  // Asks about the file actually opened, which may not be the one the path named a moment ago.
  if (::fstat(fd, &st) != 0) {
    r.problem = "cannot be read (" + errnoText(errno) + ")";
  } else if (r.problem = notReadable(st, maxBytes, kind); r.problem.empty()) {
    char buffer[16384];
    // A file that grows while it is read stops one buffer past the limit.
    while (r.text.size() <= maxBytes) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        r.text.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        // An interrupted read (EINTR) skips this and simply tries again.
        r.problem = "cannot be read (" + errnoText(errno) + ")";
        break;
      }
    }
    if (r.problem.empty() && r.text.size() > maxBytes)
      r.problem = "is more than the " + std::to_string(maxBytes) + " bytes " + kind + " may have";
  }
  ::close(fd);
  if (!r.problem.empty()) r.text.clear();
  return r;
}

}  // namespace gh
