#pragma once
// One 1280x720 window and renderer for a whole benchmark program. Header only, as every .cpp in
// bench/ is a program of its own.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace bench {

inline constexpr int kWidth = 1280, kHeight = 720;

// One window and renderer for the whole program, on the X display or else SDL's offscreen
// driver; `ok` is false when neither gives a 1280x720 window.
struct Display {
  platform::SdlWindow window;
  std::unique_ptr<platform::GlRenderer> renderer;
  bool ok = false;

  explicit Display(const char* title) {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!driver || !*driver)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    if (!window.Open(title, kWidth, kHeight, false, 0)) return;
    window.SetSwapInterval(0);  // may be refused (Xvfb); it then does not wait anyway
    renderer = std::make_unique<platform::GlRenderer>();
    ok = renderer->Init() && window.DrawableSize() == glm::ivec2(kWidth, kHeight);
  }
  ~Display() {
    renderer.reset();
    window.Close();
    SDL_Quit();
  }
  // One frame drawn and shown; the software rasteriser finishes it before the next one is timed.
  void Frame() {
    renderer->Render(kWidth, kHeight);
    window.Swap();
    glFinish();
  }
  // LANESPLIT_BENCH_SHOT=<folder> keeps a picture of each case, to see what was measured.
  static void KeepShot(const std::string& name) {
    if (const char* shots = std::getenv("LANESPLIT_BENCH_SHOT"))
      platform::WriteFramebufferPng(std::string(shots) + "/" + name + ".png", kWidth, kHeight);
  }
};

}  // namespace bench
