/*
 * Runs the end-of-ride results panel: it fills the level circle, counts the coin lines up, stores
 * and posts records and unlocks achievements, reading the ride's figures from GameManager.
 * fillLevelProgressBeforeAnimation has to run before FillLevelCercle, because it stores the two
 * circle fractions that the fill animates between. SetAllCoin starts the coin lines together as
 * coroutines and chains them with shared flags, so they count one after another. The remaining
 * handlers serve the countdown text, the combo popup and the continue offer. Reflect registers the
 * handlers by name.
 */
#include "game/results/AnimationEventHandle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/GPGSIds.h"
#include "game/results/LevelProgress.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/UiCalls.h"
#include "game/world/TimeIncresHandler.h"

namespace game {

namespace {

namespace Log = engine::Log;
using engine::Profile;
using LevelProgress::RoundHalfEven;

// Seconds before the first coin line starts; the later lines have no delay of their own and wait
// for the line before.
constexpr float kDistanceLineDelay = 0.2f;
constexpr float kHighScoreLabelDelay = 1.4f;
// More continues than this over a lifetime earn the last continue achievement.
constexpr int kHeavenlyContinues = 100;

// Can return null, after logging a warning, so each caller checks the result before reading the
// ride.
GameManager* Ride() {
  GameManager* gm = GameManager::instance;
  if (!gm) Log::Warn("results: no ride controller; nothing to show");
  return gm;
}

// Takes a member function pointer so that starting and stopping sounds share one null check;
// without a sound manager the cue is silently dropped.
void Cue(void (SoundMAnager::*cue)()) {
  if (SoundMAnager* sound = SoundMAnager::instance) (sound->*cue)();
}

// Holds a pointer to the id string, not a copy. Both pointers are null together, so testing key is
// enough before using leaderboard.
struct ModeBoard {
  const char* key;
  const std::string* leaderboard;
};

// The mode's best-score key and leaderboard; null key for a mode that has neither.
ModeBoard BoardOf(int mode) {
  switch (mode) {
    case 0:
      return {ProfileKeys::ScoreOneWay, &GPGSIds::leaderboard_one_way};
    case 1:
      return {ProfileKeys::ScoreTwoWay, &GPGSIds::leaderboard_two_way};
    case 2:
      return {ProfileKeys::ScoreTimeAttack, &GPGSIds::leaderboard_time_trial};
    default:
      return {nullptr, nullptr};
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The results panel

void AnimationEventHandle::fillLevelProgressBeforeAnimation() {
  const GameManager* gm = Ride();
  if (!gm) return;
  const float before = gm->F_level;
  // F_level is the level before this ride; its fraction is where the circle starts.
  rounded_progress_value_First = LevelProgress::CircleFraction(before);
  // The same formula the ride banked with, so this equals its `level`.
  const float after = before + LevelProgress::Gain(gm->Score, before);
  rounded_progress_value_second = LevelProgress::CircleFraction(after);
  // The label shows the new whole level at once, before the circle moves: 5.3 reads "5".
  SetText(gm->LevelTextOnGameover, std::to_string(static_cast<int>(std::trunc(after))));
  SetLevelFill(rounded_progress_value_First);
}

void AnimationEventHandle::SetAllCoin() {
  GameManager* gm = Ride();
  if (!gm) return;
  ReportScoreToLeaderBoard();
  UnlockAchievements();
  if (plusCoinLabel) plusCoinLabel->SetActive(false);
  // From here the back key acts as the home button.
  gm->BackButtonEvent = &GameManager::ClickOnHomeBtn;
  // All lines are zeroed first, since the later ones stay on screen while they wait for their
  // turn.
  for (engine::Text* label : {gm->TotalDistanceCoinText, gm->CloseOvertakeCoinText,
                              gm->HighSpeedCoinText, gm->OppositeCoinText, gm->TotalCoinText})
    SetText(label, "0");
  // The sound runs across all the lines; SetTotalCoinText stops it once the total has been
  // counted.
  Cue(&SoundMAnager::Score_Calculation_sound_play);

  // Each line waits for the one before it.
  auto distance = std::make_shared<bool>(false), overtakes = std::make_shared<bool>(false),
       highSpeed = std::make_shared<bool>(false), opposite = std::make_shared<bool>(false),
       total = std::make_shared<bool>(false);
  // The flags are shared pointers because the coroutines go on after this method has returned.
  StartCoroutine(SetDistanceCoin(static_cast<int>(gm->totalDistance_int), gm->TotalDistanceCoinText,
                                 distance));
  StartCoroutine(SetCoinText(gm->totalCombo_int, gm->CloseOvertakeCoinText, distance, overtakes));
  StartCoroutine(SetCoinText(static_cast<int>(RoundHalfEven(gm->FinalHighSpeed_int, 0)),
                             gm->HighSpeedCoinText, overtakes, highSpeed));
  StartCoroutine(SetCoinText(static_cast<int>(RoundHalfEven(gm->oppo_coinn, 0)),
                             gm->OppositeCoinText, highSpeed, opposite));
  // The total comes from the ride as it stands and is not added up from the lines above.
  StartCoroutine(SetTotalCoinText(gm->total_sum, gm->TotalCoinText, opposite, total));
}

void AnimationEventHandle::FillLevelCercle() {
  const GameManager* gm = Ride();
  if (!gm) return;
  // SetAllCoin hides this label, so it must run before this method or the label is lost again.
  if (Constant::CitySelection == 3 && plusCoinLabel) plusCoinLabel->SetActive(true);
  // Compares whole levels, not the gain: 3.9 to 4.1 is a level-up, 3.1 to 3.9 is not.
  const bool levelUp = std::trunc(gm->level) - std::trunc(gm->F_level) >= 1.0f;
  // Zero tells SetLeleFill that there is no full circle to complete first.
  float wrapFrom = 0.0f;
  if (levelUp) {
    // The part of the old level already filled, 0.75 for level 3.75; the lower bound keeps a
    // negative level from giving a negative start.
    const float fraction = std::max(0.0f, gm->F_level - std::trunc(gm->F_level));
    wrapFrom = static_cast<float>(RoundHalfEven(fraction, 2));
  }
  StartCoroutine(
      SetLeleFill(rounded_progress_value_First, rounded_progress_value_second, wrapFrom));
}

void AnimationEventHandle::LevelUpSoundPlay() { Cue(&SoundMAnager::LevelUpSound_play); }

void AnimationEventHandle::ReportScoreToLeaderBoard() {
  const GameManager* gm = Ride();
  if (!gm) return;
  PlayGamesHandler* services = PlayGamesHandler::Instance;
  // Without game services a post is only logged, but the records below are still saved in the
  // profile.
  auto post = [services](std::int64_t score, const std::string& board) {
    if (services)
      services->PostToLeaderboard(score, board);
    else
      Log::Info("results: no game services; {} not posted to {}", score, board);
  };

  if (const ModeBoard mode = BoardOf(Constant::GameMode); mode.key) {
    // The ride stored a new best just before the panel opened.
    if (Profile::GetFloat(mode.key, 0.0f) > gm->previous_score) {
      // The label does not depend on game services, so a new best is shown even when it cannot be
      // posted.
      StartCoroutine(waitForHighScoreLabel());
      post(static_cast<std::int64_t>(gm->Score), *mode.leaderboard);
    }
  }
  // Unlike the mode's best score, this record is stored here. Equalling the old record neither
  // saves nor posts.
  if (gm->totalDistance > Profile::GetFloat(ProfileKeys::TotalDistance, 0.0f)) {
    Profile::SetFloat(ProfileKeys::TotalDistance, gm->totalDistance);
    post(static_cast<std::int64_t>(gm->totalDistance), GPGSIds::leaderboard_max_distance);
  }
  if (gm->totalCombo > Profile::GetInt(ProfileKeys::TotalCombo, 0)) {
    Profile::SetInt(ProfileKeys::TotalCombo, gm->totalCombo);
    post(gm->totalCombo, GPGSIds::leaderboard_max_overtake);
  }
}

void AnimationEventHandle::UnlockAchievements() {
  const GameManager* gm = Ride();
  PlayGamesHandler* services = PlayGamesHandler::Instance;
  if (!gm) return;
  if (!services) {
    Log::Info("results: no game services; no achievements unlocked");
    return;
  }
  // Prefers the live bike, then the one the ride holds; with neither, a speed of 0 passes no speed
  // test.
  const float topSpeed = BikeHandler::instance ? BikeHandler::instance->MaxBikeSpeed
                         : gm->BH              ? gm->BH->MaxBikeSpeed
                                               : 0.0f;
  const int continues = Profile::GetInt(ProfileKeys::ContinuGame, 0);
  const TimeIncresHandler* gate = TimeIncresHandler::instance;
  // The time tests hang on the gate object being alive, not on Constant::GameMode; the instance
  // pointer alone does not prove that.
  const bool timeAttack = gate && !gate->gameObject()->isDestroyed();
  const float timeRidden = timeAttack ? gate->totalTime : 0.0f;

  // Values are doubles so that counts, distances and times fit one table; applies switches a row
  // off whatever its value.
  struct Test {
    bool applies;
    double value;
    double threshold;
    const std::string* achievement;
  };
  // Rows are independent and thresholds inclusive: a distance of 60 passes the 20 and 50 rows but
  // not 100, and exactly 50 passes too.
  const Test tests[] = {
      {true, topSpeed, 150, &GPGSIds::achievement_rookie},
      {true, topSpeed, 200, &GPGSIds::achievement_master},
      {true, gm->totalDistance, 20, &GPGSIds::achievement_long_way_to_go},
      {true, gm->totalDistance, 50, &GPGSIds::achievement_keep_going},
      {true, gm->totalDistance, 100, &GPGSIds::achievement_beyond_limits},
      {true, static_cast<double>(gm->totalCombo), 30, &GPGSIds::achievement_just_overtaking},
      {true, static_cast<double>(gm->totalCombo), 80, &GPGSIds::achievement_overtaking_eighty},
      {true, static_cast<double>(gm->totalCombo), 150, &GPGSIds::achievement_overtake_master},
      {true, static_cast<double>(gm->totalCombo), 300, &GPGSIds::achievement_bullet_speed},
      {true, gm->Score, 50000, &GPGSIds::achievement_score},
      {true, gm->Score, 100000, &GPGSIds::achievement_line_score},
      {true, gm->Score, 200000, &GPGSIds::achievement_silver_score},
      {true, gm->Score, 300000, &GPGSIds::achievement_gold_score},
      {true, gm->Score, 500000, &GPGSIds::achievement_platinum_score},
      {true, static_cast<double>(continues), 5, &GPGSIds::achievement_life_saver},
      {true, static_cast<double>(continues), 10, &GPGSIds::achievement_god_gift},
      {true, static_cast<double>(continues), 20, &GPGSIds::achievement_secret_life},
      {timeAttack, timeRidden, 100, &GPGSIds::achievement_one_time},
      {timeAttack, timeRidden, 200, &GPGSIds::achievement_speed_time},
      {timeAttack, timeRidden, 300, &GPGSIds::achievement_time_second},
  };
  // Nothing remembers earlier unlocks, so a row that passes is sent again after every such ride.
  for (const Test& t : tests)
    if (t.applies && t.value >= t.threshold) services->UnlockAchievement(*t.achievement);

  // Kept as a double so the division keeps its fraction: 37 pickups give 3.7.
  const double pickups = Profile::GetInt(ProfileKeys::TotalNose, 0);
  services->UnlockIncrementAchievement(GPGSIds::achievement_going_too_fast, pickups / 10.0);
  // Strictly more, unlike the table: 100 continues are not enough, 101 are.
  if (continues > kHeavenlyContinues)
    services->UnlockAchievement(GPGSIds::achievement_heavenly_life);
}

// ---------------------------------------------------------------------------------------------
// Counting and filling

engine::Routine AnimationEventHandle::CountUp(int obj, engine::Text* text) {
  // Advances one step per frame, so a larger amount takes longer. An amount of zero or less skips
  // the loop and is written at once.
  int counter = 0;
  while (counter < obj) {
    co_await engine::EndOfFrame{};
    counter += kCountStep;
    SetText(text, "+" + std::to_string(counter));
  }
  // The last step may pass the amount. With a step of 7, 20 would count 7, 14, 21; this line
  // follows without a wait, so 21 is replaced within the same frame.
  SetText(text, "+" + std::to_string(obj));
}

engine::Routine AnimationEventHandle::SetDistanceCoin(int obj, engine::Text* text, Finished done) {
  co_await engine::WaitForSeconds{kDistanceLineDelay};
  co_await CountUp(obj, text);
  *done = true;
}

// Checks the previous line's flag once a frame; a line that never finishes holds back all those
// after it.
engine::Routine AnimationEventHandle::SetCoinText(int obj, engine::Text* text, Finished previous,
                                                  Finished done) {
  while (!*previous) co_await engine::NextFrame{};
  co_await CountUp(obj, text);
  *done = true;
}

engine::Routine AnimationEventHandle::SetTotalCoinText(int obj, engine::Text* text,
                                                       Finished previous, Finished done) {
  while (!*previous) co_await engine::NextFrame{};
  co_await CountUp(obj, text);
  // Ends the sound SetAllCoin started; this is the last line in the chain, so no count is still
  // running.
  Cue(&SoundMAnager::Score_Calculation_sound_stop);
  *done = true;
}

engine::Routine AnimationEventHandle::SetLeleFill(float F_value, float S_value, float T_value) {
  // With T_value 0.75 and S_value 0.25 the circle runs from 0.75 to full, drops to empty, then
  // fills to 0.25.
  if (T_value != 0.0f) {
    // A level-up: round to the full circle first, then start again from empty.
    while (T_value < 1.0f) {
      // Steps by elapsed time, so the speed does not depend on the frame rate: a quarter circle
      // takes a quarter of kFullCircleSeconds.
      T_value += engine::Time::deltaTime / kFullCircleSeconds;
      SetLevelFill(T_value);
      co_await engine::NextFrame{};
    }
    SetLevelFill(0.0f);
    // Without this reset a start of 0.75 would already be past a target of 0.25, and the second
    // fill would be skipped.
    F_value = 0.0f;
  }
  while (F_value < S_value) {
    F_value += engine::Time::deltaTime / kFullCircleSeconds;
    SetLevelFill(F_value);
    co_await engine::NextFrame{};
  }
  // Settles on the exact target, as the last step usually overshoots it; it also sets the circle
  // when there was nothing to animate.
  SetLevelFill(S_value);
}

engine::Routine AnimationEventHandle::waitForHighScoreLabel() {
  co_await engine::WaitForSeconds{kHighScoreLabelDelay};
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->Play("HighScoreLabelAnim");
}

// Caps the amount because a frame's step can carry it past a full circle. Reads the instance
// directly, so a missing ride does not log a warning every frame.
void AnimationEventHandle::SetLevelFill(float amount) const {
  if (const GameManager* gm = GameManager::instance; gm && gm->LevelFillImage)
    gm->LevelFillImage->SetFillAmount(std::min(amount, 1.0f));
}

// ---------------------------------------------------------------------------------------------
// The countdown text, the combo popup and the continue offer's clock

void AnimationEventHandle::COuntDownTExtFalse() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  gameObject()->SetActive(false);
}

// Destroys the object this component sits on, so the component goes with it.
void AnimationEventHandle::DestroyComboText() { engine::GameObject::Destroy(gameObject()); }

void AnimationEventHandle::ContinueCounDownSoundPLay() {
  Cue(&SoundMAnager::ClockTicTacSound_play);
}

void AnimationEventHandle::EnableNothanksBtn() {
  // Until this runs, the back key keeps its earlier action and cannot turn the offer down.
  if (GameManager::instance) GameManager::instance->BackButtonEvent = &GameManager::ClickOnNoThanks;
}

void AnimationEventHandle::ContinueTimeOver() {
  GameManager* gm = GameManager::instance;
  // The clock can run out after the offer has been settled; only a ride still in gameOver with the
  // flag set is cancelled.
  if (!gm || gm->presentstate != GameManager::PlayerStates::gameOver || !gm->FlagForClickNoThanks)
    return;
  if (gm->ContinuePanle) gm->ContinuePanle->Play("PanelDisableAnim");
  gm->ClickOnCancle(0);
}

// ---------------------------------------------------------------------------------------------

void AnimationEventHandle::Reflect(engine::Reflector<AnimationEventHandle>& r) {
  using A = AnimationEventHandle;
  // The names are plain strings, so renaming a method in C++ does not change the name it is
  // registered under.
  r.Field("plusCoinLabel", &AnimationEventHandle::plusCoinLabel)
      .Field("rounded_progress_value_second", &A::rounded_progress_value_second)
      .Field("rounded_progress_value_First", &A::rounded_progress_value_First)
      .Method("fillLevelProgressBeforeAnimation", &A::fillLevelProgressBeforeAnimation)
      .Method("SetAllCoin", &A::SetAllCoin)
      .Method("FillLevelCercle", &A::FillLevelCercle)
      .Method("LevelUpSoundPlay", &A::LevelUpSoundPlay)
      .Method("ReportScoreToLeaderBoard", &A::ReportScoreToLeaderBoard)
      .Method("UnlockAchievements", &A::UnlockAchievements)
      .Method("COuntDownTExtFalse", &A::COuntDownTExtFalse)
      .Method("DestroyComboText", &A::DestroyComboText)
      .Method("ContinueCounDownSoundPLay", &A::ContinueCounDownSoundPLay)
      .Method("EnableNothanksBtn", &A::EnableNothanksBtn)
      .Method("ContinueTimeOver", &A::ContinueTimeOver);
}

}  // namespace game
