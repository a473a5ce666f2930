#pragma once
// The riding gloves' textures, drawn in code: a leather base with a padded knuckle guard, a
// coloured cuff and stitching. The ride's hands wear glove set 0 until a garage hands over the
// set the player wears.
#include "engine/render/Texture.h"

namespace content::textures {

// The texture of glove set `set` (0 to 3); any other number logs a warning and gives set 0.
// The same pixels every run, made once per set.
engine::TexturePtr GloveTexture(int set);

}  // namespace content::textures
