// The desktop-to-game input mapping, fed with SDL events built in memory (no display needed).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/sdl/Accelerometer.h"
#include "platform/sdl/SdlInputMapper.h"

using engine::Input;
using engine::TouchPhase;
using platform::SdlInputMapper;

namespace {

// Feeds hand-built SDL events to the mapper and reads the outcome through the engine's static
// Input state. Send handles an event at once, so button and touch changes are checked within the
// same frame. Tilt is checked after NextFrame, which ends the frame with a chosen time step and
// begins another; that boundary also clears one-frame states such as a fresh press. The recorder
// keeps pause callbacks in order, so a duplicate or missing call shows up.
class PauseRecorder : public engine::Behaviour {
  LS_BEHAVIOUR(PauseRecorder)
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event Key(SDL_Scancode sc, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
  // Value-initialised, so fields not set below, such as the timestamp and window id, are zero.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  // Derived from the scancode through SDL's current key map, so the two key fields agree.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  return e;
}

// Coordinates are in window units from the top left. A nonzero which lets a test pose as the mouse
// SDL synthesises from touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// Finger coordinates are fractions of the window, 0 to 1 from the top left, unlike the mouse's
// window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event PadButton(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

// Sticks span -32768 to 32767, while triggers rest at 0 and reach 32767.
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

class SdlInputMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This flag is static and outlives a test, so it is set again here rather than inherited from
    // a test that changed it.
    engine::Application::isFocused = true;
    // Window size first, then drawable size. Equal sizes give a scale of 1, so only the y flip
    // affects positions unless a test sets other sizes.
    mapper.SetWindowSize(1280, 720, 1280, 720);
    mapper.BeginFrame();
  }

  // Ends the current frame after `dt` seconds and starts the next.
  void NextFrame(float dt = 1.0f / 30.0f) {
    // The time step drives the tilt ramp, so tests pass a long one when they want the tilt to
    // settle.
    mapper.EndFrame(dt);
    mapper.BeginFrame();
  }
  void Send(const SDL_Event& e) { mapper.Handle(e); }

  engine::Engine engine;
  // Declared after engine because it takes its address: members are built in order and destroyed
  // in reverse, so the engine outlives the mapper.
  SdlInputMapper mapper{&engine};
};

TEST_F(SdlInputMapperTest, KeysPressTheNamedButtons) {
  const struct {
    SDL_Scancode key;
    const char* button;
  } cases[] = {
      {SDL_SCANCODE_UP, "Accelerate"}, {SDL_SCANCODE_W, "Accelerate"},
      {SDL_SCANCODE_DOWN, "Brake"},    {SDL_SCANCODE_S, "Brake"},
      {SDL_SCANCODE_SPACE, "Boost"},   {SDL_SCANCODE_LSHIFT, "Boost"},
      {SDL_SCANCODE_RSHIFT, "Boost"},  {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_A, "Left"},        {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_D, "Right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    Send(Key(c.key, true));
    EXPECT_TRUE(Input::GetButtonDown(c.button));
    EXPECT_TRUE(Input::GetButton(c.button));
    // Ends the frame of the press, so the repeat below is tested with the down state already
    // cleared.
    NextFrame();
    Send(Key(c.key, true, /*repeat=*/true));  // auto-repeat is not a new press
    EXPECT_FALSE(Input::GetButtonDown(c.button));
    EXPECT_TRUE(Input::GetButton(c.button));
    Send(Key(c.key, false));
    EXPECT_TRUE(Input::GetButtonUp(c.button));
    EXPECT_FALSE(Input::GetButton(c.button));
    // Clears the release before the next case, which may use the same button: Up and W both press
    // Accelerate.
    NextFrame();
  }
}

TEST_F(SdlInputMapperTest, AButtonStaysHeldWhileAnyOfItsKeysIs) {
  Send(Key(SDL_SCANCODE_W, true));
  Send(Key(SDL_SCANCODE_UP, true));
  // Moves past the presses, so what follows tests holding and not a new press.
  NextFrame();
  // Up still holds the button, so letting go of W must neither release it nor report a release.
  Send(Key(SDL_SCANCODE_W, false));
  EXPECT_TRUE(Input::GetButton("Accelerate"));
  EXPECT_FALSE(Input::GetButtonUp("Accelerate"));
  // The pad's trigger holds it too.
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  Send(Key(SDL_SCANCODE_UP, false));
  EXPECT_TRUE(Input::GetButton("Accelerate"));
  // 1000 of 32767 is about 0.03, which must count as released although the trigger is not quite at
  // rest; 30000 is about 0.92.
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
  EXPECT_FALSE(Input::GetButton("Accelerate"));
  EXPECT_TRUE(Input::GetButtonUp("Accelerate"));
}

TEST_F(SdlInputMapperTest, GamepadButtonsPressTheNamedButtons) {
  const struct {
    Uint8 pad;
    const char* button;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Accelerate"},
      {SDL_CONTROLLER_BUTTON_B, "Brake"},
      {SDL_CONTROLLER_BUTTON_X, "Boost"},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left"},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Send(PadButton(c.pad, true));
    EXPECT_TRUE(Input::GetButtonDown(c.button));
    // Press and release fall in one frame here, and the button must still end up not held.
    Send(PadButton(c.pad, false));
    EXPECT_FALSE(Input::GetButton(c.button));
    NextFrame();
  }
}

TEST_F(SdlInputMapperTest, BackKeysAndThePadsBackButtonAreTheBackKeyForOneFrame) {
  for (SDL_Scancode sc : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK}) {
    SCOPED_TRACE(SDL_GetScancodeName(sc));
    Send(Key(sc, true));
    EXPECT_TRUE(Input::GetBackKeyDown());
    NextFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    // The key is still down from the previous frame, so a repeat must not trigger back a second
    // time.
    Send(Key(sc, true, /*repeat=*/true));
    EXPECT_FALSE(Input::GetBackKeyDown());
    Send(Key(sc, false));
  }
  Send(PadButton(SDL_CONTROLLER_BUTTON_BACK, true));
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(SdlInputMapperTest, KeyTiltRampsOverAFifthOfASecondBothWays) {
  Send(Key(SDL_SCANCODE_RIGHT, true));
  NextFrame(0.1f);
  // Full tilt takes 0.2 s, a rate of 5 per second, so 0.1 s covers half the way.
  EXPECT_NEAR(Input::acceleration.x, 0.5f, 1e-4f);
  NextFrame(0.1f);
  EXPECT_NEAR(Input::acceleration.x, 1.0f, 1e-4f);
  NextFrame(0.5f);
  EXPECT_NEAR(Input::acceleration.x, 1.0f, 1e-4f);  // never past full
  // Gravity moves out of z as the device turns: a unit vector throughout.
  EXPECT_NEAR(glm::length(Input::acceleration), 1.0f, 1e-4f);

  Send(Key(SDL_SCANCODE_RIGHT, false));
  Send(Key(SDL_SCANCODE_A, true));
  // The target jumps from +1 to -1, but the tilt moves only 1.0 in 0.2 s and so is just passing
  // level.
  NextFrame(0.2f);
  EXPECT_NEAR(Input::acceleration.x, 0.0f, 1e-4f);  // a full swing back to level ...
  NextFrame(0.2f);
  EXPECT_NEAR(Input::acceleration.x, -1.0f, 1e-4f);  // ... and on to the other side
  // Looser than the check on x because z follows from unit length: an x only 1e-7 short of full
  // still leaves z near 4.5e-4.
  EXPECT_NEAR(Input::acceleration.z, 0.0f, 1e-3f);

  // Both sides held cancel out.
  Send(Key(SDL_SCANCODE_D, true));
  // Far longer than the ramp, so the tilt has settled at the level position, where gravity lies
  // wholly along -z.
  NextFrame(1.0f);
  EXPECT_NEAR(Input::acceleration.x, 0.0f, 1e-4f);
  EXPECT_NEAR(Input::acceleration.z, -1.0f, 1e-4f);
}

TEST_F(SdlInputMapperTest, LeftStickTiltsInProportionPastItsDeadZone) {
  // Past the dead zone the rest of the travel is rescaled, so tilt grows from 0 at its edge to 1
  // at full deflection without a jump. The value 3000 is about 0.09 of full travel and still
  // inside.
  const float dz = SdlInputMapper::kStickDeadZone;
  const struct {
    Sint16 value;
    float tilt;
  } cases[] = {
      {0, 0.0f},
      {3000, 0.0f},  // inside the dead zone
      {16384, (16384 / 32767.0f - dz) / (1 - dz)},
      {32767, 1.0f},
      {-32768, -1.0f},
  };
  // The cases run in sequence on one mapper, so each tilt ramps from the previous one. The last
  // raw value, -32768, divides to slightly past -1 and must still read as full tilt.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, c.value));
    NextFrame(1.0f);  // long enough for the ramp to arrive
    EXPECT_NEAR(Input::acceleration.x, c.tilt, 1e-3f);
  }
}

// Where the device has an accelerometer, its reading is the tilt while no key or stick steers;
// a key held swings on from where the device leans and lets go back to it.
TEST_F(SdlInputMapperTest, TheAccelerometerTiltsUnlessKeysOrTheStickSteer) {
  const glm::vec3 leaning(0.5f, -0.2f, -0.84f);
  mapper.SetDeviceTilt(leaning);
  NextFrame();
  EXPECT_EQ(Input::acceleration, leaning);

  Send(Key(SDL_SCANCODE_RIGHT, true));
  NextFrame(0.05f);  // a quarter of the ramp, from 0.5
  EXPECT_NEAR(Input::acceleration.x, 0.75f, 1e-4f);
  Send(Key(SDL_SCANCODE_RIGHT, false));
  NextFrame();
  EXPECT_EQ(Input::acceleration, leaning);

  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  NextFrame(1.0f);
  EXPECT_NEAR(Input::acceleration.x, -1.0f, 1e-4f) << "the stick steers over the device";
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  mapper.SetDeviceTilt(std::nullopt);  // no reading: the keys' level, as a desktop
  NextFrame(1.0f);
  EXPECT_NEAR(Input::acceleration.x, 0.0f, 1e-4f);
  EXPECT_NEAR(Input::acceleration.z, -1.0f, 1e-4f);
}

// SDL's readings (m/s², away from the ground, the device's own axes) as the engine's tilt on the
// screen as shown, for each way the device can be turned.
TEST(Accelerometer, ReadingsBecomeTheTiltOfTheScreenAsShown) {
  const float g = SDL_STANDARD_GRAVITY;
  const float flat[3] = {0, 0, g}, rightDown[3] = {-g, 0, 0}, upright[3] = {0, g, 0};
  const struct {
    const float* data;
    SDL_DisplayOrientation orientation;
    glm::vec3 tilt;
  } cases[] = {
      {flat, SDL_ORIENTATION_PORTRAIT, {0, 0, -1}},
      {flat, SDL_ORIENTATION_LANDSCAPE, {0, 0, -1}},
      {rightDown, SDL_ORIENTATION_PORTRAIT, {1, 0, 0}},
      {rightDown, SDL_ORIENTATION_UNKNOWN, {1, 0, 0}},
      {rightDown, SDL_ORIENTATION_PORTRAIT_FLIPPED, {-1, 0, 0}},
      // Turned with its right side up, the device's right edge is the screen's top.
      {rightDown, SDL_ORIENTATION_LANDSCAPE, {0, 1, 0}},
      {rightDown, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {0, -1, 0}},
      {upright, SDL_ORIENTATION_PORTRAIT, {0, -1, 0}},
      // Held in landscape with its right side up, the device's bottom edge is on the right.
      {upright, SDL_ORIENTATION_LANDSCAPE, {1, 0, 0}},
      {upright, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orientation << " " << c.data[0] << "," << c.data[1]);
    const glm::vec3 got = platform::Accelerometer::ToInput(c.data, c.orientation);
    EXPECT_NEAR(glm::distance(got, c.tilt), 0.0f, 1e-5f) << got.x << " " << got.y << " " << got.z;
  }
}

TEST_F(SdlInputMapperTest, MouseIsTouchZeroAndThePrimaryPointerInBottomLeftPixels) {
  // A HiDPI window: 640x360 in SDL's units over a 1280x720 drawable.
  mapper.SetWindowSize(640, 360, 1280, 720);
  Send(MouseButton(true, 100, 50));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInputMapper::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The scale is 2 and y is flipped: x is 100 * 2 = 200, y is 720 - 50 * 2 = 620.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 620));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition, glm::vec2(200, 620));
  NextFrame();

  Send(MouseMove(110, 40));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The new position is (220, 640), so the delta from (200, 620) is positive in y although SDL's y
  // went down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 20));
  Send(MouseButton(false, 110, 40));
  // A lifted touch stays listed as Ended for the rest of its frame and is gone after the next
  // boundary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  NextFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Moving without a button moves the pointer only.
  Send(MouseMove(0, 0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition, glm::vec2(0, 720));

  Send(MouseButton(true, 5, 5, SDL_BUTTON_RIGHT));
  // SDL numbers the right button 3, while Input uses 1. Only the left button acts as a touch.
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputMapperTest, FingersAreSeparateTouchesTheFirstIsThePrimaryPointerEchoesIgnored) {
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.0f));
  // SDL mirrors the first finger as a mouse; it must not become a third touch.
  Send(MouseButton(true, 320, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  // The echo sits 10 units to the right of the finger, so if it were used the pointer check below
  // would read 330 instead of 320.
  Send(MouseMove(330, 360, SDL_TOUCH_MOUSEID));
  ASSERT_EQ(Input::touchCount(), 2);
  const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  // SDL's finger ids, 77 and 91 here, are arbitrary, so the mapper hands out the smallest free
  // numbers from 0.
  EXPECT_EQ(a.fingerId, 0);
  EXPECT_EQ(b.fingerId, 1);
  // 0.25 * 1280 = 320 and 720 - 0.5 * 720 = 360; the second finger's y of 0 is the top edge, hence
  // 720.
  EXPECT_EQ(a.position, glm::vec2(320, 360));
  EXPECT_EQ(b.position, glm::vec2(960, 720));
  // A touch screen has no mouse: its first finger is what mouse-reading code sees.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition, a.position);
  NextFrame();

  Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 91, 0.75f, 0.0f));
  Send(Finger(SDL_FINGERUP, 12345, 0.1f, 0.1f));  // never went down: ignored
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 360));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  // The pointer follows finger 77 alone; the other finger's lift neither moves it nor releases
  // button 0.
  EXPECT_EQ(Input::mousePosition, glm::vec2(640, 360));
  EXPECT_TRUE(Input::GetMouseButton(0));
  NextFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  // A finger put down now takes the freed id 1, not a new one.
  Send(Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  // Lifting the primary finger releases the mouse button even though finger 55 is still down.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputMapperTest, WheelAndTwoFingerPinchScroll) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  Send(wheel);
  wheel.wheel.preciseY = -0.5f;  // trackpads report fractions
  Send(wheel);
  // The first event has no precise value and counts as 2. The second still carries y = 2, but its
  // precise -0.5 is used instead, giving 1.5.
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta.y, 1.5f);
  NextFrame();
  // Scroll is a per-frame amount: it adds up within a frame and starts again from zero.
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta.y, 0.0f);

  SDL_Event pinch{};
  pinch.type = SDL_MULTIGESTURE;
  pinch.mgesture.numFingers = 2;
  pinch.mgesture.dDist = 0.05f;
  Send(pinch);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta.y, 0.05f * SdlInputMapper::kPinchToScroll);
}

TEST_F(SdlInputMapperTest, FocusLossPausesOnceAndLetsGoOfEverythingHeld) {
  auto* recorder = engine::GameObject::Create("recorder")->AddComponent<PauseRecorder>();
  Send(Key(SDL_SCANCODE_W, true));
  Send(Key(SDL_SCANCODE_RIGHT, true));
  Send(MouseButton(true, 10, 10));
  // Long enough to tilt about halfway, so the focus loss has a tilt to undo as well as a key and a
  // touch.
  NextFrame(0.1f);

  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // repeated by some window managers
  EXPECT_EQ(recorder->calls, std::vector<bool>{true});
  EXPECT_FALSE(engine::Application::isFocused);
  EXPECT_FALSE(Input::GetButton("Accelerate"));
  // The touch is ended rather than dropped, so code following it still sees a final phase.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  NextFrame(1.0f);
  // The right key never sent a key-up, so the tilt returns to level only because the held keys
  // were forgotten.
  EXPECT_NEAR(Input::acceleration.x, 0.0f, 1e-4f);

  // The key-up was lost with the focus; the key-down after return is a fresh press.
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(engine::Application::isFocused);
  Send(Key(SDL_SCANCODE_W, true));
  // Without that reset W would still count as held, and this press would not register as new.
  EXPECT_TRUE(Input::GetButtonDown("Accelerate"));

  // The phone's lifecycle events do the same.
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  Send(bg);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  Send(bg);
  EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlInputMapperTest, DriverKeysReachTheirActions) {
  int fullscreen = 0, screenshots = 0, quits = 0;
  mapper.onToggleFullscreen = [&] { ++fullscreen; };
  mapper.onScreenshot = [&] { ++screenshots; };
  mapper.onQuit = [&] { ++quits; };
  Send(Key(SDL_SCANCODE_F11, true));
  Send(Key(SDL_SCANCODE_F11, true, /*repeat=*/true));
  Send(Key(SDL_SCANCODE_RETURN, true, false, KMOD_LALT));
  Send(Key(SDL_SCANCODE_RETURN, true));  // Enter alone is not a switch
  Send(Key(SDL_SCANCODE_F12, true));
  SDL_Event q{};
  q.type = SDL_QUIT;
  Send(q);
  // F11 and Alt+Enter count once each; the repeated F11 and the plain Enter add nothing.
  EXPECT_EQ(fullscreen, 2);
  EXPECT_EQ(screenshots, 1);
  EXPECT_EQ(quits, 1);
}

}  // namespace
