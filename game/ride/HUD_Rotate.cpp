/*
 * Scales the turn by frame time, so x = 90 gives 1.8 degrees over 0.02 s.
 */
#include "game/ride/HUD_Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void HUD_Rotate::Update() {
  transform()->Rotate(glm::vec3(0.0f, 0.0f, static_cast<float>(x) * engine::Time::deltaTime));
}

}  // namespace game
