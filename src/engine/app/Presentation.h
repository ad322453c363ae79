// Everything a player sees and hears, set up around a world: the window (or an offscreen
// surface), the renderer and its overlays, the canvases' pointer handling, the input devices
// and the sound. Headless runs have none of it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/render/RenderSurface.h"

namespace gh {

class World;
class Input;

class InputMap;
class KeyBindings;

struct PresentationOptions {
  enum class Surface { Window, Offscreen, WindowOrOffscreen };
  Surface surface = Surface::Window;
  PixelSize size{1280, 720};
  bool sound = true;  // only with a window
  GlDialect dialect = GlDialect::Core33;  // Es30: the context and shaders phones use
  // The fraction of the size the world draws at; unset, the renderer's own (full size).
  std::optional<float> renderScale;
  Picture icon;  // the window's; none when empty
  std::filesystem::path gamepadMappings;  // the player's gamecontrollerdb.txt, if any
  const InputMap* inputs = nullptr;       // what the devices drive; nothing when null
  KeyBindings* keyBindings = nullptr;     // the player's keys; the game's own when null
};

class Presentation {
 public:
  // Opens the surface and sets up the rest, or says why it cannot.
  static std::variant<std::unique_ptr<Presentation>, std::string> open(World& world, Input& input,
                                                                       const PresentationOptions& options);
  ~Presentation();

  // Handles the window's events (quit, resize, minimise, F11, devices); false once the player
  // has closed the window.
  bool pumpEvents();
  // Draws the world and overlays and shows the frame.
  void renderFrame();
  // The frame last drawn, read back.
  Picture capture();
  bool hasWindow() const;
  // The window over the whole screen (F11 switches it too); nothing without a window. Whether it
  // is what the player last asked for, which the desktop may not have granted.
  void setFullscreen(bool on);
  bool fullscreen() const;
  bool minimised() const;
  // The fraction of the size the world draws at, from the next frame on.
  void setRenderScale(float fraction);
  // Profiling wants frames as fast as they come, not at the display's pace.
  void setVsync(bool on);
  // What the last frame drew: "draws D triangles T batches B/C meshes M/N" (drawn/culled).
  std::string frameSummary() const;
  // The context's GL_VERSION: which API and driver drew the frames.
  std::string contextVersion() const;

 private:
  struct Parts;
  explicit Presentation(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace gh
