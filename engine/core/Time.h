#pragma once
// Frame and physics time, written by the engine's frame loop and read by everything else.
#include <string>

namespace engine {

struct Time {
  static inline float deltaTime = 0.0f;          // scaled frame time
  static inline float unscaledDeltaTime = 0.0f;  // real frame time, after the stall clamp
  static inline float fixedDeltaTime = 0.02f;    // physics step
  static inline float maximumDeltaTime = 0.1f;   // a stall never feeds more than this into a frame
  static inline float timeScale = 1.0f;
  static inline double time = 0.0;          // scaled seconds since start
  static inline double unscaledTime = 0.0;  // real seconds since start
  static inline long frameCount = 0;
  static inline bool inFixedStep = false;  // true while FixedUpdate and the physics step run

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = unscaledTime = 0.0;
    frameCount = 0;
    inFixedStep = false;
  }
};

// How the window draws between the game's fixed steps (which stay 30 a second either way; a draw
// only shows the poses blended between the last two steps).
enum class DrawPacing {
  Display,  // at the display's refresh rate (60 a second where it does not say), never faster
  Unpaced,  // as fast as it renders, for benchmarks
};

// Application-wide settings that the platform driver honours.
struct Application {
  static inline int targetFrameRate = 30;  // the game's per-frame amounts assume 30 fps
  static inline int vSyncCount = 0;
  // The one pacing switch: read at every draw, so an options screen may change it at any time.
  // The pacer holds the rate itself, whether or not the display honours vSyncCount.
  static inline DrawPacing drawPacing = DrawPacing::Display;
  static inline int antiAliasing = 0;
  static inline bool screenNeverSleeps = true;
  static inline bool quitRequested = false;
  static inline bool isFocused = true;
  static inline std::string* dataPath = nullptr;  // set by the app; the persistent data folder
  static void Quit() { quitRequested = true; }
};

// The drawable surface in pixels; the driver keeps it up to date.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
};

}  // namespace engine
