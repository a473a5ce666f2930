/*
 * Keeps the last two step poses of each object and writes in-between poses into the live
 * transforms for one draw. Capture runs after a step; Blend and Restore go around each draw. Blend
 * lists what it changed in blended_, and Restore must run before the next step, or that step would
 * start from blended poses.
 */
#include "platform/sdl/PoseInterpolator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace platform {

void PoseInterpolator::Capture(const engine::Engine& engine) {
  ++step_;
  for (const auto& owned : engine.Objects()) {
    engine::GameObject* obj = owned.get();
    const engine::Transform& t = *obj->transform();
    Pose& p = poses_[obj];
    if (p.serial != obj->serial()) {
      p = Pose{};  // a new object, perhaps where a gone one lived
      p.serial = obj->serial();
    } else {
      p.prevPosition = p.position;
      p.prevRotation = p.rotation;
      p.hasPrev = true;
    }
    p.position = t.localPosition;
    p.rotation = t.localRotation;
    p.seen = step_;
  }
  // Blend follows these raw pointers, so entries for objects not seen in this step must go.
  std::erase_if(poses_, [this](const auto& entry) { return entry.second.seen != step_; });
  // Room for every object to move, so the draws in between never grow the list.
  blended_.reserve(poses_.size());
}

void PoseInterpolator::Blend(float alpha) {
  blended_.clear();
  if (alpha >= 1.0f) return;
  for (auto& [obj, p] : poses_) {
    if (!p.hasPrev) continue;
    if (p.prevPosition == p.position && p.prevRotation == p.rotation) continue;
    if (glm::distance(p.prevPosition, p.position) > kJump) continue;
    engine::Transform& t = *obj->transform();
    // With alpha 0.25, an x going from 4 to 8 is drawn at 5.
    t.localPosition = glm::mix(p.prevPosition, p.position, alpha);
    t.localRotation = glm::slerp(p.prevRotation, p.rotation, alpha);
    blended_.push_back(obj);
  }
}

void PoseInterpolator::Restore() {
  for (engine::GameObject* obj : blended_) {
    const Pose& p = poses_[obj];
    obj->transform()->localPosition = p.position;
    obj->transform()->localRotation = p.rotation;
  }
  blended_.clear();
}

}  // namespace platform
