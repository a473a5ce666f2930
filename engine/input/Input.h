#pragma once
// The frame's input state, static like Time. Drivers call NewFrame() once per frame before
// feeding that frame's events (touches, mouse, tilt, keys); the game reads the result.
// Positions are screen pixels with the origin at the bottom-left, y up.
//
// Finger 0 is also the primary pointer: while it is down, mouse button 0 is held and
// mousePosition follows it, so code written against the mouse (drags, pickers) works on a touch
// screen and in headless scripts. Read touches() for the other fingers (a pinch).
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

struct InputFrame;

class Input {
 public:
  // Device tilt in g: x to the right, y up the screen, z out of it (flat on a table: z = -1).
  static inline glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
  static inline glm::vec2 mousePosition{0.0f};
  // A mouse has reported a position (SetMouse) since the last Reset; finger 0 moves
  // mousePosition without making a mouse present.
  static inline bool mousePresent = false;
  static inline glm::vec2 mouseScrollDelta{0.0f};  // y: wheel steps this frame
  // "Mouse X"/"Mouse Y" are the pointer's movement this frame in pixels times this.
  static inline float pointerAxisScale = 0.1f;

  // What the player used last, so on-screen hints can name keys or gamepad buttons only for a
  // player who has them. Only what is shown follows it: it is no part of a recorded ride.
  enum class Device { Touch = 0, Keyboard = 1, Gamepad = 2 };
  static inline Device lastDevice = Device::Touch;

  static int touchCount();
  // Out of range: a warning and a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // "Mouse X", "Mouse Y": pointer movement (the first touch's, else the mouse's), scaled.
  // "Horizontal", "Vertical": -1..1 from the "Left"/"Right" and "Brake"/"Accelerate" buttons.
  // Unknown axes read 0 (warned once).
  static float GetAxis(const std::string& axis);

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetBackKeyDown();

  // Named virtual buttons the desktop maps keys onto ("Accelerate", "Brake", "Boost", "Left",
  // "Right", ...). Unknown names are simply never pressed.
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);

  // ---- driver side ----
  // Starts a frame: forgets last frame's edges (button and key downs/ups, scroll, movement),
  // drops touches that ended or were cancelled and turns the rest Stationary.
  static void NewFrame();
  // A finger is at `position`: a new fingerId begins, a known one moves.
  static void SetTouch(int fingerId, const glm::vec2& position);
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);
  static void SetAcceleration(const glm::vec3& a);
  static void PressBack();
  static void SetButton(const std::string& name, bool down);
  // Moves the mouse and sets button 0.
  static void SetMouse(const glm::vec2& position, bool down);
  static void SetMouseButton(int button, bool down);
  static void AddScroll(float steps);
  // Back to nothing pressed, no touches, flat device.
  static void Reset();

  // The frame as it stands (call after the driver fed it, before the game reads it).
  static InputFrame Capture();
  // Starts a frame (NewFrame) and feeds it so that the game reads what Capture saw.
  static void Replay(const InputFrame& frame);

  // A new scene starts with nothing held: touches are cancelled and held buttons let go, and
  // whatever the device still holds is ignored until it is lifted (a finger, a key) and pressed
  // again, so a press that loaded a scene never acts in it. The device tilt stays.
  static void ReleaseHeld();
};

}  // namespace engine
