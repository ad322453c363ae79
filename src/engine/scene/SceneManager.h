// Loading scenes by name, at once or in the background.
//
// A load asked for during an operation takes effect after the frame's late updates, never in the
// middle of the operation that asked. A scene with any fault is refused with a console report
// and the current scene stays. Objects marked to survive loads live on.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/System.h"
#include "engine/scene/SceneLoader.h"

namespace gh {

// The handle of a background load. progress runs from 0 to 1; done turns true once the scene is
// built and ready, and the scene replaces the current one in the frame after that.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::future<PreparedScene> preparing_;
  std::unique_ptr<Scene> built_;
};

class SceneManager : public System {
 public:
  SceneManager(World& world, SceneAssets assets);
  ~SceneManager() override;

  const SceneAssets& assets() const { return assets_; }
  // Loads and switches now; false (and a console report) if the scene has faults. For start-up,
  // tools and tests; game code asks with loadScene.
  bool loadNow(const std::string& name);
  // Asks for a switch at the end of this frame's updates. A later request in the same frame wins.
  void loadScene(const std::string& name);
  // Starts a background load; the scene replaces the current one when it is ready.
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  const std::string& currentScene() const;
  // Headless runs must come out the same every time, so there a background load finishes at the
  // first frame after it starts, however long the reading takes; with a window it never stalls
  // a frame.
  void setWaitForBackgroundLoads(bool wait) { waitForBackgroundLoads_ = wait; }

  void afterLateUpdate(World& world) override;

 private:
  void report(const std::string& name, const std::vector<std::string>& errors);

  World& world_;
  SceneAssets assets_;
  bool waitForBackgroundLoads_ = false;
  std::optional<std::string> requested_;
  std::vector<std::shared_ptr<AsyncSceneLoad>> loading_;
};

}  // namespace gh
