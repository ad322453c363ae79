#include "levels/LevelMap.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace gh::level {

namespace {

enum class Cell { Road, Building, Hospital, Park, Water, Pavement };

struct Place {
  char letter = 0;
  std::string name;
  std::string prefab;
  float yaw = 0;
  float offset[3] = {0, 0, 0};
  int line = 0;
};

struct Vec2f {
  float column, row;
};

struct Spot {
  int column = -1;
  int row = -1;
  bool found() const { return column >= 0; }
};

struct Map {
  std::string file;
  float cell = 8;
  float spawnHeight = 0.6f;
  std::vector<std::string> rows;
  int firstRowLine = 0;
  std::vector<Place> places;
  std::vector<std::string> errors;

  int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
  int height() const { return int(rows.size()); }
  char at(int c, int r) const { return rows[size_t(r)][size_t(c)]; }

  void fail(int line, const std::string& what) {
    if (errors.size() < scenetext::kMaxErrors) errors.push_back(file + ":" + std::to_string(line) + ": " + what);
  }

  static bool isGate(char ch) { return ch >= '1' && ch <= '9'; }
  static bool isRoad(char ch) { return ch == '.' || ch == 'S' || ch == 'D' || isGate(ch); }
  Cell kind(char ch) const {
    if (isRoad(ch)) return Cell::Road;
    switch (ch) {
      case '#': return Cell::Building;
      case 'H': return Cell::Hospital;
      case 'g': return Cell::Park;
      case '~': return Cell::Water;
      default: return Cell::Pavement;
    }
  }

  // Cell centres: the map is centred on the level's origin, north (+z) at the top.
  float x(float column) const { return (column - (width() - 1) / 2.0f) * cell; }
  float z(float row) const { return ((height() - 1) / 2.0f - row) * cell; }
};

std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}
std::string vec(float a, float b, float c) { return "(" + num(a) + ", " + num(b) + ", " + num(c) + ")"; }

// Degrees about y that turn +z towards (dx, dz).
float yawTowards(float dx, float dz) {
  float deg = std::atan2(dx, dz) * 180.0f / 3.14159265f;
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

void readPlace(Map& m, std::istringstream& words, int line) {
  Place p;
  p.line = line;
  std::string letter, from;
  words >> letter >> p.name >> from >> p.prefab;
  if (letter.size() != 1 || p.name.empty() || from != "from" || p.prefab.empty()) {
    m.fail(line, "a place line reads: place LETTER NAME from PREFAB [facing north|east|south|west] [at (x, y, z)]");
    return;
  }
  p.letter = letter[0];
  if (Map::isRoad(p.letter) || std::string("#Hg~").find(p.letter) != std::string::npos) {
    m.fail(line, std::string("'") + p.letter + "' is a map cell of its own, not a set piece letter");
    return;
  }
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
      if (std::sscanf(rest.c_str(), " (%f , %f , %f )", &p.offset[0], &p.offset[1], &p.offset[2]) != 3)
        return m.fail(line, "at needs an offset in metres, (x, y, z)");
    } else {
      return m.fail(line, "unexpected '" + word + "' in a place line");
    }
  }
  m.places.push_back(p);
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
    } else if (key == "place") {
      readPlace(m, words, line);
    } else {
      m.fail(line, "unknown line '" + key + "' (cell, spawnHeight, map ... end, place)");
    }
  }
  if (inMap) m.fail(line, "the map has no closing 'end'");
  if (!sawMap || m.rows.empty()) m.fail(line, "the level has no map");
  return m;
}

// --------------------------------------------------------------------------------------------
// Checking

struct Markers {
  Spot spawn;
  Spot destination;
  std::vector<Spot> gates;  // by gate number - 1
  std::map<char, Spot> letters;
};

Markers findMarkers(Map& m) {
  Markers k;
  if (!m.errors.empty()) return k;
  auto once = [&](Spot& s, int c, int r, const std::string& what) {
    if (s.found()) m.fail(m.firstRowLine + r, "a second " + what + " (there is one on row " + std::to_string(s.row + 1) + ")");
    s = {c, r};
  };
  for (int r = 0; r < m.height(); ++r)
    for (int c = 0; c < m.width(); ++c) {
      const char ch = m.at(c, r);
      if (ch == 'S') once(k.spawn, c, r, "spawn point S");
      else if (ch == 'D') once(k.destination, c, r, "destination D");
      else if (Map::isGate(ch)) {
        const size_t n = size_t(ch - '1');
        if (k.gates.size() <= n) k.gates.resize(n + 1);
        once(k.gates[n], c, r, std::string("gate ") + ch);
      } else if (m.kind(ch) == Cell::Pavement) {
        once(k.letters[ch], c, r, std::string("set piece '") + ch + "'");
      }
    }
  if (!k.spawn.found()) m.fail(m.firstRowLine, "the map has no spawn point S");
  if (!k.destination.found()) m.fail(m.firstRowLine, "the map has no destination D");
  if (k.gates.empty()) m.fail(m.firstRowLine, "the map has no gates 1, 2, ...");
  for (size_t n = 0; n < k.gates.size(); ++n)
    if (!k.gates[n].found()) m.fail(m.firstRowLine, "gate " + std::to_string(n + 1) + " is missing: gates are numbered from 1 without gaps");
  for (const auto& [letter, spot] : k.letters) {
    bool declared = false;
    for (const auto& p : m.places) declared = declared || p.letter == letter;
    if (!declared) m.fail(m.firstRowLine + spot.row, std::string("'") + letter + "' has no place line");
  }
  for (const auto& p : m.places)
    if (!k.letters.count(p.letter)) m.fail(p.line, std::string("'") + p.letter + "' is not on the map");
  return k;
}

// The way between two road cells must run over road all along the straight line.
void checkStraightRoad(Map& m, Spot from, Spot to, const std::string& what) {
  const float dc = float(to.column - from.column), dr = float(to.row - from.row);
  const int samples = int(std::ceil(std::max(std::abs(dc), std::abs(dr)) * 8)) + 1;
  for (int s = 0; s <= samples; ++s) {
    const float t = float(s) / float(samples);
    // A line along a row or column runs through cell centres; keep a hair inside the cells.
    const int c = int(std::floor(float(from.column) + dc * t + 0.5f));
    const int r = int(std::floor(float(from.row) + dr * t + 0.5f));
    if (!Map::isRoad(m.at(c, r))) {
      m.fail(m.firstRowLine + r, "the way " + what + " leaves the road at column " + std::to_string(c + 1) + " of row " +
                                     std::to_string(r + 1) + ": gates must see each other along a road");
      return;
    }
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
      const int c = at.column + sign * k * ac, r = at.row + sign * k * ar;
      if (c < 0 || r < 0 || c >= m.width() || r >= m.height() || !Map::isRoad(m.at(c, r))) break;
      ++n;
    }
    return n;
  };
  const int right = roadCells(1), left = roadCells(-1);
  const float shift = right + left == 1 ? float(right - left) / 2.0f : 0.0f;
  return {float(at.column) + shift * float(ac), float(at.row) + shift * float(ar)};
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

class Writer {
 public:
  explicit Writer(const Map& m) : m_(m) {}
  std::string text;

  void object(int depth, const std::string& name) { line(depth, "object " + name); }
  void line(int depth, const std::string& s) { text += std::string(size_t(depth) * 2, ' ') + s + "\n"; }

  // A box over rect, from y0 to y1, drawn and/or solid, grown by `grow` on every side.
  void box(int depth, const std::string& name, const Rect& r, float y0, float y1, const char* color, bool solid, bool drawn,
           float grow = 0) {
    const float w = float(r.c1 - r.c0 + 1) * m_.cell + 2 * grow, d = float(r.r1 - r.r0 + 1) * m_.cell + 2 * grow;
    object(depth, name);
    line(depth + 1, "position = " + vec(m_.x((r.c0 + r.c1) / 2.0f), (y0 + y1) / 2, m_.z((r.r0 + r.r1) / 2.0f)));
    line(depth + 1, "scale = " + vec(w, y1 - y0, d));
    if (drawn) {
      line(depth + 1, "component MeshRenderer");
      line(depth + 2, "mesh = box");
      line(depth + 2, std::string("color = ") + color);
      line(depth + 2, "static = true");
    }
    if (solid) line(depth + 1, "component BoxCollider");
  }

  float width(const Rect& r) const { return float(r.c1 - r.c0 + 1) * m_.cell; }
  float depth(const Rect& r) const { return float(r.r1 - r.r0 + 1) * m_.cell; }

  // A piece of the city drawn by its own mesh over rect, turned by yaw about its centre: a block
  // (solid up to height), the hospital (the mesh made to fit), a park (height 0: not solid).
  void piece(int d, const std::string& name, const Rect& r, float yaw, std::string mesh, float height) {
    // Turned a quarter, the piece's own width runs along the map's z.
    const bool across = yaw == 90 || yaw == 270;
    const float w = across ? depth(r) : width(r), dd = across ? width(r) : depth(r);
    if (mesh.empty()) mesh = "hospital(" + num(w) + ", " + num(height) + ", " + num(dd) + ")";
    if (mesh == "park") mesh = "park(" + num(w) + ", " + num(dd) + ")";
    object(d, name);
    line(d + 1, "position = " + vec(m_.x((r.c0 + r.c1) / 2.0f), 0, m_.z((r.r0 + r.r1) / 2.0f)));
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
};

constexpr float kHospitalHeight = 16;

std::string write(const Map& m, const Markers& k) {
  Writer w(m);
  w.object(0, "Level");

  // The ground: solid wherever the vehicle may drive or stand, in as few pieces as the map allows
  // (every static piece costs the physics a little each step), drawn by kind of surface. Water
  // lies lower, with a deep floor so that a vehicle that drives in sinks below the level.
  auto is = [](Cell kind) { return [kind](Cell c) { return c == kind; }; };
  w.object(1, "Ground");
  int n = 0;
  for (const Rect& r : rectangles(m, [](Cell c) { return c != Cell::Water; }))
    w.box(2, "Solid" + std::to_string(++n), r, -1, 0, "", true, false);
  // The surfaces overlap a little, or the rasteriser would leave pixel cracks where the corner of
  // one meets the side of another; pavements stand a centimetre higher so that they win where they
  // overlap a road.
  for (Cell kind : {Cell::Road, Cell::Pavement}) {
    const bool road = kind == Cell::Road;
    for (const Rect& r : rectangles(m, is(kind)))
      w.box(2, "Surface" + std::to_string(++n), r, -0.1f, road ? 0 : 0.01f, road ? "#55585e" : "#b9b2a6", false, true, 0.01f);
  }
  for (const Rect& r : rectangles(m, is(Cell::Water))) {
    w.box(2, "Water" + std::to_string(++n), r, -1.6f, -1.4f, "#3d85c6", false, true);
    w.box(2, "LakeBed" + std::to_string(++n), r, -9, -8, "#1c4587", true, false);
  }

  w.object(1, "Blocks");
  n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Building))) {
    // The same heights and styles every time the level loads, varied from block to block.
    const int seed = r.c0 * 7 + r.r0 * 13 + r.c1 * 3;
    const float height = 9 + float(seed % 5) * 3.5f;
    w.piece(2, "Block" + std::to_string(++n), r, 0, "building(" + num(w.width(r)) + ", " + num(height) + ", " +
                                                      num(w.depth(r)) + ", " + std::to_string(seed % 8) + ")",
            height);
  }

  // The hospital turns its entrance (its own +z) towards the destination.
  w.object(1, "Hospital");
  n = 0;
  for (const Rect& r : rectangles(m, is(Cell::Hospital))) {
    const Spot d = k.destination;
    const float yaw = d.column < r.c0 ? 270 : d.column > r.c1 ? 90 : d.row > r.r1 ? 180 : 0;
    w.piece(2, "Wing" + std::to_string(++n), r, yaw, "", kHospitalHeight);
  }
  for (const Rect& r : rectangles(m, is(Cell::Park))) w.piece(2, "Park" + std::to_string(++n), r, 0, "park", 0);

  // The route: markers the one gate object moves along. Each faces the next; the last faces the
  // destination.
  w.object(1, "Route");
  // Every marker faces the next; the places are the middles of their roads.
  std::vector<Spot> way{k.spawn};
  way.insert(way.end(), k.gates.begin(), k.gates.end());
  way.push_back(k.destination);
  std::vector<Vec2f> middle;
  for (size_t i = 0; i < way.size(); ++i) middle.push_back(roadMiddle(m, way[i], i + 1 < way.size() ? way[i + 1] : way[i - 1]));
  auto place = [&](int depth, size_t i, float y, bool facesOnward) {
    const Vec2f here = middle[i];
    const Vec2f other = facesOnward ? middle[i + 1] : middle[i - 1];
    const float dx = m.x(other.column) - m.x(here.column), dz = m.z(other.row) - m.z(here.row);
    w.line(depth, "position = " + vec(m.x(here.column), y, m.z(here.row)));
    w.line(depth, "rotation = " + vec(0, facesOnward ? yawTowards(dx, dz) : yawTowards(-dx, -dz), 0));
  };
  for (size_t g = 1; g + 1 < way.size(); ++g) {
    w.object(2, "Gate" + std::to_string(g));
    place(3, g, 0, true);
  }
  w.object(1, "SpawnPoint");
  place(2, 0, m.spawnHeight, true);
  // The pad faces the way it is reached.
  w.object(1, "Destination from DestinationPad");
  place(2, way.size() - 1, 0, false);

  for (const Place& p : m.places) {
    const Spot s = k.letters.at(p.letter);
    w.object(1, p.name + " from " + p.prefab);
    w.line(2, "position = " + vec(m.x(float(s.column)) + p.offset[0], p.offset[1], m.z(float(s.row)) + p.offset[2]));
    w.line(2, "rotation = " + vec(0, p.yaw, 0));
  }
  return w.text;
}

}  // namespace

scenetext::ParseResult expand(std::string_view text, const std::string& file) {
  Map m = read(text, file);
  Markers k = findMarkers(m);
  if (m.errors.empty()) {
    for (size_t g = 0; g + 1 < k.gates.size(); ++g)
      checkStraightRoad(m, k.gates[g], k.gates[g + 1], "from gate " + std::to_string(g + 1) + " to gate " + std::to_string(g + 2));
    checkStraightRoad(m, k.gates.back(), k.destination, "from the last gate to the destination");
  }
  if (!m.errors.empty()) return {std::nullopt, m.errors};
  return scenetext::parse(write(m, k), file + " (expanded)");
}

scenetext::ParseResult expandFile(const std::filesystem::path& path, const std::string& displayName) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, {displayName + ": cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  return expand(text.str(), displayName);
}

}  // namespace gh::level
