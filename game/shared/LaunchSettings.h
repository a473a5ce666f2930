#pragma once
// Writing the shared settings for a ride: the garage's hand-over of the chosen bike, and the
// command line's overrides for a ride launched straight from the shell.
#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace game {

// What the garage hands over from the chosen bike's catalogue record when Play is pressed.
// The stats are the upgraded whole-number values kept in the profile.
struct BikeHandOver {
  int city = 0;
  int bikeIndex = 0;  // catalogue position
  float Bike_MaxSpeed_Upgraded = 0.0f;
  float Bike_Accelaration_Upgraded = 0.0f;
  float Bike_Handling_Upgraded = 0.0f;
  float Bike_Braking_Upgraded = 0.0f;
  float Camera_Height = 0.0f;
  glm::vec3 Camera_Offset{0.0f};
  float Camera_Distance = 0.0f;
  float Camera_x_angle = 0.0f;
  engine::TexturePtr gloves;  // the texture of the chosen glove set
  glm::vec4 Default_BodyColor{0.0f};
  int ComboMultiplier = 0;
};

// Writes every shared setting but the mode and the control scheme from the hand-over: an
// acceleration stat of 80 gives 1 speed unit per frame (boost 1.5), braking 35 gives 7, and a
// combo multiplier m caps one combo's award at 150 m + 450.
void ApplyHandOver(const BikeHandOver& bike);

// Launch flags: a negative value leaves that setting as it is. A mode above 3 or an environment
// above 3 is refused with a warning. The bike's limits keep their current values, since the bike
// records live with the garage.
inline constexpr int kNoOverride = -1;
void ApplyLaunchOverrides(int mode, int city, int bike);

}  // namespace game
