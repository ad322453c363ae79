/*
 * Turns scene text into a tree of objects, components and typed values, and writes such a tree
 * back out as text. Reading goes line by line: indentation picks the open block on a stack of
 * frames, then the line is taken either as a header that opens a block or as an assignment stored
 * in it. Values are read by recursive descent over a cursor, and a list may pull in further lines
 * itself. Faults are gathered while reading goes on, and a document comes back only when there are
 * none. The writer decides on quotes with the reader's own character classes, so both sides must
 * change together.
 */
#include "engine/scene/SceneText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/core/InputFile.h"

namespace gh::scenetext {

namespace {

// Character classes are spelled out rather than taken from <cctype>: those depend on the locale
// and are undefined for the negative chars that arrive with binary garbage or UTF-8.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isWordStart(char c) { return isAlpha(c) || c == '_'; }
// '-', '.' and ':' are allowed inside a word but cannot start one, because a leading '-' or '.'
// marks a number to parseValue.
bool isWordChar(char c) { return isAlpha(c) || isDigit(c) || c == '_' || c == '-' || c == '.' || c == ':'; }
bool isPathChar(char c) { return isWordChar(c) || c == '/'; }
bool isNumberStart(char c) { return isDigit(c) || c == '+' || c == '-' || c == '.'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Expects a character that isHex accepts; anything else falls through to the last line and gives a
// meaningless value.
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Tells the writer whether readWord would take the whole string back as one word. A name such as
// "3" or "Front Door" fails and has to be quoted.
bool isBareWord(std::string_view s) {
  if (s.empty() || !isWordStart(s[0])) return false;
  return std::all_of(s.begin(), s.end(), isWordChar);
}

// A path of object names: no empty names, so no leading, trailing or doubled '/'.
bool isWellFormedPath(std::string_view s) {
  if (s.empty() || s.front() == '/' || s.back() == '/') return false;
  return s.find("//") == std::string_view::npos;
}

// Looser than isBareWord: a path may start with a digit or a '-', since readPath and parseRef take
// any run of path characters.
bool isBarePath(std::string_view s) {
  return isWellFormedPath(s) && std::all_of(s.begin(), s.end(), isPathChar);
}

// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale. That takes at most 24 characters, so the buffer is large enough. It adds no
// terminating zero, hence the append by range.
void appendNumber(std::string& out, double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  out.append(buf, end);
}

// The mirror of readQuoted: these four escapes are the ones it understands. The line break has to
// be escaped because a quoted string cannot run past its line.
void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
}

// Writes #rrggbb, or #rrggbbaa when the alpha is not full. For example (1, 0.5, 0) gives 255, then
// 127.5 rounded to 128, then 0, so "#ff8000". Missing colour components count as 0 and a missing
// alpha as 1.
void appendColor(std::string& out, const std::vector<double>& c) {
  static const char digits[] = "0123456789abcdef";
  auto byte = [&](std::size_t i, double fallback) {
    double v = i < c.size() ? c[i] : fallback;
    if (!(v >= 0)) v = 0;  // also catches NaN
    if (v > 1) v = 1;
    return static_cast<int>(std::lround(v * 255));
  };
  out += '#';
  // The decision uses the rounded byte, so an alpha of 0.999 counts as opaque and is left out.
  // Four pairs are written only if a fourth component exists, so the fallback of 0 in the loop
  // never stands in for alpha.
  int n = byte(3, 1) == 255 ? 3 : 4;
  for (int i = 0; i < n; ++i) {
    int b = byte(static_cast<std::size_t>(i), 0);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
}

void appendRef(std::string& out, std::string_view path) {
  out += '@';
  if (isBarePath(path))
    out += path;
  else
    appendQuoted(out, path);
}

void appendValue(std::string& out, const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number: appendNumber(out, v.number); break;
    case Value::Kind::Bool: out += v.boolean ? "true" : "false"; break;
    case Value::Kind::None: out += "none"; break;
    case Value::Kind::String: appendQuoted(out, v.text); break;
    // Words go out without quotes, since a quoted one would be read back as a String and change
    // kind.
    case Value::Kind::Word: out += v.text; break;
    case Value::Kind::Ref: appendRef(out, v.text); break;
    case Value::Kind::Color: appendColor(out, v.components); break;
    case Value::Kind::Vector:
      out += '(';
      for (std::size_t i = 0; i < v.components.size(); ++i) {
        if (i) out += ", ";
        appendNumber(out, v.components[i]);
      }
      out += ')';
      break;
    case Value::Kind::List:
      out += '[';
      for (std::size_t i = 0; i < v.items.size(); ++i) {
        if (i) out += ", ";
        appendValue(out, v.items[i]);
      }
      out += ']';
      break;
  }
}

// A piece of the line to quote in a message: the next token, or the one odd character, with
// unprintable bytes escaped so that garbage cannot wreck a terminal.
std::string snippet(std::string_view rest) {
  // This one result carries no quote marks. Callers that cut off the opening quote with substr(1)
  // must therefore pass a non-empty piece.
  if (rest.empty()) return "end of line";
  std::size_t n = 1;
  if (isPathChar(rest[0]) || isNumberStart(rest[0]) || rest[0] == '@') {
    while (n < rest.size() && (isPathChar(rest[n]) || rest[n] == '+' || rest[n] == '@')) ++n;
  }
  // The limit counts source bytes before escaping, so a snippet of unprintable bytes can come out
  // up to four times as long.
  constexpr std::size_t kLongest = 24;
  bool cut = n > kLongest;
  n = std::min(n, kLongest);
  std::string out = "'";
  for (char c : rest.substr(0, n)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f) {
      static const char digits[] = "0123456789abcdef";
      out += "\\x";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  out += "'";
  return out;
}

// A position on one line of text. Copying it is cheap and is how the parser looks ahead: a probe
// copy moves on while the original stays put. The line number travels with it, so after a list has
// moved to another line, errors name the line actually being read.
struct Cursor {
  std::string_view text;
  std::size_t pos = 0;
  int line = 0;

  bool atEnd() const { return pos >= text.size(); }
  // Past the end this gives '\0', which belongs to none of the character classes, so tests on the
  // next character need no bounds check of their own.
  char peek(std::size_t ahead = 0) const { return pos + ahead < text.size() ? text[pos + ahead] : '\0'; }
  std::string_view rest() const { return pos < text.size() ? text.substr(pos) : std::string_view(); }
  void skipBlanks() {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
  }
  // Nothing left on the line but perhaps a comment.
  bool atLineEnd() const { return atEnd() || text[pos] == '#'; }
  // Where a value is expected, '#' followed by a hex digit is a colour, not a comment.
  bool atValueEnd() const { return atEnd() || (text[pos] == '#' && !isHex(peek(1))); }

  // Returns an empty view and leaves the position alone when no word starts here. Callers rely on
  // that to tell a missing word from a read one.
  std::string_view readWord() {
    std::size_t start = pos;
    if (pos < text.size() && isWordStart(text[pos])) {
      ++pos;
      while (pos < text.size() && isWordChar(text[pos])) ++pos;
    }
    return text.substr(start, pos - start);
  }
};

// Skip stands for a block whose header was refused. It stays on the stack so that the lines nested
// under it can be recognised and passed over without further messages.
enum class FrameKind { Root, Object, Component, Skip };

// One open block while reading: the indentation of its header line and the indentation that its
// contents settled on with their first line.
struct Frame {
  FrameKind kind = FrameKind::Root;
  // The root keeps -1, which is below any real indentation, so popping frames always stops there
  // and the stack never runs empty.
  int indent = -1;
  // -1 means that the block has had no contents yet.
  int childIndent = -1;
  // Points into the document tree and stays null for the root. Adding a sibling may move the
  // blocks in that vector, but the frame of the earlier sibling has been popped by then, so no
  // open frame is left with a stale pointer.
  ObjectBlock* object = nullptr;
  ComponentBlock* component = nullptr;
  // Keys already set in the block, and an index of them once the block is big enough for a scan
  // to cost.
  std::vector<std::pair<std::string_view, int>> keys;
  std::unique_ptr<std::unordered_map<std::string_view, int>> keyIndex;
};

// Holds the state of one parse. The text is only viewed, so it must stay alive until run returns;
// the resulting document has its own strings. run moves the document out, so a parser serves for
// one call.
class Parser {
 public:
  Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {
    // The mark would otherwise count as the first characters of the first line and hide its
    // keyword.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);  // a UTF-8 mark from an editor
    doc_.file = file_;
  }

  // Gives either a document or a list of errors, never a partial document along with errors.
  ParseResult run() {
    frames_.push_back(Frame{});
    frames_.back().childIndent = 0;  // top-level objects start in the first column
    Cursor cur;
    while (!stopped_ && nextLine(cur)) line(cur);

    ParseResult result;
    if (errors_.empty()) {
      result.document = std::move(doc_);
      return result;
    }
    // Errors can arrive out of line order: an unterminated list is reported at its first line,
    // after faults in items further down may already have been recorded.
    std::stable_sort(errors_.begin(), errors_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& e : errors_) result.errors.push_back(std::move(e.second));
    // Added after the sort so that it comes last. It names the line that reading had reached,
    // which may lie below the last reported fault.
    if (stopped_) result.errors.push_back(file_ + ":" + std::to_string(stopLine_) + ": too many errors, stopping");
    return result;
  }

 private:
  bool nextLine(Cursor& out) {
    // After a last line without '\n', next_ is one past the size, hence >= and not ==. Text that
    // ends in '\n' gives no extra empty line.
    if (next_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', next_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view l = text_.substr(next_, end - next_);
    // Drops the carriage return of Windows line ends, which is not a blank and would otherwise be
    // reported as junk after a value.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    next_ = end + 1;
    out = Cursor{l, 0, ++lineNo_};
    return true;
  }

  // One fault per line: what follows the first one on a line is usually its echo.
  void error(int line, std::string message) {
    if (stopped_) return;
    for (const auto& e : errors_)
      if (e.first == line) return;
    errors_.emplace_back(line, file_ + ":" + std::to_string(line) + ": " + message);
    // Reaching the limit ends the loop in run. A value being read at that moment still finishes,
    // but its further errors are dropped.
    if (errors_.size() >= kMaxErrors) {
      stopped_ = true;
      stopLine_ = lineNo_;
    }
  }

  // Finds the block that a line belongs to, then hands the line on. With an object at column 0
  // whose first property is at column 2, a line at column 1 pops back to that object and fails
  // against 2, and a line at column 4 is reported as unexpected indentation.
  void line(Cursor cur) {
    bool tab = false;
    while (!cur.atEnd() && isBlank(cur.peek())) {
      tab |= cur.peek() == '\t';
      ++cur.pos;
    }
    // Comes before the tab check, so tabs on blank and comment lines do no harm.
    if (cur.atLineEnd()) return;  // blank or comment
    if (tab) {
      error(cur.line, "tab in indentation");
      return;
    }
    constexpr std::size_t kWidest = 1 << 24;  // keeps indents comfortably inside an int
    if (cur.pos > kWidest) {
      error(cur.line, "unexpected indentation");
      return;
    }
    // Frames whose header stands at this indentation or deeper are finished and get popped. This
    // is also what ends a Skip block.
    int indent = static_cast<int>(cur.pos);
    while (indent <= frames_.back().indent) frames_.pop_back();
    Frame& top = frames_.back();
    if (top.kind == FrameKind::Skip) return;  // inside a block whose header was already reported
    // The first line inside a block sets the indentation that the rest of its direct contents must
    // match. The root starts with 0 instead, so an indented first line is a fault.
    if (top.childIndent < 0) {
      top.childIndent = indent;
    } else if (indent != top.childIndent) {
      error(cur.line, indent > top.childIndent ? "unexpected indentation"
                                               : "indentation does not match any enclosing block");
      // The lines nested under a misplaced header belong to it, not to the block above.
      Cursor probe = cur;
      // The same test for a header as in statement. A misplaced header opens a Skip frame here, so
      // readDiscarded never sees one.
      std::string_view word = probe.readWord();
      probe.skipBlanks();
      if (isKeyword(word) && probe.peek() != '=')
        pushSkip(indent);
      else
        readDiscarded(cur, indent);
      return;
    }
    statement(cur, indent);
  }

  // Reads a misplaced line into scratch blocks, so that a list it opens is consumed with it and
  // its items are still checked, instead of each continuation line being reported as misplaced.
  void readDiscarded(Cursor& cur, int indent) {
    Frame scratch;
    // The kind is copied so that the line is read by the rules of the block around it. The key
    // list is fresh, so the line is neither checked against that block's keys nor added to them.
    scratch.kind = frames_.back().kind;
    scratch.indent = indent;
    scratch.object = &scratchObject_;
    scratch.component = &scratchComponent_;
    frames_.push_back(std::move(scratch));
    statement(cur, indent);
    // Removes the scratch frame itself: headers do not get this far, so statement cannot have
    // pushed another frame on top.
    frames_.pop_back();
    scratchObject_ = ObjectBlock{};
    scratchComponent_ = ComponentBlock{};
  }

  static bool isKeyword(std::string_view w) { return w == "object" || w == "component" || w == "edit"; }

  void pushSkip(int indent) {
    Frame f;
    f.kind = FrameKind::Skip;
    f.indent = indent;
    frames_.push_back(std::move(f));
  }

  void statement(Cursor& cur, int indent) {
    FrameKind where = frames_.back().kind;
    Cursor start = cur;
    std::string_view word = cur.readWord();
    cur.skipBlanks();
    // A following '=' wins over a keyword, so "object = 3" inside a block sets a property named
    // object instead of opening a block.
    bool assignment = !word.empty() && cur.peek() == '=';
    if (!assignment && isKeyword(word)) {
      header(word, cur, indent);
      return;
    }
    if (where == FrameKind::Root) {
      error(cur.line, "expected 'object' at the top level, found " + snippet(start.rest()));
      return;
    }
    const char* keyKind = where == FrameKind::Component ? "field" : "property";
    if (word.empty()) {
      error(cur.line, where == FrameKind::Component
                          ? "expected a field name, found " + snippet(start.rest())
                          : "expected a property, 'component', 'object' or 'edit', found " + snippet(start.rest()));
      return;
    }
    if (!assignment) {
      error(cur.line, std::string("expected '=' after ") + keyKind + " name '" + std::string(word) + "'");
      return;
    }
    ++cur.pos;
    // start.line is passed because cur may stand on a later line once a list value has been read.
    assign(word, cur, start.line, keyKind);
  }

  // Reads the value and stores it in the block on top of the stack. The key is remembered only
  // when all went well, so setting it again after a faulty first value is not called a duplicate.
  void assign(std::string_view key, Cursor& cur, int keyLine, const char* keyKind) {
    cur.skipBlanks();
    if (cur.atValueEnd()) {
      error(keyLine, std::string("missing value for ") + keyKind + " '" + std::string(key) + "'");
      return;
    }
    Value value;
    abandoned_ = false;
    if (!parseValue(cur, value, 0)) return;
    cur.skipBlanks();
    if (!cur.atLineEnd()) {
      error(cur.line, "unexpected " + snippet(cur.rest()) + " after the value of '" + std::string(key) + "'");
      return;
    }
    // The duplicate check waits until the value has been read in full. Checked earlier, a repeated
    // key with a list over several lines would leave the list's other lines to be read as
    // statements.
    Frame& top = frames_.back();
    std::vector<Field>& fields = top.kind == FrameKind::Component ? top.component->fields : top.object->properties;
    // Lines are numbered from 1, so 0 can mean that the key is new.
    if (int first = firstLineOf(top, key)) {
      error(keyLine, std::string("duplicate ") + keyKind + " '" + std::string(key) + "' (first set on line " +
                         std::to_string(first) + ")");
      return;
    }
    fields.push_back(Field{std::string(key), std::move(value), keyLine});
    rememberKey(top, key, keyLine);
  }

  // The line where key was first set in the block, or 0. Keys are views into the text, which
  // outlives the parse, so they can be kept without copies.
  static int firstLineOf(Frame& top, std::string_view key) {
    constexpr std::size_t kScanLimit = 32;
    // The index is built once, from the keys held so far: with 32 keys stored, looking up the 33rd
    // creates the map, and from then on rememberKey fills both. Small blocks, the usual case,
    // never allocate a map.
    if (!top.keyIndex && top.keys.size() >= kScanLimit) {
      top.keyIndex = std::make_unique<std::unordered_map<std::string_view, int>>(top.keys.begin(), top.keys.end());
    }
    if (top.keyIndex) {
      auto it = top.keyIndex->find(key);
      return it == top.keyIndex->end() ? 0 : it->second;
    }
    for (const auto& [name, line] : top.keys)
      if (name == key) return line;
    return 0;
  }

  static void rememberKey(Frame& top, std::string_view key, int line) {
    top.keys.emplace_back(key, line);
    if (top.keyIndex) top.keyIndex->emplace(key, line);
  }

  // Opens a block for object, component or edit. Where the header cannot be understood it pushes a
  // Skip frame, so the contents stay quiet. Where just the end of the line is wrong, the block is
  // opened all the same and its contents are still checked.
  void header(std::string_view keyword, Cursor& cur, int indent) {
    Frame& top = frames_.back();
    const int line = cur.line;
    const std::string kw(keyword);
    if (top.kind == FrameKind::Component) {
      error(line, "only fields can go inside a component, found '" + kw + "'");
      pushSkip(indent);
      return;
    }
    if (top.kind == FrameKind::Root && keyword != "object") {
      error(line, "'" + kw + "' must be inside an object");
      pushSkip(indent);
      return;
    }
    // The stack includes the root, so kMaxNesting blocks may be open at once, components counted.
    // This also bounds the recursion of writeObject for a parsed document.
    if (frames_.size() > kMaxNesting) {
      error(line, "objects nested too deeply");
      pushSkip(indent);
      return;
    }
    // Null at the top level. It is copied out because pushing a frame below may move the stack and
    // leave top dangling.
    ObjectBlock* parent = top.object;

    if (keyword == "component") {
      std::string_view cls = cur.readWord();
      if (cls.empty()) {
        error(line, "expected a class name after 'component', found " + snippet(cur.rest()));
        pushSkip(indent);
        return;
      }
      expectLineEnd(cur, "after the class name");
      parent->components.push_back(ComponentBlock{std::string(cls), {}, line});
      Frame f;
      f.kind = FrameKind::Component;
      f.indent = indent;
      f.object = parent;
      // Taken after the push into the vector, since that push may move the elements.
      f.component = &parent->components.back();
      frames_.push_back(std::move(f));
      return;
    }

    ObjectBlock block;
    block.line = line;
    if (keyword == "edit") {
      block.kind = ObjectBlock::Kind::Edit;
      if (!readPath(cur, block.name, "after 'edit'")) {
        pushSkip(indent);
        return;
      }
      expectLineEnd(cur, "after the edit path");
    } else {
      if (!readObjectName(cur, block.name)) {
        pushSkip(indent);
        return;
      }
      cur.skipBlanks();
      if (!cur.atLineEnd()) {
        Cursor probe = cur;
        // The word must stand apart from what follows: from Car and from"Big Car" are accepted,
        // while from/Car is not and falls to the error below. The probe leaves cur at the word, so
        // the message can quote it.
        if (probe.readWord() == "from" && (probe.atEnd() || isBlank(probe.peek()) || probe.peek() == '"')) {
          cur = probe;
          cur.skipBlanks();
          if (cur.atLineEnd()) {
            error(line, "expected a prefab name after 'from'");
          } else if (readPath(cur, block.prefab, "after 'from'")) {
            expectLineEnd(cur, "after the prefab name");
          }
        } else if (isWordStart(cur.peek()) || cur.peek() == '"') {
          error(line, "unexpected " + snippet(cur.rest()) + " after the object name (quote names with spaces)");
        } else {
          error(line, "unexpected " + snippet(cur.rest()) + " after the object name");
        }
      }
    }
    // An edit block is stored among the children like an object, told apart by its kind. At the
    // top level only objects arrive here.
    std::vector<ObjectBlock>& siblings = parent ? parent->children : doc_.roots;
    siblings.push_back(std::move(block));
    Frame f;
    f.kind = FrameKind::Object;
    f.indent = indent;
    f.object = &siblings.back();
    frames_.push_back(std::move(f));
  }

  bool expectLineEnd(Cursor& cur, const char* after) {
    cur.skipBlanks();
    if (cur.atLineEnd()) return true;
    error(cur.line, "unexpected " + snippet(cur.rest()) + " " + after);
    return false;
  }

  // An unquoted name is a single word; a quoted one may hold blanks and other characters. On false
  // the error has been reported and the caller skips the block.
  bool readObjectName(Cursor& cur, std::string& out) {
    if (cur.peek() == '"') {
      if (!readQuoted(cur, out)) return false;
      if (out.empty()) {
        error(cur.line, "empty object name");
        return false;
      }
    } else {
      std::string_view w = cur.readWord();
      if (w.empty()) {
        error(cur.line, "expected a name after 'object', found " + snippet(cur.rest()));
        return false;
      }
      out = w;
    }
    // References name objects by paths split at '/', so such a name could never be found.
    if (out.find('/') != std::string::npos) {
      error(cur.line, "object name '" + out + "' cannot contain '/'");
      return false;
    }
    return true;
  }

  // An object path, bare (Body/WheelFL) or quoted ("Hospital Block/Front Door").
  bool readPath(Cursor& cur, std::string& out, const char* after) {
    if (cur.peek() == '"') {
      if (!readQuoted(cur, out)) return false;
    } else {
      std::size_t start = cur.pos;
      while (!cur.atEnd() && isPathChar(cur.peek())) ++cur.pos;
      out = cur.text.substr(start, cur.pos - start);
      if (out.empty()) {
        error(cur.line, std::string("expected a path ") + after + ", found " + snippet(cur.rest()));
        return false;
      }
    }
    // Also catches an empty quoted path, which the check for bare paths above does not see.
    if (!isWellFormedPath(out)) {
      error(cur.line, "bad path '" + out + "' (empty object name)");
      return false;
    }
    return true;
  }

  // Starts at the opening quote and leaves the cursor after the closing one, or at the end of the
  // line if there is none. Plain stretches are copied in one go between escapes.
  bool readQuoted(Cursor& cur, std::string& out) {
    const std::string_view t = cur.text;
    std::size_t i = cur.pos + 1;
    out.clear();
    // A bad escape is reported once and reading goes on to the closing quote. A list can then
    // resume behind the string instead of in the middle of it.
    bool badEscape = false;
    for (;;) {
      std::size_t stop = i;
      while (stop < t.size() && t[stop] != '"' && t[stop] != '\\') ++stop;
      out.append(t.data() + i, stop - i);
      if (stop >= t.size()) break;
      if (t[stop] == '"') {
        cur.pos = stop + 1;
        if (badEscape) return false;
        return true;
      }
      if (stop + 1 >= t.size()) break;  // a backslash ending the line
      char e = t[stop + 1];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default:
          // The snippet of one character, such as 'q', loses its opening quote because the message
          // has already opened one before the backslash. The result reads '\q'.
          if (!badEscape) error(cur.line, "unknown escape '\\" + snippet(t.substr(stop + 1, 1)).substr(1) + " in string");
          badEscape = true;
      }
      i = stop + 2;
    }
    cur.pos = t.size();
    if (!badEscape) error(cur.line, "unterminated string");
    return false;
  }

  // The first character decides the kind of value. On false an error has been reported and out may
  // be half filled, so the caller must drop it. depth counts the lists around this value.
  bool parseValue(Cursor& cur, Value& out, int depth) {
    out.line = cur.line;
    char c = cur.peek();
    if (c == '"') {
      out.kind = Value::Kind::String;
      return readQuoted(cur, out.text);
    }
    if (c == '@') return parseRef(cur, out);
    if (c == '(') return parseVector(cur, out);
    if (c == '[') return parseList(cur, out, depth);
    // A '#' not followed by a hex digit starts a comment and is no value.
    if (c == '#' && isHex(cur.peek(1))) return parseColor(cur, out);
    if (isNumberStart(c)) {
      out.kind = Value::Kind::Number;
      return readNumber(cur, out.number);
    }
    if (isWordStart(c)) {
      std::string_view w = cur.readWord();
      // The match is exact and case counts: True is an ordinary word.
      if (w == "true" || w == "false") {
        out.kind = Value::Kind::Bool;
        out.boolean = w == "true";
      } else if (w == "none") {
        out.kind = Value::Kind::None;
      } else {
        out.kind = Value::Kind::Word;
        out.text = w;
      }
      return true;
    }
    error(cur.line, "expected a value, found " + snippet(cur.rest()));
    return false;
  }

  bool readNumber(Cursor& cur, double& out) {
    const std::string_view t = cur.text;
    std::size_t start = cur.pos;
    std::size_t i = start;
    while (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Take the whole run that looks like part of the number, so that "1.2.3" or "12ab" are
    // reported as one bad number rather than as a number followed by junk.
    while (i < t.size()) {
      char ch = t[i];
      if (isAlpha(ch) || isDigit(ch) || ch == '.' || ch == '_')
        ++i;
      else if ((ch == '+' || ch == '-') && (t[i - 1] == 'e' || t[i - 1] == 'E') && i - 1 > start)
        ++i;
      else
        break;
    }
    // Moved before the token is judged, so the cursor is past a bad number too and a list can go
    // on from there.
    cur.pos = i;
    std::string_view token = t.substr(start, i - start);
    std::string_view digits = token;
    // from_chars accepts a leading '-' but not a '+', so the plus is taken off here.
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    // Demands a digit or '.' after the optional sign. That keeps out "+-5", which would pass once
    // the plus is gone, and "-inf" or "-nan", which from_chars would accept.
    bool shaped = !digits.empty() && (isDigit(digits[0]) || digits[0] == '.' ||
                                      (digits[0] == '-' && token[0] != '+' && digits.size() > 1 &&
                                       (isDigit(digits[1]) || digits[1] == '.')));
    if (shaped) {
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out, std::chars_format::general);
      if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        error(cur.line, "number out of range '" + std::string(token) + "'");
        return false;
      }
      // The end test refuses a token that is a number just at its start: "1.2.3" stops after 1.2,
      // and "0x10" after the 0.
      if (ec == std::errc() && end == digits.data() + digits.size() && std::isfinite(out)) return true;
    }
    error(cur.line, "bad number " + snippet(token));
    return false;
  }

  bool parseRef(Cursor& cur, Value& out) {
    out.kind = Value::Kind::Ref;
    ++cur.pos;
    const bool quoted = cur.peek() == '"';
    if (quoted) {
      if (!readQuoted(cur, out.text)) return false;
    } else {
      std::size_t start = cur.pos;
      while (!cur.atEnd() && isPathChar(cur.peek())) ++cur.pos;
      out.text = cur.text.substr(start, cur.pos - start);
    }
    // Covers both a lone '@' and an empty quoted path.
    if (out.text.empty()) {
      error(cur.line, "expected an object path after '@'");
      return false;
    }
    if (!isWellFormedPath(out.text)) {
      // Shows the path in the form it was written, with its quotes if it had them.
      std::string shown = "@";
      if (quoted)
        appendQuoted(shown, out.text);
      else
        shown += out.text;
      error(cur.line, "bad reference path '" + shown + "' (empty object name)");
      return false;
    }
    return true;
  }

  // Takes the whole run of letters and digits, so "#12xyz" is one bad colour and not a short one
  // followed by junk.
  bool parseColor(Cursor& cur, Value& out) {
    std::size_t start = cur.pos++;
    while (!cur.atEnd() && (isAlpha(cur.peek()) || isDigit(cur.peek()))) ++cur.pos;
    std::string_view token = cur.text.substr(start, cur.pos - start);
    std::string_view hex = token.substr(1);
    if ((hex.size() != 6 && hex.size() != 8) || !std::all_of(hex.begin(), hex.end(), isHex)) {
      error(cur.line, "bad colour '#" + snippet(hex).substr(1) + " (use #rrggbb or #rrggbbaa)");
      return false;
    }
    out.kind = Value::Kind::Color;
    // Starts with ones, so that six digits leave the alpha opaque. For "#ff8000" the loop sets 1,
    // 128/255 and 0, and appendColor rounds these back to the same bytes.
    out.components.assign(4, 1.0);
    for (std::size_t i = 0; i < hex.size() / 2; ++i)
      out.components[i] = (hexValue(hex[2 * i]) * 16 + hexValue(hex[2 * i + 1])) / 255.0;
    return true;
  }

  // A vector has to close on its own line. "()" gets through the loop and is then refused by the
  // count. A trailing comma is an error, as a number must follow it.
  bool parseVector(Cursor& cur, Value& out) {
    out.kind = Value::Kind::Vector;
    out.components.reserve(4);
    ++cur.pos;
    for (;;) {
      cur.skipBlanks();
      if (cur.peek() == ')' && out.components.empty()) {
        ++cur.pos;
        break;
      }
      if (!isNumberStart(cur.peek())) {
        error(cur.line, cur.atLineEnd() ? std::string("unterminated vector (missing ')')")
                                        : "expected a number in vector, found " + snippet(cur.rest()));
        return false;
      }
      double d = 0;
      if (!readNumber(cur, d)) return false;
      out.components.push_back(d);
      cur.skipBlanks();
      if (cur.peek() == ',') {
        ++cur.pos;
        continue;
      }
      if (cur.peek() == ')') {
        ++cur.pos;
        break;
      }
      error(cur.line, cur.atLineEnd() ? std::string("unterminated vector (missing ')')")
                                      : "expected ',' or ')' in vector, found " + snippet(cur.rest()));
      return false;
    }
    if (out.components.size() < 2 || out.components.size() > 4) {
      error(out.line, "vector needs 2 to 4 numbers, found " + std::to_string(out.components.size()));
      return false;
    }
    return true;
  }

  // Lists may run over several lines. A faulty item is reported and the list read on from the
  // next ',' or ']', so one typo gives one message and the remaining items are still checked.
  bool parseList(Cursor& cur, Value& out, int depth) {
    // Bounds the recursion through parseValue. The list is left unread at this point, so the whole
    // value is given up.
    if (depth >= kMaxListNesting) {
      error(cur.line, "lists nested too deeply");
      abandoned_ = true;
      return false;
    }
    out.kind = Value::Kind::List;
    const int startLine = cur.line;
    ++cur.pos;
    bool ok = true;
    bool needSeparator = false;
    for (;;) {
      cur.skipBlanks();
      // After an item '#' can only begin a comment, even before a hex digit, as in "1 #add more".
      // Where an item is expected, the same "#add" is read as a colour.
      if (cur.atEnd() || (cur.peek() == '#' && (needSeparator || !isHex(cur.peek(1))))) {
        if (!continueList(cur)) {
          error(startLine, "unterminated list (missing ']')");
          abandoned_ = true;
          return false;
        }
        // A line break separates items just as a comma does, so one item per line needs no commas.
        // A comma may end a line but not begin the next one, where it counts as a missing value.
        needSeparator = false;
        continue;
      }
      char c = cur.peek();
      // No value is demanded after a comma, so "[1, 2,]" holds two items.
      if (c == ']') {
        ++cur.pos;
        return ok;
      }
      if (c == ',') {
        if (!needSeparator) {
          error(cur.line, "expected a value before ','");
          ok = false;
        }
        ++cur.pos;
        needSeparator = false;
        continue;
      }
      // Two items side by side on one line, as in "[1 2, 3]". The stray one is skipped, and
      // needSeparator stays true so that the comma behind it is accepted.
      if (needSeparator) {
        error(cur.line, "expected ',' or ']' in list, found " + snippet(cur.rest()));
        ok = false;
        skipToSeparator(cur);
        continue;
      }
      Value item;
      if (!parseValue(cur, item, depth + 1)) {
        // An inner list ran out of text or was too deep, so there is no sound place to resume.
        // Each enclosing list gives up in turn.
        if (abandoned_) return false;
        ok = false;
        skipToSeparator(cur);
      } else if (ok) {
        out.items.push_back(std::move(item));
      }
      // Set after a failed item as well, because the skip stops in front of the separator.
      needSeparator = true;
    }
  }

  // Moves to the next ',' or ']' that belongs to the current list, or to a comment or the end of
  // the line. Brackets opened on the way are counted, so in "x [1, 2], 3" it stops at the comma
  // before 3. Strings are jumped over as a whole, since they may hold any of these characters.
  void skipToSeparator(Cursor& cur) {
    int nesting = 0;
    while (!cur.atEnd()) {
      char c = cur.peek();
      if (c == '"') {
        std::size_t close = cur.pos + 1;
        while (close < cur.text.size() && cur.text[close] != '"') close += cur.text[close] == '\\' ? 2 : 1;
        // Stepping over a backslash moves by two and can pass the end of the line, hence the
        // limit.
        cur.pos = std::min(close + 1, cur.text.size());
        continue;
      }
      if (c == '#' && !isHex(cur.peek(1))) return;
      if (nesting == 0 && (c == ',' || c == ']')) return;
      if (c == '[' || c == '(') ++nesting;
      if ((c == ']' || c == ')') && nesting > 0) --nesting;
      ++cur.pos;
    }
  }

  // Moves the cursor to the next line of an open list. A line that reads like a statement of its
  // own means the ']' was forgotten; it is left for the block structure to read.
  bool continueList(Cursor& cur) {
    const std::size_t savedNext = next_;
    const int savedLine = lineNo_;
    Cursor next;
    if (!nextLine(next)) return false;
    Cursor probe = next;
    probe.skipBlanks();
    std::string_view word = probe.readWord();
    std::size_t afterWord = probe.pos;
    probe.skipBlanks();
    // A keyword must be followed by a blank and something more. A line holding just the word edit
    // therefore stays a list item, while "edit Body" ends the list.
    bool statement = !word.empty() && (probe.peek() == '=' || (isKeyword(word) && probe.pos > afterWord &&
                                                                   !probe.atLineEnd()));
    if (statement) {
      // Puts the line back, so that the loop in run reads it again as an ordinary statement with
      // its own indentation.
      next_ = savedNext;
      lineNo_ = savedLine;
      return false;
    }
    // Takes over the new line whole, number included. Lines inside a list do not pass through
    // line, so their indentation is free and may even use tabs.
    cur = next;
    return true;
  }

  std::string_view text_;
  std::string file_;
  // Offset in text_ of the next unread line.
  std::size_t next_ = 0;
  int lineNo_ = 0;
  std::vector<std::pair<int, std::string>> errors_;
  bool stopped_ = false;
  int stopLine_ = 0;
  bool abandoned_ = false;  // the value in hand cannot be resynchronised (unclosed or too deep)
  Document doc_;
  std::vector<Frame> frames_;
  ObjectBlock scratchObject_;
  ComponentBlock scratchComponent_;
};

// Writes properties, then components, then children, with two more spaces per level, so the
// contents of a block share one indentation as the reader demands. The order among these three
// groups in the source is not kept.
void writeObject(std::string& out, const ObjectBlock& o, int depth) {
  const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  out += pad;
  if (o.kind == ObjectBlock::Kind::Edit) {
    out += "edit ";
    // An edit names a path, which may hold '/', while an object name must be a single word to go
    // without quotes.
    if (isBarePath(o.name))
      out += o.name;
    else
      appendQuoted(out, o.name);
  } else {
    out += "object ";
    if (isBareWord(o.name))
      out += o.name;
    else
      appendQuoted(out, o.name);
    if (!o.prefab.empty()) {
      out += " from ";
      if (isBarePath(o.prefab))
        out += o.prefab;
      else
        appendQuoted(out, o.prefab);
    }
  }
  out += '\n';
  for (const Field& p : o.properties) {
    out += pad;
    out += "  ";
    out += p.name;
    out += " = ";
    appendValue(out, p.value);
    out += '\n';
  }
  for (const ComponentBlock& c : o.components) {
    out += pad;
    out += "  component ";
    out += c.className;
    out += '\n';
    for (const Field& f : c.fields) {
      out += pad;
      out += "    ";
      out += f.name;
      out += " = ";
      appendValue(out, f.value);
      out += '\n';
    }
  }
  for (const ObjectBlock& child : o.children) writeObject(out, child, depth + 1);
}

}  // namespace

// Tests the value, not how it was written: 3.0 counts and so does 1e300. A caller that converts to
// an integer type must check the range as well. The finite test is needed because infinity equals
// its own floor.
bool Value::isInteger() const {
  return kind == Kind::Number && std::isfinite(number) && std::floor(number) == number;
}

// A short text for messages. Long strings are cut to 24 bytes and lists are given by their length,
// so one value cannot flood a line.
std::string Value::describe() const {
  std::string out;
  switch (kind) {
    case Kind::Number: out = "number "; appendNumber(out, number); break;
    case Kind::Bool: out = boolean ? "true" : "false"; break;
    case Kind::None: out = "none"; break;
    case Kind::String: {
      constexpr std::size_t kShown = 24;
      out = "string ";
      if (text.size() > kShown) {
        appendQuoted(out, std::string_view(text).substr(0, kShown));
        out += "...";
      } else {
        appendQuoted(out, text);
      }
      break;
    }
    case Kind::Word: out = "word " + text; break;
    case Kind::Ref: out = "reference "; appendRef(out, text); break;
    case Kind::Vector: out = "vector "; appendValue(out, *this); break;
    case Kind::Color: out = "colour "; appendColor(out, components); break;
    case Kind::List:
      if (items.empty())
        out = "empty list";
      else
        out = "list of " + std::to_string(items.size()) + (items.size() == 1 ? " item" : " items");
      break;
  }
  return out;
}

// A scan in source order, null when the name is absent. The pointer goes into fields and is lost
// when that vector changes.
const Field* ComponentBlock::field(std::string_view name) const {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

const Field* ObjectBlock::property(std::string_view name) const {
  for (const Field& f : properties)
    if (f.name == name) return &f;
  return nullptr;
}

// Turns exceptions into an error entry, so callers have one way to learn of failure. The parser
// gets a copy of file because the handlers still need the name.
ParseResult parse(std::string_view text, std::string file) {
  try {
    // bad_alloc is caught first since it derives from std::exception and would otherwise get the
    // general message.
    return Parser(text, file).run();
  } catch (const std::bad_alloc&) {
    ParseResult r;
    r.errors.push_back(file + ": out of memory while reading the file");
    return r;
  } catch (const std::exception& e) {
    ParseResult r;
    r.errors.push_back(file + ": cannot read the file: " + e.what());
    return r;
  }
}

ParseResult parseFile(const std::filesystem::path& path, std::string displayName) {
  if (displayName.empty()) displayName = path.string();
  try {
    // The size limit applies while reading, before any parsing. A missing file gets a fixed
    // message; other problems are passed on in the words of the reader.
    FileRead read = readRegularFile(path, kMaxFileBytes, "a scene file");
    if (!read.problem.empty()) {
      ParseResult r;
      r.errors.push_back(displayName + (read.missing ? ": cannot read file" : " " + read.problem));
      return r;
    }
    return parse(read.text, std::move(displayName));
  } catch (const std::exception&) {
    ParseResult r;
    r.errors.push_back(displayName + ": cannot read file");
    return r;
  }
}

// The counterpart of parse: comments and the original spacing are gone, but values keep their
// kind. A document without roots gives an empty string.
std::string format(const Document& doc) {
  std::string out;
  for (std::size_t i = 0; i < doc.roots.size(); ++i) {
    if (i) out += '\n';  // a blank line between top-level objects, for the eye only
    writeObject(out, doc.roots[i], 0);
  }
  return out;
}

}  // namespace gh::scenetext
