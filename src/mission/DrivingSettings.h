// The player's choices for the drive, from the settings, put into the mission at once: the
// minimap shown or not and how large, the touch controls for the left or the right hand (the
// steering and the pedals trade sides; the driver's comforts stay in their column) and how large, and how every drive starts: cruise control on or off, the siren on or off, the chase
// camera's view. The settings screen can open over a paused mission, so this looks at the
// settings every frame (the few keys cost nothing) and applies whatever changed; the drive's own
// switches (the siren's H, the cruise's T, the view's C) are left alone until the setting itself
// changes or the next mission starts.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gh {

class ComponentRegistry;
class PlayerSettings;
class RectTransform;

namespace driving {

// The settings' keys. Each reads 0 when it was never set, which is the game's own choice.
inline constexpr const char* kMinimapHidden = "MinimapHidden";    // 1: no minimap
inline constexpr const char* kMinimapSize = "MinimapSize";        // percent of the full size
inline constexpr const char* kLeftHanded = "LeftHanded";          // 1: steering under the right thumb
inline constexpr const char* kTouchSize = "TouchSize";            // -1 small, 0 normal, 1 large
inline constexpr const char* kAutoAccelerate = "AutoAccelerate";  // 1: every drive starts on cruise
inline constexpr const char* kSirenOff = "SirenOff";              // 1: every drive starts quiet
inline constexpr const char* kCameraView = "CameraView";          // 0 chase, 1 near, 2 far

inline constexpr int kSmallestMinimap = 70;  // percent, in steps of kMinimapStep
inline constexpr int kMinimapStep = 15;
inline constexpr float kTouchScales[] = {0.8f, 1.0f, 1.25f};  // by kTouchSize + 1
inline constexpr int kViews = 3;

struct Choices {
  bool minimapShown = true;
  int minimapPercent = 100;
  bool leftHanded = false;
  int touchSize = 0;
  bool autoAccelerate = false;
  bool siren = true;
  int cameraView = 0;
  bool operator==(const Choices&) const = default;
};

// The choices as kept, each brought into its range; the game's own where there are no settings.
Choices choicesOf(const PlayerSettings* settings);

}  // namespace driving

class DrivingSettings : public Component {
 public:
  Ref<GameObject> miniMap;                    // carries the MiniMap
  std::vector<Ref<GameObject>> vehicles;      // every vehicle the mission may hand the player
  Ref<GameObject> vehicleCamera;              // carries the VehicleCamera
  std::vector<Ref<GameObject>> touchCanvases;   // their controls pinned to the bottom grow and shrink
  std::vector<Ref<GameObject>> handedControls;  // of those, the ones that change sides for the left hand

  static void describe(ComponentRegistry& registry);

 protected:
  void update() override;

 private:
  struct Placed {
    RectTransform* rect;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool handed;
  };
  void findControls();
  void applyMinimap(const driving::Choices& c);
  void applyTouchLayout(const driving::Choices& c, float scale);
  float touchScale(const driving::Choices& c);
  void applyDriveDefaults(const driving::Choices& c);
  std::optional<driving::Choices> applied_;
  float appliedScale_ = 1;
  std::vector<Placed> drawn_;  // the touch controls as the scene lays them out
  bool found_ = false;
};

}  // namespace gh
