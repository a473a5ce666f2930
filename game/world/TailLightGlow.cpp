#include "game/world/TailLightGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// The core's share of the glow's diameter (see the glow's model).
constexpr float kCoreShare = 0.42f;

}  // namespace

float TailLightGlow::ScaleAt(float distance, float fov, int screenHeight) const {
  if (distance <= 0.0f || screenHeight <= 0 || radius <= 0.0f) return 1.0f;
  const float pixelsPerUnit = static_cast<float>(screenHeight) /
                              (2.0f * distance * engine::ExactMath::Tan(glm::radians(fov * 0.5f)));
  const float corePixels = 2.0f * radius * kCoreShare * pixelsPerUnit;
  return std::max(1.0f, minCorePixels / corePixels);
}

bool TailLightGlow::FacesAwayFrom(const engine::Camera& cam) const {
  return glm::dot(transform()->forward(), cam.transform()->forward()) > 0.0f;
}

void TailLightGlow::LateUpdate() {
  // Nobody sees it where no frame is looked at (headless).
  const engine::Engine* engine = engine::Engine::Current();
  if (engine && !engine->FramesLookedAt()) return;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  const bool seen = FacesAwayFrom(*cam);
  const glm::vec3 eye = cam->transform()->position();
  for (engine::MeshRenderer* lamp : Lamps) {
    if (!lamp) continue;
    lamp->enabled = seen;
    if (!seen) continue;
    const float d = glm::distance(lamp->transform()->position(), eye);
    const float s = ScaleAt(d, cam->fieldOfView, engine::Screen::height);
    lamp->transform()->localScale = glm::vec3(s, s, 1.0f);
  }
}

void TailLightGlow::RemapReferences(const engine::CloneMap& map) {
  engine::Behaviour::RemapReferences(map);
  for (engine::MeshRenderer*& lamp : Lamps) lamp = map.Map(lamp);
}

void TailLightGlow::Reflect(engine::Reflector<TailLightGlow>& r) {
  r.Field("radius", &TailLightGlow::radius).Field("minCorePixels", &TailLightGlow::minCorePixels);
}

}  // namespace game
