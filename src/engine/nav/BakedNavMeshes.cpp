/*
 * Stores each baked mesh as one file, a fixed header followed by the raw tile bytes, named after
 * the bake's digest. Writing and reading build the path through the same function, and reading
 * checks the header against both the file's length and the digest asked for. Listing the digests
 * goes by file names alone and opens nothing.
 */
#include "engine/nav/BakedNavMeshes.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/OutputFile.h"

namespace gh {

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 8> kMagic{'g', 'h', 'n', 'a', 'v', ' ', '1', '\n'};
constexpr const char* kExtension = ".navmesh";

// The header: the magic, the digest, the polygon count and the tile's size, little-endian as the
// machines the game runs on are.
struct Header {
  // The fields fill 24 bytes without gaps, so the struct is copied to and from the file as it is.
  // Changing a field changes the file format.
  std::array<char, 8> magic;
  uint64_t key;
  uint32_t polygons;
  uint32_t size;
};

std::string hex(uint64_t key) {
  // Sixteen digits and the terminator. Zeros pad the front, so 255 becomes 00000000000000ff;
  // bakedNavMeshKeys() counts on that width.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
  return text;
}

}  // namespace

fs::path bakedNavMeshFile(const fs::path& folder, uint64_t key) { return folder / (hex(key) + kExtension); }

std::optional<NavMeshBake> readBakedNavMesh(const fs::path& folder, uint64_t key) {
  std::ifstream in(bakedNavMeshFile(folder, key), std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Header h{};
  // Must come before the subtraction below, which would wrap round for a shorter file.
  if (bytes.size() < sizeof h) return std::nullopt;
  std::memcpy(&h, bytes.data(), sizeof h);
  // The length must match exactly: a size of 1000 needs a file of 1024 bytes, so one cut short or
  // with extra bytes is refused.
  if (h.magic != kMagic || h.key != key || h.size == 0 || bytes.size() - sizeof h != h.size) return std::nullopt;
  NavMeshBake bake;
  bake.data.assign(bytes.begin() + sizeof h, bytes.end());
  bake.polygons = int(h.polygons);
  return bake;
}

std::string writeBakedNavMesh(const fs::path& folder, uint64_t key, const NavMeshBake& bake) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot make " + folder.string() + ": " + ec.message();
  const Header h{kMagic, key, uint32_t(bake.polygons), uint32_t(bake.data.size())};
  OutputFile out;
  if (out.open(bakedNavMeshFile(folder, key).string()) && out.write({reinterpret_cast<const char*>(&h), sizeof h}))
    out.write({reinterpret_cast<const char*>(bake.data.data()), bake.data.size()});
  out.close();
  return out.error();
}

std::vector<uint64_t> bakedNavMeshKeys(const fs::path& folder) {
  std::vector<uint64_t> keys;
  std::error_code ec;
  // A folder that cannot be opened gives an empty loop, and so no keys.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& p = entry.path();
    const std::string stem = p.stem().string();
    uint64_t key = 0;
    const auto [end, fault] = std::from_chars(stem.data(), stem.data() + stem.size(), key, 16);
    // The whole stem must parse as 16 hex digits; 12ab.navmesh is passed over.
    if (p.extension() == kExtension && stem.size() == 16 && fault == std::errc() && end == stem.data() + stem.size())
      keys.push_back(key);
  }
  return keys;
}

}  // namespace gh
