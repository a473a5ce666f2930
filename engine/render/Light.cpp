/*
 * Reports whether a light is active and which way it shines, and lists it in the engine's
 * RenderRegistry while it is attached.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

bool Light::isActive() const {
  return enabled && gameObject() && gameObject()->activeInHierarchy();
}

glm::vec3 Light::direction() const {
  const Transform* t = transform();
  // Without a transform it shines along +z.
  return t ? glm::normalize(t->forward()) : glm::vec3(0, 0, 1);
}

void Light::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<RenderRegistry>().Add(this);
}

void Light::OnDetached() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
