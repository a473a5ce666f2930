#pragma once
// Tileable grain for the ground: road, verges, sand and snow take it over their vertex colours,
// so large flat surfaces read as material instead of flat paint. Drawn in code, once per run.
#include "engine/render/Texture.h"

namespace content::textures {

// A 128 x 128 repeating texture of fine grain with soft blotches, near white (0.86..1), so it
// only darkens what it lies on a little. The same pixels every run.
engine::TexturePtr GroundGrain();

}  // namespace content::textures
