/*
 * Gives the menus null-tolerant helpers: each looks up the component or service it needs and skips
 * its work when that is not there. BackKey is the one piece with state, a flag that its caller
 * keeps up to date by asking on every frame.
 */
#include "frontend/MenuSteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gh::menu {

void showOneOf(bool first, GameObject* a, GameObject* b) {
  deactivate(first ? b : a);
  activate(first ? a : b);
}

void setInteractable(GameObject* screen, bool interactable) {
  if (CanvasGroup* group = screen ? screen->getComponent<CanvasGroup>() : nullptr) group->interactable = interactable;
}

// A screen without a canvas group cannot be blocked, so it counts as interactable.
bool interactable(const GameObject* screen) {
  const CanvasGroup* group = screen ? screen->getComponent<CanvasGroup>() : nullptr;
  return !group || group->interactable;
}

void playClick(const Component& owner, const std::string& clip, float volume) {
  if (AudioSource* source = owner.getComponent<AudioSource>()) source->playOneShot(clip, volume);
}

void setText(GameObject* textObject, const std::string& text) {
  if (Text* t = textObject ? textObject->getComponent<Text>() : nullptr) t->text = text;
}

void setFill(GameObject* imageObject, float amount) {
  if (Image* image = imageObject ? imageObject->getComponent<Image>() : nullptr) image->fillAmount = amount;
}

float fill(const GameObject* imageObject) {
  const Image* image = imageObject ? imageObject->getComponent<Image>() : nullptr;
  // A missing image reads as an empty bar.
  return image ? image->fillAmount : 0;
}

void loadScene(World& world, const std::string& name) {
  if (auto* scenes = world.service<SceneManager>()) scenes->loadScene(name);
}

bool BackKey::held(World& world) {
  const Input* input = world.service<Input>();
  const bool down = input && input->getKey(Key::Escape);
  // Example: a key already down at the first call gives false, the call after its release arms it,
  // and the next press gives true for as long as it is held.
  if (!down) armed_ = true;
  return armed_ && down;
}

}  // namespace gh::menu
