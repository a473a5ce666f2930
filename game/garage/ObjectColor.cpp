/*
 * Recolours one renderer through a private copy of the material it draws with, so others sharing
 * that material keep their colour; without a renderer or material nothing happens.
 */
#include "game/garage/ObjectColor.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void ObjectColor::OnSetColor(const glm::vec4& color) {
  auto* r = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!r || !r->drawnMaterial()) return;
  auto own = std::make_shared<engine::Material>(*r->drawnMaterial());
  own->color = color;
  r->SetMaterial(std::move(own));
}

void ObjectColor::Reflect(engine::Reflector<ObjectColor>& r) {
  r.Method("OnSetColor", &ObjectColor::OnSetColor);
}

}  // namespace game
