#pragma once
// The little views of the environments on the garage's road cards: the environment's sky, its
// land and scenery at the horizon, and the road running into the distance with its lane lines.
// Painted in code like the HUD's pictures, when first drawn.
#include "engine/render/Sprite.h"

namespace content {

// The view of environment `environment` (0 highway, 1 city, 2 beach, 3 snow; any other number
// shows the highway).
engine::SpritePtr RoadPreview(int environment);

}  // namespace content
