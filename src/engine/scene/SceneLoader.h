// Turning scene files into live scenes.
//
// Loading has two halves so that a scene can load in the background:
//   prepareScene  reads and parses the scene file and every prefab it uses; touches no world
//                 state, so it may run on another thread;
//   buildScene    makes the objects and components, sets their fields and resolves every
//                 reference; main thread only.
// Every fault is reported as "file:line: object PATH, component CLASS, field NAME: what", and a
// scene with any fault is refused as a whole: half a mission is worse than none.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/scene/SceneText.h"

namespace gh {

class World;
class GameObject;
class SceneAssets;

// The objects of a scene that a load may leave out this time, by their paths from the scene's
// roots ("Levels/Level3"): parts the run cannot reach, such as the levels other than the one
// played. Asked on the main thread when a load starts; a scene check loads everything.
using LeftOutParts = std::function<std::vector<std::string>(World& world, std::string_view scene)>;

// A kind of file that scenes place the way they place a prefab: ROOT/FOLDER/NAME.EXTENSION, read
// into a document of one top-level object. Plain prefab files are one source; a game may add its
// own formats (a level map, say) that expand into objects.
struct PrefabSource {
  std::string folder;
  std::string extension;  // with its dot: ".prefab"
  std::function<scenetext::ParseResult(const std::filesystem::path& file, const std::string& displayName)> read;
};

// Where scene and prefab files live: ROOT/scenes/NAME.scene, ROOT/prefabs/NAME.prefab and the
// files of any other prefab source, which are tried in the order they were added.
class SceneAssets {
 public:
  explicit SceneAssets(std::filesystem::path root);
  SceneAssets& addPrefabSource(PrefabSource source);
  SceneAssets& setLeftOutParts(LeftOutParts parts);
  // What a load of scene leaves out in world now; nothing unless the game said otherwise.
  std::vector<std::string> leftOutOf(World& world, std::string_view scene) const;
  const std::filesystem::path& root() const { return root_; }
  const std::vector<PrefabSource>& prefabSources() const { return sources_; }
  std::filesystem::path scenePath(std::string_view name) const { return root_ / "scenes" / (std::string(name) + ".scene"); }
  std::filesystem::path prefabPath(std::string_view name) const { return sourcePath(sources_.front(), name); }
  std::filesystem::path sourcePath(const PrefabSource& source, std::string_view name) const {
    return root_ / source.folder / (std::string(name) + source.extension);
  }
  // Names become file names, so only plain names are taken: letters, digits, '_', '-', '.' but
  // not a leading '.', nothing that could climb out of the folder.
  static bool isPlainName(std::string_view name);
  // "assets/scenes/Demo.scene": the short form used in messages.
  static std::string displayName(const std::filesystem::path& file);
  // The scene names found under ROOT/scenes, sorted.
  std::vector<std::string> sceneNames() const;

 private:
  std::filesystem::path root_;
  std::vector<PrefabSource> sources_;
  LeftOutParts leftOut_;
};

// What one scene may expand to, each far above the largest of the game's (the mission scene:
// about 4,000 objects, 4,500 components, 160 prefab instances and 15,000 field settings): a prefab that places the next one twice, forty deep,
// would otherwise ask for a trillion objects, and one object of a thousand components doubled
// sixteen times for sixty million components. The counts are checked as the tree is expanded,
// before any object is made, so a scene over a budget costs no more than the budget to refuse.
struct ExpansionBudget {
  const char* what;
  std::size_t most;
};
inline constexpr ExpansionBudget kObjectBudget{"objects", 100000};
inline constexpr ExpansionBudget kComponentBudget{"components", 200000};
inline constexpr ExpansionBudget kInstanceBudget{"prefab instances", 20000};
inline constexpr ExpansionBudget kFieldBudget{"field settings", 1000000};
// Components on one object: a scene object carries a handful, a prefab's root a dozen. Fields
// in one component block (or properties on one object): a class has a few dozen at most. Each
// field merged is compared with those already set, so these bound that work too.
inline constexpr std::size_t kMaxComponentsPerObject = 256;
inline constexpr std::size_t kMaxFieldsPerBlock = 512;
// Objects passed on the way to the objects that edits name.
inline constexpr ExpansionBudget kLookupBudget{"objects passed by edits", 10000000};

struct PreparedScene {
  std::string name;
  std::optional<scenetext::Document> scene;
  std::map<std::string, scenetext::Document, std::less<>> prefabs;
  std::vector<std::string> errors;
  // Objects left out of this load, and with them everything below them and the prefabs only they
  // use. A reference into one of them stays empty rather than failing the load.
  std::vector<std::string> leftOut;
};

PreparedScene prepareScene(const SceneAssets& assets, std::string_view name, std::vector<std::string> leftOut = {});

struct SceneBuild {
  std::unique_ptr<Scene> scene;  // set exactly when there are no errors
  std::vector<std::string> errors;
};

// What building checks besides the files' structure and references: everything (the classes'
// own checks of their data too), or the structure alone, for a prefab checked on its own, whose
// wiring to a scene is set where a scene places it.
enum class SceneChecks { All, StructureOnly };

// Builds the scene detached from the world: nothing wakes until World::replaceScene.
SceneBuild buildScene(World& world, const PreparedScene& prepared, SceneChecks checks = SceneChecks::All);

// Builds one prefab instance detached, for spawning at run time; attach it with World::attach.
struct PrefabBuild {
  std::shared_ptr<GameObject> root;
  std::vector<std::string> errors;
};
PrefabBuild buildPrefab(World& world, const SceneAssets& assets, std::string_view prefab,
                        SceneChecks checks = SceneChecks::All);

}  // namespace gh
