#pragma once
// Hooks that the ride's animations call by name at set moments. The results panel's animation
// drives the end-of-run tally with them: it prepares the level circle, posts the run to the
// leaderboards and unlocks what it earned, counts the coin lines up one after another with the
// tally sound, and fills the level circle (wrapping it once after a level-up). The same component
// sits on the other animated objects of the ride: the start countdown text (hidden after "GO"),
// the combo popup (removed when done) and the continue offer's clock (tick, the moment the back
// key may decline, and the time-out).
//
// Nothing here pays the run: the ride has banked it before the panel opens. Only the two
// best-record keys, single-run distance and overtakes, are written here.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace game {

class AnimationEventHandle : public engine::Behaviour {
  LS_BEHAVIOUR(AnimationEventHandle)

 public:
  static void Reflect(engine::Reflector<AnimationEventHandle>& r);

  // Coin lines count up by this much per frame.
  static constexpr int kCountStep = 50;
  // A full turn of the level circle takes this many seconds.
  static constexpr float kFullCircleSeconds = 7.0f;

  engine::GameObject* plusCoinLabel = nullptr;  // scene: the snow bonus label on the results panel
  float rounded_progress_value_second = 0.0f;   // level circle after the run, 0..1
  float rounded_progress_value_First = 0.0f;    // level circle before the run, 0..1

  // ---- The results panel ----
  // Level label and the circle's starting point; runs before FillLevelCercle.
  void fillLevelProgressBeforeAnimation();
  // Leaderboards, achievements, the back key (home from now on) and the coin tally.
  void SetAllCoin();
  // The snow bonus label and the animated fill of the level circle.
  void FillLevelCercle();
  void LevelUpSoundPlay();
  void ReportScoreToLeaderBoard();
  void UnlockAchievements();

  // A finished flag shared between one counting line and the next.
  using Finished = std::shared_ptr<bool>;
  // Each counts `text` up from 0 to `obj` in steps of kCountStep per frame, as "+<n>", and sets
  // `done` when it shows the target. The distance line starts after 0.2 s, each other line when
  // the one before it has finished; the total line also ends the tally sound.
  engine::Routine SetDistanceCoin(int obj, engine::Text* text, Finished done);
  engine::Routine SetCoinText(int obj, engine::Text* text, Finished previous, Finished done);
  engine::Routine SetTotalCoinText(int obj, engine::Text* text, Finished previous, Finished done);
  // Fills the circle from F_value to S_value; with T_value set (a level-up) first from T_value to
  // the full circle, then from empty.
  engine::Routine SetLeleFill(float F_value, float S_value, float T_value);
  engine::Routine waitForHighScoreLabel();

  // ---- The countdown text and the combo popup ----
  // Switches this object's animator off and the object itself.
  void COuntDownTExtFalse();
  // A combo's "+points" popup has had its moment: it removes itself.
  void DestroyComboText();

  // ---- The continue offer's clock ----
  void ContinueCounDownSoundPLay();
  // From now on the back key declines the continue offer.
  void EnableNothanksBtn();
  // The offer's time is up: it ends the run, unless the offer was already answered.
  void ContinueTimeOver();

 private:
  engine::Routine CountUp(int obj, engine::Text* text);
  void SetLevelFill(float amount) const;
};

}  // namespace game
