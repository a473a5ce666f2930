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
  // Particles are only ever looked at (they draw from their own generator and touch nothing of
  // the game), so where nothing draws the frame (headless) they are not worth moving.
  const Engine* engine = Engine::Current();
  if (engine && !engine->FramesLookedAt()) return;
  // A particle system's own callbacks never add or remove systems, so the list is stable here.
  for (ParticleSystem* p : particles_)
    if (p->isActive()) p->Simulate(dt);
}

}  // namespace engine
