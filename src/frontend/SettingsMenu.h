// The settings screen's controller: the music and sound volumes in steps of ten percent, the
// window over the whole screen or not, and the advertisements off or on (the ad manager's own
// switch). Every change is kept in the player's
// settings at once and heard at once; the screen shows the values whenever it opens.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class SettingsMenu : public Component {
 public:
  static constexpr int kStep = 10;  // percent a press
  static constexpr float kClickVolume = 0.5f;

  Ref<GameObject> MusicValue;  // texts that show the values
  Ref<GameObject> SoundValue;
  Ref<GameObject> AdsValue;
  Ref<GameObject> FullScreenValue;
  std::string ButonClick = "click";

  void MusicLouder();
  void MusicQuieter();
  void SoundLouder();
  void SoundQuieter();
  void AdsOff();
  void AdsOn();
  void FullScreenOff();
  void FullScreenOn();

  static void describe(ComponentRegistry& registry);

 protected:
  void onEnable() override;

 private:
  void changeVolume(const char* key, int by);
  void setFullScreen(bool on);
  void showValues();
};

}  // namespace gh
