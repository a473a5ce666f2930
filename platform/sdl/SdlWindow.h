#pragma once
// The game's window and its OpenGL ES 3.0 context.
#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace platform {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Needs SDL's video subsystem. False (logged) when no window or context can be made.
  bool Open(const std::string& title, int width, int height, bool fullscreen, int msaaSamples);
  void Close();
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  // Asks for a swap interval (0 off, 1 every refresh, 2 every other); false when refused.
  bool SetSwapInterval(int interval);

  glm::ivec2 WindowSize() const;    // SDL's coordinates (mouse events)
  glm::ivec2 DrawableSize() const;  // pixels
  // Refreshes a second of the display the window is on; 0 when the display does not say.
  int RefreshRate() const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace platform
