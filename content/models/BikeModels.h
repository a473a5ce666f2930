#pragma once
// The player's motorbikes with their rider, split into the parts the game paints or moves.
// Bike space: origin on the ground under the middle of the bike, +z forward, +y up.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

constexpr int kBikeVariantCount = 6;

struct BikeParts {
  const char* name = "";
  // In bike space. `body` holds the paintable panels (tank, fairing, tail, fenders) in pure white
  // so the material colour alone shows; `frame` holds everything with a fixed colour (frame,
  // engine, fork, exhaust, seat, lights).
  engine::Mesh body;
  engine::Mesh frame;
  engine::Mesh rider;  // seated rider with helmet, arms reaching to the grips
  // Each wheel is centred on its own axle (axis along x) so it can spin about x; place it at
  // frontAxle / rearAxle.
  engine::Mesh frontWheel;
  engine::Mesh rearWheel;
  // Centred on the steering head (place at steeringHead); it turns about its own origin.
  engine::Mesh handlebar;
  // The gloved hands on the grips, in the handlebar's space so they turn with it (make them its
  // child). White, with texture coordinates for the gloves texture.
  engine::Mesh hands;
  glm::vec3 frontAxle{0.0f};
  glm::vec3 rearAxle{0.0f};
  glm::vec3 steeringHead{0.0f};
  float frontWheelRadius = 0.0f;
  float rearWheelRadius = 0.0f;
};

// 0 naked street bike, 1 sport bike with full fairing, 2 cruiser, 3 dual-sport, 4 cafe racer,
// 5 superbike. A variant outside 0..5 logs a warning and builds 0.
BikeParts BuildBike(int variant);

// All parts placed in bike space and merged: for previews, bounds and the showroom.
engine::Mesh AssembleBike(const BikeParts& parts);

}  // namespace content
