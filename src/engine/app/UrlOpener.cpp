#include "engine/app/UrlOpener.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/ScreenNotice.h"

namespace gh {

UrlOpener::UrlOpener(World& world, Mode mode) : world_(world), mode_(mode) { world_.setService<UrlOpener>(this); }

UrlOpener::~UrlOpener() {
  if (world_.service<UrlOpener>() == this) world_.setService<UrlOpener>(nullptr);
}

namespace {

// On Linux SDL hands the link to xdg-open in a forked child and reports success whatever the
// child then finds, so a system without the opener would never be told of: look for it first.
std::string missingOpener() {
#ifdef __linux__
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) return {};
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return "no xdg-open on the PATH";
#else
  return {};
#endif
}

}  // namespace

bool UrlOpener::open(const std::string& url) {
  world_.traceEvent("open-url", {}, url);
  if (mode_ == Mode::Record) return true;
  std::string fault = missingOpener();
  if (fault.empty() && SDL_OpenURL(url.c_str()) == 0) return true;
  if (fault.empty()) fault = SDL_GetError();
  world_.console().log("cannot open " + url + ": " + fault);
  ScreenNotice::show(world_, "Nothing on this device can open the store page " + url);
  return false;
}

bool openUrl(World& world, const std::string& url) {
  if (UrlOpener* opener = world.service<UrlOpener>()) return opener->open(url);
  world.traceEvent("open-url", {}, url);
  return true;
}

}  // namespace gh
