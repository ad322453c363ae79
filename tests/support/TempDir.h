// A folder of its own for one test, named after it, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace gh::test {

class TempDir : public ScratchFolder {
 public:
  TempDir() : ScratchFolder(std::filesystem::temp_directory_path() / ("gh-" + testName() + "-" + std::to_string(::getpid()))) {}

 private:
  static std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "golden-hour";
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }
};

}  // namespace gh::test
