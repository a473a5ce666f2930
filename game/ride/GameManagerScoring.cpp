// The ride's per-frame step while riding: the speed model first, then the run's measures (score
// from speed, the high-speed and oncoming-lane stretches, the combo's time-out, the distance)
// and the HUD read-outs, all from the speed the speed model left for this frame.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/NumberFormat.h"
#include "game/shared/UiCalls.h"

namespace game {

namespace {

namespace Log = engine::Log;

// At and above this speed the ride counts as fast: the high-speed stretch runs, close passes
// count and a running combo stays alive.
constexpr float kHighSpeed = 100.0f;
// Below this speed riding earns no score.
constexpr float kScoringSpeed = 50.0f;
// Score per frame for each unit of speed (per frame, not per second: the ride runs at 30).
constexpr double kScorePerSpeed = 0.003;

// The achievements for holding the accelerator without a break, longest first.
struct HoldAchievement {
  float seconds;
  bool GameManager::*open;
  const std::string* id;
};

}  // namespace

void GameManager::touchScreen() {
  const bool accelerating = flag_For_AccelaratorDown && !flag_For_Break;
  if (accelerating) {
    SustainedAcceleration();
    SpeedStepAccelerate();
  }
  if (flag_For_AccelaratorUp) {
    SpeedStepCoast();
    IdleTimeOut();
  }
  if (flag_For_Break) SpeedStepBrake();
  if (flag_For_Boost && !flag_For_Break) SpeedStepBoost();

  // The measures below all read the speed as the steps above left it this frame.
  const float speed = BH ? BH->BikeSpeed : 0.0f;
  ScoreFromSpeed(speed);
  HighSpeedAndComboTimeout(speed);
  if (GameMode == 1) OppositeLaneBonus(speed);
  DistanceAndHud();
}

void GameManager::SustainedAcceleration() {
  // Each flag, copied from the game services at start-up, says its achievement is still open.
  // The clock runs while any of them is; each unlock is asked for once, when its time is
  // reached, and its flag is then cleared so the request is not repeated every frame.
  if (!COntinueAccelration_100_flag && !COntinueAccelration_150_flag &&
      !COntinueAccelration_200_flag)
    return;
  ContinueAccelration_time += engine::Time::deltaTime;
  const HoldAchievement achievements[] = {
      {200.0f, &GameManager::COntinueAccelration_200_flag, &GPGSIds::achievement_airbus_speed},
      {150.0f, &GameManager::COntinueAccelration_150_flag, &GPGSIds::achievement_ducati_speed},
      {100.0f, &GameManager::COntinueAccelration_100_flag, &GPGSIds::achievement_riders_speed},
  };
  for (const HoldAchievement& a : achievements) {
    if (ContinueAccelration_time < a.seconds || !(this->*a.open)) continue;
    this->*a.open = false;
    if (PlayGamesHandler* services = PlayGamesHandler::Instance)
      services->UnlockAchievement(*a.id);
    else
      Log::Info("ride: no game services; {} not requested", *a.id);
  }
}

void GameManager::ScoreFromSpeed(float speed) {
  if (speed < kScoringSpeed) return;
  Score =
      static_cast<float>(static_cast<double>(Score) + static_cast<double>(speed) * kScorePerSpeed);
}

void GameManager::HighSpeedAndComboTimeout(float speed) {
  const float dt = engine::Time::deltaTime;
  if (speed >= kHighSpeed) {
    if (!HighSpeedFlag) {
      // The frame that crosses into high speed shows the label and leaves the combo alone.
      EnableAndPlay(HighSpeedLable, "LeftSideElementEnable");
      HighSpeedFlag = true;
    } else if (Combo_flag) {
      if (ComboTime > 0.0f)
        ComboTime -= dt;
      else
        EndCombo();
    }
    HighSpeed += dt;
    return;
  }
  if (HighSpeedFlag) {
    HighSpeedFlag = false;
    EnableAndPlay(HighSpeedLable, "LeftSideElementDisable");
    FinalHighSpeed += HighSpeed;
    HighSpeed = 0.0f;
  }
  if (Combo_flag) EndCombo();
}

void GameManager::EndCombo() {
  Combo_flag = false;
  if (ComboLabel) ComboLabel->Play("LeftSideElementDisable");
  Combo = 0;
}

void GameManager::OppositeLaneBonus(float speed) {
  // The oncoming lanes lie on the negative-x side of the road.
  const bool againstTraffic = BH && BH->transform()->position().x < 0.0f && speed >= kHighSpeed;
  if (againstTraffic) {
    if (!OppositeHighSpeedFlag) {
      EnableAndPlay(OppositeHighSpeedLable, "RightSideElementEnable");
      OppositeHighSpeedFlag = true;
    }
    OppositeHighSpeed += engine::Time::deltaTime;
    return;
  }
  if (OppositeHighSpeedFlag) {
    EnableAndPlay(OppositeHighSpeedLable, "RightSideElementDisable");
    OppositeFinalHighSpeed += OppositeHighSpeed;
    OppositeHighSpeed = 0.0f;
    OppositeHighSpeedFlag = false;
  }
}

void GameManager::DistanceAndHud() {
  if (unitConversion > 0.0f) {
    totalDistance = cumulatedDistance / unitConversion / 1000.0f;
  } else {
    if (!warnedUnitConversion_)
      Log::Warn("ride: unitConversion is {}; measuring distance in plain units", unitConversion);
    warnedUnitConversion_ = true;
    totalDistance = cumulatedDistance / 1000.0f;
  }
  distanceReadout_.Show(DistnceText, totalDistance);
  scoreReadout_.Show(ScoreText, Score);
  // The stretch running now, not the sum of the finished ones.
  highSpeedReadout_.Show(HighSpeedText, HighSpeed);
  oppositeReadout_.Show(OppositeHighSpeedTimeText, OppositeHighSpeed);
}

}  // namespace game
