/*
 * Compares the directions of car and camera late in the frame and switches the glow's renderer to
 * match.
 */
#include "game/world/HeadlightGlow.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HeadlightGlow::Start() { glow_ = gameObject()->GetComponent<engine::MeshRenderer>(); }

namespace {

// Nobody sees the glow where no frame is looked at (headless): it is then worked out only when
// asked for.
bool Unseen() {
  const engine::Engine* engine = engine::Engine::Current();
  // With no current engine the frames count as looked at.
  return engine && !engine->FramesLookedAt();
}

}  // namespace

void HeadlightGlow::LateUpdate() {
  if (Unseen()) return;
  const engine::Camera* cam = engine::Camera::main();
  if (!glow_ || !cam) return;
  glow_->enabled = FacesCamera(*cam);
}

bool HeadlightGlow::FacesCamera(const engine::Camera& cam) const {
  // Only directions count, not positions: head-on gives -1, the same heading gives 1, and exactly
  // side-on gives 0, which is not facing.
  return glm::dot(transform()->forward(), cam.transform()->forward()) < 0.0f;
}

bool HeadlightGlow::lit() const {
  if (!glow_) return false;
  // LateUpdate leaves the renderer's flag stale here, so the answer is worked out afresh; with no
  // main camera the stored flag still serves.
  if (Unseen())
    if (const engine::Camera* cam = engine::Camera::main()) return FacesCamera(*cam);
  return glow_->enabled;
}

void HeadlightGlow::Reflect(engine::Reflector<HeadlightGlow>& r) {
  r.Computed("lit", [](const HeadlightGlow& g) -> engine::Value { return g.lit(); });
}

}  // namespace game
