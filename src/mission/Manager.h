// The level set-up of the mission scene, beside the mission controller on "GameManager".
//
// This is its core: the scene references that the walker and the vehicle read (the vehicles,
// the route checkpoint, the vehicle-entry point) and the chosen vehicle and level index, taken
// when it starts, right after the controller. The level openings build on this class.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gh {

class ComponentRegistry;

class Manager : public Component {
 public:
  Ref<GameObject> checkPoint;      // the moving route checkpoint
  Ref<GameObject> carEnterCheckP;  // where the walking driver gets into the vehicle
  std::vector<Ref<GameObject>> Cars;
  int Currentcar = 0;  // vehicle index
  int openLevel = 0;   // level index, 0-based

  // The chosen vehicle: entry Currentcar of Cars (nullptr when the scene has no such entry).
  GameObject* currentCar() const;

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
};

}  // namespace gh
