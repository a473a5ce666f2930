#include "game/world/CameraHandler.h"

#include "game/shared/ReflectHelpers.h"

namespace game {

void CameraHandler::Awake() { instance = this; }

void CameraHandler::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraHandler::Reflect(engine::Reflector<CameraHandler>& r) {
  r.Field("CameraFirstPos_y", &CameraHandler::CameraFirstPos_y)
      .Computed("particleEffect", [](const CameraHandler& c) { return ObjectOf(c.particleEffect); })
      .Computed("instance", [](const CameraHandler&) { return ObjectOf(instance); });
}

}  // namespace game
