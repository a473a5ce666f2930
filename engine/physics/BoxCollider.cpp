#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/WorldBox.h"

namespace engine {

bool BoxCollider::GetWorldBox(WorldBox& out) const {
  out = WorldBox::FromLocal(Affine::Of(*transform()), center, size);
  return true;
}

Bounds BoxCollider::bounds() const {
  WorldBox box;
  GetWorldBox(box);
  return box.Aabb();
}

}  // namespace engine
