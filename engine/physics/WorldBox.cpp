/*
 * Turns a transform chain and a local box into a world-space parallelepiped, then answers bounds,
 * overlap and ray queries about it. Affine::Of folds the chain into one map, and FromLocal splits
 * that map into unit edges, half lengths and face normals. Edges and normals are kept apart
 * because they differ under skew: widths are projected from the edges, while slabs and face tests
 * run along the normals.
 */
#include "engine/physics/WorldBox.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Compared with squared lengths, so it cuts off at a length of about 1e-6.
constexpr float kTinyLength = 1e-12f;

// A unit vector orthogonal to `v` (a unit vector).
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
  // Crossing with an axis nearly parallel to v would give almost zero, so y stands in once v leans
  // close to x.
  const glm::vec3 helper = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, helper));
}

// Unit edge directions for a box whose scaled columns may be zero (a flat or zero-scaled box):
// a lost direction is rebuilt from the others so face normals stay defined.
void FillDirections(const glm::vec3 (&cols)[3], glm::vec3 (&dirs)[3]) {
  bool ok[3];
  for (int i = 0; i < 3; ++i) {
    const float len2 = glm::dot(cols[i], cols[i]);
    ok[i] = len2 > kTinyLength;
    dirs[i] = ok[i] ? cols[i] / std::sqrt(len2) : glm::vec3(0.0f);
  }
  // Each rebuilt direction is marked ok and serves the next. With all three lost, the first
  // becomes (1, 0, 0), the second (0, 0, 1) and the third their cross product, (0, -1, 0).
  for (int i = 0; i < 3; ++i) {
    if (ok[i]) continue;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const glm::vec3 c = ok[j] && ok[k] ? glm::cross(dirs[j], dirs[k]) : glm::vec3(0.0f);
    if (glm::dot(c, c) > kTinyLength) {
      dirs[i] = glm::normalize(c);
    } else if (ok[j] || ok[k]) {
      dirs[i] = AnyPerpendicular(ok[j] ? dirs[j] : dirs[k]);
    } else {
      dirs[i] = glm::vec3(0.0f);
      dirs[i][i] = 1.0f;
    }
    ok[i] = true;
  }
}

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
  const float len2 = glm::dot(v, v);
  return len2 > kTinyLength ? v / std::sqrt(len2) : fallback;
}

}  // namespace

Affine Affine::Local(const Transform& t) {
  Affine local;
  const glm::mat3 r = glm::mat3_cast(t.localRotation);
  // Scaling whole columns applies the scale before the rotation.
  for (int i = 0; i < 3; ++i) local.linear[i] = r[i] * t.localScale[i];
  local.translation = t.localPosition;
  return local;
}

Affine Affine::Of(const Transform& t) {
  const Affine local = Local(t);
  if (!t.parent()) return local;
  const Affine up = Of(*t.parent());
  // The child's map runs first, so its translation is also rotated and scaled by the parents.
  return Affine{up.linear * local.linear, up.linear * local.translation + up.translation};
}

WorldBox WorldBox::FromLocal(const Affine& m, const glm::vec3& center, const glm::vec3& size) {
  WorldBox box;
  box.center = m.linear * center + m.translation;
  // A negative size gives the same box as a positive one; half lengths must not be negative.
  const glm::vec3 halfSize = glm::abs(size) * 0.5f;
  const glm::vec3 cols[3] = {m.linear[0], m.linear[1], m.linear[2]};
  float len2[3];
  for (int i = 0; i < 3; ++i) len2[i] = glm::dot(cols[i], cols[i]);
  const bool regular = len2[0] > kTinyLength && len2[1] > kTinyLength && len2[2] > kTinyLength;
  if (regular) {
    for (int i = 0; i < 3; ++i) {
      const float len = std::sqrt(len2[i]);
      box.axis[i] = cols[i] / len;
      box.half[i] = len * halfSize[i];
    }
  } else {
    FillDirections(cols, box.axis);
    // Only the direction was made up: the half length still comes from the real column, so a flat
    // box stays flat.
    for (int i = 0; i < 3; ++i) box.half[i] = std::sqrt(len2[i]) * halfSize[i];
  }
  // Perpendicular edges (no skewing parent) are their own face normals.
  const float skew = std::abs(glm::dot(box.axis[0], box.axis[1])) +
                     std::abs(glm::dot(box.axis[1], box.axis[2])) +
                     std::abs(glm::dot(box.axis[2], box.axis[0]));
  // Otherwise each normal is the cross product of the other two edges, or the edge itself if those
  // two are parallel.
  const bool square = regular && skew < 1e-6f;
  for (int i = 0; i < 3; ++i)
    box.normal[i] =
        square ? box.axis[i]
               : UnitOr(glm::cross(box.axis[(i + 1) % 3], box.axis[(i + 2) % 3]), box.axis[i]);
  return box;
}

Bounds WorldBox::Aabb() const {
  // A box with half lengths of 1, turned 45 degrees about z, reaches 0.707 + 0.707 = 1.414 along
  // x.
  const glm::vec3 extent =
      glm::abs(axis[0]) * half[0] + glm::abs(axis[1]) * half[1] + glm::abs(axis[2]) * half[2];
  return Bounds{center - extent, center + extent};
}

bool WorldBox::Overlap(const WorldBox& a, const WorldBox& b) {
  const glm::vec3 d = b.center - a.center;
  auto separates = [&](const glm::vec3& n) {
    return std::abs(glm::dot(d, n)) > a.Radius(n) + b.Radius(n);
  };
  for (int i = 0; i < 3; ++i)
    if (separates(a.normal[i]) || separates(b.normal[i])) return false;
  // Edge against edge; parallel edges give no new axis (the face normals already cover them).
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const glm::vec3 c = glm::cross(a.axis[i], b.axis[j]);
      const float len2 = glm::dot(c, c);
      // The squared length is nearly zero here, and dividing by its root would yield a meaningless
      // axis.
      if (len2 < 1e-10f) continue;
      if (separates(c / std::sqrt(len2))) return false;
    }
  }
  return true;
}

bool WorldBox::RayEnter(const glm::vec3& origin, const glm::vec3& dir, float& distance,
                        glm::vec3& hitNormal) const {
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  glm::vec3 enterNormal(0.0f);
  const glm::vec3 toCenter = center - origin;
  // Each pair of faces bounds a stretch of the ray, and the box is where all three stretches
  // overlap. With the centre 5 ahead, r = 1 and dn = 1, the stretch is 4 to 6.
  for (const glm::vec3& n : normal) {
    const float r = Radius(n);
    const float s = glm::dot(toCenter, n);
    const float dn = glm::dot(dir, n);
    if (std::abs(dn) < 1e-9f) {
      if (std::abs(s) > r) return false;  // runs beside this pair of faces, never between them
      continue;
    }
    float t1 = (s - r) / dn;
    float t2 = (s + r) / dn;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      // Flipped where needed so that the reported normal faces against the ray.
      enterNormal = dn > 0.0f ? -n : n;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  if (tEnter < 0.0f) return false;  // behind the origin, or the origin is inside
  // The outputs are written only on a hit; a miss leaves the caller's values alone.
  distance = tEnter;
  hitNormal = enterNormal;
  return true;
}

}  // namespace engine
