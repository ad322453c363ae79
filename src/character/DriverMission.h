// What the walking driver asks of the mission it plays in: which of the objects it walks into
// matter, and what follows. The mission's controller answers, published as a service of its
// world from its start-up until it is destroyed, so that character/ knows nothing of mission/.
#pragma once

namespace gh {

class GameObject;

class DriverMission {
 public:
  // The vehicle the level set-up put in play, and the volume at its door that puts the driver in it.
  virtual GameObject* chosenVehicle() const = 0;
  virtual GameObject* vehicleEntry() const = 0;
  // The driver got in: the way in closes and the route's checkpoint opens.
  virtual void vehicleTaken() = 0;
  // The mission's destination by level index (nullptr when there is none).
  virtual GameObject* destination(int index) const = 0;
  // The mission succeeds: its success panel opens after the delay in seconds.
  virtual void succeedAfter(double seconds) = 0;
  virtual void playSuccessSound() = 0;

 protected:
  ~DriverMission() = default;
};

}  // namespace gh
