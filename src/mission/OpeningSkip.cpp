#include "mission/OpeningSkip.h"

#include "mission/CutSceneMan.h"
#include "mission/GameManager.h"
#include "mission/Manager.h"
#include "engine/scene/SceneRefs.h"
#include "mission/Staging.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/FieldBinding.h"
#include "engine/ui/Text.h"
#include "levels/LevelStory.h"
#include "progress/CLProgress.h"

namespace gh {


std::string OpeningSkip::seenKey(int levelIndex) { return "OpeningSeen" + std::to_string(levelIndex + 1); }

Manager* OpeningSkip::level() const { return GameManager::Instance ? GameManager::Instance->manager : nullptr; }

const LevelStory* OpeningSkip::story() const {
  const Manager* m = level();
  return m ? LevelStory::of(GameManager::Instance->levels, m->openLevel) : nullptr;
}

void OpeningSkip::start() {
  const Manager* m = level();
  const bool opens = story() && story()->hasOpening();
  seenBefore_ = m && opens && prefsOf(*this).get(seenKey(m->openLevel)) == 1;
  over_ = !m || !opens;
}

// The opening ends with the level's instruction panel.
bool OpeningSkip::openingOver(const Manager& m) const {
  return activeInHierarchy(at(m.instructionPanels, m.openLevel));
}

void OpeningSkip::update() {
  const Manager* m = level();
  if (clearFade_ && m && openingOver(*m)) clearFade();
  if (!over_ && m && openingOver(*m)) {
    over_ = true;
    if (prefsOf(*this).get(seenKey(m->openLevel)) != 1) prefsOf(*this).set(seenKey(m->openLevel), 1);
  }
  // Hidden under the pause panel, so that it takes neither its clicks nor its keys.
  const bool show = skippable() && world().time().timeScale > 0;
  GameObject* shown = prompt.get();
  if (shown && shown->activeSelf() != show) shown->setActive(show);
  showCaption(m);
}

// Under the pause panel it goes, with the prompt.
void OpeningSkip::showCaption(const Manager* m) {
  GameObject* panel = caption.get();
  if (!panel) return;
  const bool running = m && !over_ && world().time().timeScale > 0 && m->openLevel >= 0 &&
                       size_t(m->openLevel) < captions.size();
  const std::string line = running ? captions[size_t(m->openLevel)] : "";
  if (!line.empty())
    for (Text* text : panel->getComponentsInChildren<Text>(true)) text->text = line;
  setActive(panel, !line.empty());
}

void OpeningSkip::Skip() {
  Manager* m = level();
  if (!skippable() || !m || world().time().timeScale == 0) return;
  CutSceneMan* cut = m->director();
  // The crash is the cutscene director's own sequence; a cutscene is the level's timed routine.
  const bool crash = story() && story()->opening == LevelStory::kCrash;
  const bool hurried = crash ? cut && cut->hurryCrash()
                             : world().hurryRoutine(*m, "controlLevel" + std::to_string(m->openLevel + 1));
  clearFade_ = hurried;
}

// The opening's own fade would dip over the panel; once its steps have run (the panel is their
// last), the cut comes out of black instead.
void OpeningSkip::clearFade() {
  clearFade_ = false;
  const Manager* m = level();
  const CutSceneMan* cut = m ? m->director() : nullptr;
  if (!cut) return;
  staging::resetTrigger(cut->animator.get(), "FadeOut");
  // Level 5's opening comes out of black by itself.
  if (staging::animationState(cut->animator.get()) != "FadeIn") staging::fireTrigger(cut->animator.get(), "FadeIn");
}

void OpeningSkip::describe(ComponentRegistry& registry) {
  registry.add<OpeningSkip>("OpeningSkip")
      .field("prompt", &OpeningSkip::prompt)
      .field("caption", &OpeningSkip::caption)
      .field("captions", &OpeningSkip::captions)
      .op("Skip", &OpeningSkip::Skip);
}

}  // namespace gh
