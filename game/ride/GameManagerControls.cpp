// The rider's controls and the bike's speed model, as the ride controller runs them: the press
// and release handlers of the on-screen accelerator, brake, boost and steering buttons (and of
// the desktop keys and pad mapped onto the same names), the control scheme's drop-down and
// layout, the idle time-out, and the per-frame speed steps those flags drive.
//
// The handlers only set flags; the speed steps run every frame in `move` from touchScreen, and
// the bike reads the steering flags every physics step.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/ProfileKeys.h"

namespace game {

using engine::Input;
namespace Log = engine::Log;

namespace {

// A full idle budget: the ride ends this long after the accelerator was let go.
constexpr float kIdleSeconds = 60.0f;

// The speed never rests below this; coasting and braking snap to it from just above.
constexpr float kRestSpeed = 20.0f;
constexpr float kSnapBelow = 21.0f;
// Coasting, and sinking back from a boost above the maximum, lose this much per frame.
constexpr float kCoastStep = 0.2f;
// One unit of boost stock lasts 1 / 0.3 seconds of holding the button.
constexpr float kBoostUseRate = 0.3f;

// Where the brake button sits in each scheme: bottom-left beside the tilt, bottom-right beside
// the accelerator when the steering buttons take the left.
const glm::vec2 kBrakeCornerButtons{1.0f, 0.0f};
const glm::vec2 kBrakeAtButtons{-170.0f, 25.0f};
const glm::vec2 kBrakeCornerTilt{0.0f, 0.0f};
const glm::vec2 kBrakeAtTilt{25.0f, 25.0f};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Accelerator, brake and boost

void GameManager::AccelaratorEnter() {
  Cue(&SoundMAnager::Bike_Accelaration_sound_play);
  TimeFor_WithoutUseAcce = kIdleSeconds;
  flag_For_AccelaratorDown = true;
  flag_For_AccelaratorUp = false;
}

void GameManager::AccelaratorExit() {
  Cue(&SoundMAnager::Bike_Accelaration_sound_stop);
  ContinueAccelration_time = 0.0f;
  flag_For_AccelaratorDown = false;
  flag_For_AccelaratorUp = true;
}

void GameManager::BreakEnter() {
  Cue(&SoundMAnager::Bike_Accelaration_sound_stop);
  Cue(&SoundMAnager::BoostLoopSooundStop);
  ContinueAccelration_time = 0.0f;
  flag_For_Break = true;
}

void GameManager::BreakExit() {
  flag_For_Break = false;
  if (flag_For_AccelaratorDown)
    Cue(&SoundMAnager::Bike_Accelaration_sound_play);
  else
    flag_For_AccelaratorUp = true;
  if (boostHeld_ && totalBoost > 0.0f) {
    Cue(&SoundMAnager::BoostLoopSooundPlay);
    TimeFor_WithoutUseAcce = kIdleSeconds;
    flag_For_Boost = true;
    flag_For_AccelaratorUp = false;
  }
}

void GameManager::BoostEnter() {
  boostHeld_ = true;
  if (totalBoost <= 0.0f || flag_For_Break) return;
  Cue(&SoundMAnager::BoostLoopSooundPlay);
  TimeFor_WithoutUseAcce = kIdleSeconds;
  flag_For_Boost = true;
  flag_For_AccelaratorUp = false;
}

void GameManager::BoostExit() {
  boostHeld_ = false;
  Cue(&SoundMAnager::BoostLoopSooundStop);
  // Stored at once, so a crash after letting go keeps what is left for the next ride.
  engine::Profile::SetFloat(ProfileKeys::Nose, totalBoost);
  flag_For_Boost = false;
  if (!flag_For_AccelaratorDown) flag_For_AccelaratorUp = true;
}

// ---------------------------------------------------------------------------------------------
// Steering buttons

void GameManager::MoveLeft() {
  moveLeft = true;
  moveRight = false;
}

void GameManager::MoveRight() {
  moveLeft = false;
  moveRight = true;
}

void GameManager::ExitLeftRight() {
  moveLeft = false;
  moveRight = false;
}

// ---------------------------------------------------------------------------------------------
// The desktop: keys and pad buttons arrive as named buttons and go through the same handlers as
// the on-screen ones. The arrow keys and the stick also tilt (the driver's doing), so either
// scheme steers.

void GameManager::ReadDesktopControls() {
  struct Pair {
    const char* button;
    void (GameManager::*enter)();
    void (GameManager::*exit)();
  };
  static constexpr Pair kPairs[] = {
      {"Accelerate", &GameManager::AccelaratorEnter, &GameManager::AccelaratorExit},
      {"Brake", &GameManager::BreakEnter, &GameManager::BreakExit},
      {"Boost", &GameManager::BoostEnter, &GameManager::BoostExit},
  };
  for (const Pair& p : kPairs) {
    if (Input::GetButtonDown(p.button)) (this->*p.enter)();
    if (Input::GetButtonUp(p.button)) (this->*p.exit)();
  }
  if (Input::GetButtonDown("Left")) MoveLeft();
  if (Input::GetButtonDown("Right")) MoveRight();
  // Letting go of one side while the other is still held steers to that side.
  if (Input::GetButtonUp("Left") || Input::GetButtonUp("Right")) {
    if (Input::GetButton("Left"))
      MoveLeft();
    else if (Input::GetButton("Right"))
      MoveRight();
    else
      ExitLeftRight();
  }
}

// ---------------------------------------------------------------------------------------------
// Control scheme

void GameManager::SetControllBtn() {
  const int scheme = Constant::Controle != 0 ? 1 : 0;
  if (Controle_DropDown) {
    Controle_DropDown->SetValueWithoutNotify(scheme);
    if (!controlListener_)
      controlListener_ = Controle_DropDown->onValueChanged.AddListener(
          [this](int) { DropdownValueChanged(Controle_DropDown); });
  }
  ApplyControlLayout(scheme);
}

void GameManager::DropdownValueChanged(engine::Dropdown* change) {
  Cue(&SoundMAnager::BtnSoundPlay);
  const int scheme = (change && change->value() != 0) ? 1 : 0;
  Constant::Controle = scheme;
  engine::Profile::SetInt(ProfileKeys::Controle, scheme);
  ShowSchemeName(scheme);
  ApplyControlLayout(scheme);
}

void GameManager::ShowSchemeName(int scheme) {
  if (!ControlBtn || ControlBtn->transform()->childCount() == 0) return;
  engine::GameObject* caption = ControlBtn->transform()->GetChild(0)->gameObject();
  if (auto* text = caption->GetComponent<engine::Text>())
    text->text = scheme == 1 ? "BUTTON" : "TILT";
}

void GameManager::ApplyControlLayout(int scheme) {
  const bool buttons = scheme == 1;
  if (LeftRightControlPanle) LeftRightControlPanle->SetActive(buttons);
  auto* brake = BreakBtn ? BreakBtn->GetComponent<engine::RectTransform>() : nullptr;
  if (!brake) return;
  const glm::vec2 corner = buttons ? kBrakeCornerButtons : kBrakeCornerTilt;
  brake->anchorMin = corner;
  brake->anchorMax = corner;
  brake->pivot = corner;
  brake->anchoredPosition = buttons ? kBrakeAtButtons : kBrakeAtTilt;
}

// ---------------------------------------------------------------------------------------------
// The bike's speed model, one step per flag, run by touchScreen in this order. The amounts are
// per frame: the ride runs at 30 frames a second.

void GameManager::SpeedStepAccelerate() {
  if (!BH) return;
  float& speed = BH->BikeSpeed;
  const float max = Constant::maxBikeSpeed;
  if (speed > max) {
    // Above the maximum after a boost: sink back to it.
    speed = std::max(speed - kCoastStep, max);
  } else {
    // Up to the maximum and no further, so holding the accelerator at the top stays there.
    speed = std::min(speed + Constant::AccelarationLimit, max);
  }
  ShowBikeSpeed();
}

void GameManager::SpeedStepCoast() {
  if (!BH) return;
  float& speed = BH->BikeSpeed;
  speed = speed > kSnapBelow ? speed - kCoastStep : kRestSpeed;
  ShowBikeSpeed();
}

void GameManager::IdleTimeOut() {
  if (GameMode == 3) return;  // a ride without stakes waits for ever
  TimeFor_WithoutUseAcce -= engine::Time::deltaTime;
  if (TimeFor_WithoutUseAcce <= 0.0f) GameOver(0);
}

void GameManager::SpeedStepBrake() {
  if (!BH) return;
  float& speed = BH->BikeSpeed;
  // From just above the rest speed a full brake step may dip below it for this one frame.
  speed = speed <= kSnapBelow ? kRestSpeed : speed - Constant::BreakLimit;
  ShowBikeSpeed();
}

void GameManager::SpeedStepBoost() {
  if (!BH) return;
  if (totalBoost >= 0.0f) {
    BH->BikeSpeed += Constant::BoostSpeed;
    // The bar shows what is left of the current unit; the text counts units and is refreshed
    // each time the bar runs empty.
    const float used = kBoostUseRate * engine::Time::deltaTime;
    if (!BoostFillImg) {
      if (!warnedBoostBar_) Log::Warn("ride: no boost bar; the stock runs down without one");
      warnedBoostBar_ = true;
      totalBoost -= used;
    } else if (const float f = BoostFillImg->fillAmount(); f > 0.0f) {
      BoostFillImg->SetFillAmount(f - used);
      totalBoost -= used;
    } else {
      if (totalBoost > 0.0f) BoostFillImg->SetFillAmount(1.0f);
      if (totalBoost_text) totalBoost_text->text = FormatFixed(totalBoost, 0);
    }
  } else if (totalBoost_text) {
    totalBoost_text->text = FormatFixed(totalBoost, 0);
  }
  ShowBikeSpeed();
}

void GameManager::ShowBikeSpeed() {
  if (BikeSpeedText && BH) BikeSpeedText->text = std::to_string(static_cast<int>(BH->BikeSpeed));
}

// ---------------------------------------------------------------------------------------------

void GameManager::ReflectControls(engine::Reflector<GameManager>& r) {
  using G = GameManager;
  r.Method("AccelaratorEnter", &G::AccelaratorEnter)
      .Method("AccelaratorExit", &G::AccelaratorExit)
      .Method("BreakEnter", &G::BreakEnter)
      .Method("BreakExit", &G::BreakExit)
      .Method("BoostEnter", &G::BoostEnter)
      .Method("BoostExit", &G::BoostExit)
      .Method("MoveLeft", &G::MoveLeft)
      .Method("MoveRight", &G::MoveRight)
      .Method("ExitLeftRight", &G::ExitLeftRight)
      .Method("SetControllBtn", &G::SetControllBtn);
}

}  // namespace game
