// Runs the real golden-hour program with a command line, for tests of what people and tools run.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace gh::test {

struct ProgramRun {
  int status = -1;  // the exit status, -1 if it did not exit normally
  std::string out;
};

// Standard error goes where `errors` says: "2>&1" mixes it into out, "2>/dev/null" drops it.
inline ProgramRun runProgram(const std::string& args, const char* errors = "2>&1") {
  const std::string command = std::string(GOLDEN_HOUR_EXE) + " " + args + " " + errors;
  ProgramRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace gh::test
