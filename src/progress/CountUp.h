// Counts a text's number up. Whenever the text is given a new number (its last whole number, as
// in "Coins earned  +300"), the number shown rises from 0 to it over `seconds` of unscaled time,
// so that it reads the same on a paused panel, with the words round it unchanged; as it lands the
// coins ring (`clip`, through the nearest audio source on the object or above it).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace gh {

class ComponentRegistry;

class CountUp : public Component {
 public:
  float seconds = 0.8f;
  std::string clip = "coin";
  float volume = 0.8f;

  static void describe(ComponentRegistry& registry);

 protected:
  void lateUpdate() override;
  void onDisable() override { shown_.clear(); }

 private:
  void land();
  std::string target_;  // the text as it was given
  std::string shown_;   // the text as this component last wrote it
  size_t numberAt_ = 0, numberLength_ = 0;
  long long number_ = 0;
  double startedAt_ = 0;
  bool counting_ = false;
};

}  // namespace gh
