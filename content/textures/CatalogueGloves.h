#pragma once
// The texture of a garage glove set, drawn from its catalogue look: leather in the base colour with
// the accent as stripes, knuckle guards or a check, and a little shading. The ride lays it on the
// rider's hands; the gloves panel shows it as the set's swatch.
#include "content/data/GarageData.h"
#include "engine/render/Texture.h"

namespace content {

engine::TexturePtr CatalogueGloveTexture(const GloveSpec& gloves);

// The built-in catalogue's first set, made once: what the rider's hands wear until a launch hands
// over the set the player wears.
engine::TexturePtr DefaultGloveTexture();

}  // namespace content
