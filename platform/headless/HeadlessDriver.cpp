#include "platform/headless/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

namespace platform {

// Input is static like Time; a new run must not inherit fingers or keys (or a quit) from an
// earlier one.
HeadlessDriver::HeadlessDriver(engine::Engine& engine) : engine_(engine) {
  engine::Input::Reset();
  engine::Application::quitRequested = false;
}

void HeadlessDriver::StepFrame() {
  FeedInput();
  engine_.Frame(kFrameSeconds);
}

void HeadlessDriver::StepRecorded(const engine::RecordedStep& step) {
  engine::Input::Replay(step.input);
  engine::Screen::width = step.screenWidth;
  engine::Screen::height = step.screenHeight;
  for (char change : step.appPauses) engine_.SetApplicationPaused(change == 'p');
  engine_.Frame(kFrameSeconds);
}

void HeadlessDriver::RunFrames(long count) {
  // A game that has quit runs no further frames.
  for (long i = 0; i < count && !engine::Application::quitRequested; ++i) StepFrame();
}

long HeadlessDriver::FramesFor(double seconds) { return std::lround(seconds * kFramesPerSecond); }

bool HeadlessDriver::WaitFor(const engine::AsyncOperation& load, int maxFrames) {
  for (int i = 0; i < maxFrames && !load.isDone; ++i) StepFrame();
  return load.isDone;
}

int HeadlessDriver::HoldTouch(const glm::vec2& pixels) {
  int id = 0;
  while (touches_.count(id)) ++id;
  touches_[id] = HeldTouch{pixels, false};
  return id;
}

bool HeadlessDriver::MoveTouch(int fingerId, const glm::vec2& pixels) {
  auto it = touches_.find(fingerId);
  if (it == touches_.end() || it->second.lifting) return false;
  it->second.position = pixels;
  return true;
}

bool HeadlessDriver::LiftTouch(int fingerId) {
  auto it = touches_.find(fingerId);
  if (it == touches_.end() || it->second.lifting) return false;
  it->second.lifting = true;
  return true;
}

bool HeadlessDriver::IsHeld(int fingerId) const {
  auto it = touches_.find(fingerId);
  return it != touches_.end() && !it->second.lifting;
}

void HeadlessDriver::SetTilt(float x) { acceleration_.x = x; }

// Everything is re-sent every frame, the way a device reports its whole state at each poll, so
// the input module never has to guess what persists.
void HeadlessDriver::FeedInput() {
  using engine::Input;
  Input::NewFrame();
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (it->second.lifting) {
      Input::EndTouch(it->first);
      it = touches_.erase(it);
    } else {
      Input::SetTouch(it->first, it->second.position);
      ++it;
    }
  }
  Input::SetAcceleration(acceleration_);
  if (backPending_) Input::PressBack();
  backPending_ = false;
  for (const auto& [name, held] : buttons_) Input::SetButton(name, held);
}

}  // namespace platform
