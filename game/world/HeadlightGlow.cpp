#include "game/world/HeadlightGlow.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void HeadlightGlow::Start() { glow_ = gameObject()->GetComponent<engine::MeshRenderer>(); }

void HeadlightGlow::LateUpdate() {
  const engine::Camera* cam = engine::Camera::main();
  if (!glow_ || !cam) return;
  glow_->enabled = glm::dot(transform()->forward(), cam->transform()->forward()) < 0.0f;
}

bool HeadlightGlow::lit() const { return glow_ && glow_->enabled; }

void HeadlightGlow::Reflect(engine::Reflector<HeadlightGlow>& r) {
  r.Computed("lit", [](const HeadlightGlow& g) -> engine::Value { return g.lit(); });
}

}  // namespace game
