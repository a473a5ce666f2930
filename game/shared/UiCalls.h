#pragma once
// Null-safe calls on scene references. A designer may leave any UI reference of a controller
// unset (a scene without a pause panel, a label that was cut); the controller then does nothing
// for it instead of crashing, so every such call goes through these instead of an `if` of its own.
//
//   SetText(ScoreText, "120");  SetActive(PausePanel, true);  EnableAndPlay(anim, "PopUp");
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

inline void SetText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

inline void SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Shows or hides the object a component sits on (a button, a label).
inline void SetActive(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

inline void SetInteractable(engine::Selectable* s, bool on) {
  if (s) s->interactable = on;
}

inline void SetFill(engine::Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

inline void SetAnimatorEnabled(engine::Animator* animator, bool on) {
  if (animator) animator->SetEnabled(on);
}

inline void Play(engine::Animator* animator, const char* state) {
  if (animator) animator->Play(state);
}

// A panel's animator is often left disabled so it holds its hidden pose until first shown.
inline void EnableAndPlay(engine::Animator* animator, const char* state) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(state);
}

}  // namespace game
