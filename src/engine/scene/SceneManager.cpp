#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"

namespace gh {

SceneManager::SceneManager(World& world, SceneAssets assets) : world_(world), assets_(std::move(assets)) {
  world_.addSystem(*this);
  world_.setService<SceneManager>(this);
}

SceneManager::~SceneManager() {
  // Background parses finish on their own threads; wait so that none outlives the manager.
  for (auto& load : loading_)
    if (load->preparing_.valid()) load->preparing_.wait();
  world_.removeSystem(*this);
  world_.setService<SceneManager>(nullptr);
}

const std::string& SceneManager::currentScene() const { return world_.activeScene().name(); }

void SceneManager::report(const std::string& name, const std::vector<std::string>& errors) {
  world_.console().log("scene " + name + " was not loaded:");
  for (const auto& e : errors) world_.console().log("  " + e);
}

bool SceneManager::loadNow(const std::string& name) {
  PreparedScene prepared = prepareScene(assets_, name, assets_.leftOutOf(world_, name));
  SceneBuild built = buildScene(world_, prepared);
  if (!built.scene) {
    report(name, built.errors);
    return false;
  }
  world_.replaceScene(std::move(built.scene));
  return true;
}

void SceneManager::loadScene(const std::string& name) { requested_ = name; }

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->name_ = name;
  // Reading and parsing the files is the slow part and touches nothing shared; objects are made
  // on the main thread once it is done.
  load->preparing_ = std::async(std::launch::async, [assets = assets_, name, leftOut = assets_.leftOutOf(world_, name)] {
    return prepareScene(assets, name, leftOut);
  });
  load->progress_ = 0.1f;
  loading_.push_back(load);
  return load;
}

void SceneManager::afterLateUpdate(World&) {
  // A plain load request wins over background loads still on their way.
  if (requested_) {
    const std::string name = *std::exchange(requested_, std::nullopt);
    loadNow(name);
    return;
  }
  for (size_t i = 0; i < loading_.size(); ++i) {
    AsyncSceneLoad& load = *loading_[i];
    if (load.done_) {
      // Reported done last frame, so that whoever polls saw it; now the scene takes over.
      std::shared_ptr<AsyncSceneLoad> keep = loading_[i];
      loading_.erase(loading_.begin() + i);
      world_.replaceScene(std::move(load.built_));
      return;
    }
    if (load.failed_ || !load.preparing_.valid()) continue;
    if (waitForBackgroundLoads_) load.preparing_.wait();
    if (load.preparing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    PreparedScene prepared = load.preparing_.get();
    load.progress_ = 0.9f;
    SceneBuild built = buildScene(world_, prepared);
    if (!built.scene) {
      load.failed_ = true;
      report(load.name_, built.errors);
      continue;
    }
    load.built_ = std::move(built.scene);
    load.progress_ = 1.0f;
    load.done_ = true;
  }
}

}  // namespace gh
