#pragma once
// A traffic car's tail lights as seen from behind at speed: each lamp's glow keeps at least a
// few pixels on screen however far ahead the car is, so a car the bike closes on at top speed
// reads two seconds before it is reached, through the fog as well (the glow takes none). Near,
// the glow is the lamp's own size. Only the picture: the glows are made for it alone.
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace game {

class TailLightGlow : public engine::Behaviour {
  LS_BEHAVIOUR(TailLightGlow)

 public:
  static void Reflect(engine::Reflector<TailLightGlow>& r);

  std::vector<engine::MeshRenderer*> Lamps;  // scene: one glow per lamp, children of this
  float radius = 0.2f;                       // scene: a glow's radius at its own size
  float minCorePixels = 3.0f;                // its hot core never shows less tall than this

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // The scale a glow of `radius` needs `distance` ahead of a lens of vertical field `fov`
  // (degrees) on a screen `screenHeight` pixels tall.
  float ScaleAt(float distance, float fov, int screenHeight) const;

 private:
  bool FacesAwayFrom(const engine::Camera& cam) const;
};

}  // namespace game
