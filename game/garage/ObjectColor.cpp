#include "game/garage/ObjectColor.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ObjectColor::OnSetColor(const glm::vec4& color) {
  auto* r = gameObject()->GetComponent<engine::MeshRenderer>();
  if (r && r->sharedMaterial) r->material()->color = color;
}

void ObjectColor::Reflect(engine::Reflector<ObjectColor>& r) {
  r.Method("OnSetColor", &ObjectColor::OnSetColor);
}

}  // namespace game
