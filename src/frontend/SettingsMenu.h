// The settings screen's controller: the music and sound volumes in steps of ten percent, the
// window over the whole screen or not, the advertisements off or on (the ad manager's own
// switch), the world's render scale, the minimap, the touch controls, how each drive starts and
// whether the ghost of the level's best run drives beside the player.
// Every change is kept in the player's settings at once and heard or seen at once (the mission
// picks up its own, see DrivingSettings); the screen shows the values whenever it opens.
//
// From the main menu the menu opens and closes it; over a paused mission, Open and Close take it
// in place of returnTo (the pause panel) and back.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;

class SettingsMenu : public Component {
 public:
  static constexpr int kStep = 10;  // percent a press
  static constexpr int kRenderScaleStep = 25;
  static constexpr float kClickVolume = 0.5f;

  Ref<GameObject> MusicValue;  // texts that show the values
  Ref<GameObject> SoundValue;
  Ref<GameObject> AdsValue;
  Ref<GameObject> FullScreenValue;
  Ref<GameObject> RenderScaleValue;
  Ref<GameObject> MinimapValue;
  Ref<GameObject> MapSizeValue;
  Ref<GameObject> HandValue;
  Ref<GameObject> ButtonSizeValue;
  Ref<GameObject> CruiseValue;
  Ref<GameObject> SirenValue;
  Ref<GameObject> ViewValue;
  Ref<GameObject> GhostValue;
  Ref<GameObject> returnTo;  // hidden while the screen is open, shown again by Close
  std::string ButonClick = "click";

  void MusicLouder();
  void MusicQuieter();
  void SoundLouder();
  void SoundQuieter();
  void AdsOff();
  void AdsOn();
  void FullScreenOff();
  void FullScreenOn();
  void RenderScaleDown();
  void RenderScaleUp();
  void MinimapOff();
  void MinimapOn();
  void MapSmaller();
  void MapLarger();
  void LeftHanded();
  void RightHanded();
  void ButtonsSmaller();
  void ButtonsLarger();
  void CruiseOff();
  void CruiseOn();
  void SirenOff();
  void SirenOn();
  void ViewBefore();
  void ViewAfter();
  void GhostOff();
  void GhostOn();
  void Open();
  void Close();

  static void describe(ComponentRegistry& registry);

 protected:
  void onEnable() override;

 private:
  void changeVolume(const char* key, int by);
  void setFullScreen(bool on);
  void changeRenderScale(int by);
  void choose(const char* key, int value);
  void step(const char* key, int by, int lowest, int highest, int unset);
  void showValues();
};

}  // namespace gh
