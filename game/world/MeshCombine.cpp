#include "game/world/MeshCombine.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void MeshCombine::Start() {
  meshFilters = gameObject()->GetComponentsInChildren<engine::MeshRenderer>();
  if (meshFilters.empty()) {
    engine::Log::Warn("scenery: {} has no meshes to merge", gameObject()->name);
    return;
  }
  auto merged = std::make_shared<engine::Mesh>();
  merged->name = gameObject()->name + " (Merged)";
  // Each part is carried into the object's own space, so the merged mesh draws in the same place
  // wherever the object stands (the road pieces move after merging).
  const glm::mat4 toOwn = transform()->worldToLocalMatrix();
  auto* own = gameObject()->GetComponent<engine::MeshRenderer>();
  for (engine::MeshRenderer* part : meshFilters) {
    if (part->mesh) merged->Append(*part->mesh, toOwn * part->transform()->localToWorldMatrix());
    if (part != own) part->gameObject()->SetActive(false);
  }
  if (!own) {
    own = gameObject()->AddComponent<engine::MeshRenderer>();
    own->sharedMaterial = meshFilters.front()->sharedMaterial;
  }
  merged->Touch();
  own->mesh = std::move(merged);
}

void MeshCombine::Reflect(engine::Reflector<MeshCombine>& r) {
  r.Computed("meshFilters", [](const MeshCombine& m) -> engine::Value {
    return static_cast<int>(m.meshFilters.size());
  });
}

}  // namespace game
