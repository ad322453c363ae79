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

// Text as one word for the shell, whatever it holds: a build folder may have spaces or quotes.
inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs program with args (shell words, as a person would type them). Standard error goes where
// `errors` says: "2>&1" mixes it into out, "2>/dev/null" drops it.
inline ProgramRun runProgramAt(const std::string& program, const std::string& args, const char* errors = "2>&1") {
  const std::string command = shellQuoted(program) + " " + args + " " + errors;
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

// The golden-hour this build made.
inline ProgramRun runProgram(const std::string& args, const char* errors = "2>&1") {
  return runProgramAt(GOLDEN_HOUR_EXE, args, errors);
}

}  // namespace gh::test
