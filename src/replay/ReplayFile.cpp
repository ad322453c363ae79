/*
 * Turns a Replay into lines of text and back. write puts out the magic line with the format
 * number, the header, the input runs, presses, checks, gates, poses and a closing 'end'; read
 * takes them in that order only and gives either a whole Replay or a message saying what is wrong.
 * Helpers that return an optional string return a fault, and nothing when all went well. While a
 * run is recorded, addFrame folds equal frames into runs, which relies on keptInput having brought
 * each frame to one plain form first.
 */
#include "replay/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "controls/GameControls.h"
#include "engine/core/InputFile.h"
#include "progress/ProgressKeys.h"

namespace gh::replay {

namespace {

constexpr const char* kMagic = "golden-hour replay";

// The keys a replay keeps, by the names its lines give them.
struct KeptKey {
  Key key;
  const char* name;
};
// keptInput, write and readInput all go by this table, so a key added here is kept, written and
// read at once. The names are part of the file format: without an entry, a replay that holds its
// key is refused.
constexpr KeptKey kKeptKeys[] = {{Key::F, "F"}, {Key::Escape, "Escape"}, {Key::LeftShift, "LeftShift"}};

// v as printf's "%.{precision}g" writes it, without printf's cost: a best run keeps thousands.
void appendNumber(std::string& out, double v, int precision) {
  char text[40];
  // At 17 digits the longest result is 24 characters (sign, digits, point and an exponent such as
  // e-308), so 40 are enough. to_chars writes no closing null, hence the append by pointers.
  const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, precision).ptr;
  out.append(text, end);
}

// Nine significant digits bring any float back to the same value: 0.1f is written 0.100000001.
std::string floatText(float v) {
  std::string text;
  appendNumber(text, double(v), 9);
  return text;
}

// Empty parts are kept, so "a  b" split at spaces gives three, and an empty line gives one empty
// part: parts[0] exists whatever the input. The parts are views into line and last only as long as
// its text.
std::vector<std::string_view> split(std::string_view line, char by) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  while (true) {
    const size_t at = line.find(by, from);
    parts.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The whole text must be the number: "12x", " 12" and "+12" are refused, as is a value too large
// for T. out may have been changed even when the result is false.
template <class T>
bool number(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// A finite decimal number, all of the text.
bool realNumber(std::string_view text, double& out) {
  // The plain decimal the game writes reads at once; anything else goes the long way.
  if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
      error == std::errc() && end == text.data() + text.size() && !text.empty())
    return std::isfinite(out);
  // strtod needs a closing null, which a view does not promise, so it works on a copy. It takes
  // forms from_chars refuses, such as "+0.5"; an overflow comes back infinite and fails the last
  // test.
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Seventeen significant digits bring a double back exactly, so a frame's length is the same number
// after reading as it was when recorded.
std::string realText(double v) {
  std::string text;
  appendNumber(text, v, 17);
  return text;
}

// Exactly the eight digits that write's %08x gives, leading zeros included: "0000002a" reads as 42
// and "2a" is refused.
bool hexNumber(std::string_view text, uint32_t& out) {
  if (text.size() != 8) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// Reads the lines in turn, each fault naming the file and the line.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : in_(std::string(text)), file_(file) {}

  // The count goes up only when a line was read, so fault names the line read last, the first
  // being 1.
  bool next(std::string& line) {
    if (!std::getline(in_, line)) return false;
    ++number_;
    return true;
  }
  std::string fault(const std::string& what) const { return file_ + ":" + std::to_string(number_) + ": " + what; }
  const std::string& file() const { return file_; }

 private:
  std::istringstream in_;
  std::string file_;
  int number_ = 0;
};

// "name value" as the header gives it.
std::optional<std::string> field(Reader& reader, const char* name) {
  std::string line;
  if (!reader.next(line)) return std::nullopt;
  const std::string prefix = std::string(name) + " ";
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  return line.substr(prefix.size());
}

std::optional<std::string> readHeader(Reader& reader, Header& h, int& frames, const std::string& gameVersion) {
  // A missing line, another field's line and a value that use turns down all give the same fault.
  // As field reads one line each time, the calls below must keep the order in which write puts the
  // fields.
  const auto fieldOr = [&](const char* name, auto&& use) -> std::optional<std::string> {
    auto value = field(reader, name);
    if (!value || !use(*value)) return reader.fault("the header's '" + std::string(name) + "' line is missing or wrong");
    return std::nullopt;
  };
  std::optional<std::string> fault;
  if ((fault = fieldOr("version", [&](const std::string& v) { h.gameVersion = v; return !v.empty(); }))) return fault;
  // Compared before the other fields are read, so a replay of another version is refused for its
  // version and not for a field whose range may have changed.
  if (h.gameVersion != gameVersion)
    return reader.file() + " was recorded by Golden Hour " + h.gameVersion + " and this is " + gameVersion +
           ": another version's simulation may differ, so it is not replayed";
  if ((fault = fieldOr("level", [&](const std::string& v) { return number(v, h.level) && h.level >= 1 && h.level <= keys::kLevelCount; })))
    return fault;
  if ((fault = fieldOr("vehicle", [&](const std::string& v) { return number(v, h.vehicle) && h.vehicle >= 0 && h.vehicle < keys::kVehicleCount; })))
    return fault;
  if ((fault = fieldOr("seed", [&](const std::string& v) { return number(v, h.seed); }))) return fault;
  // Two parts, the switch and the fill rate: "1 0.5" is on with a rate of 0.5. A rate that is not
  // a number fails the range test, since its comparisons are false.
  if ((fault = fieldOr("ads", [&](const std::string& v) {
         const auto parts = split(v, ' ');
         int on = 0;
         if (parts.size() != 2 || !number(parts[0], on) || on < 0 || on > 1) return false;
         h.ads = on == 1;
         const std::string fill(parts[1]);
         char* end = nullptr;
         h.adFill = std::strtod(fill.c_str(), &end);
         return end == fill.c_str() + fill.size() && h.adFill >= 0 && h.adFill <= 1;
       })))
    return fault;
  if ((fault = fieldOr("openingSeen", [&](const std::string& v) {
         int seen = 0;
         h.openingSeen = number(v, seen) && seen == 1;
         return seen == 0 || seen == 1;
       })))
    return fault;
  return fieldOr("frames", [&](const std::string& v) { return number(v, frames) && frames >= 0 && frames <= kMaxFrames; });
}

// rest is a count of frames, then tab-separated parts for what was held in all of them: "120", a
// tab and "key:F" mean F held for 120 frames. run must come in new, as the parts are only added to
// it.
std::optional<std::string> readInput(Reader& reader, std::string_view rest, int framesLeft, InputRun& run) {
  const auto parts = split(rest, '\t');
  if (!number(parts[0], run.frames) || run.frames < 1) return reader.fault("an input run needs a number of frames first");
  if (run.frames > framesLeft)
    return reader.fault("an input run of " + std::to_string(run.frames) + " frames goes past the end of the run (" +
                        std::to_string(framesLeft) + " frames left)");
  // The prefixes are tried before the axis names, so an axis called "dt" could not be read back.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (part.rfind("dt=", 0) == 0) {
      // A window takes a frame as 1 ms at least and 0.1 s at most.
      if (!realNumber(part.substr(3), run.frameTime) || run.frameTime < 0.0005 || run.frameTime > 0.2)
        return reader.fault("'" + std::string(part) + "' is not a frame's length in seconds");
    } else if (part.rfind("key:", 0) == 0) {
      bool known = false;
      for (const KeptKey& k : kKeptKeys)
        if (part.substr(4) == k.name) run.held.key(k.key, true), known = true;
      if (!known) return reader.fault("'" + std::string(part) + "' is not a key a replay keeps");
    } else if (part.rfind('+', 0) == 0 && gameControls().isButton(part.substr(1))) {
      run.held.button(part.substr(1), true);
    } else if (const size_t eq = part.find('='); eq != std::string_view::npos && gameControls().isAxis(part.substr(0, eq))) {
      const std::string value(part.substr(eq + 1));
      char* end = nullptr;
      const float v = std::strtof(value.c_str(), &end);
      if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v) || std::fabs(v) > 1e6f)
        return reader.fault("the axis '" + std::string(part.substr(0, eq)) + "' needs a number");
      run.held.axis(part.substr(0, eq), v);
    } else {
      return reader.fault("'" + std::string(part) + "' is not an axis, a button or a key of the game");
    }
  }
  return std::nullopt;
}

// "gate T" and "pose T drive|walk X Y Z QX QY QZ QW": gates in order, then poses in time order.
std::optional<std::string> readGhostLine(Reader& reader, std::string_view line, GhostRun& ghost) {
  // Gates may share a time, but a pose must be later than the one before: GhostRun::poseAt
  // searches by time and divides by the difference between neighbours.
  const auto parts = split(line, ' ');
  if (parts[0] == "gate") {
    double t = 0;
    if (parts.size() != 2 || !realNumber(parts[1], t) || t < 0 || !ghost.poses.empty() ||
        (!ghost.gates.empty() && t < ghost.gates.back()) || ghost.gates.size() >= size_t(kMaxFrames))
      return reader.fault("a gate needs a time, in order, before the poses");
    ghost.gates.push_back(t);
    return std::nullopt;
  }
  GhostPose p;
  double v[7] = {};
  // The count is tested first, so parts[2] and the seven numbers are looked up only when they
  // exist.
  bool numbers = parts.size() == 10 && realNumber(parts[1], p.t) && (parts[2] == "drive" || parts[2] == "walk");
  for (size_t i = 0; numbers && i < 7; ++i) numbers = realNumber(parts[3 + i], v[i]) && std::fabs(v[i]) < 1e6;
  if (!numbers || (!ghost.poses.empty() && p.t <= ghost.poses.back().t) || ghost.poses.size() >= size_t(kMaxFrames))
    return reader.fault("a pose needs a time after the last pose's, drive or walk, a position and a rotation");
  p.onFoot = parts[2] == "walk";
  p.position = Vec3(float(v[0]), float(v[1]), float(v[2]));
  // The line gives the rotation as x, y, z, w, while Quat takes w first, so the last number goes
  // in front.
  p.rotation = Quat(float(v[6]), float(v[3]), float(v[4]), float(v[5]));
  ghost.poses.push_back(p);
  return std::nullopt;
}

// Gates go before poses because readGhostLine refuses a gate once a pose has been read.
void writeGhost(const GhostRun& ghost, std::string& out) {
  for (double g : ghost.gates) {
    out += "gate ";
    appendNumber(out, g, 9);
    out += '\n';
  }
  for (const GhostPose& p : ghost.poses) {
    out += "pose ";
    appendNumber(out, p.t, 9);
    out += p.onFoot ? " walk" : " drive";
    for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}) {
      out += ' ';
      appendNumber(out, double(v), 9);
    }
    out += '\n';
  }
}

}  // namespace

// 300 equal frames become one run of 300. The total and the runs grow together, which keeps read's
// test that the inputs cover every frame true. The frame time is compared exactly, so the least
// change in it begins a new run.
void Replay::addFrame(const InputFrame& held, double frameTime) {
  ++frames;
  if (!inputs.empty() && sameInput(inputs.back().held, held) && inputs.back().frameTime == frameTime)
    ++inputs.back().frames;
  else
    inputs.push_back({1, held, frameTime});
}

// Axes at zero and released buttons are dropped, since sameInput would take an entry of 0 and no
// entry at all for different input and split the run. Keys outside kKeptKeys are not copied.
InputFrame keptInput(const InputFrame& frame) {
  InputFrame kept;
  for (const auto& [name, value] : frame.axes)
    if (value != 0) kept.axes[name] = value;
  for (const auto& [name, held] : frame.buttons)
    if (held) kept.buttons[name] = true;
  for (const KeptKey& k : kKeptKeys) kept.keys[size_t(k.key)] = frame.keys[size_t(k.key)];
  return kept;
}

bool sameInput(const InputFrame& a, const InputFrame& b) {
  return a.axes == b.axes && a.buttons == b.buttons && a.keys == b.keys;
}

// The order of the sections is a rule of the format: read refuses an input after a press or check,
// a press after a check, and any of them after the ghost.
std::string write(const Replay& r) {
  std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  const Header& h = r.header;
  out += "version " + h.gameVersion + "\n";
  out += "level " + std::to_string(h.level) + "\nvehicle " + std::to_string(h.vehicle) + "\n";
  out += "seed " + std::to_string(h.seed) + "\n";
  out += "ads " + std::string(h.ads ? "1" : "0") + " " + floatText(float(h.adFill)) + "\n";
  out += "openingSeen " + std::string(h.openingSeen ? "1" : "0") + "\n";
  out += "frames " + std::to_string(r.frames) + "\n";
  for (const InputRun& run : r.inputs) {
    out += "input " + std::to_string(run.frames);
    // The usual frame length is left out to keep the lines short, so a new InputRun must start
    // with kFrameTime for read to restore it.
    if (run.frameTime != kFrameTime) out += "\tdt=" + realText(run.frameTime);
    for (const auto& [name, value] : run.held.axes) out += "\t" + name + "=" + floatText(value);
    // Each button in the map is written as held without a look at its flag, so released ones must
    // already have been dropped by keptInput.
    for (const auto& [name, held] : run.held.buttons) out += "\t+" + name;
    for (const KeptKey& k : kKeptKeys)
      if (run.held.keys[size_t(k.key)]) out += std::string("\tkey:") + k.name;
    out += "\n";
  }
  for (const Press& p : r.presses) out += "press " + std::to_string(p.frame) + " " + p.path + "\n";
  char sum[16];
  for (const Check& c : r.checks) {
    std::snprintf(sum, sizeof sum, "%08x", unsigned(c.sum));
    out += "check " + std::to_string(c.second) + " " + sum + "\n";
  }
  writeGhost(r.ghost, out);
  return out + "end\n";
}

std::variant<Replay, std::string> read(std::string_view text, const std::string& file, const std::string& gameVersion) {
  Reader reader(text, file);
  std::string line;
  const std::string magic = std::string(kMagic) + " ";
  if (!reader.next(line) || line.rfind(magic, 0) != 0) return file + " is not a Golden Hour replay";
  int format = 0;
  if (!number(std::string_view(line).substr(magic.size()), format) || format < 1 || format > kFormat)
    return file + " is a replay of format " + line.substr(magic.size()) + "; this game reads formats 1 to " + std::to_string(kFormat);
  Replay r;
  if (auto fault = readHeader(reader, r.header, r.frames, gameVersion)) return *fault;
  // Frames accounted for by the input runs so far. With 100 frames in the header and 60 covered, a
  // run of 50 is refused because only 40 are left.
  int covered = 0;
  bool ended = false;
  while (reader.next(line)) {
    const std::string_view l = line;
    if (l == "end") {
      ended = true;
      break;
    }
    const bool ghostBegun = !r.ghost.gates.empty() || !r.ghost.poses.empty();
    // Format 1 has no gates or poses, so in such a file these lines fall through to the last
    // branch and are refused.
    if (format >= 2 && (l.rfind("gate ", 0) == 0 || l.rfind("pose ", 0) == 0)) {
      if (auto fault = readGhostLine(reader, l, r.ghost)) return *fault;
    } else if (ghostBegun) {
      return reader.fault("'" + line.substr(0, 40) + "' after the gates and poses");
    } else if (l.rfind("input ", 0) == 0) {
      if (!r.presses.empty() || !r.checks.empty()) return reader.fault("an input line after the presses or checks");
      InputRun run;
      if (auto fault = readInput(reader, l.substr(6), r.frames - covered, run)) return *fault;
      covered += run.frames;
      r.inputs.push_back(std::move(run));
    } else if (l.rfind("press ", 0) == 0) {
      // Only the first space after the frame number divides the line, so a path may hold spaces:
      // "press 90 A/B c" is frame 90 and path "A/B c". Several presses may share a frame, but none
      // may go back to an earlier one.
      const auto space = l.find(' ', 6);
      Press p;
      if (space == std::string_view::npos || !number(l.substr(6, space - 6), p.frame) || p.frame < 0 || p.frame >= r.frames ||
          space + 1 >= l.size() || (!r.presses.empty() && p.frame < r.presses.back().frame) || !r.checks.empty())
        return reader.fault("a press needs a frame of the run, in order, and a button's path");
      p.path = std::string(l.substr(space + 1));
      r.presses.push_back(std::move(p));
    } else if (l.rfind("check ", 0) == 0) {
      const auto parts = split(l.substr(6), ' ');
      Check c;
      // The second must have been played to its end within the run. Seconds may be skipped but not
      // repeated, as each must be later than the last.
      if (parts.size() != 2 || !number(parts[0], c.second) || c.second < 1 || c.second * kFramesASecond > r.frames ||
          (!r.checks.empty() && c.second <= r.checks.back().second) || !hexNumber(parts[1], c.sum))
        return reader.fault("a check needs a second of the run, in order, and eight hex digits");
      r.checks.push_back(c);
    } else {
      return reader.fault("'" + line.substr(0, 40) + "' is not a line of a replay");
    }
  }
  // The missing 'end' is tested first, since a file cut off in the middle would often fail the
  // frame count too, and this message says more plainly what happened.
  if (!ended) return file + " is cut short: it has no 'end' line";
  if (covered != r.frames)
    return file + " is cut short: its inputs cover " + std::to_string(covered) + " of its " + std::to_string(r.frames) + " frames";
  // The newline that closes 'end' does not count as another line, but an empty line after it does
  // and is refused.
  if (reader.next(line)) return reader.fault("something follows the 'end' line");
  return r;
}

std::variant<Replay, std::string> readFile(const std::string& file, const std::string& gameVersion) {
  const FileRead got = readRegularFile(file, kMaxFileBytes, "a replay");
  // problem is set for a missing file too; missing only picks the plainer wording.
  if (!got.problem.empty()) return file + (got.missing ? ": there is no such replay" : " " + got.problem);
  return read(got.text, file, gameVersion);
}

}  // namespace gh::replay
