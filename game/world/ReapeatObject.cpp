#include "game/world/ReapeatObject.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {

void ReapeatObject::Start() {
  Cam = engine::Camera::main();
  if (!Cam)
    engine::Log::Warn("road: {} finds no camera; it will never move ahead", gameObject()->name);
}

void ReapeatObject::Update() {
  if (!Cam) return;
  engine::Transform* t = transform();
  glm::vec3 p = t->position();
  // Once per frame at most: a piece never needs more than one jump to get back in front.
  if (p.z <= Cam->transform()->position().z - kBehindCamera) {
    p.z += kChainLength;
    t->SetPosition(p);
  }
}

void ReapeatObject::Reflect(engine::Reflector<ReapeatObject>& r) {
  r.Field("Cam", &ReapeatObject::Cam);
}

}  // namespace game
