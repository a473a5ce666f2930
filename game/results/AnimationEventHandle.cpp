#include "game/results/AnimationEventHandle.h"

#include "engine/anim/Animator.h"
#include "game/ride/GameManager.h"

namespace game {

void AnimationEventHandle::COuntDownTExtFalse() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  gameObject()->SetActive(false);
}

void AnimationEventHandle::EnableNothanksBtn() {
  if (GameManager::instance) GameManager::instance->BackButtonEvent = &GameManager::ClickOnNoThanks;
}

void AnimationEventHandle::DestroyComboText() { engine::GameObject::Destroy(gameObject()); }

void AnimationEventHandle::Reflect(engine::Reflector<AnimationEventHandle>& r) {
  r.Method("COuntDownTExtFalse", &AnimationEventHandle::COuntDownTExtFalse)
      .Method("EnableNothanksBtn", &AnimationEventHandle::EnableNothanksBtn)
      .Method("DestroyComboText", &AnimationEventHandle::DestroyComboText);
}

}  // namespace game
