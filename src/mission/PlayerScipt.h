// The vehicle's side of every driven mission (levels 2 to 10), on each drivable vehicle.
//
// While driving, a mission moves on only through the vehicle's trigger contacts:
//   the route gate (Manager::checkPoint)   one route step, then the gate moves to the next marker;
//   a special checkpoint (levels 5 to 10)  a pick-up on the way and the turn for the way back;
//   the level's destination                 the drag rises, and a few seconds later the staged
//                                           hand-off plays and schedules the success panel.
// Two counters keep the contacts honest: successCount lets each destination react once (level
// 10's second only after its first), and checkCount makes one pass through the gate one step,
// however many entries the pass reports, until an exit is heard.
//
// The delayed actions (hand-offs, clean-ups, pick-ups, the turn-around, the second patient) are
// operations of this component, scheduled by name; they still run while the vehicle is switched
// off, which the hand-offs rely on.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationName.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class CutSceneMan;
class GameManager;
class Manager;

class PlayerScipt : public Component {
 public:
  Ref<GameObject> cutS;        // the object carrying the cutscene director
  Ref<GameObject> oldPatient;  // waiting at level 2's destination
  Ref<GameObject> doctor2;
  Ref<GameObject> doctor3;
  Ref<GameObject> doctor4;
  Ref<GameObject> doctor5;
  Ref<GameObject> doctor7;
  Ref<GameObject> doctor8;
  Ref<GameObject> doctor9;
  Ref<GameObject> doctor10;
  Ref<GameObject> doctor11;
  int successCount = 1;
  int checkCount = 1;
  int i = 0;  // route steps taken on the current route

  // The operations that the mission's steps schedule by name, registered under these names.
  struct Op {
    static constexpr OperationName<PlayerScipt> fadeOut{"fadeOut"};
    static constexpr OperationName<PlayerScipt> hideCheckP{"hideCheckP"};
    static constexpr OperationName<PlayerScipt> turnOnStretcher{"turnOnStretcher"};
    static constexpr OperationName<PlayerScipt> carryToHospital{"carryToHospital"};
    static constexpr OperationName<PlayerScipt> tendToPatient{"tendToPatient"};
    static constexpr OperationName<PlayerScipt> carryDogToHospital{"carryDogToHospital"};
    static constexpr OperationName<PlayerScipt> carryKidToHospital{"carryKidToHospital"};
    static constexpr OperationName<PlayerScipt> carryMedToHospital{"carryMedToHospital"};
    static constexpr OperationName<PlayerScipt> stretcherLevel8{"stretcherLevel8"};
    static constexpr OperationName<PlayerScipt> dogStretcherLevel9{"dogStretcherLevel9"};
    static constexpr OperationName<PlayerScipt> girlStretcherLevel101{"girlStretcherLevel101"};
    static constexpr OperationName<PlayerScipt> manStretcherLevel102{"manStretcherLevel102"};
    static constexpr OperationName<PlayerScipt> offCharacterAnimation{"offCharacterAnimation"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc3{"offComponentsDoc3"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc4{"offComponentsDoc4"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc5{"offComponentsDoc5"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc6{"offComponentsDoc6"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc7{"offComponentsDoc7"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc8{"offComponentsDoc8"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc9{"offComponentsDoc9"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc10{"offComponentsDoc10"};
    static constexpr OperationName<PlayerScipt> offComponentsDoc11{"offComponentsDoc11"};
    static constexpr OperationName<PlayerScipt> level5midCheckP{"level5midCheckP"};
    static constexpr OperationName<PlayerScipt> level6midCheckP{"level6midCheckP"};
    static constexpr OperationName<PlayerScipt> level7midCheckP{"level7midCheckP"};
    static constexpr OperationName<PlayerScipt> level8midCheckP{"level8midCheckP"};
    static constexpr OperationName<PlayerScipt> level9midCheckP{"level9midCheckP"};
    static constexpr OperationName<PlayerScipt> level10midCheckP{"level10midCheckP"};
    static constexpr OperationName<PlayerScipt> changeCarDirection{"changeCarDirection"};
    static constexpr OperationName<PlayerScipt> pickSecondPatient{"pickSecondPatient"};
  };

  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;

  void fadeIn();
  void fadeOut();

  // The route.
  void checkOpenLevel();
  void hideCheckPFlag();
  void hideCheckP();
  void enableCheckP();
  // What the route being driven leads to once its last gate is passed: the level's destination,
  // or the stop that leads on to a second route; nullptr in a level without a route.
  GameObject* routeLeadsTo() const;
  // The stop that passing the route gate where it stands now shows (a pick-up on the way), or
  // nullptr.
  GameObject* stopShownAtGate() const;
  // The marker n entries on from the one the route gate stands at (1: where passing it moves
  // the gate), or nullptr past the route's last.
  GameObject* markerAhead(int n) const;

  // Hand-offs at the destinations.
  void turnOnStretcher();
  void carryToHospital();
  void tendToPatient();
  void carryDogToHospital();
  void carryKidToHospital();
  void carryMedToHospital();
  void stretcherLevel8();
  void dogStretcherLevel9();
  void girlStretcherLevel101();
  void manStretcherLevel102();
  // Their clean-ups, which freeze each hand-off's doctor where the scene left it.
  void offCharacterAnimation();
  void offComponentsDoc3();
  void offComponentsDoc4();
  void offComponentsDoc5();
  void offComponentsDoc6();
  void offComponentsDoc7();
  void offComponentsDoc8();
  void offComponentsDoc9();
  void offComponentsDoc10();
  void offComponentsDoc11();
  // Pick-ups at the special checkpoints.
  void level5midCheckP();
  void level6midCheckP();
  void level7midCheckP();
  void level8midCheckP();
  void level9midCheckP();
  void level10midCheckP();
  // Control back to the driver.
  void changeCarDirection();
  void pickSecondPatient();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;

 private:
  struct RouteRow;
  struct ShownStop;
  struct HandOff;

  GameManager& game() const;
  Manager& level() const;
  CutSceneMan* director() const;
  GameObject* destination(int index) const;
  GameObject* currentVehicle() const;
  void trigger(std::string_view name);
  void arrive();
  void atDestination(GameObject& other, int index, int count, std::initializer_list<std::string_view> fades,
                     OperationName<PlayerScipt> handOff, double after, const std::function<void()>& also = {});
  void tellThePickUp();
  void atStop(GameObject& other, const Ref<GameObject>& stop, std::initializer_list<std::string_view> fades,
              OperationName<PlayerScipt> pickUp, double after);

  RouteRow routeOf(int lvl) const;
  std::vector<ShownStop> shownStops(int lvl) const;
  void routeEnd(const RouteRow& row);
  void handOff(const HandOff& h);
  void freeze(GameObject* figure);

  GameObject* rb_ = nullptr;  // the vehicle's own object, whose rigid body the drag acts on
};

}  // namespace gh
