#include "levels/LevelMap.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/InputFile.h"

namespace gh::level {

namespace {

enum class Cell { Road, Building, Hospital, Park, Water, Pavement, Sand, Bridge, Field, Island, Parked, Lawn };

// A stop that ends a route must stand this far (in a straight line) past the route's last gate.
// The gate stays a second after the route's end; the quickest vehicle (100 km/h, 28 m in that
// second) reaching the stop inside it would see the stop's action show the gate again just
// before it is hidden for good. 28 m, less the reach of the two triggers, plus a cell of slack.
constexpr float kStopClearance = 36;


struct Place {
  char letter = 0;
  std::string name;
  std::string prefab;  // empty: a plain marker (a `mark` line)
  float yaw = 0;
  float offset[3] = {0, 0, 0};
  int line = 0;
};

// route NAME [from X] GATES then Y: the gates in order, the cell the route starts from (the
// spawn point for the first route) and the stop or destination its last gate leads to.
struct RouteLine {
  std::string name;
  char from = 0;
  std::string gates;
  char then = 'D';
  int line = 0;
};

// stop NAME X [shown at G]: a special checkpoint on the road; `shown at` names the gate whose
// pass shows it in the middle of a route.
struct StopLine {
  std::string name;
  char letter = 0;
  char shownAt = 0;
  int line = 0;
};

struct PadLine {
  std::string name;
  char letter = 0;
  int line = 0;
};

struct CameraLine {
  std::string name;
  char at = 0, look = 0;
  float offset[3] = {0, 0, 0};
  float lookOffset[3] = {0, 0, 0};
  int line = 0;
};

struct Spot {
  int column = -1;
  int row = -1;
  bool found() const { return column >= 0; }
};

struct Vec2f {
  float column, row;
};

constexpr const char* kMapCells = ".,#Hg~_=%OPT";

// What a level may ask of the loader, each far beyond the game's own levels (about 30 cells a
// side, 8 m a cell, 2 KB of text) and checked before the work it would cause: every cell becomes
// ground, kerbs and lamps, and the level's ground is baked into a navigation mesh half a metre a
// cell, so a map too wide or too coarse asks for gigabytes.
constexpr size_t kMostMapSide = 128;     // cells across or down the map
constexpr size_t kMostMapCells = 4096;   // cells in all
constexpr float kMostLevelSide = 1024;   // metres across or down the level

struct Map {
  std::string file;
  float cell = 8;
  float spawnHeight = 0.6f;
  std::vector<std::string> rows;
  int firstRowLine = 0;
  int cellLine = 0;  // the `cell` line, 0 without one
  std::optional<std::array<float, 3>> medals;  // gold, silver, bronze: the most seconds for each
  int medalsLine = 0;
  std::string opening, headline, pickup;  // the level's story (LevelStory)
  int openingLine = 0, headlineLine = 0, pickupLine = 0;
  std::vector<Place> places;
  std::vector<RouteLine> routes;
  std::vector<StopLine> stops;
  std::vector<PadLine> pads;  // destinations besides D
  std::vector<CameraLine> cameras;
  std::set<char> roadLetters{'S', 'D'};  // markers that stand on the road
  bool legacy = false;                    // no route lines: the digits are the route
  char origin = 0;                        // the marker at the level's origin; 0: the map's middle
  Vec2f originCell{-1, -1};
  std::vector<std::string> errors;

  int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
  int height() const { return int(rows.size()); }
  char at(int c, int r) const { return rows[size_t(r)][size_t(c)]; }
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < width() && r < height(); }

  void fail(int line, const std::string& what) {
    if (errors.size() < scenetext::kMaxErrors) errors.push_back(file + ":" + std::to_string(line) + ": " + what);
  }

  static bool isMapCell(char ch) { return std::string(kMapCells).find(ch) != std::string::npos; }
  // Without route lines the digits are the one route's gates, in order.
  bool isLegacyGate(char ch) const { return legacy && ch >= '1' && ch <= '9'; }
  bool isRoad(char ch) const { return ch == '.' || roadLetters.count(ch); }
  Cell kind(char ch) const {
    if (isRoad(ch)) return Cell::Road;
    switch (ch) {
      case '#': return Cell::Building;
      case ',': return Cell::Pavement;
      case 'H': return Cell::Hospital;
      case 'g': return Cell::Park;
      case '~': return Cell::Water;
      case '_': return Cell::Sand;
      case '=': return Cell::Bridge;
      case '%': return Cell::Field;
      case 'O': return Cell::Island;
      case 'P': return Cell::Parked;
      case 'T': return Cell::Lawn;
      default: return Cell::Pavement;
    }
  }
  // Where a vehicle drives freely: the roads and the bridges, not the parked cars.
  bool drivable(char ch) const { return kind(ch) == Cell::Road || kind(ch) == Cell::Bridge; }
  bool drivable(int c, int r) const { return inside(c, r) && drivable(at(c, r)); }

  // Cell centres: the map is centred on the level's origin, north (+z) at the top.
  // With an origin marker, the map is laid so that the marker stands at the origin instead.
  float x(float column) const { return (column - (originCell.column >= 0 ? originCell.column : (width() - 1) / 2.0f)) * cell; }
  float z(float row) const { return ((originCell.row >= 0 ? originCell.row : (height() - 1) / 2.0f) - row) * cell; }
};

std::string num(float v) {
  char b[48];
  // As printf's "%.3f" writes it; a level writes thousands of them each time it loads.
  std::string s(b, std::to_chars(b, b + sizeof b, double(v), std::chars_format::fixed, 3).ptr);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}
std::string vec(float a, float b, float c) { return "(" + num(a) + ", " + num(b) + ", " + num(c) + ")"; }

constexpr float kDegrees = 180.0f / 3.14159265f;

// Degrees about y that turn +z towards (dx, dz).
float yawTowards(float dx, float dz) {
  float deg = std::atan2(dx, dz) * kDegrees;
  return deg < 0 ? deg + 360 : deg;
}

std::optional<float> facing(const std::string& word) {
  if (word == "north") return 0.0f;
  if (word == "east") return 90.0f;
  if (word == "south") return 180.0f;
  if (word == "west") return 270.0f;
  return std::nullopt;
}

// --------------------------------------------------------------------------------------------
// Reading

// A set piece's name and prefab go into the expanded scene as they stand, so each must be one
// scene word that is also a plain file name: a letter or '_', then letters, digits, '_', '-', '.'.
bool isPlainWord(const std::string& s) {
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto inWord = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
  return !s.empty() && s.size() <= 128 && letter(s[0]) && std::all_of(s.begin(), s.end(), inWord);
}

// The objects the expansion makes itself; a set piece of the same name would hide one of them.
bool isLevelsOwnName(const std::string& s) {
  for (const char* own : {"Ground", "Shore", "Bridges", "Blocks", "Street", "Greens", "ParkedCars", "Hospital", "Route",
                          "SpawnPoint", "Destination"})
    if (s == own) return true;
  return false;
}

// A set piece stands by its letter: further off than this is a slip of the keyboard.
constexpr float kLongestOffset = 1000;

// "(x, y, z)", each a number of metres within reach of the letter.
bool readOffset(const std::string& text, float (&offset)[3]) {
  int end = 0;
  if (std::sscanf(text.c_str(), " (%f , %f , %f )%n", &offset[0], &offset[1], &offset[2], &end) != 3 || end == 0 ||
      text.find_first_not_of(" \t", size_t(end)) != std::string::npos)
    return false;
  return std::all_of(std::begin(offset), std::end(offset),
                     [](float v) { return std::isfinite(v) && std::abs(v) <= kLongestOffset; });
}

bool markerLetter(Map& m, const std::string& word, int line, const char* what) {
  if (word.size() != 1 || Map::isMapCell(word[0]) || word[0] == ' ') {
    m.fail(line, std::string(what) + " needs one letter that is not a map cell of its own, not '" + word + "'");
    return false;
  }
  return true;
}

// place LETTER NAME from PREFAB [facing D] [at (x, y, z)], or mark NAME LETTER [facing D] [at ...].
void readPlace(Map& m, std::istringstream& words, int line, bool mark) {
  Place p;
  p.line = line;
  std::string letter, from;
  if (mark) {
    words >> p.name >> letter;
    if (p.name.empty() || letter.size() != 1) {
      m.fail(line, "a mark line reads: mark NAME LETTER [facing north|east|south|west] [at (x, y, z)]");
      return;
    }
  } else {
    words >> letter >> p.name >> from >> p.prefab;
    if (letter.size() != 1 || p.name.empty() || from != "from" || p.prefab.empty()) {
      m.fail(line, "a place line reads: place LETTER NAME from PREFAB [facing north|east|south|west] [at (x, y, z)]");
      return;
    }
  }
  p.letter = letter[0];
  if (Map::isMapCell(p.letter) || (!mark && (p.letter == 'S' || p.letter == 'D'))) {
    m.fail(line, std::string("'") + p.letter + "' is a map cell of its own, not a set piece letter");
    return;
  }
  for (const auto& [what, name] : {std::pair{"name", &p.name}, std::pair{"prefab", &p.prefab}})
    if ((!mark || name == &p.name) && !isPlainWord(*name))
      return m.fail(line, std::string("the set piece's ") + what + " '" + *name +
                              "' may hold only letters, digits, '_', '-' and '.', and starts with a letter or '_'");
  if (isLevelsOwnName(p.name)) return m.fail(line, "'" + p.name + "' is the name of a part the level makes itself");
  for (const Place& earlier : m.places)
    if (earlier.name == p.name)
      return m.fail(line, "a second set piece named '" + p.name + "' (the first is on line " + std::to_string(earlier.line) + ")");
  std::string word;
  while (words >> word) {
    if (word == "facing") {
      words >> word;
      auto yaw = facing(word);
      if (!yaw) return m.fail(line, "facing needs north, east, south or west, not '" + word + "'");
      p.yaw = *yaw;
    } else if (word == "at") {
      std::string rest;
      std::getline(words, rest);
      const size_t close = rest.find(')');
      if (close == std::string::npos || !readOffset(rest.substr(0, close + 1), p.offset))
        return m.fail(line, "at needs an offset in metres, (x, y, z), each within " +
                                std::to_string(int(kLongestOffset)) + " of the letter");
      // Words may follow the offset, as they may precede it.
      words.clear();
      words.str(rest.substr(close + 1));
    } else {
      return m.fail(line, "unexpected '" + word + "' in a " + (mark ? "mark" : "place") + " line");
    }
  }
  m.places.push_back(p);
}

void readRoute(Map& m, std::istringstream& words, int line) {
  RouteLine r;
  r.line = line;
  std::string word, then, target;
  words >> r.name >> word;
  if (word == "from") {
    words >> word;
    if (!markerLetter(m, word, line, "from")) return;
    r.from = word[0];
    words >> word;
  }
  r.gates = word;
  words >> then >> target;
  if (r.name.empty() || r.gates.empty() || then != "then" || target.size() != 1) {
    m.fail(line, "a route line reads: route NAME [from X] GATES then Y, the gates as one word of letters");
    return;
  }
  for (char g : r.gates)
    if (Map::isMapCell(g) || g == 'S' || g == 'D') return m.fail(line, std::string("'") + g + "' cannot be a gate");
  r.then = target[0];
  for (char g : r.gates) m.roadLetters.insert(g);
  m.routes.push_back(r);
}

void readStop(Map& m, std::istringstream& words, int line) {
  StopLine s;
  s.line = line;
  std::string letter, shown, at, gate;
  words >> s.name >> letter >> shown >> at >> gate;
  if (s.name.empty() || !markerLetter(m, letter, line, "a stop")) return;
  if (!shown.empty() && (shown != "shown" || at != "at" || gate.size() != 1))
    return m.fail(line, "a stop line reads: stop NAME LETTER [shown at GATE]");
  s.letter = letter[0];
  s.shownAt = gate.empty() ? 0 : gate[0];
  m.roadLetters.insert(s.letter);
  m.stops.push_back(s);
}

void readPad(Map& m, std::istringstream& words, int line) {
  PadLine p;
  p.line = line;
  std::string letter;
  words >> p.name >> letter;
  if (p.name.empty() || !markerLetter(m, letter, line, "a destination")) return;
  p.letter = letter[0];
  m.roadLetters.insert(p.letter);
  m.pads.push_back(p);
}

// camera NAME at X (dx, dy, dz) looking at Y [(dx, dy, dz)]
void readCamera(Map& m, const std::string& rest, int line) {
  CameraLine c;
  c.line = line;
  char name[64] = {0};
  int used = 0;
  const int got = std::sscanf(rest.c_str(), " %63s at %c (%f , %f , %f ) looking at %c %n", name, &c.at, &c.offset[0], &c.offset[1],
                              &c.offset[2], &c.look, &used);
  if (got != 6) return m.fail(line, "a camera line reads: camera NAME at X (dx, dy, dz) looking at Y [(dx, dy, dz)]");
  c.name = name;
  const std::string tail = rest.substr(size_t(used));
  if (tail.find_first_not_of(" \t") != std::string::npos && !readOffset(tail, c.lookOffset))
    return m.fail(line, "the camera looks at a letter and, if given, an offset (dx, dy, dz)");
  m.cameras.push_back(c);
}

// `medals gold 45 silver 60 bronze 90`: each medal's most seconds, the better medal the shorter.
void readMedals(Map& m, std::istringstream& words, int line) {
  static constexpr const char* kNames[] = {"gold", "silver", "bronze"};
  std::array<float, 3> times{};
  for (size_t i = 0; i < times.size(); ++i) {
    std::string name;
    if (!(words >> name) || name != kNames[i] || !(words >> times[i]) || !std::isfinite(times[i]) || times[i] <= 0 ||
        times[i] > 3600) {
      m.fail(line, "medals needs 'gold G silver S bronze B' with times in seconds from 0 to 3600");
      return;
    }
  }
  std::string extra;
  if (words >> extra) return m.fail(line, "medals has '" + extra + "' after the bronze time");
  if (!(times[0] < times[1] && times[1] < times[2]))
    return m.fail(line, "the medal times must grow from gold to silver to bronze");
  if (m.medals) return m.fail(line, "the level's medals are given twice");
  m.medals = times;
  m.medalsLine = line;
}

// `opening crash|wheel|cutscene`, `headline WORDS...` and `pickup WORDS...`: how the mission
// opens, the success panel's headline when it is not the usual one, and the line shown as a
// pick-up's scene fades.
void readStory(Map& m, const std::string& key, std::istringstream& words, int line) {
  std::string rest;
  std::getline(words >> std::ws, rest);
  const bool opening = key == "opening";
  std::string& text = opening ? m.opening : key == "headline" ? m.headline : m.pickup;
  int& at = opening ? m.openingLine : key == "headline" ? m.headlineLine : m.pickupLine;
  if (at != 0) return m.fail(line, "the level's " + key + " is given twice");
  if (opening && rest != "crash" && rest != "wheel" && rest != "cutscene")
    return m.fail(line, "opening needs one of crash, wheel, cutscene, not '" + rest + "'");
  if (!opening && (rest.empty() || rest.find('"') != std::string::npos || rest.size() > 60))
    return m.fail(line, key + " needs a line of words, without quotes, up to 60 characters");
  text = rest;
  at = line;
}

Map read(std::string_view text, const std::string& file) {
  Map m;
  m.file = file;
  std::istringstream in{std::string(text)};
  std::string raw;
  int line = 0;
  bool inMap = false;
  bool sawMap = false;
  while (std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (inMap) {
      if (raw == "end") {
        inMap = false;
        continue;
      }
      if (m.rows.empty()) m.firstRowLine = line;
      if (raw.size() > kMostMapSide || m.rows.size() >= kMostMapSide ||
          (m.rows.size() + 1) * std::max(raw.size(), m.rows.empty() ? 0 : m.rows.front().size()) > kMostMapCells) {
        m.fail(line, "the map is over its budget of " + std::to_string(kMostMapSide) + " cells a side and " +
                         std::to_string(kMostMapCells) + " cells in all");
        return m;
      }
      if (!m.rows.empty() && raw.size() != m.rows.front().size())
        m.fail(line, "every row of the map must be " + std::to_string(m.rows.front().size()) + " cells wide, this one is " +
                         std::to_string(raw.size()));
      m.rows.push_back(raw);
      continue;
    }
    const size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    std::istringstream words(raw);
    std::string key;
    words >> key;
    if (key == "map") {
      inMap = sawMap = true;
    } else if (key == "cell" || key == "spawnHeight") {
      float v = 0;
      if (!(words >> v) || !std::isfinite(v) || v <= 0 || v > 1000)
        m.fail(line, key + " needs a positive number of metres");
      else
        (key == "cell" ? m.cell : m.spawnHeight) = v;
      if (key == "cell") m.cellLine = line;
    } else if (key == "place" || key == "mark") {
      readPlace(m, words, line, key == "mark");
    } else if (key == "route") {
      readRoute(m, words, line);
    } else if (key == "stop") {
      readStop(m, words, line);
    } else if (key == "destination") {
      readPad(m, words, line);
    } else if (key == "medals") {
      readMedals(m, words, line);
    } else if (key == "opening" || key == "headline" || key == "pickup") {
      readStory(m, key, words, line);
    } else if (key == "origin") {
      std::string letter;
      words >> letter;
      if (markerLetter(m, letter, line, "origin")) m.origin = letter[0];
    } else if (key == "camera") {
      std::string rest;
      std::getline(words, rest);
      readCamera(m, rest, line);
    } else {
      m.fail(line, "unknown line '" + key + "' (cell, spawnHeight, medals, opening, headline, pickup, map ... end, place, mark, route, stop, destination, camera)");
    }
  }
  if (inMap) m.fail(line, "the map has no closing 'end'");
  if (!sawMap || m.rows.empty()) m.fail(line, "the map has no map");
  if (m.errors.empty() && float(std::max(m.width(), m.height())) * m.cell > kMostLevelSide)
    m.fail(m.cellLine ? m.cellLine : m.firstRowLine,
           "the level is " + std::to_string(int(float(m.width()) * m.cell)) + " by " + std::to_string(int(float(m.height()) * m.cell)) +
               " m, over its budget of " + std::to_string(int(kMostLevelSide)) + " m a side (cell " + num(m.cell) + " m)");
  if (m.routes.empty() && m.errors.empty()) {
    // The digits on the map, in order, are the route.
    RouteLine legacy;
    legacy.name = "Route";
    for (char g = '1'; g <= '9'; ++g)
      for (const auto& row : m.rows)
        if (row.find(g) != std::string::npos) {
          legacy.gates += g;
          break;
        }
    legacy.line = m.firstRowLine;
    for (char g : legacy.gates) m.roadLetters.insert(g);
    m.routes.push_back(legacy);
    m.legacy = true;
  }
  return m;
}

// --------------------------------------------------------------------------------------------
// Checking

struct Markers {
  std::map<char, Spot> letters;  // every marker letter on the map, S and D among them
  Spot spawn, destination;
  Spot of(char ch) const {
    auto it = letters.find(ch);
    return it == letters.end() ? Spot{} : it->second;
  }
};

std::string quoted(char ch) { return std::string("'") + ch + "'"; }

Markers findMarkers(Map& m) {
  Markers k;
  if (!m.errors.empty()) return k;
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      const char ch = m.at(c, r);
      if (Map::isMapCell(ch)) continue;
      Spot& s = k.letters[ch];
      if (s.found()) {
        const std::string what = ch == 'S' ? "spawn point S" : ch == 'D' ? "destination D"
                                 : m.isLegacyGate(ch) ? std::string("gate ") + ch
                                                      : "marker " + quoted(ch);
        m.fail(m.firstRowLine + r, "a second " + what + " (there is one on row " + std::to_string(s.row + 1) + ")");
      }
      s = {c, r};
    }
  k.spawn = k.of('S');
  k.destination = k.of('D');
  if (!k.spawn.found()) m.fail(m.firstRowLine, "the map has no spawn point S");
  if (!k.destination.found()) m.fail(m.firstRowLine, "the map has no destination D");
  const RouteLine& first = m.routes.front();
  if (first.gates.empty()) m.fail(m.firstRowLine, "the map has no gates 1, 2, ...");
  for (size_t n = 0; m.legacy && n < first.gates.size(); ++n)
    if (first.gates[n] != char('1' + n))
      m.fail(m.firstRowLine, "gate " + std::to_string(n + 1) + " is missing: gates are numbered from 1 without gaps");

  // Every letter on the map is declared, and every declared letter is on the map.
  std::set<char> declared{'S', 'D'};
  auto onMap = [&](char ch, int line, const std::string& what) {
    declared.insert(ch);
    if (!k.of(ch).found()) m.fail(line, quoted(ch) + (what.empty() ? "" : " " + what) + " is not on the map");
  };
  for (const auto& r : m.routes) {
    for (char g : r.gates) onMap(g, r.line, "(a gate of " + r.name + ")");
    if (r.from) onMap(r.from, r.line, "(where " + r.name + " starts)");
    onMap(r.then, r.line, "(where " + r.name + " leads)");
  }
  for (const auto& s : m.stops) onMap(s.letter, s.line, "(stop " + s.name + ")");
  for (const auto& p : m.pads) onMap(p.letter, p.line, "(destination " + p.name + ")");
  for (const auto& p : m.places) {
    onMap(p.letter, p.line, "");
    if (!p.prefab.empty() && m.roadLetters.count(p.letter))
      m.fail(p.line, quoted(p.letter) + " is a marker on the road; a set piece stands on its own letter");
  }
  for (const auto& c : m.cameras) {
    onMap(c.at, c.line, "(where camera " + c.name + " stands)");
    onMap(c.look, c.line, "(what camera " + c.name + " looks at)");
  }
  for (const auto& [letter, spot] : k.letters)
    if (!declared.count(letter)) m.fail(m.firstRowLine + spot.row, quoted(letter) + " has no place line");
  return k;
}

// The way between two road cells must run over road all along the straight line.
bool checkStraightRoad(Map& m, Spot from, Spot to, const std::string& what, int line = 0) {
  const float dc = float(to.column - from.column), dr = float(to.row - from.row);
  const int samples = int(std::ceil(std::max(std::abs(dc), std::abs(dr)) * 8)) + 1;
  for (int s = 0; s <= samples; ++s) {
    const float t = float(s) / float(samples);
    // A line along a row or column runs through cell centres; keep a hair inside the cells.
    const int c = int(std::floor(float(from.column) + dc * t + 0.5f));
    const int r = int(std::floor(float(from.row) + dr * t + 0.5f));
    if (!m.drivable(c, r)) {
      m.fail(line ? line : m.firstRowLine + r, "the way " + what + " leaves the road at column " + std::to_string(c + 1) + " of row " +
                                                   std::to_string(r + 1) + ": the first gate must be in sight along the road from where its route starts");
      return false;
    }
  }
  return true;
}

// The way between two road cells must exist along the streets (a route may turn corners: the
// minimap's route line and the guide arrow show the way round them).
bool checkRoadWay(Map& m, Spot from, Spot to, const std::string& what, int line = 0) {
  std::vector<bool> seen(size_t(m.width() * m.height()), false);
  std::vector<Spot> open{from};
  seen[size_t(from.row * m.width() + from.column)] = true;
  while (!open.empty()) {
    const Spot at = open.back();
    open.pop_back();
    if (at.column == to.column && at.row == to.row) return true;
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const Spot next{at.column + dc, at.row + dr};
      if (!m.drivable(next.column, next.row) || seen[size_t(next.row * m.width() + next.column)]) continue;
      seen[size_t(next.row * m.width() + next.column)] = true;
      open.push_back(next);
    }
  }
  m.fail(line ? line : m.firstRowLine + from.row, "there is no way along the streets " + what);
  return false;
}

// The road cells in a line through a cell, along the map's columns (dc 0, dr 1) or rows.
int roadRun(const Map& m, Spot at, int dc, int dr) {
  int cells = 1;
  for (int sign : {-1, 1})
    for (int n = 1; m.drivable(at.column + sign * n * dc, at.row + sign * n * dr); ++n) ++cells;
  return cells;
}

// A gate counts only where the vehicle passes inside its trigger, so it must reach across the
// whole carriageway it stands on: the road across its street, from kerb to kerb, is the shorter of
// the two runs of road cells through its cell. A gate in a junction or a square, where both runs
// are long, would leave a way round it.
void checkGateSpans(Map& m, const Markers& k) {
  for (const RouteLine& r : m.routes)
    for (char gate : r.gates) {
      const Spot at = k.of(gate);
      const float across = float(std::min(roadRun(m, at, 1, 0), roadRun(m, at, 0, 1))) * m.cell;
      if (across > kGateSpan + 0.01f)
        m.fail(m.legacy ? m.firstRowLine + at.row : r.line,
               "gate " + quoted(gate) + " of " + r.name + " stands where the road is " + num(across) + " m across, and a gate spans " +
                   num(kGateSpan) + " m: a vehicle could pass beside it; put it on a street, clear of junctions and squares");
    }
}

float metres(const Map& m, Spot a, Spot b) {
  return m.cell * std::hypot(float(a.column - b.column), float(a.row - b.row));
}

// The pick-up turns the vehicle to face south (-z) wherever it faced, so a stop is reached
// heading north and left heading south: the gate before it and the gate after it both lie
// within 45 degrees of south of it. Reached from the side, a long vehicle would be turned
// across the street it came along and face the corner of a block.
void checkSouthward(Map& m, Spot stop, Spot other, const std::string& what, int line) {
  const int dr = other.row - stop.row, dc = std::abs(other.column - stop.column);
  if (dr <= 0 || dc > dr)
    m.fail(line, what + " does not lie south of the stop: the pick-up turns the vehicle to face south (-z), so a stop is "
                        "reached heading north and left heading south");
}

const StopLine* stopAt(const Map& m, char letter) {
  for (const auto& s : m.stops)
    if (s.letter == letter) return &s;
  return nullptr;
}

void checkRoutes(Map& m, const Markers& k) {
  checkGateSpans(m, k);
  auto name = [](char ch) { return ch == 'S' ? std::string("the spawn point") : ch == 'D' ? std::string("the destination") : quoted(ch); };
  for (size_t n = 0; n < m.routes.size(); ++n) {
    const RouteLine& r = m.routes[n];
    const bool legacy = m.legacy;
    const int line = legacy ? 0 : r.line;
    const char from = r.from ? r.from : n == 0 ? 'S' : 0;
    if (from && !legacy) checkStraightRoad(m, k.of(from), k.of(r.gates.front()), "from " + name(from) + " to the first gate of " + r.name, line);
    for (size_t g = 0; g + 1 < r.gates.size(); ++g) {
      // A gate that shows a stop leads to the stop, which is checked below with the way on.
      bool showsStop = false;
      for (const auto& s : m.stops) showsStop = showsStop || s.shownAt == r.gates[g];
      if (showsStop) continue;
      const std::string what = legacy ? "from gate " + std::to_string(g + 1) + " to gate " + std::to_string(g + 2)
                                      : "from " + name(r.gates[g]) + " to " + name(r.gates[g + 1]) + " of " + r.name;
      checkRoadWay(m, k.of(r.gates[g]), k.of(r.gates[g + 1]), what, line);
    }
    const std::string last = legacy ? "from the last gate to the destination" : "from the last gate of " + r.name + " to " + name(r.then);
    checkRoadWay(m, k.of(r.gates.back()), k.of(r.then), last, line);
    if (const StopLine* s = stopAt(m, r.then)) {
      checkSouthward(m, k.of(s->letter), k.of(r.gates.back()), "the last gate of " + r.name, s->line);
      const float d = metres(m, k.of(r.gates.back()), k.of(s->letter));
      if (d < kStopClearance)
        m.fail(s->line, "stop " + s->name + " stands " + num(d) + " m past the last gate of " + r.name +
                            ": a vehicle can reach it within the second the gate stays after the route's end; keep it at least " +
                            num(kStopClearance) + " m away");
    }
    if (const StopLine* s = r.from ? stopAt(m, r.from) : nullptr)
      checkSouthward(m, k.of(s->letter), k.of(r.gates.front()), "the first gate of " + r.name, r.line);
  }
  for (const StopLine& s : m.stops) {
    if (!s.shownAt) continue;
    const RouteLine* route = nullptr;
    size_t at = 0;
    for (const auto& r : m.routes)
      if (const size_t i = r.gates.find(s.shownAt); i != std::string::npos && i + 1 < r.gates.size()) route = &r, at = i;
    if (!route) {
      m.fail(s.line, "stop " + s.name + " is shown at " + quoted(s.shownAt) + ", which is not a gate with another after it");
      continue;
    }
    const Spot next = k.of(route->gates[at + 1]);
    checkRoadWay(m, k.of(s.shownAt), k.of(s.letter), "from " + quoted(s.shownAt) + " to stop " + s.name, s.line);
    checkRoadWay(m, k.of(s.letter), next, "from stop " + s.name + " to the gate after it", s.line);
    checkSouthward(m, k.of(s.letter), k.of(s.shownAt), "the gate that shows stop " + s.name, s.line);
    checkSouthward(m, k.of(s.letter), next, "the gate after stop " + s.name, s.line);
  }
}

// --------------------------------------------------------------------------------------------
// Where on its road a marker stands

// A marker stands in the middle of its road: on a street two cells wide the middle is the line
// between them. Only a street exactly two cells wide across the way the marker faces moves it;
// in a junction or on a wider road it stays on its cell.
Vec2f roadMiddle(const Map& m, Spot at, Spot towards) {
  const int dc = towards.column - at.column, dr = towards.row - at.row;
  // Across the way: a quarter turn of the larger of the two steps.
  int ac = 0, ar = 0;
  if (std::abs(dc) >= std::abs(dr))
    ar = 1;
  else
    ac = 1;
  auto roadCells = [&](int sign) {
    int n = 0;
    for (int k = 1; k <= 2; ++k) {
      if (!m.drivable(at.column + sign * k * ac, at.row + sign * k * ar)) break;
      ++n;
    }
    return n;
  };
  const int right = roadCells(1), left = roadCells(-1);
  const float shift = right + left == 1 ? float(right - left) / 2.0f : 0.0f;
  return {float(at.column) + shift * float(ac), float(at.row) + shift * float(ar)};
}

// The next cell along the street a marker stands on (the longer run of road through its cell),
// on the side where `towards` lies; straight towards it where the street does not say.
Spot stepAlongStreet(const Map& m, Spot at, Spot towards) {
  const int dc = towards.column - at.column, dr = towards.row - at.row;
  const bool eastWest = roadRun(m, at, 1, 0) > roadRun(m, at, 0, 1);
  if (eastWest && dc != 0) return {at.column + (dc > 0 ? 1 : -1), at.row};
  if (!eastWest && dr != 0) return {at.column, at.row + (dr > 0 ? 1 : -1)};
  if (std::abs(dc) >= std::abs(dr)) return {at.column + (dc >= 0 ? 1 : -1), at.row};
  return {at.column, at.row + (dr > 0 ? 1 : -1)};
}

// --------------------------------------------------------------------------------------------
// Writing the expanded level as scene text

struct Rect {
  int c0, r0, c1, r1;  // inclusive
};

// Covers the cells that `wanted` picks with few rectangles: each grows right, then down.
template <class Wanted>
std::vector<Rect> rectangles(const Map& m, Wanted wanted) {
  std::vector<std::vector<bool>> used(size_t(m.height()), std::vector<bool>(size_t(m.width()), false));
  auto fits = [&](int c, int r) { return !used[size_t(r)][size_t(c)] && wanted(m.kind(m.at(c, r))); };
  std::vector<Rect> out;
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      if (!fits(c, r)) continue;
      int c1 = c;
      while (c1 + 1 < m.width() && fits(c1 + 1, r)) ++c1;
      int r1 = r;
      for (bool grow = true; grow && r1 + 1 < m.height();) {
        for (int x = c; x <= c1; ++x) grow = grow && fits(x, r1 + 1);
        if (grow) ++r1;
      }
      for (int y = r; y <= r1; ++y)
        for (int x = c; x <= c1; ++x) used[size_t(y)][size_t(x)] = true;
      out.push_back({c, r, c1, r1});
    }
  return out;
}

auto is(Cell kind) {
  return [kind](Cell c) { return c == kind; };
}

// The four sides of a rectangle of cells, each with the step outwards and the step along it.
struct Side {
  int outC, outR;  // one step out of the rectangle
  float yaw;       // the direction out, as a turn of +z
};
constexpr Side kSides[4] = {{0, -1, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, 270}};

class Writer {
 public:
  explicit Writer(const Map& m) : m_(m), from_(m.firstRowLine) {}
  std::string text;
  // For each line written, the line of the level file it comes from, so that a fault the scene
  // loader finds in what a level holds names the line a person wrote.
  std::vector<int> sourceLines;

  // What is written next comes from this line of the level file: a map row or a declaration.
  void from(int levelLine) { from_ = levelLine; }
  void fromRow(int row) { from_ = m_.firstRowLine + row; }

  void object(int depth, const std::string& name) { line(depth, "object " + name); }
  void line(int depth, const std::string& s) {
    text += std::string(size_t(depth) * 2, ' ') + s + "\n";
    sourceLines.push_back(from_);
  }

  // A box over rect, from y0 to y1, drawn and/or solid, grown by `grow` on every side.
  void box(int depth, const std::string& name, const Rect& r, float y0, float y1, const char* color, bool solid, bool drawn,
           float grow = 0) {
    const float w = width(r) + 2 * grow, d = this->depth(r) + 2 * grow;
    fromRow(r.r0);
    object(depth, name);
    line(depth + 1, "position = " + vec(midX(r), (y0 + y1) / 2, midZ(r)));
    line(depth + 1, "scale = " + vec(w, y1 - y0, d));
    if (drawn) {
      line(depth + 1, "component MeshRenderer");
      line(depth + 2, "mesh = box");
      line(depth + 2, std::string("color = ") + color);
      line(depth + 2, "static = true");
    }
    if (solid) line(depth + 1, "component BoxCollider");
  }

  // A static mesh at (x, y, z), turned by yaw.
  void mesh(int d, const std::string& name, float x, float y, float z, float yaw, const std::string& spec, bool shadow = true) {
    object(d, name);
    line(d + 1, "position = " + vec(x, y, z));
    if (yaw != 0) line(d + 1, "rotation = " + vec(0, yaw, 0));
    line(d + 1, "component MeshRenderer");
    line(d + 2, "mesh = \"" + spec + "\"");
    line(d + 2, "static = true");
    if (!shadow) line(d + 2, "castShadow = false");
  }
  // A box collider for the object just written, in its own (turned) axes.
  void collider(int d, float cy, float sx, float sy, float sz) {
    line(d + 1, "component BoxCollider");
    line(d + 2, "center = " + vec(0, cy, 0));
    line(d + 2, "size = " + vec(sx, sy, sz));
  }

  float width(const Rect& r) const { return float(r.c1 - r.c0 + 1) * m_.cell; }
  float depth(const Rect& r) const { return float(r.r1 - r.r0 + 1) * m_.cell; }
  float midX(const Rect& r) const { return m_.x((r.c0 + r.c1) / 2.0f); }
  float midZ(const Rect& r) const { return m_.z((r.r0 + r.r1) / 2.0f); }

  // A piece of the city drawn by its own mesh over rect, turned by yaw about its centre: a block
  // (solid up to height), the hospital (the mesh made to fit), a park (height 0: not solid).
  void piece(int d, const std::string& name, const Rect& r, float yaw, std::string mesh, float height) {
    // Turned a quarter, the piece's own width runs along the map's z.
    const bool across = yaw == 90 || yaw == 270;
    const float w = across ? depth(r) : width(r), dd = across ? width(r) : depth(r);
    fromRow(r.r0);
    if (mesh.empty()) mesh = "hospital(" + num(w) + ", " + num(height) + ", " + num(dd) + ")";
    if (mesh == "park") mesh = "park(" + num(w) + ", " + num(dd) + ")";
    object(d, name);
    line(d + 1, "position = " + vec(midX(r), 0, midZ(r)));
    line(d + 1, "rotation = " + vec(0, yaw, 0));
    line(d + 1, "component MeshRenderer");
    line(d + 2, "mesh = \"" + mesh + "\"");
    line(d + 2, "static = true");
    if (height <= 0) return;
    line(d + 1, "component BoxCollider");
    line(d + 2, "center = " + vec(0, height / 2, 0));
    line(d + 2, "size = " + vec(w, height, dd));
  }

 private:
  const Map& m_;
  int from_;
};

// Gives every block, component and field of the expanded document the level file's line.
void toSourceLines(scenetext::ObjectBlock& block, const std::vector<int>& lines) {
  auto map = [&](int& line) {
    if (line >= 1 && size_t(line) <= lines.size()) line = lines[size_t(line) - 1];
  };
  map(block.line);
  for (auto& p : block.properties) map(p.line), map(p.value.line);
  for (auto& c : block.components) {
    map(c.line);
    for (auto& f : c.fields) map(f.line), map(f.value.line);
  }
  for (auto& child : block.children) toSourceLines(child, lines);
}

constexpr float kHospitalHeight = 16;
constexpr float kWalk = kPavementWidth;  // the pavement round a block, between the kerb and the walls
constexpr float kKerb = 0.14f; // the pavement's height over the road

// The same "random" choice for the same place every time the level loads.
int seedOf(int a, int b, int c = 0) { return std::abs(a * 7 + b * 13 + c * 3); }

// ---- The ground: solid wherever the vehicle may drive or stand, in as few pieces as the map
// allows (every static piece costs the physics a little each step), drawn by kind of surface.
void writeGround(Writer& w, const Map& m) {
  w.object(1, "Ground");
  int n = 0;
  for (const Rect& r : rectangles(m, [](Cell c) { return c != Cell::Water; }))
    w.box(2, "Solid" + std::to_string(++n), r, -1, 0, "", true, false);
  // The surfaces overlap a little, or the rasteriser would leave pixel cracks where the corner of
  // one meets the side of another; pavements stand a little higher so that they win where they
  // overlap a road, and round the blocks high enough to read as a kerb. That pavement is solid: a
  // kerb low enough for the wheels to mount, so that a vehicle that cuts a corner rides up onto
  // it and on rather than stopping dead at its edge.
  struct Surface {
    std::vector<Cell> kinds;
    float top;
    const char* colour;
    bool solid = false;
  };
  const Surface surfaces[] = {{{Cell::Road, Cell::Parked, Cell::Island, Cell::Bridge}, 0, "#55585e"},
                              {{Cell::Pavement}, 0.01f, "#b9b2a6"},
                              {{Cell::Building}, kKerb, "#c4bdb0", true},
                              {{Cell::Sand}, 0.02f, "#e6d49e"},
                              {{Cell::Lawn}, 0.03f, "#7cc35a"}};
  for (const Surface& s : surfaces)
    for (const Rect& r : rectangles(m, [&](Cell c) { return std::find(s.kinds.begin(), s.kinds.end(), c) != s.kinds.end(); })) {
      // A stretch of street two cells wide carries a dashed centre line along it.
      const int across = r.c1 - r.c0 + 1, along = r.r1 - r.r0 + 1;
      if (s.top == 0 && (across == 2) != (along == 2)) {
        const bool northSouth = across == 2;
        const float length = (northSouth ? w.depth(r) : w.width(r)) + 0.02f, width = (northSouth ? w.width(r) : w.depth(r)) + 0.02f;
        w.mesh(2, "Surface" + std::to_string(++n), w.midX(r), 0, w.midZ(r), northSouth ? 0 : 90,
               "street(" + num(length) + ", " + num(width) + ")", false);
        continue;
      }
      w.box(2, "Surface" + std::to_string(++n), r, -0.1f, s.top, s.colour, s.solid, true, 0.01f);
    }
  // Water lies lower, with a deep floor so that a vehicle that drives in sinks below the level.
  for (const Rect& r : rectangles(m, is(Cell::Water))) {
    w.box(2, "Water" + std::to_string(++n), r, -1.6f, -1.4f, "#3d85c6", false, true);
    w.box(2, "LakeBed" + std::to_string(++n), r, -9, -8, "#1c4587", true, false);
  }
}

// ---- Shores: a bank of earth and stone wherever water meets the ground, in runs along the rows
// and columns; none under a bridge, whose deck meets the water itself. A railing stands on every
// bank but a beach's: a vehicle must not find its way into the water from a road, a pavement or a
// park, where it would be lost.
void writeShores(Writer& w, const Map& m) {
  w.object(1, "Shore");
  int n = 0;
  auto shoreOf = [&](int c, int r, const Side& s, auto land) {
    if (m.kind(m.at(c, r)) != Cell::Water) return false;
    const int oc = c + s.outC, orow = r + s.outR;
    return m.inside(oc, orow) && land(m.kind(m.at(oc, orow)));
  };
  auto anyLand = [](Cell out) { return out != Cell::Water && out != Cell::Bridge; };
  auto fenced = [](Cell out) { return out != Cell::Water && out != Cell::Bridge && out != Cell::Sand; };
  // Each run of water cells along a row or column whose side s meets `land`, as (line, first, last).
  auto runs = [&](const Side& s, auto land, auto write) {
    const bool alongRow = s.outC == 0;  // north and south sides run along a row
    const int lines = alongRow ? m.height() : m.width(), cells = alongRow ? m.width() : m.height();
    for (int l = 0; l < lines; ++l)
      for (int i = 0; i < cells;) {
        auto at = [&](int j) { return alongRow ? shoreOf(j, l, s, land) : shoreOf(l, j, s, land); };
        if (!at(i)) {
          ++i;
          continue;
        }
        int j = i;
        while (j + 1 < cells && at(j + 1)) ++j;
        write(alongRow, l, (float(i) + float(j)) / 2, float(j - i + 1) * m.cell);
        i = j + 1;
      }
  };
  for (const Side& s : kSides) {
    // A run's middle, `in` metres short of the cell's edge on the land's side.
    auto place = [&](bool alongRow, int l, float mid, float in) {
      const float half = m.cell / 2 - in;
      return std::pair{alongRow ? m.x(mid) : m.x(float(l)) + float(s.outC) * half, alongRow ? m.z(float(l)) - float(s.outR) * half : m.z(mid)};
    };
    runs(s, anyLand, [&](bool alongRow, int l, float mid, float length) {
      const auto [x, z] = place(alongRow, l, mid, 0.6f);
      w.mesh(2, "Bank" + std::to_string(++n), x, 0, z, alongRow ? 90 : 0, "bank(" + num(length) + ")", false);
    });
    runs(s, fenced, [&](bool alongRow, int l, float mid, float length) {
      const auto [x, z] = place(alongRow, l, mid, -0.2f);
      w.mesh(2, "Railing" + std::to_string(++n), x, kKerb, z, alongRow ? 90 : 0, "railing(" + num(length) + ")");
      w.collider(2, 0.6f, 0.4f, 1.2f, length);
    });
  }
}

// ---- Bridges: a deck over the water and a parapet, solid, on each side that faces water.
void writeBridges(Writer& w, const Map& m) {
  w.object(1, "Bridges");
  int n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Bridge))) {
    w.box(2, "Deck" + std::to_string(++n), r, -1.4f, -0.1f, "#a8a296", false, true);
    for (const Side& s : kSides) {
      const bool alongRow = s.outC == 0;
      const int oc = s.outC > 0 ? r.c1 + 1 : s.outC < 0 ? r.c0 - 1 : (r.c0 + r.c1) / 2;
      const int orow = s.outR > 0 ? r.r1 + 1 : s.outR < 0 ? r.r0 - 1 : (r.r0 + r.r1) / 2;
      if (!m.inside(oc, orow) || m.kind(m.at(oc, orow)) != Cell::Water) continue;
      const float length = alongRow ? w.width(r) : w.depth(r);
      const float x = alongRow ? w.midX(r) : w.midX(r) + float(s.outC) * (w.width(r) / 2 - 0.2f);
      const float z = alongRow ? w.midZ(r) - float(s.outR) * (w.depth(r) / 2 - 0.2f) : w.midZ(r);
      const float yaw = alongRow ? 90 : 0;
      w.mesh(2, "Railing" + std::to_string(++n), x, 0, z, yaw, "railing(" + num(length) + ")");
      w.collider(2, 0.6f, 0.4f, 1.2f, length);
    }
  }
}

// Whether any cell along that side of the rectangle, just outside it, is street: a road, a
// bridge, or a car parked at its kerb.
bool facesAStreet(const Map& m, const Rect& r, const Side& s) {
  const bool alongRow = s.outC == 0;
  const int first = alongRow ? r.c0 : r.r0, last = alongRow ? r.c1 : r.r1;
  for (int i = first; i <= last; ++i) {
    const int c = alongRow ? i : (s.outC > 0 ? r.c1 + 1 : r.c0 - 1), row = alongRow ? (s.outR > 0 ? r.r1 + 1 : r.r0 - 1) : i;
    if (m.drivable(c, row) || (m.inside(c, row) && m.kind(m.at(c, row)) == Cell::Parked)) return true;
  }
  return false;
}

// ---- Blocks: each a building behind its pavement, with lamps and trees along the kerbs that
// face a road.
void writeBlocks(Writer& w, const Map& m) {
  w.object(1, "Blocks");
  int n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Building))) {
    // The same heights and styles every time the level loads, varied from block to block.
    const int seed = seedOf(r.c0, r.r0, r.c1);
    const float height = 9 + float(seed % 5) * 3.5f;
    // Pavement on the sides that face something other than another block or the map's edge. Only
    // where it faces a road can a vehicle ride up onto it: elsewhere (water, a park) the block is
    // solid from its kerb, so that the pavement leads nowhere a vehicle cannot come back from; and
    // a block at the map's edge is solid from its kerb all round, the level's closed edge.
    const bool atEdge = r.c0 == 0 || r.r0 == 0 || r.c1 == m.width() - 1 || r.r1 == m.height() - 1;
    float inset[4], solidInset[4];
    for (int i = 0; i < 4; ++i) {
      const Side& s = kSides[i];
      const int oc = s.outC > 0 ? r.c1 + 1 : s.outC < 0 ? r.c0 - 1 : (r.c0 + r.c1) / 2;
      const int orow = s.outR > 0 ? r.r1 + 1 : s.outR < 0 ? r.r0 - 1 : (r.r0 + r.r1) / 2;
      const bool open = m.inside(oc, orow) && m.kind(m.at(oc, orow)) != Cell::Building;
      inset[i] = open ? kWalk : 0;
      solidInset[i] = !atEdge && facesAStreet(m, r, s) ? kWalk : 0;
    }
    const float bw = w.width(r) - inset[1] - inset[3], bd = w.depth(r) - inset[0] - inset[2];
    const float bx = w.midX(r) + (inset[3] - inset[1]) / 2, bz = w.midZ(r) + (inset[2] - inset[0]) / 2;
    const float sw = w.width(r) - solidInset[1] - solidInset[3], sd = w.depth(r) - solidInset[0] - solidInset[2];
    const float sx = w.midX(r) + (solidInset[3] - solidInset[1]) / 2, sz = w.midZ(r) + (solidInset[2] - solidInset[0]) / 2;
    w.fromRow(r.r0);
    w.object(2, "Block" + std::to_string(++n));
    // A wall to the walker's camera, which stops short of walls rather than see through them.
    w.line(3, "tag = Wall");
    w.line(3, "position = " + vec(bx, 0, bz));
    w.line(3, "component MeshRenderer");
    w.line(4, "mesh = \"building(" + num(bw) + ", " + num(height) + ", " + num(bd) + ", " + std::to_string(seed % 8) + ")\"");
    w.line(4, "static = true");
    // The building is solid to its walls where it faces a road; the pavement there is the ground's.
    w.line(3, "component BoxCollider");
    w.line(4, "center = " + vec(sx - bx, height / 2, sz - bz));
    w.line(4, "size = " + vec(sw, height, sd));
  }
  // Street furniture: along every kerb that faces a road, a lamp every fourth cell and a tree
  // between, counted from the map's corner so that the two sides of a street match.
  w.object(1, "Street");
  n = 0;
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      if (m.kind(m.at(c, r)) != Cell::Building) continue;
      for (const Side& s : kSides) {
        if (!m.drivable(c + s.outC, r + s.outR)) continue;
        const int along = s.outC == 0 ? c : r;
        const int pick = along % 4;
        if (pick != 0 && pick != 2) continue;
        const bool lamp = pick == 0;
        const float in = lamp ? 0.8f : 1.3f, reach = m.cell / 2 - in;
        const float x = m.x(float(c)) + float(s.outC) * reach, z = m.z(float(r)) - float(s.outR) * reach;
        // The lamp's arm (its own +z) reaches out over the road.
        w.fromRow(r);
        if (lamp)
          w.mesh(2, "Lamp" + std::to_string(++n), x, kKerb, z, s.yaw, "lamp(5.5)");
        else
          w.mesh(2, "Tree" + std::to_string(++n), x, kKerb, z, 0, "tree(" + num(5 + float(seedOf(c, r) % 3)) + ", " + std::to_string(seedOf(r, c) % 3) + ")");
      }
    }
}

// ---- Parks, lawns, fields and the islands of roundabouts.
void writeGreens(Writer& w, const Map& m) {
  w.object(1, "Greens");
  int n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Park))) {
    w.piece(2, "Park" + std::to_string(++n), r, 0, "park", 0);
    const float cx = w.midX(r), cz = w.midZ(r), pw = w.width(r), pd = w.depth(r);
    // Trees on the lawns, clear of the paths that cross the park.
    for (int row = r.r0; row <= r.r1; ++row)
      for (int col = r.c0; col <= r.c1; ++col) {
        if (seedOf(col, row) % 3 != 0) continue;
        const float x = m.x(float(col)) + float(seedOf(row, col) % 5 - 2) * 0.6f, z = m.z(float(row)) + float(seedOf(col, col + row) % 5 - 2) * 0.6f;
        if (std::abs(x - cx) < 2.5f || std::abs(z - cz) < 2.5f) continue;
        w.mesh(2, "Tree" + std::to_string(++n), x, 0.08f, z, 0, "tree(" + num(6 + float(seedOf(col, row) % 4)) + ", " + std::to_string((col + row) % 3) + ")");
      }
    // Two benches by the crossing of the paths, and a hedge round the edge with gaps for them.
    w.mesh(2, "Bench" + std::to_string(++n), cx + 3.5f, 0.08f, cz + 2, 180, "bench");
    w.mesh(2, "Bench" + std::to_string(++n), cx - 3.5f, 0.08f, cz - 2, 0, "bench");
    for (const Side& s : kSides) {
      const bool alongRow = s.outC == 0;
      const float side = alongRow ? pw : pd, piece = side / 2 - 2.5f;
      if (piece < 1) continue;
      for (float half : {-1.0f, 1.0f}) {
        const float offset = half * (piece / 2 + 2.5f);
        const float x = alongRow ? cx + offset : cx + float(s.outC) * (pw / 2 - 0.5f);
        const float z = alongRow ? cz - float(s.outR) * (pd / 2 - 0.5f) : cz + offset;
        w.mesh(2, "Hedge" + std::to_string(++n), x, 0, z, alongRow ? 90 : 0, "hedge(" + num(piece) + ")");
      }
    }
  }
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c)
      if (m.kind(m.at(c, r)) == Cell::Lawn)
        w.mesh(2, "Tree" + std::to_string(++n), m.x(float(c)), 0.03f, m.z(float(r)), 0,
               "tree(" + num(6 + float(seedOf(c, r) % 3)) + ", " + std::to_string(seedOf(r, c) % 3) + ")");
  for (const Rect& r : rectangles(m, is(Cell::Field))) {
    const float cx = w.midX(r), cz = w.midZ(r), fw = w.width(r), fd = w.depth(r);
    w.mesh(2, "Field" + std::to_string(++n), cx, 0, cz, 0, "field(" + num(fw) + ", " + num(fd) + ")", false);
    for (const Side& s : kSides) {
      const bool alongRow = s.outC == 0;
      const float x = alongRow ? cx : cx + float(s.outC) * (fw / 2 - 0.3f), z = alongRow ? cz - float(s.outR) * (fd / 2 - 0.3f) : cz;
      // Solid, as a fence looks: a vehicle that misses a turn at the fields' edge stops at it.
      w.mesh(2, "Fence" + std::to_string(++n), x, 0, z, alongRow ? 90 : 0, "fence(" + num(alongRow ? fw : fd) + ")");
      w.collider(2, 0.6f, 0.3f, 1.2f, alongRow ? fw : fd);
    }
  }
  for (const Rect& r : rectangles(m, is(Cell::Island))) {
    const float radius = std::min(w.width(r), w.depth(r)) / 2 - 0.6f;
    // Solid within its round kerb and no farther: two squares, the second turned an eighth, whose
    // corners touch the kerb (a single wider square's corners stood out over the road, unseen).
    const float side = radius * std::sqrt(2.0f);
    w.mesh(2, "Island" + std::to_string(++n), w.midX(r), 0, w.midZ(r), 0, "island(" + num(radius) + ")");
    w.collider(2, 0.5f, side, 1, side);
    w.object(3, "Turned");
    w.line(4, "rotation = (0, 45, 0)");
    w.collider(3, 0.5f, side, 1, side);
    w.mesh(2, "Tree" + std::to_string(++n), w.midX(r), 0.25f, w.midZ(r), 0, "tree(7, 1)");
  }
}

// ---- Cars parked at the kerb: a parked cell's car stands against the side that is not road.
void writeParkedCars(Writer& w, const Map& m) {
  w.object(1, "ParkedCars");
  int n = 0;
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      if (m.kind(m.at(c, r)) != Cell::Parked) continue;
      const Side* kerb = &kSides[0];
      for (const Side& s : kSides)
        if (m.inside(c + s.outC, r + s.outR) && !m.drivable(c + s.outC, r + s.outR) &&
            m.kind(m.at(c + s.outC, r + s.outR)) != Cell::Parked)
          kerb = &s;
      const float reach = m.cell / 2 - 1.3f;
      const float x = m.x(float(c)) + float(kerb->outC) * reach, z = m.z(float(r)) - float(kerb->outR) * reach;
      const float yaw = kerb->outC == 0 ? 90 : 0;  // along the kerb
      w.fromRow(r);
      w.mesh(2, "Car" + std::to_string(++n), x, 0, z, yaw + float(seedOf(c, r) % 2) * 180, "car(" + std::to_string(seedOf(r, c) % 6) + ")");
      w.collider(2, 0.75f, 1.9f, 1.5f, 4.3f);
    }
}

// ---- The level's edge: a stone wall round the whole map, low enough to look over and solid
// well above its top, so that nothing driven or walked leaves the level, at any speed.
void writeBoundary(Writer& w, const Map& m) {
  constexpr float kThick = 0.8f, kDrawn = 1.1f, kSolid = 4;
  w.object(1, "Boundary");
  const float west = m.x(0) - m.cell / 2, east = m.x(float(m.width() - 1)) + m.cell / 2;
  const float north = m.z(0) + m.cell / 2, south = m.z(float(m.height() - 1)) - m.cell / 2;
  const float midX = (west + east) / 2, midZ = (north + south) / 2;
  const float across = east - west + 2 * kThick, along = north - south;
  struct Piece {
    const char* name;
    float x, z, sx, sz;
  };
  const Piece pieces[] = {{"North", midX, north + kThick / 2, across, kThick},
                          {"South", midX, south - kThick / 2, across, kThick},
                          {"West", west - kThick / 2, midZ, kThick, along},
                          {"East", east + kThick / 2, midZ, kThick, along}};
  w.fromRow(0);
  for (const Piece& p : pieces) {
    // A unit box scaled to the wall; the collider, in the same scaled units, reaches higher.
    w.object(2, p.name);
    w.line(3, "position = " + vec(p.x, kDrawn / 2, p.z));
    w.line(3, "scale = " + vec(p.sx, kDrawn, p.sz));
    w.line(3, "component MeshRenderer");
    w.line(4, "mesh = box");
    w.line(4, "color = #a39a8a");
    w.line(4, "static = true");
    w.line(3, "component BoxCollider");
    w.line(4, "center = " + vec(0, (kSolid - kDrawn) / 2 / kDrawn, 0));
    w.line(4, "size = " + vec(1, kSolid / kDrawn, 1));
  }
}

// ---- The streets as the way-finding reads them: a row of cells per map row, '.' drivable.
void writeMedals(Writer& w, const Map& m) {
  if (!m.medals) return;
  w.from(m.medalsLine);
  w.line(1, "component LevelMedals");
  w.line(2, "gold = " + num((*m.medals)[0]));
  w.line(2, "silver = " + num((*m.medals)[1]));
  w.line(2, "bronze = " + num((*m.medals)[2]));
}

void writeStory(Writer& w, const Map& m) {
  if (!m.openingLine && !m.headlineLine && !m.pickupLine) return;
  w.from(m.openingLine ? m.openingLine : m.headlineLine ? m.headlineLine : m.pickupLine);
  w.line(1, "component LevelStory");
  if (m.openingLine) w.line(2, "opening = " + m.opening);
  if (m.headlineLine) w.line(2, "headline = \"" + m.headline + "\"");
  if (m.pickupLine) w.line(2, "pickup = \"" + m.pickup + "\"");
}

void writeRoadGrid(Writer& w, const Map& m) {
  w.line(1, "component RoadGrid");
  w.line(2, "cell = " + num(m.cell));
  w.line(2, "origin = (" + num(m.x(0)) + ", " + num(m.z(0)) + ")");
  w.line(2, "rows = [");
  for (int r = 0; r < m.height(); ++r) {
    std::string row;
    for (int c = 0; c < m.width(); ++c) row += m.drivable(c, r) ? '.' : '#';
    w.fromRow(r);
    w.line(3, "\"" + row + "\",");
  }
  w.line(2, "]");
}

Writer write(const Map& m, const Markers& k) {
  Writer w(m);
  w.object(0, "Level");
  writeRoadGrid(w, m);
  writeMedals(w, m);
  writeStory(w, m);
  writeGround(w, m);
  writeShores(w, m);
  writeBridges(w, m);
  writeBlocks(w, m);
  writeGreens(w, m);
  writeParkedCars(w, m);
  writeBoundary(w, m);

  // Where each stop and destination is reached from: the last gate of the route that leads to
  // it, or the gate that shows it.
  std::map<char, Spot> reachedFrom;
  for (const auto& r : m.routes) reachedFrom[r.then] = k.of(r.gates.back());
  for (const auto& s : m.stops)
    if (s.shownAt) reachedFrom[s.letter] = k.of(s.shownAt);
  auto middleOf = [&](char ch, Spot towards) { return roadMiddle(m, k.of(ch), towards); };
  // A pad or a stop serves the building or the scene beside its letter's lane: on a street two
  // cells wide it stands a quarter of a cell from the middle into that lane, on the building's
  // side of the street; its trigger reaches over both lanes (kPadReach).
  auto padPlace = [&](char ch, Spot towards) {
    const Spot own = k.of(ch);
    const Vec2f middle = middleOf(ch, towards);
    return Vec2f{(middle.column + float(own.column)) / 2, (middle.row + float(own.row)) / 2};
  };
  auto facingFrom = [&](Vec2f here, Vec2f other, bool onward) {
    const float dx = m.x(other.column) - m.x(here.column), dz = m.z(other.row) - m.z(here.row);
    return onward ? yawTowards(dx, dz) : yawTowards(-dx, -dz);
  };
  auto put = [&](int depth, Vec2f here, float y, float yaw) {
    w.line(depth, "position = " + vec(m.x(here.column), y, m.z(here.row)));
    w.line(depth, "rotation = " + vec(0, yaw, 0));
  };

  // The hospitals turn their entrances (their own +z) towards the nearest pad or stop: a stop by
  // a hospital is a patient waiting at its door.
  std::vector<Spot> pads{k.destination};
  for (const auto& p : m.pads) pads.push_back(k.of(p.letter));
  for (const auto& s : m.stops) pads.push_back(k.of(s.letter));
  w.object(1, "Hospital");
  int n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Hospital))) {
    Spot d = pads.front();
    float best = 1e9f;
    for (Spot p : pads) {
      const float cc = std::clamp(float(p.column), float(r.c0), float(r.c1)), rr = std::clamp(float(p.row), float(r.r0), float(r.r1));
      const float dist = std::hypot(cc - float(p.column), rr - float(p.row));
      if (dist < best) best = dist, d = p;
    }
    const float yaw = d.column < r.c0 ? 270 : d.column > r.c1 ? 90 : d.row > r.r1 ? 180 : 0;
    w.piece(2, "Wing" + std::to_string(++n), r, yaw, "", kHospitalHeight);
  }

  // The routes: markers the one gate object moves along, each in the middle of its street and
  // turned across it, facing along the street the way on to the next gate (or to what the route
  // leads to), which may lie round the corner ahead.
  for (const auto& r : m.routes) {
    w.from(r.line);
    w.object(1, r.name);
    for (size_t g = 0; g < r.gates.size(); ++g) {
      const Spot at = k.of(r.gates[g]);
      const Spot along = stepAlongStreet(m, at, g + 1 < r.gates.size() ? k.of(r.gates[g + 1]) : k.of(r.then));
      const Vec2f here = roadMiddle(m, at, along);
      w.fromRow(at.row);
      w.object(2, "Gate" + std::to_string(g + 1));
      put(3, here, 0, yawTowards(float(along.column - at.column), float(at.row - along.row)));
    }
  }
  {
    const RouteLine& first = m.routes.front();
    const Vec2f here = roadMiddle(m, k.spawn, k.of(first.gates.front()));
    const Vec2f there = middleOf(first.gates.front(), first.gates.size() > 1 ? k.of(first.gates[1]) : k.of(first.then));
    w.fromRow(k.spawn.row);
    w.object(1, "SpawnPoint");
    put(2, here, m.spawnHeight, facingFrom(here, there, true));
  }
  // The pads face the way they are reached.
  auto pad = [&](const std::string& name, char letter) {
    const Spot from = reachedFrom.count(letter) ? reachedFrom[letter] : Spot{k.of(letter).column, k.of(letter).row + 1};
    const Vec2f here = padPlace(letter, from), there = roadMiddle(m, from, k.of(letter));
    w.fromRow(k.of(letter).row);
    w.object(1, name + " from DestinationPad");
    put(2, here, 0, facingFrom(here, there, false));
  };
  pad("Destination", 'D');
  for (const auto& p : m.pads) pad(p.name, p.letter);

  // Special checkpoints: a trigger on the road, a glowing disc on the ground that shows where to
  // stop, and a star on the minimap.
  for (const auto& s : m.stops) {
    const Spot from = reachedFrom.count(s.letter) ? reachedFrom[s.letter] : k.of(s.letter);
    const Vec2f here = padPlace(s.letter, from);
    w.from(s.line);
    w.object(1, s.name);
    w.line(2, "position = " + vec(m.x(here.column), 0, m.z(here.row)));
    w.line(2, "component BoxCollider");
    w.line(3, "isTrigger = true");
    w.line(3, "center = (0, 2, 0)");
    w.line(3, "size = " + vec(kPadReach, 4, kPadReach));
    w.line(2, "component MinimapMarker");
    w.line(3, "icon = star");
    w.line(3, "color = #ff66cc");
    w.line(3, "atScreenEdge = true");
    w.object(2, "Glow");
    w.line(3, "position = (0, 0.05, 0)");
    w.line(3, "scale = (7, 0.1, 7)");
    w.line(3, "component MeshRenderer");
    w.line(4, "mesh = disc");
    w.line(4, "color = #ff66cc");
    w.line(4, "emissive = 0.8");
    w.line(4, "castShadow = false");
  }

  for (const Place& p : m.places) {
    const Spot s = k.of(p.letter);
    w.from(p.line);
    w.object(1, p.prefab.empty() ? p.name : p.name + " from " + p.prefab);
    w.line(2, "position = " + vec(m.x(float(s.column)) + p.offset[0], p.offset[1], m.z(float(s.row)) + p.offset[2]));
    w.line(2, "rotation = " + vec(0, p.yaw, 0));
  }
  // Cameras wait switched off until their scene needs them.
  for (const CameraLine& c : m.cameras) {
    const Spot a = k.of(c.at), b = k.of(c.look);
    const float x = m.x(float(a.column)) + c.offset[0], y = c.offset[1], z = m.z(float(a.row)) + c.offset[2];
    const float dx = m.x(float(b.column)) + c.lookOffset[0] - x, dy = c.lookOffset[1] - y, dz = m.z(float(b.row)) + c.lookOffset[2] - z;
    const float pitch = std::atan2(-dy, std::hypot(dx, dz)) * kDegrees;
    w.from(c.line);
    w.object(1, c.name);
    w.line(2, "active = false");
    w.line(2, "position = " + vec(x, y, z));
    w.line(2, "rotation = " + vec(pitch, yawTowards(dx, dz), 0));
    w.line(2, "component Camera");
    w.line(3, "depth = 5");
  }
  return w;
}

}  // namespace

scenetext::ParseResult expand(std::string_view text, const std::string& file) {
  if (text.size() > kMaxLevelFileBytes)
    return {std::nullopt, {file + " is " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(kMaxLevelFileBytes) + " a level file may have"}};
  Map m = read(text, file);
  Markers k = findMarkers(m);
  if (m.errors.empty()) checkRoutes(m, k);
  if (m.errors.empty() && m.origin) {
    if (!k.of(m.origin).found()) return {std::nullopt, {file + ": the origin " + quoted(m.origin) + " is not on the map"}};
    const RouteLine& first = m.routes.front();
    m.originCell = m.origin == 'S' ? roadMiddle(m, k.spawn, k.of(first.gates.front()))
                                   : Vec2f{float(k.of(m.origin).column), float(k.of(m.origin).row)};
  }
  if (!m.errors.empty()) return {std::nullopt, m.errors};
  const Writer w = write(m, k);
  // The expansion is ours and parses; should it not, its own lines are what tell why.
  scenetext::ParseResult parsed = scenetext::parse(w.text, file + " (expanded)");
  if (!parsed.ok()) return parsed;
  parsed.document->file = file;
  for (auto& root : parsed.document->roots) toSourceLines(root, w.sourceLines);
  return parsed;
}

scenetext::ParseResult expandFile(const std::filesystem::path& path, const std::string& displayName) {
  const FileRead read = readRegularFile(path, kMaxLevelFileBytes, "a level file");
  if (!read.problem.empty()) return {std::nullopt, {displayName + (read.missing ? ": cannot be read" : " " + read.problem)}};
  return expand(read.text, displayName);
}

}  // namespace gh::level
