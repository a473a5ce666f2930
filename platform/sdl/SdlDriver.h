#pragma once
// The desktop window driver: runs the engine's frames in an SDL window with OpenGL ES
// rendering, SDL_mixer sound and keyboard/mouse/touch/gamepad input.
#include <functional>
#include <string>

namespace engine {
class Engine;
class InputRecording;
}  // namespace engine

namespace platform {

// The game runs in fixed steps of kStepSeconds, as headless does, so the same seed and the same
// input ride the same; the window draws in between, blending poses between the last two steps,
// as Application::drawPacing says: by default at the display's refresh rate. "Frames" below are
// game steps.
struct SdlOptions {
  static constexpr float kStepSeconds = 1.0f / 30.0f;
  // After a stall the game catches up by at most this many steps per draw, then lets time go.
  static constexpr int kMaxStepsPerDraw = 4;
  // The draw rate when the display does not tell its refresh rate.
  static constexpr int kFallbackRefreshRate = 60;

  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Written after screenshotFrames steps, then the run ends. Such a run steps once per draw, as
  // fast as it goes (unpaced), so the picture is the game exactly at that step.
  std::string screenshotPath;
  int screenshotFrames = 0;
  // With a screenshot path: written at the first frame this answers true (asked after the frame's
  // updates, before it is drawn), instead of after screenshotFrames frames. Lets a tool catch a
  // moment of play (a speed reached, a panel shown) whenever it comes.
  std::function<bool()> screenshotWhen;
  int maxFrames = 0;    // 0: until the window closes or the game quits
  std::string dataDir;  // where F12 screenshots go (else Application::dataPath, else ".")
  std::string title = "Lanesplit";

  // Each step's input is appended here as the game reads it.
  engine::InputRecording* record = nullptr;
  // The game reads this input instead of the devices; the run ends after its last step. The
  // window's own keys (full screen, screenshot, closing) still work.
  const engine::InputRecording* replay = nullptr;
  // Called before each step's events are read, with the number of steps run so far: tests push
  // synthetic events here.
  std::function<void(long)> beforeStep;
  // Called after each step (the engine's frame) with the number of steps run.
  std::function<void(long)> afterStep;
};

// What a window run did, for the log and for tests, and how the player left the window.
struct SdlRunStats {
  long steps = 0;
  long draws = 0;
  double seconds = 0.0;
  int windowWidth = 0, windowHeight = 0;  // its size out of full screen, in SDL's coordinates
  bool fullscreen = false;
  double DrawsPerSecond() const { return seconds > 0.0 ? draws / seconds : 0.0; }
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
int RunSdl(engine::Engine& engine, const SdlOptions& options, SdlRunStats* stats = nullptr);

}  // namespace platform
