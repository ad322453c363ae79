// An exclusive hold on the game's data folder for as long as the game runs, so that two copies
// of the game never save into one store at the same time.
//
// The lock is the kernel's (flock on the folder itself), not a marker file: it goes away with the
// process however that ends, so a crash never leaves a stale lock behind, and the folder holds
// nothing but the progress.
#pragma once

#include <filesystem>

namespace gh {

class FolderLock {
 public:
  enum class Result {
    Taken,
    HeldElsewhere,  // another process (or another store in this one) holds it
    Unavailable,    // the folder cannot be opened, or locked at all
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries once, without waiting.
  Result take(const std::filesystem::path& dir);
  bool held() const { return fd_ >= 0; }

 private:
  void release();

  int fd_ = -1;
};

}  // namespace gh
