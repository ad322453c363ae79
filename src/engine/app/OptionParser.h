// A program's command line: the options it takes, as its list (--help) shows them and as they are
// read. It knows no option by itself: the engine declares its own (Options.h) and the game its.
//
// A value follows its option as the next word or after '=' ("--seconds 3", "--seconds=3"); a word
// that starts with "--" is the next option, not a value. A flag may take one optional word after
// it ("--autoplay hud"). The first fault ends the reading with one line that says what is wrong.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gh {

struct CommandOption {
  std::string name{};   // "--seconds"
  std::string alias{};  // another name it goes by ("-h"), not shown in the list
  std::string value{};  // the name of its value in the list ("S"); empty: a flag, which takes none
  std::string help{};   // what it does, as the list says it; its lines parted by '\n'
  // What it needs when no value follows ("a number of seconds"), and why a value given will not
  // do (the whole line; nothing when it will).
  std::string needs{};
  std::function<std::optional<std::string>(const std::string& value)> check{};
  std::string word{};   // a flag's optional word after it ("hud")
  // Shown in the list after this option; empty: after the one declared before it.
  std::string after{};
  bool unlisted = false;  // told of in another option's help ("--check" in "--bake-navigation")
};

// What a command line gave: each option named, with its values in the order given (a flag's
// value is its word when the word followed it, else empty).
class OptionValues {
 public:
  bool has(std::string_view name) const { return given_.find(name) != given_.end(); }
  // The value given last; empty when the option was not given.
  const std::string& value(std::string_view name) const;
  const std::vector<std::string>& values(std::string_view name) const;
  void add(const std::string& name, std::string value) { given_[name].push_back(std::move(value)); }

  bool operator==(const OptionValues&) const = default;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> given_;
};

class OptionParser {
 public:
  // Adds an option to the list, where its `after` says.
  OptionParser& add(CommandOption option);

  // What the arguments (the program's name left out) give, or the line that says what is wrong.
  std::variant<OptionValues, std::string> parse(const std::vector<std::string>& args) const;
  // The list of options: a line for each, its help's further lines under it, lined up.
  std::string list() const;

 private:
  const CommandOption* find(std::string_view name) const;
  std::vector<CommandOption> options_;
  size_t lastAdded_ = 0;
};

// The usual kinds: a flag; a value that may be anything but empty; a whole number from first to
// last (the fault: "NAME needs NEEDS from FIRST to LAST").
CommandOption flagOption(std::string name, std::string help);
CommandOption textOption(std::string name, std::string value, std::string needs, std::string help);
CommandOption numberOption(std::string name, std::string value, std::string needs, int first, int last, std::string help);

// "1 to 10": the numbers of a choice among count things, counted from first.
std::string numberRange(int first, int count);
// A whole number written out in full ("12"; not "12a", not ""), or nothing.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace gh
