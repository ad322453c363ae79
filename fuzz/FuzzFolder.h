// A scratch folder of one fuzz target's own, made once and removed when the target ends. It is
// in memory where the system has /dev/shm: the store syncs every save, which on a disk would
// make each input take milliseconds.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace gh::fuzz {

class FuzzFolder : public test::ScratchFolder {
 public:
  explicit FuzzFolder(const std::string& name)
      : ScratchFolder(base() / ("gh-fuzz-" + name + "-" + std::to_string(::getpid()))) {}

 private:
  static std::filesystem::path base() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
  }
};

}  // namespace gh::fuzz
