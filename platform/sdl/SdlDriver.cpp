#include "platform/sdl/SdlDriver.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "platform/sdl/Accelerometer.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GlDriverPreload.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/PoseInterpolator.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlInputMapper.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

namespace {

// Read when the video driver starts, so set before whichever start comes first.
void SetVideoHints() {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The accelerometer is read as a sensor (Accelerometer), not as a pretend joystick.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
}

}  // namespace

bool SdlDisplayAvailable() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  const bool chosen = set("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
  // No display to show a window on (a console or a CI box): do not even probe, since SDL would
  // settle for its invisible offscreen driver. Asking for a driver by name still works.
  if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
#endif
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SetVideoHints();
  // The events start opens SDL's D-Bus connection and library first; from there on SDL's video
  // start loads no library, so the GL driver loading beside it never waits for the loader.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  GlDriverPreload::Start();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A window nobody can see counts only when it was asked for (screenshot tests do).
  const bool usable = chosen || (driver != "offscreen" && driver != "dummy");
  // A usable driver stays up for the window that opens next: starting it again (a connection
  // to the display, its extensions, the GL library) would cost as much a second time. RunSdl's
  // SDL_Quit ends it.
  if (!usable) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return usable;
}

namespace {

// True while a frame would be plain black: no camera draws a view and no UI graphic is shown
// (the first frame of the app, before its first scene is built, is one).
bool OnlyBlackToShow(engine::Engine& engine) {
  if (const auto* reg = engine.FindSystem<engine::RenderRegistry>())
    for (const engine::Camera* c : reg->Cameras())
      if (c->isActive()) return false;
  if (const auto* events = engine.FindSystem<engine::EventSystem>()) {
    if (events->focus().Focused()) return false;
    // Asked only until the renderer starts, so these lists are made a few times at most.
    std::vector<engine::Canvas*> canvases;
    std::vector<engine::Graphic*> graphics;
    events->Canvases(canvases);
    engine::EventSystem::GraphicsInDrawOrder(canvases, graphics);
    for (const engine::Graphic* g : graphics)
      if (g->IsDrawn()) return false;
  }
  return true;
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

namespace {

long long SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A scene is built and no other is on its way.
bool SceneShown() {
  return engine::SceneManager::ActiveSceneIndex() >= 0 && !engine::SceneManager::IsLoading();
}

// The app's first scene is still being prepared.
bool FirstSceneLoading() {
  return engine::SceneManager::ActiveSceneIndex() < 0 && engine::SceneManager::IsLoading();
}

// Everything that lives while the window is open, torn down in reverse order of creation.
class SdlSession {
 public:
  SdlSession(engine::Engine& engine, const SdlOptions& options)
      : engine_(engine), options_(options), input_(&engine) {}
  ~SdlSession();
  bool Start();
  int Run(SdlRunStats& stats);

 private:
  void UpdateSizes();
  void ApplySwapInterval();
  // Waits out the rest of this draw's share of the display's refresh, when pacing.
  void Pace(bool realTime);
  // The renderer and the gamepads, which a first frame drawn before any scene does not need.
  bool FinishStart();
  void OpenAudio();
  void InstallAudioWhenOpen();
  // One game step: this step's events, then the engine's frame.
  void Step();
  void ReadEvents();
  void Draw(float alpha);
  bool Finished() const;
  std::string DataFolder() const;

  engine::Engine& engine_;
  const SdlOptions& options_;
  SdlWindow window_;
  std::unique_ptr<GlRenderer> renderer_;
  SdlInputMapper input_;
  std::unique_ptr<Accelerometer> accelerometer_;  // null without one (a desktop)
  FramePacer pacer_;
  PoseInterpolator poses_;
  bool audioInstalled_ = false;
  std::future<std::unique_ptr<SdlAudioBackend>> audioOpening_;
  bool audioTried_ = false;
  bool quit_ = false;
  bool screenshotRequested_ = false;
  int screenshotResult_ = 0;
  bool screenshotTaken_ = false;
  bool scenePictured_ = false;  // a frame showing a built scene has been on screen
  // More than a background load's preparation ever takes; a load held back by its caller
  // (never the first one) goes back to the clock after these.
  static constexpr int kFirstLoadSteps = 16;
  long stepsRun_ = 0;
  int appliedSwap_ = -1;
  bool vsyncActive_ = false;
  int refreshRate_ = SdlOptions::kFallbackRefreshRate;
  glm::ivec2 drawable_{0};
  glm::ivec2 windowed_{0};  // the last size seen out of full screen
};

SdlSession::~SdlSession() {
  if (audioOpening_.valid()) audioOpening_.wait();  // SDL must not quit under the worker
  // The mixer goes before SDL does; the engine falls back to its silent backend.
  if (audioInstalled_) engine_.System<engine::AudioSystem>().SetBackend(nullptr);
  engine_.framesDrawn = false;
  accelerometer_.reset();
  renderer_.reset();  // needs the GL context, which the window still holds
  window_.Close();
  SDL_Quit();
}

bool SdlSession::Start() {
  SetVideoHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error("SDL video could not start: {}", SDL_GetError());
    return false;
  }
  GlDriverPreload::Finish();
  if (!window_.Open(options_.title, options_.width, options_.height, options_.fullscreen,
                    engine::Application::antiAliasing))
    return false;
  engine::Log::Info("window: {} on {} ({})", SDL_GetCurrentVideoDriver(),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  engine_.framesDrawn = true;

  input_.onQuit = [this] { quit_ = true; };
  input_.onToggleFullscreen = [this] { window_.ToggleFullscreen(); };
  input_.onScreenshot = [this] { screenshotRequested_ = true; };
  windowed_ = glm::ivec2(options_.width, options_.height);
  // Every run starts from untouched input, as a headless one does, so a replay meets the same.
  engine::Input::Reset();
  UpdateSizes();
  if (engine::Application::drawPacing == engine::DrawPacing::Display)
    engine::Log::Info("window: drawing at the display's {} a second{}", refreshRate_,
                      window_.RefreshRate() > 0 ? "" : " (it does not say; assumed)");
  else
    engine::Log::Info("window: drawing unpaced");
  return true;
}

void SdlSession::UpdateSizes() {
  const glm::ivec2 win = window_.WindowSize();
  if (!window_.fullscreen()) windowed_ = win;
  drawable_ = window_.DrawableSize();
  const int refresh = window_.RefreshRate();
  refreshRate_ = refresh > 0 ? refresh : SdlOptions::kFallbackRefreshRate;
  engine::Screen::width = drawable_.x;
  engine::Screen::height = drawable_.y;
  input_.SetWindowSize(win.x, win.y, drawable_.x, drawable_.y);
}

void SdlSession::ApplySwapInterval() {
  const int want = std::max(engine::Application::vSyncCount, 0);
  if (want == appliedSwap_) return;
  appliedSwap_ = want;
  const bool ok = window_.SetSwapInterval(want);
  // With a refused interval the pacer keeps the rate; a refused 0 (some X servers) is harmless.
  vsyncActive_ = ok && want > 0;
  if (!ok) engine::Log::Debug("swap interval {} refused: {}", want, SDL_GetError());
}

void SdlSession::Pace(bool realTime) {
  // A scripted screenshot wants its step as soon as it can get there.
  const bool paced = realTime && engine::Application::drawPacing == engine::DrawPacing::Display;
  pacer_.Wait(paced ? refreshRate_ : 0, vsyncActive_);
}

bool SdlSession::FinishStart() {
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init(drawable_.x, drawable_.y)) return false;
  // Gamepads already plugged in arrive as device events once this is up, as later ones do.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine::Log::Info("no game controller support: {}", SDL_GetError());
  accelerometer_ = Accelerometer::Open();
  return true;
}

// Sound waits until the first scene is on screen and then opens on a worker: finding the device
// can take a tenth of a second (longer when there is none, as SDL then waits for its device
// watcher to stop before trying the next driver), and no frame should wait for that. Until it
// is open the silent backend keeps time.
void SdlSession::OpenAudio() {
#ifdef __SANITIZE_ADDRESS__
  // The leak check at exit scans every thread's dynamic TLS from the sanitizer's own records, and
  // with the audio driver's libraries first opened on a worker those records go wrong and the
  // check itself crashes (seen with many windows on one display on a busy machine), as with the
  // GL libraries (GlDriverPreload). Sanitized builds open the device here, on the main thread.
  std::promise<std::unique_ptr<SdlAudioBackend>> opened;
  opened.set_value(SdlAudioBackend::Open());
  audioOpening_ = opened.get_future();
#else
  audioOpening_ = std::async(std::launch::async, SdlAudioBackend::Open);
#endif
}

void SdlSession::InstallAudioWhenOpen() {
  if (!audioOpening_.valid() ||
      audioOpening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  if (auto audio = audioOpening_.get()) {
    if (audio->usingDummyDriver()) {
      // Nobody would hear it: keep the silent backend's timing and never make a clip's samples.
      engine::Log::Info("audio: no device to hear it on; sounds only keep time");
    } else {
      engine_.System<engine::AudioSystem>().SetBackend(std::move(audio));
      audioInstalled_ = true;
    }
  }
}

std::string SdlSession::DataFolder() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  if (engine::Application::dataPath && !engine::Application::dataPath->empty())
    return *engine::Application::dataPath;
  return ".";
}

void SdlSession::ReadEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
    if (!options_.replay) {
      input_.Handle(e);
      continue;
    }
    // A replay's game input is all in the recording; the window's own keys still work.
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
    const SDL_Scancode key = e.key.keysym.scancode;
    if (key == SDL_SCANCODE_F11 || (key == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))
      window_.ToggleFullscreen();
    if (key == SDL_SCANCODE_F12) screenshotRequested_ = true;
  }
}

void SdlSession::Step() {
  UpdateSizes();
  if (!options_.replay) input_.BeginFrame();
  if (options_.beforeStep) options_.beforeStep(stepsRun_);
  ReadEvents();
  if (accelerometer_) input_.SetDeviceTilt(accelerometer_->Read());
  if (!options_.replay) input_.EndFrame(SdlOptions::kStepSeconds);

  if (const engine::InputRecording* replay = options_.replay) {
    const engine::RecordedStep& step = replay->Step(stepsRun_);
    engine::Input::Replay(step.input);
    engine::Screen::width = step.screenWidth;
    engine::Screen::height = step.screenHeight;
    for (char change : step.appPauses) engine_.SetApplicationPaused(change == 'p');
  } else if (options_.record) {
    engine::RecordedStep step;
    step.input = engine::Input::Capture();
    step.screenWidth = engine::Screen::width;
    step.screenHeight = engine::Screen::height;
    for (bool paused : input_.TakePauseChanges()) step.appPauses += paused ? 'p' : 'r';
    options_.record->Add(step);
  }

  engine_.Frame(SdlOptions::kStepSeconds);
  ++stepsRun_;
  poses_.Capture(engine_);
  if (options_.afterStep) options_.afterStep(stepsRun_);
}

void SdlSession::Draw(float alpha) {
  // The window may have changed size since the last step; draw at what it is now.
  if (options_.replay) UpdateSizes();
  if (renderer_) {
    poses_.Blend(alpha);
    renderer_->Render(drawable_.x, drawable_.y);
    poses_.Restore();
  } else {
    glViewport(0, 0, drawable_.x, drawable_.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Read back before the swap: the back buffer is what this frame drew.
  const bool due =
      options_.screenshotWhen ? options_.screenshotWhen() : stepsRun_ >= options_.screenshotFrames;
  const bool scripted = !options_.screenshotPath.empty() && due;
  if (scripted && !screenshotTaken_) {
    screenshotTaken_ = true;
    if (!WriteFramebufferPng(options_.screenshotPath, drawable_.x, drawable_.y))
      screenshotResult_ = 2;
  }
  if (screenshotRequested_) {
    screenshotRequested_ = false;
    WriteFramebufferPng(ScreenshotPathIn(DataFolder()), drawable_.x, drawable_.y);
  }
}

bool SdlSession::Finished() const {
  if (quit_ || engine::Application::quitRequested || screenshotTaken_) return true;
  if (options_.maxFrames > 0 && stepsRun_ >= options_.maxFrames) return true;
  return options_.replay && stepsRun_ >= options_.replay->frameCount();
}

int SdlSession::Run(SdlRunStats& stats) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto clock = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  const double step = SdlOptions::kStepSeconds;
  // A scripted screenshot wants the game at one exact step, as soon as it can get there.
  const bool realTime = options_.screenshotPath.empty();
  const double start = clock();
  double last = start;
  double owed = step;  // the first step runs at once
  long draws = 0;
  engine::Application::quitRequested = false;
  while (!Finished()) {
    const double now = clock();
    owed += now - last;
    last = now;
    if (!realTime) owed = step;
    int steps = 0;
    while (owed >= step && steps < SdlOptions::kMaxStepsPerDraw && !Finished()) {
      Step();
      owed -= step;
      ++steps;
    }
    // The steps the first scene's load waits for come back to back once the first frame is
    // shown: until that scene is built there is nothing to show but black, so waiting for the
    // clock would only hold the scene back. They are the same fixed steps with the same input, so
    // a recording replays alike; the game's clock simply starts that much ahead of the wall's.
    if (realTime && draws > 0 && !scenePictured_) {
      int burst = 0;
      for (; burst < kFirstLoadSteps && FirstSceneLoading() && !Finished(); ++burst) Step();
      if (burst > 0) last = clock();
    }
    if (owed > step) owed = std::fmod(owed, step);  // a stall: let the lost time go
    if (steps == 0) SDL_PumpEvents();  // the window stays responsive; events wait for a step
    ApplySwapInterval();
    // A step just ending the run is drawn as it is; otherwise part way to the next.
    const bool ending = Finished() && !quit_;
    // Before its first scene the app shows only the black that scene fades in from: the window's
    // first frame shows it at once, and the renderer (its programs, the canvases' glyphs) starts
    // after it, once the steps above have built the scene.
    if (!renderer_ && (draws > 0 || !OnlyBlackToShow(engine_))) {
      if (!FinishStart()) return 1;
    }
    Draw(realTime && !ending ? static_cast<float>(owed / step) : 1.0f);
    window_.Swap();
    // On the clock every process shares, so whoever started the game can tell how long the
    // first frame, and the first one showing a scene, took to appear (the start-up benchmark
    // does).
    if (++draws == 1)
      engine::Log::Info("window: first frame on screen at {} ns on the steady clock", SteadyNs());
    if (!scenePictured_ && renderer_ && SceneShown()) {
      scenePictured_ = true;
      engine::Log::Info("window: first picture of scene {} on screen at {} ns on the steady clock",
                        engine::SceneManager::ActiveSceneIndex(), SteadyNs());
    }
    // Once the first scene is on screen; a run ending before never needs sound.
    if (!audioTried_ && SceneShown() && !Finished()) {
      audioTried_ = true;
      OpenAudio();
    }
    InstallAudioWhenOpen();
    if (screenshotTaken_) break;
    Pace(realTime);
  }
  stats.steps = stepsRun_;
  stats.draws = draws;
  stats.seconds = clock() - start;
  stats.windowWidth = windowed_.x;
  stats.windowHeight = windowed_.y;
  stats.fullscreen = window_.fullscreen();
  engine::Log::Info(
      "window: {} steps and {} draws in {:.1f} s ({:.0f} draws a second); left at {}x{}{}",
      stats.steps, stats.draws, stats.seconds, stats.DrawsPerSecond(), stats.windowWidth,
      stats.windowHeight, stats.fullscreen ? " in full screen" : "");
  if (!options_.screenshotPath.empty() && !screenshotTaken_) {
    engine::Log::Error("the run ended after {} frames, before the screenshot at frame {}",
                       stepsRun_, options_.screenshotFrames);
    return 2;
  }
  return screenshotResult_;
}

}  // namespace

int RunSdl(engine::Engine& engine, const SdlOptions& options, SdlRunStats* stats) {
  SdlSession session(engine, options);
  if (!session.Start()) return 1;
  SdlRunStats own;
  return session.Run(stats ? *stats : own);
}

}  // namespace platform
