// Reading a whole file that data came in (a scene, a prefab, a level, the saved progress, a
// font) with care for what a folder may hold besides files: what is not a regular file (a FIFO
// would wait for a writer forever, /dev/zero never ends) is refused before it is opened, and a
// file larger than its kind can sensibly be is refused before it is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace gh {

struct FileRead {
  std::string text;
  // Empty when the file was read; otherwise what is wrong with it, to follow its name:
  // "is not a regular file", "is 2147483648 bytes, more than the 8388608 a scene may have".
  std::string problem;
  bool missing = false;  // there is no file of that name at all
};

// `kind` names the file in the size message ("a scene", "progress").
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, const std::string& kind);

}  // namespace gh
