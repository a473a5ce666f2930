#pragma once
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace engine {

// A directional light: it shines along its transform's forward axis from infinitely far away.
class Light : public ComponentOf<Light> {
 public:
  Color color{1.0f, 0.96f, 0.84f, 1.0f};
  float intensity = 1.0f;
  bool enabled = true;

  bool isActive() const;
  // Unit vector the light travels along (its transform's forward).
  glm::vec3 direction() const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
