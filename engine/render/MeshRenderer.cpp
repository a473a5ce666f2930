/*
 * Gives a renderer its own material on demand and computes its world box and visibility.
 * sharedMaterial is what gets drawn; instance_ remembers the private copy, and the two being equal
 * means that copy is in use.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Material* MeshRenderer::material() {
  // Assigning sharedMaterial from outside breaks the match, so the next call copies the new one.
  if (!instance_ || sharedMaterial != instance_) {
    instance_ =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : Material::Create("Default");
    instance_->name += " (Instance)";
    sharedMaterial = instance_;
  }
  return instance_.get();
}

void MeshRenderer::SetMaterial(MaterialPtr own) {
  instance_ = own;
  sharedMaterial = std::move(own);
}

Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  const glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
  if (mesh) mesh->Build();
  if (!mesh || mesh->positions.empty() || !t) return Bounds{origin, origin};
  const Bounds local = mesh->LocalBounds();
  const glm::mat4 m = t->localToWorldMatrix();
  Bounds world{glm::vec3(m * glm::vec4(local.min, 1.0f)),
               glm::vec3(m * glm::vec4(local.min, 1.0f))};
  // Bits of i pick max or min per axis: 5 is max x, min y, max z. A rotation can make any corner
  // the outermost, so all eight count.
  for (int i = 1; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                           (i & 4) ? local.max.z : local.min.z);
    world.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
  }
  return world;
}

bool MeshRenderer::isVisible() const {
  return enabled && mesh && gameObject() && gameObject()->activeInHierarchy();
}

void MeshRenderer::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<RenderRegistry>().Add(this);
}

void MeshRenderer::OnDetached() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
