#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
    animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimatorSystem::Animate(float dt) {
  // Events may create or remove animators; walk a copy and skip any that left meanwhile. The
  // copy keeps its room from frame to frame.
  snapshot_ = animators_;
  for (Animator* a : snapshot_) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    const bool live = a->isActiveAndEnabled();
    a->NoticeLive(live);
    if (!live) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : dt);
  }
}

void AnimatorSystem::ComputeHash(uint64_t& h) const {
  auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  for (const Animator* a : animators_) {
    if (!a->isActiveAndEnabled() || a->gameObject()->InPictureOnly()) continue;
    for (char c : a->currentState()) mix(static_cast<uint64_t>(c));
    const float t = a->normalizedTime();
    uint32_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    mix(bits);
  }
}

}  // namespace engine
