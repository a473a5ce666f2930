#pragma once
// The desktop window driver: runs the engine's frames in an SDL window with OpenGL ES
// rendering, SDL_mixer sound and keyboard/mouse/touch/gamepad input.
#include <string>

namespace engine {
class Engine;
}

namespace platform {

struct SdlOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshotPath;  // written after screenshotFrames frames, then the run ends
  int screenshotFrames = 0;
  int maxFrames = 0;           // 0: until the window closes or the game quits
  std::string dataDir;         // where F12 screenshots go (else Application::dataPath, else ".")
  std::string title = "Lanesplit";
};

// True when SDL can open a video device here (an X or Wayland display, or the offscreen driver
// chosen with SDL_VIDEODRIVER=offscreen).
bool SdlDisplayAvailable();

// "1280x720" → width, height. False (values untouched) for anything else or sizes below 64.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Runs frames until the window is closed, Application::Quit is called, maxFrames have run or
// the screenshot is written. 0 on a normal end, 1 when no window could be opened (logged), 2
// when the screenshot could not be written. The engine should have its scenes registered and
// the first one requested.
int RunSdl(engine::Engine& engine, const SdlOptions& options);

}  // namespace platform
