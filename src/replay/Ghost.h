// The ghost of the level's best run: a see-through vehicle, or a see-through walker while the
// best run went on foot, moving along the best run's recorded poses (never simulated again, so it
// cannot drift), and at each gate the split against it on the HUD ("+1.2 s" behind, "-0.8 s"
// ahead).
//
// Every run is kept as it is played, as a replay (RunKeeper.h) with its poses and gate times;
// a run that sets the level's record is kept beside the progress as ghosts/levelN.replay, which
// --replay plays back like any replay. A best-run file that cannot be read is passed over with a
// line, and the next record replaces it.
//
// The player's setting "GhostOff" = 1 (the settings screen's Ghost row) switches the ghost and its
// splits off, at once, in a running mission too.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "replay/GhostRun.h"

namespace gh {

class ComponentRegistry;
class RunKeeper;

class Ghost : public Component {
 public:
  static constexpr const char* kOffSetting = "GhostOff";
  // A pose is kept every this many frames; the ghost moves between them.
  static constexpr int kFramesAPose = 4;

  Ref<GameObject> body;       // the see-through vehicle, off until it has a pose to show
  Ref<GameObject> walker;     // the see-through walker, for the best run's time on foot
  Ref<GameObject> splitText;  // the split at the last gate, for a few seconds
  float splitSeconds = 3;

  Ghost();
  ~Ghost() override;

  const std::optional<GhostRun>& best() const { return best_; }
  const GhostRun& current() const { return current_; }

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  void readBest();
  void keepPose(double t);
  void watchGates(double t);
  void passGate(double t);
  void showGhost(double t);
  void keepIfBest();

  bool on_ = true;
  std::optional<GhostRun> best_;
  GhostRun current_;
  std::unique_ptr<RunKeeper> keeper_;
  int frames_ = 0;
  std::optional<Vec3> gateAt_;
  bool gateWasActive_ = false;
  bool goalWasGate_ = false;
  double splitUntil_ = -1;
  bool finished_ = false;
};

}  // namespace gh
