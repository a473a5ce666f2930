#pragma once
// Small meshes for the ride's effects: the boost's exhaust flame, the soft shadow under a
// vehicle and the glow of a car's headlights. They are drawn with transparent materials; their
// vertex alpha carries the falloff.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace content {

// A flame along -z from the origin, `length` long: a hot core inside a wider orange tongue.
engine::Mesh BuildExhaustFlame(float length);

// A dark oval on the ground (y = 0, facing up) `width` across and `length` long, darkest in the
// middle and fading to nothing at its rim.
engine::Mesh BuildBlobShadow(float width, float length);

// Two round glows facing +z at x = +-spread, `radius` in size: a white core in a soft halo.
engine::Mesh BuildHeadlightGlow(float spread, float radius);
// One tail light's glow, a disc of `radius` at the origin facing back, for a traffic car's rear.
engine::Mesh BuildTailLightGlow(float radius);

}  // namespace content
