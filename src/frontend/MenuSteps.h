// The small steps the menus take on the objects their scenes connect: showing and hiding,
// blocking a screen under a popup, clicks, texts, bars and the way to another scene. Each step
// does nothing when there is nothing to act on, so an unfinished screen never stops the game.
#pragma once

#include <string>

#include "engine/scene/SceneRefs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gh::menu {

// The scene steps, under the names the menus have long called them by.
using gh::activate;
using gh::activeInHierarchy;
using gh::deactivate;
using gh::destroy;

// Shows the first object and hides the second when `first`, the other way round otherwise (the
// hidden one first, so that the two never show together).
void showOneOf(bool first, GameObject* a, GameObject* b);
// The interactable flag of the canvas group on the object (a screen blocked under a popup).
void setInteractable(GameObject* screen, bool interactable);
bool interactable(const GameObject* screen);
// Plays a clip once through the component's own audio source.
void playClick(const Component& owner, const std::string& clip, float volume);
void setText(GameObject* textObject, const std::string& text);
// The fill amount of the object's image: set, and read back.
void setFill(GameObject* imageObject, float amount);
float fill(const GameObject* imageObject);
// Asks for the scene to be loaded once the current operation is over.
void loadScene(World& world, const std::string& name);

// The phone's Back key (Escape, a gamepad's B) as a screen's rules read it: held, but only once
// it has been let go since the screen started, so that the press that left the last screen is
// not taken again by this one.
class BackKey {
 public:
  bool held(World& world);
  // Waits for the key to be let go before it counts again.
  void disarm() { armed_ = false; }

 private:
  bool armed_ = false;
};

}  // namespace gh::menu
