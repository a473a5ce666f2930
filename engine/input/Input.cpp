#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/input/InputFrame.h"

namespace engine {

namespace {

struct ButtonState {
  bool held = false;
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
};

// Edges come from comparing with the stored state, so repeating the same report adds none. They
// add up within a frame: a press and a release between two NewFrame calls leave down and up both
// true with held false, so a quick tap is still seen.
void SetButtonState(ButtonState& b, bool held) {
  if (held && !b.held) b.down = true;
  if (!held && b.held) b.up = true;
  b.held = held;
}

constexpr int kMouseButtons = 3;

struct State {
  std::vector<Touch> touches;
  std::map<std::string, ButtonState> buttons;
  std::array<ButtonState, kMouseButtons> mouse;
  glm::vec2 mouseDelta{0.0f};
  bool mouseKnown = false;
  bool backDown = false;
  // Names already warned about. Reset keeps them, so an unknown axis polled every frame is logged
  // once per run.
  std::set<std::string> warnedAxes;
  // Held across a scene load: ignored until let go.
  std::set<int> ignoredFingers;
  std::set<std::string> ignoredButtons;
  std::array<bool, kMouseButtons> ignoredMouse{};
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
  static State s;
  return s;
}

// The pointer goes into the touches vector and holds only until that vector is next changed in
// size.
Touch* FindTouch(int fingerId) {
  for (Touch& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Must pass before a button number is cast to size_t: -1 would become a huge index.
bool ValidMouseButton(int button) { return button >= 0 && button < kMouseButtons; }

// The first finger is also the primary pointer, so code that reads the mouse button and position
// (a colour picker's drag) works on a touch screen and in scripted runs. Repeating what the mouse
// already reported (the desktop feeds its mouse as this finger too) changes nothing.
constexpr int kPrimaryFinger = 0;

// A mouse button held across a scene load stays up until it is really let go.
void SetMouseState(int button, bool down) {
  State& s = S();
  const auto b = static_cast<size_t>(button);
  // While the button is ignored, down reports are dropped. The first up report ends that and goes
  // on to SetButtonState, where held is already false after ReleaseHeld, so no release edge
  // appears.
  if (s.ignoredMouse[b]) {
    if (down) return;
    s.ignoredMouse[b] = false;
  }
  SetButtonState(s.mouse[b], down);
}

void PointPrimary(const glm::vec2& position, bool down) {
  State& s = S();
  // Needs the old mousePosition, which is why that is overwritten only afterwards. Steps add up:
  // from x = 100, reports of 110 and 105 in one frame give +10 and -5, a delta of 5.
  if (s.mouseKnown) s.mouseDelta += position - Input::mousePosition;
  s.mouseKnown = true;
  Input::mousePosition = position;
  SetMouseState(0, down);
}

// With both buttons held the two cancel out: 1 - 1 = 0.
float ButtonAxis(const char* negative, const char* positive) {
  return (Input::GetButton(positive) ? 1.0f : 0.0f) - (Input::GetButton(negative) ? 1.0f : 0.0f);
}

glm::vec2 PointerDelta() {
  // The front touch is the first in the list, which need not be finger 0.
  if (!S().touches.empty()) return S().touches.front().deltaPosition;
  return S().mouseDelta;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Warn("Input::GetTouch({}): only {} touches", index, touchCount());
    return Touch{};
  }
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

float Input::GetAxis(const std::string& axis) {
  // With the default scale of 0.1, a movement of 20 pixels reads as 2.
  if (axis == "Mouse X") return PointerDelta().x * pointerAxisScale;
  if (axis == "Mouse Y") return PointerDelta().y * pointerAxisScale;
  if (axis == "Horizontal") return ButtonAxis("Left", "Right");
  if (axis == "Vertical") return ButtonAxis("Brake", "Accelerate");
  if (S().warnedAxes.insert(axis).second) Log::Warn("Input::GetAxis: unknown axis \"{}\"", axis);
  return 0.0f;
}

bool Input::GetMouseButtonDown(int button) {
  return ValidMouseButton(button) && S().mouse[static_cast<size_t>(button)].down;
}
bool Input::GetMouseButton(int button) {
  return ValidMouseButton(button) && S().mouse[static_cast<size_t>(button)].held;
}
bool Input::GetMouseButtonUp(int button) {
  return ValidMouseButton(button) && S().mouse[static_cast<size_t>(button)].up;
}

bool Input::GetBackKeyDown() { return S().backDown; }

bool Input::GetButton(const std::string& name) {
  // Unlike operator[], find adds no entry for a name that is only asked about, so queries do not
  // change what Capture records.
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.held;
}
bool Input::GetButtonDown(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.down;
}
bool Input::GetButtonUp(const std::string& name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.up;
}

void Input::NewFrame() {
  State& s = S();
  // Finished touches must go before the loop below, which would otherwise turn them Stationary and
  // keep them listed with no finger down.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  for (auto& [name, b] : s.buttons) b.down = b.up = false;
  for (ButtonState& b : s.mouse) b.down = b.up = false;
  s.mouseDelta = glm::vec2(0.0f);
  s.backDown = false;
  mouseScrollDelta = glm::vec2(0.0f);
}

void Input::SetTouch(int fingerId, const glm::vec2& position) {
  if (S().ignoredFingers.count(fingerId)) return;
  if (fingerId == kPrimaryFinger) PointPrimary(position, true);
  Touch* t = FindTouch(fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    // A finger lifted and put down again within one frame counts as a new touch.
    if (t)
      *t = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
    else
      S().touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    return;
  }
  const glm::vec2 step = position - t->position;
  // Added up, since several moves may arrive in one frame. For a touch past its first frame, moves
  // of +5 and -5 leave a delta of 0, yet the phase becomes Moved.
  t->deltaPosition += step;
  t->position = position;
  // A touch keeps Began for its first frame, whatever happens to it then.
  if (t->phase != TouchPhase::Began && step != glm::vec2(0.0f)) t->phase = TouchPhase::Moved;
}

// A finger held across a scene load is let go without ever having been down in this scene.
static bool ForgetIgnoredFinger(int fingerId) {
  if (!S().ignoredFingers.erase(fingerId)) return false;
  // Ends the ignoring of button 0 as well; otherwise the next press of finger 0 would begin a
  // touch but leave the button up.
  if (fingerId == kPrimaryFinger) SetMouseState(0, false);
  return true;
}

void Input::EndTouch(int fingerId) {
  if (ForgetIgnoredFinger(fingerId)) return;
  if (Touch* t = FindTouch(fingerId)) {
    if (fingerId == kPrimaryFinger) SetMouseState(0, false);
    // The touch stays listed as Ended so that the game can see it this frame; the next NewFrame
    // removes it.
    if (t->phase != TouchPhase::Canceled) t->phase = TouchPhase::Ended;
  } else {
    Log::Debug("Input::EndTouch({}): no such touch", fingerId);
  }
}

void Input::CancelTouch(int fingerId) {
  if (ForgetIgnoredFinger(fingerId)) return;
  if (Touch* t = FindTouch(fingerId)) {
    if (fingerId == kPrimaryFinger) SetMouseState(0, false);
    t->phase = TouchPhase::Canceled;
  }
}

void Input::SetAcceleration(const glm::vec3& a) { acceleration = a; }

void Input::PressBack() { S().backDown = true; }

void Input::SetButton(const std::string& name, bool down) {
  State& s = S();
  if (s.ignoredButtons.count(name)) {
    // The release only ends the ignoring. The entry in buttons is left alone, so the game sees no
    // up edge, and the next press counts as a new one.
    if (!down) s.ignoredButtons.erase(name);
    return;
  }
  SetButtonState(s.buttons[name], down);
}

void Input::SetMouse(const glm::vec2& position, bool down) {
  // The first position ever seen is not a movement.
  PointPrimary(position, down);
  mousePresent = true;
}

void Input::SetMouseButton(int button, bool down) {
  if (!ValidMouseButton(button)) {
    Log::Warn("Input::SetMouseButton: no mouse button {}", button);
    return;
  }
  SetMouseState(button, down);
}

void Input::AddScroll(float steps) { mouseScrollDelta.y += steps; }

// Notes what is held before clearing it. The ignored sets are only added to here, so a second call
// before a finger or key is lifted forgets nothing.
void Input::ReleaseHeld() {
  State& s = S();
  for (Touch& t : s.touches) {
    // A finished touch has already had its release, so ignoring its finger would swallow that
    // finger's next press.
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      s.ignoredFingers.insert(t.fingerId);
    t.phase = TouchPhase::Canceled;
  }
  for (auto& [name, b] : s.buttons) {
    if (b.held) s.ignoredButtons.insert(name);
    b = ButtonState{};
  }
  for (size_t i = 0; i < s.mouse.size(); ++i) {
    if (s.mouse[i].held) s.ignoredMouse[i] = true;
    s.mouse[i] = ButtonState{};
  }
  s.mouseDelta = glm::vec2(0.0f);
  s.backDown = false;
  mouseScrollDelta = glm::vec2(0.0f);
}

void Input::Reset() {
  State& s = S();
  s.ignoredFingers.clear();
  s.ignoredButtons.clear();
  s.ignoredMouse = {};
  s.touches.clear();
  s.buttons.clear();
  s.mouse = {};
  s.mouseDelta = glm::vec2(0.0f);
  s.mouseKnown = false;
  s.backDown = false;
  acceleration = glm::vec3(0.0f, 0.0f, -1.0f);
  mousePosition = glm::vec2(0.0f);
  lastDevice = Device::Touch;
  mousePresent = false;
  mouseScrollDelta = glm::vec2(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Capture and replay

bool InputFrame::operator==(const InputFrame& o) const {
  auto sameTouch = [](const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.position == b.position &&
           a.deltaPosition == b.deltaPosition && a.phase == b.phase;
  };
  // Given both end iterators, std::equal also compares lengths, so lists of different sizes are
  // unequal and neither is read past its end.
  return std::equal(touches.begin(), touches.end(), o.touches.begin(), o.touches.end(),
                    sameTouch) &&
         acceleration == o.acceleration && mousePresent == o.mousePresent &&
         mousePosition == o.mousePosition && mouseDelta == o.mouseDelta &&
         std::equal(mouse, mouse + 3, o.mouse) && buttons == o.buttons && back == o.back &&
         scroll == o.scroll;
}

namespace {

ButtonBits Bits(const ButtonState& b) { return ButtonBits{b.held, b.down, b.up}; }
ButtonState ToState(const ButtonBits& b) { return ButtonState{b.held, b.down, b.up}; }

}  // namespace

// The ignored sets are not stored: their effect is already in the touch and button states copied
// here.
InputFrame Input::Capture() {
  const State& s = S();
  InputFrame f;
  f.touches = s.touches;
  f.acceleration = acceleration;
  f.mousePresent = mousePresent;
  f.mousePosition = mousePosition;
  f.mouseDelta = s.mouseDelta;
  for (int i = 0; i < kMouseButtons; ++i) f.mouse[i] = Bits(s.mouse[static_cast<size_t>(i)]);
  for (const auto& [name, b] : s.buttons) f.buttons[name] = Bits(b);
  f.back = s.backDown;
  f.scroll = mouseScrollDelta.y;
  return f;
}

// The whole state is set as it was, not fed event by event: every edge, phase and movement is
// then the recorded one to the bit, whatever order the devices reported it in.
void Input::Replay(const InputFrame& f) {
  NewFrame();
  State& s = S();
  s.touches = f.touches;
  acceleration = f.acceleration;
  mousePresent = f.mousePresent;
  mousePosition = f.mousePosition;
  s.mouseDelta = f.mouseDelta;
  // The frame does not carry mouseKnown, so it is worked out from a present mouse or a touch of
  // finger 0, which is why touches must be assigned first. Once true it stays true.
  s.mouseKnown = s.mouseKnown || f.mousePresent || FindTouch(0) != nullptr;
  for (int i = 0; i < kMouseButtons; ++i) s.mouse[static_cast<size_t>(i)] = ToState(f.mouse[i]);
  // Emptied first, so that a button the frame does not list cannot stay held from before.
  s.buttons.clear();
  for (const auto& [name, bits] : f.buttons) s.buttons[name] = ToState(bits);
  s.backDown = f.back;
  mouseScrollDelta = glm::vec2(0.0f, f.scroll);
}

}  // namespace engine
