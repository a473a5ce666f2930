#include "platform/sdl/SdlInputMapper.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/FocusNavigator.h"

namespace platform {

namespace {
using engine::Input;

// Source ids for Hold: keyboard scancodes as they are, pad buttons and triggers above them.
constexpr int kPadBase = 100000;
// Pad buttons take kPadBase plus a uint8_t, so at most kPadBase + 255; offsets from 1000 up cannot
// collide with them. Keyboard scancodes stay below 512, so comparing an id with kPadBase is enough
// to tell a pad source from a key.
constexpr int kRightTrigger = kPadBase + 1000;
constexpr int kLeftTrigger = kPadBase + 1001;
constexpr int kStickLeft = kPadBase + 1002, kStickRight = kPadBase + 1003;
constexpr int kStickUp = kPadBase + 1004, kStickDown = kPadBase + 1005;
// The stick steps the focus once it is pushed this far.
constexpr float kStickStep = 0.5f;

// The binding of a key by SDL's name for it; null for keys the game does not read.
const engine::KeyBinding* BindingOf(SDL_Scancode sc) {
  return sc == SDL_SCANCODE_UNKNOWN ? nullptr : engine::FindKeyBinding(SDL_GetScancodeName(sc));
}

// What a key does on a panel, beside what it does while riding: the focus moves, Enter presses.
const char* PanelButtonForKey(const engine::KeyBinding& b, Uint16 mod) {
  if (!b.panel) return nullptr;
  if (b.panel == engine::FocusNavigator::kSubmit && (mod & KMOD_ALT)) return nullptr;
  return (mod & KMOD_SHIFT) ? engine::ShiftedPanelButton(b) : b.panel;
}

// Asked in addition to ButtonForPad, not instead of it: one press of A holds both "Accelerate" and
// the panels' submit button, under the same source id.
const char* PanelButtonForPad(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return engine::FocusNavigator::kSubmit;
    case SDL_CONTROLLER_BUTTON_B:
      return engine::FocusNavigator::kCancel;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return engine::FocusNavigator::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return engine::FocusNavigator::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return engine::FocusNavigator::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return engine::FocusNavigator::kRight;
    default:
      return nullptr;
  }
}

const char* ButtonForPad(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Accelerate";
    case SDL_CONTROLLER_BUTTON_B:
      return "Brake";
    case SDL_CONTROLLER_BUTTON_X:
      return "Boost";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    case SDL_CONTROLLER_BUTTON_Y:
      return "View";
    default:
      return nullptr;
  }
}
}  // namespace

SdlInputMapper::SdlInputMapper(engine::Engine* engine) : engine_(engine) {}

// Sizes are raised to at least 1 because MouseToPixels divides by the window size, which could
// otherwise be zero.
void SdlInputMapper::SetWindowSize(int windowW, int windowH, int drawableW, int drawableH) {
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  drawableW_ = std::max(drawableW, 1);
  drawableH_ = std::max(drawableH, 1);
}

// Scales window coordinates to drawable pixels and flips y, since SDL counts down from the top and
// the result counts up from the bottom. With a 1280x720 window and a 2560x1440 drawable, (640,
// 180) becomes (1280, 1440 - 360) = (1280, 1080).
glm::vec2 SdlInputMapper::MouseToPixels(int x, int y) const {
  const float sx = static_cast<float>(drawableW_) / windowW_;
  const float sy = static_cast<float>(drawableH_) / windowH_;
  return glm::vec2(x * sx, drawableH_ - y * sy);
}

// SDL gives finger positions as fractions of the window, so only the drawable size is needed:
// (0.25, 0.25) on 1280x720 pixels gives (320, 540).
glm::vec2 SdlInputMapper::FingerToPixels(float x, float y) const {
  return glm::vec2(x * drawableW_, (1.0f - y) * drawableH_);
}

void SdlInputMapper::BeginFrame() { Input::NewFrame(); }

// Maps SDL's finger id to a small engine id. Only a finger going down passes create; motion and up
// events for a finger not in the map get -1 and are dropped, as happens after ReleaseEverything
// has cleared it.
int SdlInputMapper::FingerId(int64_t sdlFinger, bool create) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free id, as phones number fingers, so the first finger on a touch screen is
  // finger 0, the primary pointer (unless the mouse holds it).
  int id = mouseDown_ ? 1 : 0;
  // Tries ids upwards until no finger uses the candidate. With 0 and 2 taken, 0 fails, 1 is free,
  // and the break leaves before ++id could skip past it.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (const auto& [sdl, used] : fingers_) taken = taken || used == id;
    if (!taken) break;
  }
  fingers_[sdlFinger] = id;
  return id;
}

// Input hears about a button only when its set goes from empty to non-empty or back. Pressing W
// while Up is held changes nothing, and a release that arrives after ReleaseEverything erases
// nothing and is not reported.
void SdlInputMapper::Hold(const char* name, int sourceId, bool down) {
  std::set<int>& h = holders_[name];
  const bool before = !h.empty();
  if (down)
    h.insert(sourceId);
  else
    h.erase(sourceId);
  const bool after = !h.empty();
  if (before != after) Input::SetButton(name, after);
}

// Left and right keys held together cancel out to level.
float SdlInputMapper::TiltTarget() const {
  float keys = 0.0f;
  if (!tiltLeft_.empty()) keys -= keyTilt;
  if (!tiltRight_.empty()) keys += keyTilt;
  // The stick wins when it is pushed further than the keys hold.
  return std::abs(stickX_) > std::abs(keys) ? stickX_ * keyTilt : keys;
}

void SdlInputMapper::EndFrame(float dt) {
  const bool steered = !tiltLeft_.empty() || !tiltRight_.empty() || stickX_ != 0.0f;
  if (deviceTilt_ && !steered) {
    // The device is held as it is; keys pressed later swing on from where it leans.
    tilt_ = deviceTilt_->x;
    Input::SetAcceleration(*deviceTilt_);
    return;
  }
  const float target = TiltTarget();
  const float step = std::max(dt, 0.0f) / kTiltRampSeconds * std::max(keyTilt, 1e-3f);
  tilt_ += std::clamp(target - tilt_, -step, step);
  // Held like a phone turned by `tilt`: gravity shifts from -z into x.
  const float x = std::clamp(tilt_, -1.0f, 1.0f);
  Input::SetAcceleration(glm::vec3(tilt_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))));
}

// Clears the held state and tells Input about whatever was down. tilt_ itself is left alone, so
// the device swings back to level through the next EndFrame calls instead of jumping.
void SdlInputMapper::ReleaseEverything() {
  for (auto& [name, h] : holders_) {
    if (!h.empty()) Input::SetButton(name, false);
    h.clear();
  }
  panelKeys_.clear();
  tiltLeft_.clear();
  tiltRight_.clear();
  stickX_ = 0.0f;
  if (mouseDown_) {
    // With this cleared, a late button-up event matches the stored state and is ignored in Handle,
    // so the touch is not ended twice.
    mouseDown_ = false;
    Input::EndTouch(kMouseFingerId);
    Input::SetMouse(mousePos_, false);
  }
  for (auto& [sdl, id] : fingers_) Input::CancelTouch(id);
  fingers_.clear();
}

void SdlInputMapper::SetPaused(bool paused) {
  // Focus and background events can both report the same change; only a real change reaches the
  // engine and pauseChanges_.
  if (paused == paused_) return;
  paused_ = paused;
  engine::Application::isFocused = !paused;
  // Keys let go while another window had focus never reach us: start clean.
  if (paused) ReleaseEverything();
  pauseChanges_.push_back(paused);
  engine::Engine* e = engine_ ? engine_ : engine::Engine::Current();
  if (e) e->SetApplicationPaused(paused);
}

// The exchange leaves an empty list behind, so each change is handed out once.
std::vector<bool> SdlInputMapper::TakePauseChanges() { return std::exchange(pauseChanges_, {}); }

void SdlInputMapper::HandleKey(const SDL_KeyboardEvent& k, bool down) {
  const SDL_Scancode sc = k.keysym.scancode;
  const engine::KeyBinding* binding = BindingOf(sc);
  if (down && !k.repeat) {
    switch (sc) {
      case SDL_SCANCODE_F11:
        if (onToggleFullscreen) onToggleFullscreen();
        return;
      case SDL_SCANCODE_RETURN:
        if (k.keysym.mod & KMOD_ALT) {
          if (onToggleFullscreen) onToggleFullscreen();
          return;
        }
        break;  // a plain Enter presses the focused widget
      case SDL_SCANCODE_F12:
        if (onScreenshot) onScreenshot();
        return;
      default:
        break;
    }
    if (binding && binding->back) {
      Input::PressBack();
      return;
    }
  }
  if (k.repeat || !binding) return;
  Input::lastDevice = Input::Device::Keyboard;
  if (down) {
    if (const char* name = PanelButtonForKey(*binding, k.keysym.mod)) {
      panelKeys_[sc] = name;  // released under the name it was pressed with (Shift may change)
      Hold(name, sc, true);
    }
  } else if (auto it = panelKeys_.find(sc); it != panelKeys_.end()) {
    Hold(it->second, sc, false);
    panelKeys_.erase(it);
  }
  if (binding->tilt == engine::KeyTilt::Left)
    down ? (void)tiltLeft_.insert(sc) : (void)tiltLeft_.erase(sc);
  if (binding->tilt == engine::KeyTilt::Right)
    down ? (void)tiltRight_.insert(sc) : (void)tiltRight_.erase(sc);
  if (binding->play) Hold(binding->play, sc, down);
}

void SdlInputMapper::HandlePadButton(uint8_t button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_BACK) {
    if (down) Input::PressBack();
    return;
  }
  const int id = kPadBase + button;
  Input::lastDevice = Input::Device::Gamepad;
  if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
    down ? (void)tiltLeft_.insert(id) : (void)tiltLeft_.erase(id);
  if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
    down ? (void)tiltRight_.insert(id) : (void)tiltRight_.erase(id);
  if (const char* name = ButtonForPad(button)) Hold(name, id, down);
  if (const char* name = PanelButtonForPad(button)) Hold(name, id, down);
}

void SdlInputMapper::HandlePadAxis(uint8_t axis, int16_t value) {
  const float v = std::max(static_cast<float>(value) / 32767.0f, -1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: {
      // Rescaled past the dead zone so the stick still reaches full tilt.
      const float mag = std::abs(v);
      stickX_ = mag < kStickDeadZone
                    ? 0.0f
                    : std::copysign((mag - kStickDeadZone) / (1.0f - kStickDeadZone), v);
      Hold(engine::FocusNavigator::kLeft, kStickLeft, v < -kStickStep);
      Hold(engine::FocusNavigator::kRight, kStickRight, v > kStickStep);
      break;
    }
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      Hold(engine::FocusNavigator::kUp, kStickUp, v < -kStickStep);
      Hold(engine::FocusNavigator::kDown, kStickDown, v > kStickStep);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      if (v > 0.5f) Input::lastDevice = Input::Device::Gamepad;
      Hold("Accelerate", kRightTrigger, v > 0.5f);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      Hold("Brake", kLeftTrigger, v > 0.5f);
      break;
    default:
      break;
  }
}

void SdlInputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key, e.type == SDL_KEYDOWN);
      break;

    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
      mousePos_ = MouseToPixels(e.motion.x, e.motion.y);
      Input::SetMouse(mousePos_, mouseDown_);
      if (mouseDown_) Input::SetTouch(kMouseFingerId, mousePos_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mousePos_ = MouseToPixels(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down == mouseDown_) break;
        if (down) Input::lastDevice = Input::Device::Touch;
        mouseDown_ = down;
        Input::SetMouse(mousePos_, down);
        if (down)
          Input::SetTouch(kMouseFingerId, mousePos_);
        else
          Input::EndTouch(kMouseFingerId);
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        Input::SetMouseButton(1, down);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        Input::SetMouseButton(2, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      float steps = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      Input::AddScroll(steps);
      break;
    }

    case SDL_FINGERDOWN:
      Input::lastDevice = Input::Device::Touch;
      Input::SetTouch(FingerId(e.tfinger.fingerId, true), FingerToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      const int id = FingerId(e.tfinger.fingerId, false);
      if (id >= 0) Input::SetTouch(id, FingerToPixels(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      const int id = FingerId(e.tfinger.fingerId, false);
      if (id < 0) break;
      Input::SetTouch(id, FingerToPixels(e.tfinger.x, e.tfinger.y));
      Input::EndTouch(id);
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_MULTIGESTURE:
      if (e.mgesture.numFingers >= 2 && e.mgesture.dDist != 0.0f)
        Input::AddScroll(e.mgesture.dDist * kPinchToScroll);
      break;

    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
          engine::Log::Info("gamepad connected: {}", SDL_GameControllerName(pad));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      stickX_ = 0.0f;
      for (auto& [name, h] : holders_) {
        const bool before = !h.empty();
        for (auto it = h.begin(); it != h.end();)
          it = *it >= kPadBase ? h.erase(it) : std::next(it);
        if (before && h.empty()) Input::SetButton(name, false);
      }
      for (auto* side : {&tiltLeft_, &tiltRight_})
        for (auto it = side->begin(); it != side->end();)
          it = *it >= kPadBase ? side->erase(it) : std::next(it);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandlePadAxis(e.caxis.axis, e.caxis.value);
      break;
    default:
      break;
  }
}

}  // namespace platform
