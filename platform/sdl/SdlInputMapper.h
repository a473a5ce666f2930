#pragma once
// Turns SDL events into the engine's input state, so the desktop plays like the phone: the mouse
// and touch screen are touches (the mouse also the primary pointer), the wheel and two-finger
// pinches scroll, the accelerometer (where there is one) or arrow keys / A-D / a gamepad's left
// stick tilt the device, keys and gamepad
// buttons press the on-screen controls by name, arrows/Tab/Enter and the d-pad, stick, A and B also
// drive the panels' focus (engine::FocusNavigator), Escape/Backspace/Back is the back key and
// window focus is the app's pause. It needs no window: tests feed it events made in memory.
#include <SDL2/SDL_events.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

class SdlInputMapper {
 public:
  // The finger id the mouse's left button appears under among the touches.
  static constexpr int kMouseFingerId = 0;
  // Seconds the tilt takes to swing from level to full when a key is pressed.
  static constexpr float kTiltRampSeconds = 0.2f;
  // Stick travel inside this fraction reads as centred (worn sticks drift).
  static constexpr float kStickDeadZone = 0.15f;
  // Wheel steps per unit of SDL's pinch distance (a fraction of the touch surface's diagonal).
  static constexpr float kPinchToScroll = 40.0f;

  // Pauses go to `engine` (or the current engine when null).
  explicit SdlInputMapper(engine::Engine* engine = nullptr);

  // Window size in SDL's coordinates and the drawable in pixels (they differ on HiDPI screens).
  void SetWindowSize(int windowW, int windowH, int drawableW, int drawableH);

  // Starts a frame of input (Input::NewFrame); call before feeding the frame's events.
  void BeginFrame();
  void Handle(const SDL_Event& e);
  // After the frame's events: moves the tilt toward where the keys and stick hold it, or to the
  // device's own while neither steers.
  void EndFrame(float unscaledDeltaTime);
  // The accelerometer's latest reading (Accelerometer::ToInput), or nothing without one.
  void SetDeviceTilt(std::optional<glm::vec3> tilt) { deviceTilt_ = tilt; }

  // Driver actions; unset ones are ignored.
  std::function<void()> onQuit;
  std::function<void()> onToggleFullscreen;
  std::function<void()> onScreenshot;

  // The app pauses (true) and resumes (false) passed on since the last call, in order.
  std::vector<bool> TakePauseChanges();

  float tilt() const { return tilt_; }
  bool paused() const { return paused_; }
  // Full key tilt, in g along x.
  float keyTilt = 1.0f;

 private:
  glm::vec2 MouseToPixels(int x, int y) const;
  glm::vec2 FingerToPixels(float x, float y) const;
  void HandleKey(const SDL_KeyboardEvent& k, bool down);
  void HandlePadButton(uint8_t button, bool down);
  void HandlePadAxis(uint8_t axis, int16_t value);
  // A named button is held while any key, pad button or trigger holding it is down.
  void Hold(const char* name, int sourceId, bool down);
  void ReleaseEverything();
  void SetPaused(bool paused);
  int FingerId(int64_t sdlFinger, bool create);
  float TiltTarget() const;

  engine::Engine* engine_;
  int windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
  bool mouseDown_ = false;
  glm::vec2 mousePos_{0.0f};
  std::map<int64_t, int> fingers_;
  std::map<std::string, std::set<int>> holders_;
  std::map<int, const char*> panelKeys_;  // held keys and the panel button each holds
  std::set<int> tiltLeft_, tiltRight_;
  float stickX_ = 0.0f;
  float tilt_ = 0.0f;
  std::optional<glm::vec3> deviceTilt_;
  bool paused_ = false;
  std::vector<bool> pauseChanges_;
};

}  // namespace platform
