/*
 * Builds the parts that show and sound a world, then drives them frame by frame through Parts.
 * open() makes the surface first, since the renderer and painter are created from it, then the
 * canvases, overlays and, with a window, the devices and sound. In each frame pumpEvents passes
 * SDL's events to the devices and canvases, and renderFrame moves the listener, draws and
 * presents. A null window marks an offscreen run, in which events, fullscreen and vsync do
 * nothing.
 */
#include "engine/app/Presentation.h"

#include <SDL.h>

#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/ui/MinimapRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace gh {

// Declared in the order they are built; they go in reverse, the GL users before the surface.
struct Presentation::Parts {
  // The world and the input belong to the caller and must outlive the presentation, whose
  // destructor still calls input.
  World& world;
  Input& input;
  std::unique_ptr<RenderSurface> surface;
  // The surface again, seen as a window; it owns nothing and is null when drawing offscreen.
  SdlWindow* window = nullptr;
  std::unique_ptr<RenderWorld> renderWorld;
  std::unique_ptr<UiSystem> ui;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiPainter> painter;
  std::unique_ptr<MinimapRenderer> minimap;
  std::unique_ptr<UiRenderer> uiRenderer;
  std::unique_ptr<SdlInputSource> devices;
  // Null offscreen or when sound is not wanted, so it is tested before each use.
  std::unique_ptr<SdlAudioOutput> audio;

  // What the player last asked for (F11, the settings); the window manager may not oblige.
  bool fullscreen = false;

  Parts(World& w, Input& i) : world(w), input(i) {}
  // Runs before the members are destroyed, so input lets go of both sources while they still
  // exist. Either may be null: open() can fail before they are made, and offscreen there are no
  // devices.
  ~Parts() {
    if (devices) input.removeSource(*devices);
    if (ui) input.removeSource(*ui);
  }
};

namespace {

// Tries a window unless Offscreen is asked for, and an offscreen surface unless Window is.
// WindowOrOffscreen therefore takes the window when it opens and otherwise falls through to the
// second half.
std::variant<std::unique_ptr<RenderSurface>, std::string> openSurface(const PresentationOptions& o) {
  using S = PresentationOptions::Surface;
  std::string windowFault;
  if (o.surface != S::Offscreen) {
    auto window = SdlWindow::open("Golden Hour", o.size, o.dialect);
    if (auto* w = std::get_if<std::unique_ptr<SdlWindow>>(&window)) {
      (*w)->setIcon(o.icon);
      return std::unique_ptr<RenderSurface>(std::move(*w));
    }
    windowFault = std::get<std::string>(window);
    // Only a run that insists on a window ends here.
    if (o.surface == S::Window) return windowFault;
  }
  auto offscreen = OffscreenSurface::open(o.size, o.dialect);
  if (auto* s = std::get_if<std::unique_ptr<OffscreenSurface>>(&offscreen))
    return std::unique_ptr<RenderSurface>(std::move(*s));
  return "cannot render offscreen: " + std::get<std::string>(offscreen);
}

}  // namespace

std::variant<std::unique_ptr<Presentation>, std::string> Presentation::open(World& world, Input& input,
                                                                           const PresentationOptions& options) {
  // Held by a unique_ptr from the start, so each early return below also tears down whatever has
  // been built by then.
  auto parts = std::make_unique<Parts>(world, input);
  auto surface = openSurface(options);
  if (auto* fault = std::get_if<std::string>(&surface)) return *fault;
  parts->surface = std::move(std::get<std::unique_ptr<RenderSurface>>(surface));
  // Gives null for an offscreen surface; whether devices and sound are set up further down hangs
  // on this.
  parts->window = dynamic_cast<SdlWindow*>(parts->surface.get());
  parts->renderWorld = std::make_unique<RenderWorld>(world);
  auto renderer = Renderer::create(*parts->surface, *parts->renderWorld);
  if (auto* fault = std::get_if<std::string>(&renderer)) return *fault;
  parts->renderer = std::move(std::get<std::unique_ptr<Renderer>>(renderer));
  if (options.renderScale) parts->renderer->setRenderScale(*options.renderScale);
  auto painter = UiPainter::create(parts->surface->dialect());
  if (auto* fault = std::get_if<std::string>(&painter)) return *fault;
  parts->painter = std::move(std::get<std::unique_ptr<UiPainter>>(painter));

  // Canvases first, so that a finger on a touch control counts in the same frame.
  parts->ui = std::make_unique<UiSystem>(world);
  const PixelSize size = parts->surface->size();
  // The canvases get their size here, before the first frame, in the same pixels the surface draws
  // at.
  parts->ui->setScreenSize(Vec2(float(size.width), float(size.height)));
  input.addSource(*parts->ui);
  parts->minimap = std::make_unique<MinimapRenderer>(*parts->renderer, *parts->painter, *parts->renderWorld, parts->ui.get());
  parts->uiRenderer = std::make_unique<UiRenderer>(*parts->ui, *parts->painter);
  parts->renderer->addOverlay(*parts->minimap);
  parts->renderer->addOverlay(*parts->uiRenderer);
  if (parts->window) {
    // Static, so the empty map lasts as long as the program and no source can outlive it.
    static const InputMap kNoNamedInput;
    parts->devices = std::make_unique<SdlInputSource>(options.inputs ? *options.inputs : kNoNamedInput,
                                                      options.gamepadMappings, options.keyBindings);
    input.addSource(*parts->devices);
    if (options.sound) parts->audio = SdlAudioOutput::open(world);
  }
  // The constructor is private, which make_unique could not reach.
  return std::unique_ptr<Presentation>(new Presentation(std::move(parts)));
}

Presentation::Presentation(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defaulted here rather than in the header because unique_ptr needs the whole of Parts to destroy
// it.
Presentation::~Presentation() = default;

// Call it once a frame, before drawing. The queue is emptied even after a quit event, so the later
// events still reach the devices and canvases, and the false is returned at the end. Offscreen it
// returns true at once.
bool Presentation::pumpEvents() {
  Parts& p = *parts_;
  if (!p.window) return true;
  // The pointer is held for looking while the last frame's camera asked for it; a held pointer is
  // hidden, so its clicks reach no button on the screen.
  const bool looking = p.input.pointerLookAsked();
  p.window->holdPointer(looking);
  p.devices->setPointerLook(looking);
  SDL_Event e;
  bool open = true;
  // Mouse events that SDL makes up from touches are left out: the fingers come on their own.
  auto isMouse = [looking](uint32_t which) { return which != SDL_TOUCH_MOUSEID && !looking; };
  while (SDL_PollEvent(&e)) {
    p.devices->handleEvent(e);
    // Asked anew for each event, as the window may change size between two of them.
    const PixelSize size = p.window->size();
    const Vec2 screen(float(size.width), float(size.height));
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_KEYDOWN:
        // Key repeat is ignored, or holding F11 would flip the window back and forth. The flip
        // starts from what was last asked for, not from what the desktop granted.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!p.fullscreen);
        break;
      case SDL_WINDOWEVENT:
        // Minimising pauses and losing focus mutes. The two are undone by their own events, so a
        // window that is restored without focus plays on muted.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && p.audio) p.audio->setPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && p.audio) p.audio->setPaused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && p.audio) p.audio->setMuted(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && p.audio) p.audio->setMuted(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The mouse is pointer 0 for the canvases; the fingers are numbered from 1, so the two
        // never share a number.
        if (e.button.button == SDL_BUTTON_LEFT && isMouse(e.button.which))
          p.ui->pointerDown(0, Vec2(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && isMouse(e.button.which))
          p.ui->pointerUp(0, Vec2(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (isMouse(e.motion.which)) p.ui->pointerMove(0, Vec2(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        // SDL gives a finger's place as a fraction of the window, hence the scaling: (0.5, 0.5) in
        // 1280x720 becomes (640, 360).
        p.ui->pointerDown(1 + int(e.tfinger.fingerId), Vec2(e.tfinger.x, e.tfinger.y) * screen);
        break;
      case SDL_FINGERMOTION:
        p.ui->pointerMove(1 + int(e.tfinger.fingerId), Vec2(e.tfinger.x, e.tfinger.y) * screen);
        break;
      case SDL_FINGERUP:
        p.ui->pointerUp(1 + int(e.tfinger.fingerId), Vec2(e.tfinger.x, e.tfinger.y) * screen);
        break;
      default:
        break;
    }
  }
  // Asked after the loop, when the canvases have had all of this call's presses and releases;
  // inside it the answer could still change.
  p.devices->setMouseLeftTaken(p.ui->pointerCaptured(0));
  if (p.audio) p.audio->poll();
  return open;
}

void Presentation::renderFrame() {
  // The player hears from where the world is seen.
  if (auto* out = parts_->world.service<AudioOutput>()) {
    const Camera* camera = parts_->renderWorld->activeCamera();
    // Without an active camera the output is told there is no position, rather than left with the
    // last one.
    out->setListenerPosition(camera ? std::optional<Vec3>(camera->transform().position()) : std::nullopt);
  }
  // Placed after the listener's update, so sound keeps following the camera while nothing is
  // drawn.
  if (minimised()) return;
  parts_->renderer->render();
  parts_->surface->present();
}

Picture Presentation::capture() {
  // Makes this surface the one the pixels are read from, whatever was bound before.
  parts_->surface->bind();
  return readPixels(parts_->surface->size());
}

// Pairs are drawn/culled: 12 batches drawn and 5 culled read "batches 12/5". The phrases at the
// end appear only when they hold for the frame.
std::string Presentation::frameSummary() const {
  const RenderStats& s = parts_->renderer->stats();
  return "draws " + std::to_string(s.draws) + " triangles " + std::to_string(s.triangles) + " batches " +
         std::to_string(s.batchesDrawn) + "/" + std::to_string(s.batchesCulled) + " meshes " +
         std::to_string(s.meshesDrawn) + "/" + std::to_string(s.meshesCulled) + " (" + std::to_string(s.meshesBatched) +
         " in one batch) hidden " + std::to_string(s.batchesHidden) + " batches " + std::to_string(s.meshesHidden) +
         " meshes, pieces left out " + std::to_string(s.piecesLeftOut) + ", sky sectors cut " +
         std::to_string(s.skyGaps) + ", static rebuilds " + std::to_string(parts_->renderer->staticBatches().builds()) +
         (s.worldReused ? ", the still world's image reused" : "") +
         (s.frameReused ? ", the still frame reused" : "") +
         (s.worldHeld ? ", the world held behind a backdrop" : "") +
         (s.worldPatched ? ", the world drawn again only where it changed" : "") +
         (s.behindReused ? ", what lies behind the backdrop reused" : "") +
         (parts_->renderer->overdraw().empty() ? "" : "; " + parts_->renderer->overdraw());
}

std::string Presentation::contextVersion() const {
  parts_->surface->bind();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString gives null on failure, and a std::string must not be built from null.
  return version ? version : "";
}

bool Presentation::hasWindow() const { return parts_->window != nullptr; }
bool Presentation::minimised() const { return parts_->window && parts_->window->minimised(); }
void Presentation::setFullscreen(bool on) {
  // Returns before the wish is noted, so fullscreen() stays false in an offscreen run.
  if (!parts_->window) return;
  parts_->fullscreen = on;
  parts_->window->setFullscreen(on);
}
bool Presentation::fullscreen() const { return parts_->fullscreen; }

void Presentation::setRenderScale(float fraction) { parts_->renderer->setRenderScale(fraction); }
void Presentation::setVsync(bool on) {
  if (parts_->window) parts_->window->setVsync(on);
}

}  // namespace gh
