// Opening links (the app store's pages): handed to the platform's own opener, SDL_OpenURL, which
// starts the handler the system has for the link's scheme, never a shell. Runs without a window
// record the link in the trace ("open-url") instead of opening it. When the platform has no
// handler for the link, the player is told so on screen and the game goes on.
#pragma once

#include <string>

namespace gh {

class World;

class UrlOpener {
 public:
  enum class Mode { Open, Record };
  // Registers itself as the world's UrlOpener service.
  UrlOpener(World& world, Mode mode);
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // True if the link was opened (or recorded).
  bool open(const std::string& url);

 private:
  World& world_;
  Mode mode_;
};

// Opens url through the world's UrlOpener; a world without one (tests, tools) records it.
bool openUrl(World& world, const std::string& url);

}  // namespace gh
