#include "engine/render/RenderRegistry.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

Light* RenderRegistry::MainLight() const {
  for (Light* l : lights_)
    if (l->isActive()) return l;
  return nullptr;
}

void RenderRegistry::Animate(float dt) {
  // A particle system's own callbacks never add or remove systems, so the list is stable here.
  for (ParticleSystem* p : particles_)
    if (p->isActive()) p->Simulate(dt);
}

}  // namespace engine
