#pragma once
// Runs the engine without a window: a fixed 1/30 s clock, silent audio (the audio system's default
// backend) and input that comes from code (the scenario runner) instead of a device.
//
// Input given to the driver is held and fed to engine::Input at the start of every frame the
// driver runs, before the engine's frame, exactly where a window driver would poll its events.
// So anything set between two frames is seen by the next one: a touch held now begins in the next
// frame, a lift shows in the frame after it was asked for, the back key is down for one frame.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Engine;
struct AsyncOperation;
struct RecordedStep;
}  // namespace engine

namespace platform {

class HeadlessDriver {
 public:
  static constexpr int kFramesPerSecond = 30;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

  explicit HeadlessDriver(engine::Engine& engine);

  engine::Engine& engine() { return engine_; }

  // Runs whole frames of kFrameSeconds each; RunFrames stops early once the game has quit.
  void StepFrame();
  // Runs one frame with a recorded step's input, screen size and app pauses in place of the
  // driver's own input, exactly as the window ran it.
  void StepRecorded(const engine::RecordedStep& step);
  void RunFrames(long count);
  // Frames for `seconds` of game clock, rounded to the nearest frame.
  static long FramesFor(double seconds);

  // Runs frames until `load` is done, at most maxFrames. False when it never completed.
  bool WaitFor(const engine::AsyncOperation& load, int maxFrames);

  // Touches are held until lifted; positions are screen pixels (origin bottom-left, y up).
  // Returns the finger id given to the new touch: the lowest one free, as phones do.
  int HoldTouch(const glm::vec2& pixels);
  // Moves a held touch; false when no such finger is down.
  bool MoveTouch(int fingerId, const glm::vec2& pixels);
  // The touch ends in the next frame; false when no such finger is down.
  bool LiftTouch(int fingerId);
  bool IsHeld(int fingerId) const;

  // Device acceleration; only x (sideways tilt) is changed by SetTilt.
  void SetTilt(float x);
  const glm::vec3& acceleration() const { return acceleration_; }
  // The back key goes down in the next frame (and only that frame).
  void PressBack() { backPending_ = true; }
  // A named virtual button ("Accelerate", "Boost", ...) held or released from the next frame.
  void SetButton(const std::string& name, bool held) { buttons_[name] = held; }

 private:
  void FeedInput();

  struct HeldTouch {
    glm::vec2 position{0.0f};
    bool lifting = false;  // lifted since the last frame: report the end once, then forget
  };

  engine::Engine& engine_;
  std::map<int, HeldTouch> touches_;
  // A phone lying flat, screen up, feels gravity along -z.
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
  bool backPending_ = false;
  std::map<std::string, bool> buttons_;
};

}  // namespace platform
