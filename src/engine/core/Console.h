// The game's console log: diagnostic lines exactly as the game writes them, with no levels and
// no decoration. Lines go to standard error (unless silenced), to the trace, and to any
// listener (tests capture them this way).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

class Console {
 public:
  using Listener = std::function<void(const std::string&)>;

  void log(std::string_view line);
  // Logs the line unless it was logged this way before: for a fault met again every time a rule
  // runs, which one line reports well enough.
  void logOnce(std::string_view line);
  // Standard error is on by default; tests and tools that print their own report turn it off.
  void setEcho(bool echo) { echo_ = echo; }
  // Returns an id for removeListener.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  bool echo_ = true;
  int nextId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  std::set<std::string, std::less<>> loggedOnce_;
};

}  // namespace gh
