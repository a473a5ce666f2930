#include "game/ride/ComboPopUpPlace.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ride/GameManager.h"
#include "game/world/ComboHandler.h"

namespace game {

void ComboPopUpPlace::Awake() {
  const GameManager* gm = GameManager::instance;
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (!gm || !animator || !InThePlatesPlace || gm->Combo >= ComboHandler::kComboLabelFrom) return;
  // Only this copy of the popup changes: the template keeps the rise beside the plate.
  animator->states[animator->defaultState] = InThePlatesPlace;
}

}  // namespace game
