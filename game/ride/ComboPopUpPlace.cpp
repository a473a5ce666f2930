#include "game/ride/ComboPopUpPlace.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ride/ComboPlateLook.h"
#include "game/ride/GameManager.h"
#include "game/world/ComboHandler.h"

namespace game {

namespace {

// `clip` with its positions moved `dx` across: the same timing, events and everything else.
engine::AnimationClipPtr MovedAcross(const engine::AnimationClip& clip, float dx) {
  auto moved = std::make_shared<engine::AnimationClip>(clip);
  for (engine::AnimationTrack& track : moved->tracks)
    if (track.property == engine::AnimProperty::AnchoredPosition)
      for (engine::Keyframe& key : track.keys) key.value.x += dx;
  return moved;
}

}  // namespace

void ComboPopUpPlace::Awake() {
  const GameManager* gm = GameManager::instance;
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (!gm || !animator) return;
  // Only this copy of the popup changes: the template keeps the rise beside the plate.
  if (InThePlatesPlace && gm->Combo < ComboHandler::kComboLabelFrom) {
    animator->states[animator->defaultState] = InThePlatesPlace;
    return;
  }
  // Beside a plate the combo has grown, as far out as it grew.
  const ComboPlateLook* look =
      gm->ComboLabel ? gm->ComboLabel->gameObject()->GetComponent<ComboPlateLook>() : nullptr;
  const auto* plate = gm->ComboLabel
                          ? gm->ComboLabel->gameObject()->GetComponent<engine::RectTransform>()
                          : nullptr;
  const auto state = animator->states.find(animator->defaultState);
  if (!look || !plate || look->scale() <= 1.0f || state == animator->states.end() || !state->second)
    return;
  state->second = MovedAcross(*state->second, -(look->scale() - 1.0f) * plate->sizeDelta.x);
}

}  // namespace game
