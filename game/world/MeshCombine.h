#pragma once
// Merges the meshes of an object and its active children into one mesh on the object itself,
// when it starts, and switches the children off: dense scenery then costs one draw instead of
// dozens. The object keeps its own material for the whole merged mesh.
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MeshCombine : public engine::Behaviour {
  LS_BEHAVIOUR(MeshCombine)

 public:
  static void Reflect(engine::Reflector<MeshCombine>& r);

  // The mesh holders found on the object and its children when it started.
  std::vector<engine::MeshRenderer*> meshFilters;

  void Start() override;
};

}  // namespace game
