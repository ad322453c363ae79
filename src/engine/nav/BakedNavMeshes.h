// Navigation meshes baked ahead of time, kept with the game's assets (ROOT/navigation), so that a
// level's mesh is ready when the level starts instead of tens of milliseconds later.
//
// A file is named after the digest of the geometry and settings it was baked from (bakeKey) and
// carries the digest inside too: a level whose ground or buildings changed asks for a digest that
// no file has, and is baked at run time as before. `golden-hour --bake-navigation` makes the files
// anew and `--bake-navigation --check` says whether they are up to date.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBake.h"

namespace gh {

// ROOT/navigation/0123456789abcdef.navmesh
std::filesystem::path bakedNavMeshFile(const std::filesystem::path& folder, uint64_t key);
// The bake kept for key, or nothing when there is no such file or it is damaged or for another
// key (the caller bakes then).
std::optional<NavMeshBake> readBakedNavMesh(const std::filesystem::path& folder, uint64_t key);
// Writes the bake for key; "" or what went wrong.
std::string writeBakedNavMesh(const std::filesystem::path& folder, uint64_t key, const NavMeshBake& bake);
// The digests of the files in folder.
std::vector<uint64_t> bakedNavMeshKeys(const std::filesystem::path& folder);

}  // namespace gh
