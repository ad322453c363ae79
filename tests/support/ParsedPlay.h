// The command line read as the game reads it: the engine's options and the game's own.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "launch/PlayOptions.h"
#include "progress/ProgressKeys.h"

namespace gh::test {

struct ParsedPlay {
  Options run;
  PlayOptions play;
  bool operator==(const ParsedPlay&) const = default;
};

inline std::variant<ParsedPlay, std::string> parsePlay(const std::vector<std::string>& args, int levels = keys::kLevelCount,
                                                       int vehicles = keys::kVehicleCount) {
  PlayOptions play;
  auto parsed = parseOptions(args, playOptionList(levels, vehicles),
                             [&play](const OptionValues& given, Options& run) { return readPlayOptions(given, run, play); });
  if (auto* fault = std::get_if<std::string>(&parsed)) return *fault;
  return ParsedPlay{std::get<Options>(parsed), play};
}

}  // namespace gh::test
