// A file the program writes for people and tools (a trace, a screenshot), with every write and
// the close checked: a full disk or a lost network folder must not pass for a finished file.
// After the first failure nothing more is written, and error() says what went wrong.
#pragma once

#include <string>
#include <string_view>

namespace gh {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or empties the file.
  bool open(const std::string& path);
  bool write(std::string_view bytes);
  // Waits until what was written is on the disk itself.
  bool sync();
  // Closes the file; a failure the disk reports only now counts like a failed write.
  bool close();

  bool isOpen() const { return fd_ >= 0; }
  bool failed() const { return !error_.empty(); }
  // "writing FILE: No space left on device" and the like; empty while all is well.
  const std::string& error() const { return error_; }

 private:
  bool fail(const char* step, int err);

  int fd_ = -1;
  std::string path_;
  std::string error_;
};

// Puts bytes in the file at path whole or not at all: written to a temporary file beside it,
// synced, and renamed over it, so that a crash at any moment leaves the old file or the new one,
// never half of either. Empty when done, else what went wrong.
std::string replaceFileWhole(const std::string& path, std::string_view bytes);

}  // namespace gh
