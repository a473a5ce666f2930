#pragma once
// The ride's 3D world as scene data: the bike models, the traffic car templates, the road and
// scenery pieces of the four environments, the pickups, the weather, the camera, the sun and
// the sky, wired into the ride controller.
#include <cstddef>

namespace game {
class GameManager;
}

namespace content {

struct RideData;

void BuildRideWorld(game::GameManager& gm, const RideData& data);

// Triangles of everything the ride can show at once for an environment: the chosen bike, every
// car, the three pieces of that environment and the pickups (for the triangle budget).
size_t RideTriangleEstimate(const RideData& data, int environment);

}  // namespace content
