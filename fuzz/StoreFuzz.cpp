// The progress store on any file in the place of progress.json: it either reads the file as
// progress or sets it aside with one report, and in both cases the next save reads back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFolder.h"
#include "engine/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gh;
  static const fuzz::FuzzFolder folder("store");
  const auto dir = folder.path() / "data";
  std::filesystem::remove_all(dir);
  folder.write("data/progress.json", std::string_view(reinterpret_cast<const char*>(data), size));

  std::vector<std::string> reports;
  const auto report = [&](const std::string& line) { reports.push_back(line); };
  std::vector<std::pair<std::string, int>> expected;
  {
    PrefsStore store(dir, report);
    if (store.loadProblem().empty() != reports.empty() || reports.size() > 1) std::abort();
    store.set("FuzzSaved", 1);
    expected = store.entries();
  }
  PrefsStore again(dir, report);
  if (again.entries() != expected || reports.size() > 1) std::abort();
  return 0;
}
