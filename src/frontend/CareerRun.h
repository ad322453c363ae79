// The career played unattended (golden-hour --autoplay without --play-level): from the first
// scene it waits out the splash, presses Play on the main menu, chooses the next open level on
// the level map, lets the mission autopilot play it, presses "Next level" on the success panel,
// and so on. It prints one line per level and, at the end, the store's "TotalMoney" and
// "SavedLevel". It stops at the first level the autopilot cannot finish and says so.
//
// With free play it presses Free play instead, browses the showroom to the vehicle asked for,
// unlocks it with the coins saved (or says that it cannot afford it), and plays one mission.
//
// Everything goes through button presses, as a player's would; the exit status is 0 when every
// level it played succeeded.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/app/App.h"
#include "launch/PlayOptions.h"

namespace gh {

class Autopilot;
class GameManager;
class Input;
class World;

class CareerRun : public AppPlayer {
 public:
  // A person reads a screen for a moment before pressing (simulated seconds).
  static constexpr double kReadingTime = 0.5;

  struct Plan {
    bool freePlay = false;
    int vehicle = 0;         // free play: the vehicle to unlock and play
    int levels = 0;          // the career's most levels; 0: as many as it can
    double timeLimit = 3600; // simulated seconds for the whole run
  };

  CareerRun(World& world, Input& input, std::ostream& out, Plan plan);
  ~CareerRun() override;

  void beforeFrame() override;
  std::optional<int> exitStatus() const override { return status_; }

 private:
  void onMenu();
  void onLevelMap();
  void onShowroom();
  void onMission();
  // Presses the button at a path once the screen has been read; true once pressed.
  bool press(const std::string& path);
  void end(int status, const std::string& why = {});
  void say(const std::string& line);

  World& world_;
  Input& input_;
  std::ostream& out_;
  Plan plan_;
  std::optional<int> status_;
  std::string scene_;          // the scene seen last frame
  double sceneSince_ = 0;      // when it came
  int played_ = 0;
  int nextLevel_ = 0;          // the level to choose on the map; 0 until the map is first seen
  std::unique_ptr<Autopilot> pilot_;
  std::ostringstream pilotSaid_;
  GameManager* mission_ = nullptr;
  double missionEndedAt_ = -1;
};

// For --autoplay: the mission autopilot with --play-level, else the career (or free play) run.
std::unique_ptr<AppPlayer> makeAutoplayer(World& world, Input& input, const Options& run, const PlayOptions& play);

}  // namespace gh
