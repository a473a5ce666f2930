#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

namespace {
// SDL reads these when the window and context are created, so they must be set before each
// attempt. The reset clears anything set earlier.
void SetContextAttributes(int msaaSamples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples);
}
}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const std::string& title, int width, int height, bool fullscreen,
                     int msaaSamples) {
  // Reopening frees the previous window and context first, so neither leaks.
  Close();
  width = std::clamp(width, 64, 16384);
  height = std::clamp(height, 64, 16384);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Multisampling is asked for once; a system that cannot do it gets a plain window.
  for (int samples : {msaaSamples, 0}) {
    // With msaaSamples = 4 the passes ask for 4, then 0; with 0 the first pass is already the
    // plain one and the loop stops after it.
    SetContextAttributes(samples);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_) {
      context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      // The window's pixel format was chosen with these attributes, so the next attempt needs a
      // new window, not just a new context.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (samples == 0) break;
  }
  if (!window_ || !context_) {
    engine::Log::Error("cannot open an OpenGL ES 3.0 window: {}", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  fullscreen_ = fullscreen;
  return true;
}

// The context goes before the window it was made for. Nulling both makes a second call, such as
// the destructor's after an explicit Close, do nothing.
void SdlWindow::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void SdlWindow::ToggleFullscreen() {
  if (!window_) return;
  const bool want = !fullscreen_;
  // fullscreen_ changes only after SDL accepts, so a refused switch leaves it matching the window.
  if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warn("full screen switch refused: {}", SDL_GetError());
    return;
  }
  fullscreen_ = want;
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

// Gives 0 by 0 while no window is open, as does DrawableSize.
glm::ivec2 SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  if (mode.refresh_rate > 0) return mode.refresh_rate;
  // A window out of full screen may have no mode of its own; its display's desktop mode has one.
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
  return 0;
}

glm::ivec2 SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

}  // namespace platform
