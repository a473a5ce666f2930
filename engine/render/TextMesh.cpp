/*
 * Lists world text with the RenderRegistry while it is attached and decides separately whether it
 * shows.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

bool TextMesh::isVisible() const {
  return enabled && !text.empty() && gameObject() && gameObject()->activeInHierarchy();
}

void TextMesh::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<RenderRegistry>().Add(this);
}

void TextMesh::OnDetached() {
  // FindSystem may find no registry, in which case there is no list to leave.
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
