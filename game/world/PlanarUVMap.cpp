/*
 * Projects a mesh's vertices onto the ground plane and writes the result as texture coordinates.
 * Start first measures the extent in x and z, then places each vertex as a share of that extent.
 * The work is done on a copy, which replaces the renderer's mesh once it is complete.
 */
#include "game/world/PlanarUVMap.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// Where a value lies between two ends, 0 when the ends meet (a flat mesh has no extent to map).
float Fraction(float v, float lo, float hi) { return hi > lo ? (v - lo) / (hi - lo) : 0.0f; }

}  // namespace

void PlanarUVMap::Start() {
  auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
  // Build comes before the check for positions, so the check judges the built mesh.
  if (renderer && renderer->mesh) renderer->mesh->Build();
  if (!renderer || !renderer->mesh || renderer->mesh->positions.empty()) {
    engine::Log::Warn("scenery: {} has no mesh to map", gameObject()->name);
    return;
  }
  auto mesh = std::make_shared<engine::Mesh>(*renderer->mesh);
  // The ends start inside out, so the first vertex replaces both.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minZ = minX, maxZ = maxX;
  for (const glm::vec3& p : mesh->positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  }
  if (!(maxX > minX) || !(maxZ > minZ))
    engine::Log::Warn("scenery: {} is flat along x or z; that coordinate is mapped to 0",
                      gameObject()->name);
  mesh->uvs.resize(mesh->positions.size());
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const glm::vec3& p = mesh->positions[i];
    float u = kAcrossRepeats * Fraction(p.x, minX, maxX);
    // Mirroring about 1 makes u run from 1 down to -15 instead of 0 to 16; a repeating texture
    // shows the same as with 16 - u.
    if (flipX) u = 1.0f - u;
    mesh->uvs[i] = glm::vec2(u, Fraction(p.z, minZ, maxZ));
  }
  mesh->Touch();
  renderer->mesh = std::move(mesh);
}

float PlanarUVMap::Remap(float current, float sourceRangeFrom, float sourceRangeTo,
                         float targetRangeFrom, float targetRangeTo) {
  // An empty source range has no place to map from: everything lands on the target's start.
  if (sourceRangeTo == sourceRangeFrom) return targetRangeFrom;
  // The result is not clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250.
  return (current - sourceRangeFrom) * (targetRangeTo - targetRangeFrom) /
             (sourceRangeTo - sourceRangeFrom) +
         targetRangeFrom;
}

void PlanarUVMap::Reflect(engine::Reflector<PlanarUVMap>& r) {
  r.Field("flipX", &PlanarUVMap::flipX);
}

}  // namespace game
