// The missions' routes held against the level files that lay them out. A level file is the one
// source of its routes' gates; the route table (mission/RouteLengths.h) says where each route
// ends. A level whose route has more or fewer gates than its route's end asks for, or lacks a
// route the table gives it, or has one the table does not know, is refused when it loads, with
// the level file's line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneText.h"

namespace gh::mission {

// The faults of an expanded level (named as its file is, "level05") against the route table,
// each as "file:line: message".
std::vector<std::string> levelRouteFaults(const scenetext::Document& level, std::string_view levelName);

// Expands a level file for the scenes that place it, its routes checked against the table.
scenetext::ParseResult expandLevelFile(const std::filesystem::path& path, const std::string& displayName);

}  // namespace gh::mission
