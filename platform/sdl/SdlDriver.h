#pragma once
// The desktop window driver: runs the engine's frames in an SDL window with OpenGL ES
// rendering, SDL_mixer sound and keyboard/mouse/touch/gamepad input.
#include <functional>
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
  // With a screenshot path: written at the first frame this answers true (asked after the frame's
  // updates, before it is drawn), instead of after screenshotFrames frames. Lets a tool catch a
  // moment of play (a speed reached, a panel shown) whenever it comes.
  std::function<bool()> screenshotWhen;
  int maxFrames = 0;    // 0: until the window closes or the game quits
  std::string dataDir;  // where F12 screenshots go (else Application::dataPath, else ".")
  std::string title = "Lanesplit";
};

// True when SDL can open a window someone can see (an X or Wayland display), or the driver named
// in SDL_VIDEODRIVER works (SDL_VIDEODRIVER=offscreen renders without any display, for
// screenshots and tests). False on a machine without a display even though SDL could fall back to
// its invisible offscreen driver: the caller then runs headless.
bool SdlDisplayAvailable();

// "1280x720" → width, height. False (values untouched) for anything else or sizes below 64.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Runs frames until the window is closed, Application::Quit is called, maxFrames have run or
// the screenshot is written. 0 on a normal end, 1 when no window could be opened (logged), 2
// when the screenshot could not be written. The engine should have its scenes registered and
// the first one requested.
int RunSdl(engine::Engine& engine, const SdlOptions& options);

}  // namespace platform
