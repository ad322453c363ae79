// SDL, opened the first time the game calls it.
//
// SDL brings some fifty libraries with it (sound servers, X11, Wayland, codecs), and loading them
// takes a headless run, which never opens a window, longer than loading and starting its mission.
// So the program is not linked with SDL: each SDL function it calls is defined here, and looks
// the real one up in libSDL2 on its first call. A machine without the library gets an error from
// SDL_InitSubSystem (and SDL_GetError says why), as it would for a missing display.
#include <SDL.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

// The static runs dlopen once, on the first call, and keeps a null result too, so a failed load is
// not tried again. The handle is not closed anywhere here, which keeps the function pointers
// cached by call and callVoid usable until the program ends.
void* library() {
  static void* const handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// Holds why the library failed to load; empty means no failure has been recorded. It is written at
// most once, by symbol, so the pointer SDL_GetError hands out from it stays good.
std::string& loadFault() {
  static std::string fault;
  return fault;
}

// Gives null both when the library is missing and when the library lacks the name; only the first
// case leaves a message in loadFault.
void* symbol(const char* name) {
  void* lib = library();
  if (!lib) {
    // dlerror clears its message once read and may then return null, which must not be appended to
    // a string. The empty check therefore lets only the first failed lookup read it.
    if (loadFault().empty()) loadFault() = std::string("SDL could not be loaded: ") + dlerror();
    return nullptr;
  }
  // The search goes through the library's own handle because this program defines functions of the
  // same names; a global search could find those and make a wrapper call itself.
  return dlsym(lib, name);
}

// Calls SDL's own Declared, found by name once; fallback is the answer when SDL is not there.
template <auto& Declared, class R, class... Args>
R call(const char* name, R fallback, Args... args) {
  using Function = std::remove_reference_t<decltype(Declared)>;
  // Declared is a template argument so that each SDL function gets its own static pointer.
  // SDL_DestroyWindow and SDL_GL_SwapWindow have the same parameter types, for example, and would
  // otherwise share one. A null is cached as well.
  static Function* const real = reinterpret_cast<Function*>(symbol(name));
  return real ? real(args...) : fallback;
}

// The counterpart of call for functions that return nothing: without the real function the call is
// dropped silently.
template <auto& Declared, class... Args>
void callVoid(const char* name, Args... args) {
  using Function = std::remove_reference_t<decltype(Declared)>;
  static Function* const real = reinterpret_cast<Function*>(symbol(name));
  if (real) real(args...);
}

}  // namespace

extern "C" {

const char* SDL_GetError(void) {
  static const char* const none = "";
  // This call comes before loadFault is read, so the load has been tried and its fault recorded
  // even when SDL_GetError is the first SDL function used. An error text from SDL itself takes
  // precedence.
  const char* e = call<SDL_GetError>("SDL_GetError", none);
  return *e ? e : loadFault().c_str();
}
// The fallback argument is evaluated on each call, so std::getenv runs even when SDL answers.
// Environment lookups thus work without the library.
char* SDL_getenv(const char* name) { return call<SDL_getenv>("SDL_getenv", std::getenv(name), name); }
SDL_bool SDL_SetHint(const char* name, const char* value) {
  return call<SDL_SetHint>("SDL_SetHint", SDL_FALSE, name, value);
}
// -1 is SDL's own failure value, so a caller that checks for a failed start needs no special case
// for a missing library.
int SDL_InitSubSystem(Uint32 flags) { return call<SDL_InitSubSystem>("SDL_InitSubSystem", -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { callVoid<SDL_QuitSubSystem>("SDL_QuitSubSystem", flags); }
// 0 means no event is waiting, so a loop that polls until the queue is empty ends at once; event
// is left unwritten.
int SDL_PollEvent(SDL_Event* event) { return call<SDL_PollEvent>("SDL_PollEvent", 0, event); }
int SDL_OpenURL(const char* url) { return call<SDL_OpenURL>("SDL_OpenURL", -1, url); }

// Windows and OpenGL contexts.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) { return call<SDL_GL_SetAttribute>("SDL_GL_SetAttribute", -1, attr, value); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  // The cast fixes R as SDL_Window*. A bare nullptr would make R std::nullptr_t, which the real
  // function's result cannot convert to.
  return call<SDL_CreateWindow>("SDL_CreateWindow", static_cast<SDL_Window*>(nullptr), title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { callVoid<SDL_DestroyWindow>("SDL_DestroyWindow", window); }
Uint32 SDL_GetWindowFlags(SDL_Window* window) { return call<SDL_GetWindowFlags>("SDL_GetWindowFlags", Uint32(0), window); }
// SDL also uses 0 for failure here, so it cannot be mistaken for a real window.
Uint32 SDL_GetWindowID(SDL_Window* window) { return call<SDL_GetWindowID>("SDL_GetWindowID", Uint32(0), window); }
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  return call<SDL_SetWindowFullscreen>("SDL_SetWindowFullscreen", -1, window, flags);
}
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
  return call<SDL_GL_CreateContext>("SDL_GL_CreateContext", SDL_GLContext(nullptr), window);
}
void SDL_GL_DeleteContext(SDL_GLContext context) { callVoid<SDL_GL_DeleteContext>("SDL_GL_DeleteContext", context); }
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
  return call<SDL_GL_MakeCurrent>("SDL_GL_MakeCurrent", -1, window, context);
}
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
  // Without SDL neither w nor h is written, so callers need to set them beforehand if they read
  // them afterwards.
  callVoid<SDL_GL_GetDrawableSize>("SDL_GL_GetDrawableSize", window, w, h);
}
int SDL_GL_SetSwapInterval(int interval) { return call<SDL_GL_SetSwapInterval>("SDL_GL_SetSwapInterval", -1, interval); }
void SDL_GL_SwapWindow(SDL_Window* window) { callVoid<SDL_GL_SwapWindow>("SDL_GL_SwapWindow", window); }

// Keyboard, mouse and gamepads.
const Uint8* SDL_GetKeyboardState(int* numkeys) {
  // The fallback is a null array and numkeys stays unwritten, so the result has to be checked
  // before it is indexed by scancode.
  return call<SDL_GetKeyboardState>("SDL_GetKeyboardState", static_cast<const Uint8*>(nullptr), numkeys);
}
// 0 reads as no button held; x and y are not written in that case.
Uint32 SDL_GetMouseState(int* x, int* y) { return call<SDL_GetMouseState>("SDL_GetMouseState", Uint32(0), x, y); }
SDL_bool SDL_GetRelativeMouseMode(void) { return call<SDL_GetRelativeMouseMode>("SDL_GetRelativeMouseMode", SDL_FALSE); }
int SDL_SetRelativeMouseMode(SDL_bool enabled) {
  return call<SDL_SetRelativeMouseMode>("SDL_SetRelativeMouseMode", -1, enabled);
}
// With a count of 0, a loop over the device indices has nothing to open.
int SDL_NumJoysticks(void) { return call<SDL_NumJoysticks>("SDL_NumJoysticks", 0); }
SDL_bool SDL_IsGameController(int index) { return call<SDL_IsGameController>("SDL_IsGameController", SDL_FALSE, index); }
SDL_GameController* SDL_GameControllerOpen(int index) {
  return call<SDL_GameControllerOpen>("SDL_GameControllerOpen", static_cast<SDL_GameController*>(nullptr), index);
}
void SDL_GameControllerClose(SDL_GameController* c) { callVoid<SDL_GameControllerClose>("SDL_GameControllerClose", c); }
Uint8 SDL_GameControllerGetButton(SDL_GameController* c, SDL_GameControllerButton b) {
  return call<SDL_GameControllerGetButton>("SDL_GameControllerGetButton", Uint8(0), c, b);
}
Sint16 SDL_GameControllerGetAxis(SDL_GameController* c, SDL_GameControllerAxis a) {
  // 0 is a centred stick or a released trigger, so the fallback reads as no input.
  return call<SDL_GameControllerGetAxis>("SDL_GameControllerGetAxis", Sint16(0), c, a);
}
const char* SDL_GetScancodeName(SDL_Scancode code) {
  static const char* const none = "";
  return call<SDL_GetScancodeName>("SDL_GetScancodeName", none, code);
}
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  return call<SDL_RWFromFile>("SDL_RWFromFile", static_cast<SDL_RWops*>(nullptr), file, mode);
}
int SDL_GameControllerAddMappingsFromRW(SDL_RWops* rw, int freerw) {
  // A nonzero freerw makes SDL close rw itself, after which the caller must not use or close it
  // again.
  return call<SDL_GameControllerAddMappingsFromRW>("SDL_GameControllerAddMappingsFromRW", -1, rw, freerw);
}

// The window's icon.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
  // SDL does not copy the pixels into such a surface: the caller keeps owning them and must keep
  // them alive until the surface is freed.
  return call<SDL_CreateRGBSurfaceWithFormatFrom>("SDL_CreateRGBSurfaceWithFormatFrom", static_cast<SDL_Surface*>(nullptr),
                                                  pixels, width, height, depth, pitch, format);
}
void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) { callVoid<SDL_SetWindowIcon>("SDL_SetWindowIcon", window, icon); }
void SDL_FreeSurface(SDL_Surface* surface) { callVoid<SDL_FreeSurface>("SDL_FreeSurface", surface); }

// Sound.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowed_changes) {
  // 0 is SDL's failure value, never an opened device. On the fallback path obtained is not filled
  // in.
  return call<SDL_OpenAudioDevice>("SDL_OpenAudioDevice", SDL_AudioDeviceID(0), device, iscapture, desired, obtained,
                                   allowed_changes);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
  // SDL opens a device paused, so a call with pause_on 0 is needed before any sound is heard.
  callVoid<SDL_PauseAudioDevice>("SDL_PauseAudioDevice", dev, pause_on);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) { callVoid<SDL_CloseAudioDevice>("SDL_CloseAudioDevice", dev); }

}  // extern "C"
