#include "engine/app/UrlOpener.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/ui/ScreenNotice.h"

namespace gh {

UrlOpener::UrlOpener(World& world, Mode mode) : world_(world), mode_(mode) { world_.setService<UrlOpener>(this); }

UrlOpener::~UrlOpener() {
  if (world_.service<UrlOpener>() == this) world_.setService<UrlOpener>(nullptr);
}

bool UrlOpener::open(const std::string& url) {
  world_.traceEvent("open-url", {}, url);
  if (mode_ == Mode::Record) return true;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  world_.console().log("cannot open " + url + ": " + SDL_GetError());
  ScreenNotice::show(world_, "Nothing on this device can open the store page " + url);
  return false;
}

bool openUrl(World& world, const std::string& url) {
  if (UrlOpener* opener = world.service<UrlOpener>()) return opener->open(url);
  world.traceEvent("open-url", {}, url);
  return true;
}

}  // namespace gh
