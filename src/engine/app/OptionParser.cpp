/*
 * Turns command-line words into option values and builds the help list, both from one ordered
 * table of options. Options are added first; parse then looks up each word, checks its value and
 * stores it under the option's main name, so an alias fills the same entry. The first mistake ends
 * parsing with a message in place of the values. The builders further down make common kinds of
 * option with their checks.
 */
#include "engine/app/OptionParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace gh {

namespace {

// The list's columns: two spaces, the option and its value, its help from the 22nd column on.
constexpr size_t kIndent = 2;
constexpr size_t kHelpColumn = 21;

}  // namespace

// The last value held for the name wins. An empty result does not tell an absent option from a
// flag given without its word.
const std::string& OptionValues::value(std::string_view name) const {
  static const std::string none;
  const auto it = given_.find(name);
  return it == given_.end() || it->second.empty() ? none : it->second.back();
}

const std::vector<std::string>& OptionValues::values(std::string_view name) const {
  static const std::vector<std::string> none;
  const auto it = given_.find(name);
  return it == given_.end() ? none : it->second;
}

// An option goes right behind the one its after names, or to the end if that one is not there.
// Without an after it follows the option added last, so a group stays together: with A, B, C in
// the table, X after A and then a plain Y give A, X, Y, B, C.
OptionParser& OptionParser::add(CommandOption option) {
  size_t at = options_.size();
  if (!option.after.empty()) {
    auto it = std::find_if(options_.begin(), options_.end(), [&](const CommandOption& o) { return o.name == option.after; });
    if (it != options_.end()) at = size_t(it - options_.begin()) + 1;
  } else if (lastAdded_ < options_.size()) {
    at = lastAdded_ + 1;
  }
  options_.insert(options_.begin() + std::ptrdiff_t(at), std::move(option));
  lastAdded_ = at;
  return *this;
}

const CommandOption* OptionParser::find(std::string_view name) const {
  // Without the test for an empty alias, an empty argument would match the first option that has
  // none. The pointer returned leads into the table, so a later add can invalidate it.
  auto it = std::find_if(options_.begin(), options_.end(),
                         [&](const CommandOption& o) { return o.name == name || (!o.alias.empty() && o.alias == name); });
  return it == options_.end() ? nullptr : &*it;
}

std::variant<OptionValues, std::string> OptionParser::parse(const std::vector<std::string>& args) const {
  OptionValues given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    // "--seconds=3" says the same as "--seconds 3".
    std::optional<std::string> attached;
    // Only the first '=' splits, so "--out=a=b" is the option --out with the value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      attached = name.substr(eq + 1);
      name.resize(eq);
    }
    const CommandOption* option = find(name);
    if (!option) return "unknown option '" + name + "'";
    if (option->value.empty()) {
      if (attached) return name + " takes no value";
      // The next argument is used up only if it is exactly the option's word; otherwise it is left
      // to be read as an option itself.
      const bool word = !option->word.empty() && i + 1 < args.size() && args[i + 1] == option->word;
      given.add(option->name, word ? args[++i] : std::string());
      continue;
    }
    // The value after '=', else the word after the option, unless the line ends or the next
    // option follows at once.
    std::optional<std::string> value = attached;
    // A single dash is allowed here, so "-5" can be a value; one that begins with two dashes has
    // to be attached with '='.
    if (!value && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
    if (!value) return name + " needs " + option->needs;
    // "--name=" reaches this point with an empty value, which only the option's own check can
    // refuse.
    if (option->check)
      if (auto fault = option->check(*value)) return *fault;
    given.add(option->name, *value);
  }
  return given;
}

std::string OptionParser::list() const {
  std::string text;
  for (const CommandOption& o : options_) {
    if (o.unlisted) continue;
    std::string head = std::string(kIndent, ' ') + o.name + (o.value.empty() ? "" : " " + o.value);
    // At least one space always follows the head: 8 characters are padded to 21, while 25 become
    // 26 and push the first help line to the right.
    head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
    std::string_view help = o.help;
    for (bool first = true;; first = false) {
      const size_t end = help.find('\n');
      text += (first ? head : std::string(kHelpColumn, ' ')) + std::string(help.substr(0, end)) + '\n';
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
  return text;
}

CommandOption flagOption(std::string name, std::string help) { return {.name = std::move(name), .help = std::move(help)}; }

CommandOption textOption(std::string name, std::string value, std::string needs, std::string help) {
  CommandOption o{.name = name, .value = std::move(value), .help = std::move(help), .needs = needs};
  // The check moves in the originals of name and needs, which is why the option above was given
  // copies.
  o.check = [name = std::move(name), needs = std::move(needs)](const std::string& v) -> std::optional<std::string> {
    if (v.empty()) return name + " needs " + needs;
    return std::nullopt;
  };
  return o;
}

CommandOption numberOption(std::string name, std::string value, std::string needs, int first, int last, std::string help) {
  // numberRange takes a count, not an end: 5 to 60 is passed as 5 and 56, and reads "5 to 60"
  // again.
  needs += " from " + numberRange(first, last - first + 1);
  CommandOption o{.name = name, .value = std::move(value), .help = std::move(help), .needs = needs};
  o.check = [=](const std::string& v) -> std::optional<std::string> {
    const auto n = parseWholeNumber(v);
    if (!n || *n < first || *n > last) return name + " needs " + needs;
    return std::nullopt;
  };
  return o;
}

std::string numberRange(int first, int count) {
  return std::to_string(first) + " to " + std::to_string(first + count - 1);
}

std::optional<int> parseWholeNumber(std::string_view text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
  // is refused, as are "+5", " 5" and numbers too large for an int, while "-5" is accepted.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace gh
