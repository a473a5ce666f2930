#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

// Advances every enabled animator of an active object in the Animate phase (after LateUpdate),
// in the order they joined the world.
class AnimatorSystem : public SystemBase {
 public:
  SystemOrder order() const override { return SystemOrder::Animation; }
  void Add(Animator* a);
  void Remove(Animator* a);
  const std::vector<Animator*>& Animators() const { return animators_; }

  void Animate(float dt) override;
  void ComputeHash(uint64_t& h) const override;

 private:
  std::vector<Animator*> animators_;
  std::vector<Animator*> snapshot_;  // what Animate walks
};

}  // namespace engine
