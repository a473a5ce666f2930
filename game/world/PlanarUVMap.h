#pragma once
// Gives a road mesh texture coordinates laid flat from above, when the object starts: the
// texture repeats 16 times across the mesh's width (x) and once along its length (z). The object
// gets its own copy of the mesh, so other users of the mesh keep theirs.
#include "engine/core/Behaviour.h"

namespace game {

class PlanarUVMap : public engine::Behaviour {
  LS_BEHAVIOUR(PlanarUVMap)

 public:
  static void Reflect(engine::Reflector<PlanarUVMap>& r);

  static constexpr float kAcrossRepeats = 16.0f;

  bool flipX = false;  // scene: mirror the across coordinate

  void Start() override;

  static float Remap(float current, float sourceRangeFrom, float sourceRangeTo,
                     float targetRangeFrom, float targetRangeTo);
};

}  // namespace game
