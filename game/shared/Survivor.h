#pragma once
// The rule that keeps one survivor of a kind (sound manager, game services, adverts): each is
// placed in every scene the app can start in, so when a later scene brings its own copy, that
// later copy removes itself and the one already alive carries on.
//
//   void Awake() override {
//     if ((duplicate_ = RemoveIfLaterDuplicate(this, instance))) return;
//     ...
//   }
#include "engine/core/GameObject.h"

namespace game {

namespace detail {
template <class T>
bool Alive(const T* other, const T* self) {
  return other && other != self && other->gameObject() && !other->gameObject()->isDestroyed();
}
}  // namespace detail

// `instance` is the kind's survivor, set to `self` when there is none yet.
template <class T>
bool RemoveIfLaterDuplicate(T* self, T*& instance) {
  if (detail::Alive(instance, self)) {
    engine::GameObject::Destroy(self->gameObject());
    return true;
  }
  instance = self;
  return false;
}

// For kinds that take over `instance` only when they start: `waking` holds the one that woke
// first until then, so two copies waking in the same scene build still leave one.
template <class T>
bool RemoveIfLaterDuplicate(T* self, T* instance, T*& waking) {
  if (detail::Alive(instance, self) || (waking && waking != self)) {
    engine::GameObject::Destroy(self->gameObject());
    return true;
  }
  waking = self;
  return false;
}

}  // namespace game
