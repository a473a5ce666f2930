#pragma once
// Traffic vehicles. Every model faces +z (traffic drives along +z in its own lanes; oncoming
// cars are turned round by the game), stands with its tyres on y = 0 and is centred on x and z,
// so its mesh's LocalBounds() is its footprint and height.
#include "engine/render/Mesh.h"

namespace content {

constexpr int kCarVariantCount = 10;

// 0, 1 sedans; 2 hatchback; 3 sports car; 4 SUV; 5 pickup; 6 delivery van; 7 minivan; 8 box
// truck; 9 bus. Each has its own body colour. A variant outside 0..9 logs a warning and builds 0.
engine::Mesh BuildCar(int variant);

// Short name of a variant ("sedan", "bus", ...); "sedan" for one outside the range.
const char* CarVariantName(int variant);

}  // namespace content
