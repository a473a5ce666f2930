#pragma once
// The sky's cloud layer, drawn in code: a tileable sheet whose alpha is the cloud cover, soft
// heaps with clear sky between them. The sky pass samples it once per pixel above the horizon.
#include "engine/render/Texture.h"

namespace content::textures {

// 128 x 128, white, alpha 0 (clear) to about 0.9 (thick cloud); `cover` 0..1 sets how much of
// the sky is cloud. The same pixels every run for the same cover.
engine::TexturePtr CloudLayer(float cover);

}  // namespace content::textures
