#include "game/ride/ContinueOfferInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/results/LevelProgress.h"
#include "game/ride/GameManager.h"
#include "game/shared/NumberFormat.h"

namespace game {

namespace {

void Set(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}

}  // namespace

int ContinueOfferInfo::SecondsLeft(float length, float elapsed) {
  const float left = std::max(length - std::max(elapsed, 0.0f), 0.0f);
  return static_cast<int>(std::ceil(left - 1e-4f));
}

void ContinueOfferInfo::OnEnable() { Show(); }

void ContinueOfferInfo::Update() { Show(); }

void ContinueOfferInfo::Show() {
  // A frozen clock (the video chosen) keeps the seconds it showed.
  if (Clock && Clock->enabled()) {
    const auto state = Clock->states.find(Clock->currentState());
    const float length = state != Clock->states.end() && state->second ? state->second->length : 0;
    Set(SecondsText, std::to_string(SecondsLeft(length, Clock->stateTime())));
  }
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  Set(ScoreText,
      std::to_string(static_cast<long long>(LevelProgress::RoundHalfEven(gm->Score, 0))));
  Set(DistanceText, FormatFixed(gm->totalDistance, 2));
  Set(OvertakesText, std::to_string(gm->totalCombo));
}

void ContinueOfferInfo::Reflect(engine::Reflector<ContinueOfferInfo>& r) {
  r.Computed("seconds", [](const ContinueOfferInfo& c) -> engine::Value {
    return c.SecondsText ? c.SecondsText->text : std::string();
  });
}

}  // namespace game
