// The main menu canvas's controller. Its operations are bound to the menu's buttons: career play
// (to the level map), free play (to the showroom), the quit dialog, the reset of all progress, the
// music switches, the rating and more-games links, and showing and hiding the menu's popups.
//
// When it first runs it sets the time scale to 1 and shows the play button 3 seconds later (at once
// where the scene says so: a player coming back from another screen has waited already). Every
// frame the Back key (Escape) opens the quit dialog unless it is already open.
#pragma once

#include <string>

#include "frontend/MenuSteps.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh {

class AudioSource;
class ComponentRegistry;

class MainMenu : public Component {
 public:
  static constexpr double kPlayButtonDelay = 3;
  static constexpr float kClickVolume = 0.5f;

  Ref<GameObject> MainCanvas;  // its canvas group blocks the menu under a popup
  Ref<GameObject> ExitCanvas;  // the quit dialog
  Ref<GameObject> playButton;  // shown playButtonDelay seconds after the menu starts
  double playButtonDelay = kPlayButtonDelay;
  std::string ButonClick = "click";
  Ref<GameObject> MainPanel;
  Ref<GameObject> NotAvailablePopup;
  Ref<GameObject> BackgroundMusic;  // the scene's own music object

  void PlayLevel();
  void FreeMode();
  void ChoseMode();
  void Reset();
  void ShowExitCanvas();
  void NOExit();
  void YesExit();
  void RateUS();
  void More();
  void Notavailablepopup();
  void ShowTarget(GameObject* Target);
  void HideTarget(GameObject* Target);
  void OnMusic();
  void OffMusic();
  void CanvasIntrectableON();
  void CanvasIntrectableOF();
  void OnMainPanel();
  void ButtonClickSound();

  static void describe(ComponentRegistry& registry);

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  Routine playWait();
  // The music the buttons act on: the surviving music object's, else the scene's own.
  AudioSource* music() const;
  bool screenOverMenuOpen() const;
  bool buttonsComingIn() const;  // the buttons' own group still settling in, deaf
  menu::BackKey back_;
  bool screenWasOpen_ = false;  // at the end of the last frame
};

}  // namespace gh
