#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/ExactMath.h"

namespace content {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Faces smaller than this (squared cross product) are skipped: wedges collapse a face to a line.
constexpr float kDegenerate = 1e-12f;
// Quads whose halves bend further apart than this (cosine) are split into two flat faces.
constexpr float kPlanar = 0.9995f;

// Collects faces given in a primitive's local space, moves them into the mesh with `xf` and
// keeps them counter-clockwise from outside even when `xf` mirrors.
class Sink {
 public:
  // A negative determinant of the upper 3x3 part means the transform flips handedness, as a scale
  // of -1 on one axis does. Two mirrored axes cancel out and need no correction.
  Sink(engine::Mesh& mesh, const glm::mat4& xf)
      : mesh_(mesh), xf_(xf), mirrored_(glm::determinant(glm::mat3(xf)) < 0.0f) {
    // Keep the texture coordinates one per vertex even if the mesh came without them.
    if (mesh_.uvs.size() != mesh_.positions.size())
      mesh_.uvs.assign(mesh_.positions.size(), glm::vec2(0));
  }

  // Corners are wound counter-clockwise in local space. Swapping b and c after a mirroring
  // transform restores that order, and their texture coordinates swap too, so each stays with its
  // own corner.
  void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, const Color& color, glm::vec2 ua = {0, 0},
           glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
    a = Apply(a);
    b = Apply(b);
    c = Apply(c);
    if (mirrored_) {
      std::swap(b, c);
      std::swap(ub, uc);
    }
    EmitTri(a, b, c, color, ua, ub, uc);
  }

  // Local-space triangle whose winding is fixed up so its normal points along `outward`.
  void TriFacing(const glm::vec3& a, glm::vec3 b, glm::vec3 c, const Color& color,
                 const glm::vec3& outward) {
    // The test runs in local space, so `outward` must be local as well. Tri then handles mirroring
    // separately; testing after the transform would need `outward` transformed too.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    Tri(a, b, c, color);
  }

  // A quad: one face with one normal (from its diagonals) when flat, two faces when twisted.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color) {
    a = Apply(a);
    b = Apply(b);
    c = Apply(c);
    d = Apply(d);
    glm::vec2 ua{0, 0}, ub{1, 0}, uc{1, 1}, ud{0, 1};
    // Exchanging b and d reverses the loop but keeps a-c as the diagonal, so a mirrored quad is
    // split along the same line as its unmirrored twin.
    if (mirrored_) {
      std::swap(b, d);
      std::swap(ub, ud);
    }
    EmitQuad(a, b, c, d, color, ua, ub, uc, ud);
  }

 private:
  // A quad already in mesh space and wound counter-clockwise.
  void EmitQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                const Color& color, const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc,
                const glm::vec2& ud) {
    // For a flat quad the cross product of the diagonals points along the face normal with twice
    // the area as its length. It still works when two neighbouring corners coincide, where a
    // normal taken from one half might be zero.
    const glm::vec3 n = glm::cross(c - a, d - b);
    const float len2 = glm::dot(n, n);
    if (len2 < kDegenerate) return;
    const glm::vec3 normal = n / std::sqrt(len2);
    const glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
    // A quad with c equal to d has an empty second half. Its four vertices are still stored, but
    // just the first triangle is indexed, so no zero-area triangle reaches the mesh.
    const bool firstHalf = glm::dot(n1, n1) >= kDegenerate;
    const bool secondHalf = glm::dot(n2, n2) >= kDegenerate;
    // Normalizing is valid here because both halves have passed the size check. The limit of
    // 0.9995 corresponds to a bend of about 1.8 degrees.
    if (firstHalf && secondHalf && glm::dot(glm::normalize(n1), glm::normalize(n2)) < kPlanar) {
      // A twisted quad (a loft between unlike sections) is two faces, each with its own normal.
      EmitTri(a, b, c, color, ua, ub, uc);
      EmitTri(a, c, d, color, ua, uc, ud);
      return;
    }
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    Push(a, normal, color, ua);
    Push(b, normal, color, ub);
    Push(c, normal, color, uc);
    Push(d, normal, color, ud);
    if (firstHalf) mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
    if (secondHalf) mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 3});
  }

  // A triangle already in mesh space and wound counter-clockwise.
  void EmitTri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const Color& color,
               const glm::vec2& ua, const glm::vec2& ub, const glm::vec2& uc) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len2 = glm::dot(n, n);
    if (len2 < kDegenerate) return;
    const glm::vec3 normal = n / std::sqrt(len2);
    // The index base has to be read before the pushes, since it is the position the first new
    // vertex will take.
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    Push(a, normal, color, ua);
    Push(b, normal, color, ub);
    Push(c, normal, color, uc);
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }

  // The w of 1 makes translation apply. The resulting w is discarded, so `xf` must be affine, not
  // a projection.
  glm::vec3 Apply(const glm::vec3& p) const { return glm::vec3(xf_ * glm::vec4(p, 1.0f)); }
  // Adds one entry to each of the four vertex arrays together. Indices are derived from
  // positions.size(), so an array that fell out of step would pair vertices with the wrong
  // attributes.
  void Push(const glm::vec3& p, const glm::vec3& n, const Color& c, const glm::vec2& uv) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.colors.push_back(c);
    mesh_.uvs.push_back(uv);
  }

  // Held by reference, so a Sink must not outlive the mesh it writes to.
  engine::Mesh& mesh_;
  glm::mat4 xf_;
  bool mirrored_;
};

glm::vec3 Ring(float radius, float angle, float y) {
  return {radius * engine::ExactMath::Cos(angle), y, radius * engine::ExactMath::Sin(angle)};
}

}  // namespace

void AddTriangle(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const Color& color) {
  Sink(mesh, glm::mat4(1.0f)).Tri(a, b, c, color);
  mesh.Touch();
}

void AddTriangleFacing(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b,
                       const glm::vec3& c, const Color& color, const glm::vec3& outward) {
  Sink(mesh, glm::mat4(1.0f)).TriFacing(a, b, c, color, outward);
  mesh.Touch();
}

void AddQuad(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, const Color& color) {
  Sink(mesh, glm::mat4(1.0f)).Quad(a, b, c, d, color);
  mesh.Touch();
}

// Face names and colours refer to local space, before `xf`. Under a mirror across x, the face
// painted with colors.right ends up on the mesh's -x side.
void AddHexahedron(engine::Mesh& mesh, const glm::mat4& xf, const Corners& k,
                   const FaceColors& colors, unsigned faces) {
  Sink sink(mesh, xf);
  // Corner orders below are counter-clockwise seen from outside each face.
  if (faces & kFaceRight) sink.Quad(k[5], k[1], k[3], k[7], colors.right);
  if (faces & kFaceLeft) sink.Quad(k[0], k[4], k[6], k[2], colors.left);
  if (faces & kFaceTop) sink.Quad(k[2], k[6], k[7], k[3], colors.top);
  if (faces & kFaceBottom) sink.Quad(k[0], k[1], k[5], k[4], colors.bottom);
  if (faces & kFaceFront) sink.Quad(k[4], k[5], k[7], k[6], colors.front);
  if (faces & kFaceBack) sink.Quad(k[0], k[2], k[3], k[1], colors.back);
  mesh.Touch();
}

Corners BoxCorners(const glm::vec3& center, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  Corners k;
  for (int i = 0; i < 8; ++i) {
    // Each bit of the index picks a sign. Index 5 is binary 101, so with a centre of 0 and size
    // (2, 1, 4) it gives (1, -0.5, 2).
    k[i] = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  }
  return k;
}

void AddBox(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& center, const glm::vec3& size,
            const FaceColors& colors, unsigned faces) {
  AddHexahedron(mesh, xf, BoxCorners(center, size), colors, faces);
}

// `back` must have the lower z. Swapped sections would put the +z corners behind the -z ones and
// turn the solid inside out, because AddHexahedron uses fixed corner orders.
Corners LoftCorners(const Section& back, const Section& front) {
  Corners k;
  for (int i = 0; i < 8; ++i) {
    const Section& s = (i & 4) ? front : back;
    const bool top = (i & 2) != 0;
    const float w = (top ? s.w1 : s.w0) * 0.5f;
    k[i] = {(i & 1) ? w : -w, top ? s.y1 : s.y0, s.z};
  }
  return k;
}

void AddLoft(engine::Mesh& mesh, const glm::mat4& xf, const Section& back, const Section& front,
             const FaceColors& colors, unsigned faces) {
  AddHexahedron(mesh, xf, LoftCorners(back, front), colors, faces);
}

// There is no transform parameter, so the corners must already be in mesh space. The rows of
// kOrder follow the declaration order of BoxFace, and changing one requires changing the other.
void AddFacePanel(engine::Mesh& mesh, const Corners& k, BoxFace face, float u0, float u1, float v0,
                  float v1, float lift, const Color& color) {
  // Bottom edge first, counter-clockwise from outside (matching AddHexahedron).
  static constexpr int kOrder[5][4] = {
      {5, 1, 3, 7}, {0, 4, 6, 2}, {6, 7, 3, 2}, {4, 5, 7, 6}, {1, 0, 2, 3}};
  const auto& o = kOrder[static_cast<int>(face)];
  // The left face's corner order starts at the back, so u has to be flipped. A range of 0.1..0.3
  // becomes 0.7..0.9; the swap keeps u0 below u1, without which the panel would face inwards.
  if (face == BoxFace::kLeft) {
    // Measure u from the front on both sides so a left and right panel mirror each other.
    std::swap(u0, u1);
    u0 = 1.0f - u0;
    u1 = 1.0f - u1;
  }
  AddPanel(mesh, k[o[0]], k[o[1]], k[o[2]], k[o[3]], u0, u1, v0, v1, lift, color);
}

// With topLength 0, corners 2 and 6 meet, as do 3 and 7. The top face then vanishes and the two
// sides become single triangles. For a length of 2, a topShiftZ of -1 puts that ridge directly
// above the back edge.
void AddTaperedBox(engine::Mesh& mesh, const glm::mat4& xf, float width, float length,
                   float topWidth, float topLength, float height, float topShiftZ,
                   const FaceColors& colors, unsigned faces) {
  Corners k;
  for (int i = 0; i < 8; ++i) {
    const bool top = (i & 2) != 0;
    const float w = (top ? topWidth : width) * 0.5f;
    const float l = (top ? topLength : length) * 0.5f;
    k[i] = glm::vec3((i & 1) ? w : -w, top ? height : 0.0f,
                     ((i & 4) ? l : -l) + (top ? topShiftZ : 0.0f));
  }
  AddHexahedron(mesh, xf, k, colors, faces);
}

void AddBeam(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& a, const glm::vec3& b,
             float width, float height, const Color& color, const glm::vec3& upHint,
             unsigned faces) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  // A bar without length has no direction to normalize, so nothing is added.
  if (length < 1e-6f) return;
  const glm::vec3 dir = along / length;
  glm::vec3 side = glm::cross(upHint, dir);
  // The cross product vanishes when upHint is parallel to the bar, as for an upright bar with the
  // default hint. The x axis then stands in, and the z axis covers a bar that itself runs along x.
  if (glm::dot(side, side) < 1e-8f) side = glm::cross(glm::vec3(1, 0, 0), dir);
  if (glm::dot(side, side) < 1e-8f) side = glm::cross(glm::vec3(0, 0, 1), dir);
  side = glm::normalize(side);
  // This order makes side, up and dir a right-handed set like x, y and z, so the corner numbering
  // still gives outward faces. `up` is already unit length, being the cross product of two
  // perpendicular unit vectors.
  const glm::vec3 up = glm::cross(dir, side);
  Corners k;
  for (int i = 0; i < 8; ++i) {
    k[i] = a + side * ((i & 1) ? width * 0.5f : -width * 0.5f) +
           up * ((i & 2) ? height * 0.5f : -height * 0.5f) + ((i & 4) ? along : glm::vec3(0));
  }
  AddHexahedron(mesh, xf, k, FaceColors(color), faces);
}

// `height` is expected to be positive: the wall quads have a fixed corner order, unlike the cone
// triangles and caps, which are turned to face a given direction.
void AddCylinder(engine::Mesh& mesh, const glm::mat4& xf, float radiusBottom, float radiusTop,
                 float height, int sides, const Color& sideColor, const Color& capColor,
                 bool bottomCap, bool topCap) {
  sides = std::max(sides, 3);
  Sink sink(mesh, xf);
  const float step = kTwoPi / static_cast<float>(sides);
  for (int i = 0; i < sides; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = step * static_cast<float>(i + 1);
    const glm::vec3 b0 = Ring(radiusBottom, a0, 0.0f), b1 = Ring(radiusBottom, a1, 0.0f);
    const glm::vec3 t0 = Ring(radiusTop, a0, height), t1 = Ring(radiusTop, a1, height);
    const glm::vec3 outward = Ring(1.0f, (a0 + a1) * 0.5f, 0.0f);
    // A zero radius makes two corners of the wall coincide, so one triangle per side is enough.
    // `outward` is horizontal even on sloping walls, which suffices because just the sign of its
    // dot product matters.
    if (radiusTop <= 0.0f) {
      sink.TriFacing(b0, b1, t0, sideColor, outward);
    } else if (radiusBottom <= 0.0f) {
      sink.TriFacing(b0, t0, t1, sideColor, outward);
    } else {
      // Counter-clockwise from outside: the angle grows towards the viewer's left.
      sink.Quad(b1, b0, t0, t1, sideColor);
    }
  }
  const glm::vec3 up(0, 1, 0);
  // Each cap is a fan from the corner at angle 0, giving sides - 2 triangles: 6 for an octagon.
  for (int i = 1; i + 1 < sides; ++i) {
    const float a1 = step * static_cast<float>(i), a2 = step * static_cast<float>(i + 1);
    if (bottomCap && radiusBottom > 0.0f) {
      sink.TriFacing(Ring(radiusBottom, 0.0f, 0.0f), Ring(radiusBottom, a1, 0.0f),
                     Ring(radiusBottom, a2, 0.0f), capColor, -up);
    }
    if (topCap && radiusTop > 0.0f) {
      sink.TriFacing(Ring(radiusTop, 0.0f, height), Ring(radiusTop, a1, height),
                     Ring(radiusTop, a2, height), capColor, up);
    }
  }
  mesh.Touch();
}

// The profile may run in either direction, since every face is turned outwards, but it must be
// convex. The fan from point 0 would spill outside a dented outline, and the centroid test could
// pick the wrong side of an edge.
void AddPrism(engine::Mesh& mesh, const glm::mat4& xf, const std::vector<glm::vec2>& profileZY,
              float width, const Color& sideColor, const Color& rimColor) {
  const size_t n = profileZY.size();
  if (n < 3) return;
  Sink sink(mesh, xf);
  glm::vec2 centroid(0.0f);
  for (const auto& p : profileZY) centroid += p / static_cast<float>(n);
  const float hx = width * 0.5f;
  // The first component of a profile point is z and the second is y. Wrapping the index lets the
  // last edge join back to point 0.
  auto at = [&](size_t i, float x) { return glm::vec3(x, profileZY[i % n].y, profileZY[i % n].x); };
  for (size_t i = 1; i + 1 < n; ++i) {
    sink.TriFacing(at(0, hx), at(i, hx), at(i + 1, hx), sideColor, glm::vec3(1, 0, 0));
    sink.TriFacing(at(0, -hx), at(i, -hx), at(i + 1, -hx), sideColor, glm::vec3(-1, 0, 0));
  }
  for (size_t i = 0; i < n; ++i) {
    // The vector from the centroid to the middle of the edge serves as the outward direction. For
    // a profile (0,0), (2,0), (2,1), (0,1) the centroid is (1, 0.5), so the first edge gives (0,
    // -0.5) and its rim faces down.
    const glm::vec2 mid = (profileZY[i] + profileZY[(i + 1) % n]) * 0.5f - centroid;
    const glm::vec3 outward(0.0f, mid.y, mid.x);
    glm::vec3 a = at(i, -hx), b = at(i + 1, -hx), c = at(i + 1, hx), d = at(i, hx);
    if (glm::dot(glm::cross(c - a, d - b), outward) < 0.0f) std::swap(b, d);
    sink.Quad(a, b, c, d, rimColor);
  }
  mesh.Touch();
}

// Positions are blended along both edges, so panels follow tapered faces too. Keep u0 < u1 and v0
// < v1, as reversing one pair flips the panel. The lift is measured in mesh units because no
// transform follows.
void AddPanel(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, float u0, float u1, float v0, float v1, float lift,
              const Color& color) {
  const glm::vec3 n = glm::cross(c - a, d - b);
  if (glm::dot(n, n) < kDegenerate) return;
  const glm::vec3 offset = glm::normalize(n) * lift;
  auto at = [&](float u, float v) {
    return glm::mix(glm::mix(a, b, u), glm::mix(d, c, u), v) + offset;
  };
  Sink(mesh, glm::mat4(1.0f)).Quad(at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1), color);
  mesh.Touch();
}

void AddTube(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& a, const glm::vec3& b,
             float radiusA, float radiusB, int sides, const Color& color, bool caps) {
  const glm::vec3 along = b - a;
  const float length = glm::length(along);
  if (length < 1e-6f) return;
  const glm::vec3 y = along / length;
  // Any direction square to the tube will do for x. The z axis fails for a tube running along z,
  // so the x axis replaces it there.
  glm::vec3 x = glm::cross(y, glm::vec3(0, 0, 1));
  if (glm::dot(x, x) < 1e-6f) x = glm::cross(y, glm::vec3(1, 0, 0));
  x = glm::normalize(x);
  // Taking z as x cross y keeps the basis right-handed. The combined matrix therefore mirrors just
  // when `xf` does.
  const glm::vec3 z = glm::cross(x, y);
  glm::mat4 basis(1.0f);
  basis[0] = glm::vec4(x, 0.0f);
  basis[1] = glm::vec4(y, 0.0f);
  basis[2] = glm::vec4(z, 0.0f);
  // With the origin at a and y along the tube, the cylinder's y = 0 end lands on a and its y =
  // length end on b.
  basis[3] = glm::vec4(a, 1.0f);
  AddCylinder(mesh, xf * basis, radiusA, radiusB, length, sides, color, Shade(color, 0.85f), caps,
              caps);
}

void AddCone(engine::Mesh& mesh, const glm::mat4& xf, float radius, float height, int sides,
             const Color& color, bool baseCap) {
  AddCylinder(mesh, xf, radius, 0.0f, height, sides, color, color, baseCap, false);
}

void AddDisc(engine::Mesh& mesh, const glm::mat4& xf, float radius, int sides, const Color& color) {
  sides = std::max(sides, 3);
  Sink sink(mesh, xf);
  const float step = kTwoPi / static_cast<float>(sides);
  for (int i = 1; i + 1 < sides; ++i) {
    sink.TriFacing(Ring(radius, 0.0f, 0.0f), Ring(radius, step * static_cast<float>(i), 0.0f),
                   Ring(radius, step * static_cast<float>(i + 1), 0.0f), color, glm::vec3(0, 1, 0));
  }
  mesh.Touch();
}

// Starts from the 12 corners of an icosahedron, built with the golden ratio t and pushed out to
// the unit sphere. The level is clamped to 0..2, giving 20, 80 or 320 faces before any cut.
void AddIcosphere(engine::Mesh& mesh, const glm::mat4& xf, float radius, int level,
                  const Color& color, float cutBelow) {
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const std::array<glm::vec3, 12> v = {
      glm::vec3(-1, t, 0), glm::vec3(1, t, 0), glm::vec3(-1, -t, 0), glm::vec3(1, -t, 0),
      glm::vec3(0, -1, t), glm::vec3(0, 1, t), glm::vec3(0, -1, -t), glm::vec3(0, 1, -t),
      glm::vec3(t, 0, -1), glm::vec3(t, 0, 1), glm::vec3(-t, 0, -1), glm::vec3(-t, 0, 1)};
  static constexpr int kFaces[20][3] = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  using Tri = std::array<glm::vec3, 3>;
  std::vector<Tri> tris;
  for (const auto& f : kFaces)
    tris.push_back({glm::normalize(v[f[0]]), glm::normalize(v[f[1]]), glm::normalize(v[f[2]])});
  for (int l = 0; l < std::clamp(level, 0, 2); ++l) {
    std::vector<Tri> finer;
    finer.reserve(tris.size() * 4);
    for (const auto& tr : tris) {
      // Edge midpoints lie inside the sphere, so normalizing them moves them onto it; without
      // this, subdivision would merely divide the flat faces. Three corner triangles and a middle
      // one replace each face.
      const glm::vec3 ab = glm::normalize(tr[0] + tr[1]), bc = glm::normalize(tr[1] + tr[2]),
                      ca = glm::normalize(tr[2] + tr[0]);
      finer.push_back({tr[0], ab, ca});
      finer.push_back({tr[1], bc, ab});
      finer.push_back({tr[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    tris.swap(finer);
  }
  Sink sink(mesh, xf);
  for (const auto& tr : tris) {
    // Corners are still on the unit sphere here, so cutBelow is a fraction of the radius. A face
    // straddling the cut is kept whole, leaving a jagged edge, and the default of -2 removes
    // nothing.
    if (tr[0].y < cutBelow && tr[1].y < cutBelow && tr[2].y < cutBelow) continue;
    sink.TriFacing(tr[0] * radius, tr[1] * radius, tr[2] * radius, color, tr[0] + tr[1] + tr[2]);
  }
  mesh.Touch();
}

// Cells do not share vertices: a strip of 1 x 8 cells stores 32. Cell counts below 1 are raised to
// 1, which also avoids a division by zero.
void AddPlane(engine::Mesh& mesh, const glm::mat4& xf, float sizeX, float sizeZ, const Color& color,
              int cellsX, int cellsZ) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  Sink sink(mesh, xf);
  const float dx = sizeX / static_cast<float>(cellsX), dz = sizeZ / static_cast<float>(cellsZ);
  for (int iz = 0; iz < cellsZ; ++iz) {
    for (int ix = 0; ix < cellsX; ++ix) {
      const float x0 = -sizeX * 0.5f + dx * static_cast<float>(ix),
                  z0 = -sizeZ * 0.5f + dz * static_cast<float>(iz);
      // Counter-clockwise seen from above (+y): -x,-z -> -x,+z -> +x,+z -> +x,-z.
      sink.Quad({x0, 0, z0}, {x0, 0, z0 + dz}, {x0 + dx, 0, z0 + dz}, {x0 + dx, 0, z0}, color);
    }
  }
  mesh.Touch();
}

glm::mat4 Translate(const glm::vec3& t) { return glm::translate(glm::mat4(1.0f), t); }
glm::mat4 Translate(float x, float y, float z) { return Translate(glm::vec3(x, y, z)); }
glm::mat4 RotateX(float degrees) {
  return engine::ExactMath::Rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 RotateY(float degrees) {
  return engine::ExactMath::Rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 RotateZ(float degrees) {
  return engine::ExactMath::Rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}
glm::mat4 Scale(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

// Channels are not clamped, so values outside 0..255 give components outside 0..1. Alpha is set to
// opaque.
Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// Brightening saturates per channel: 0.8 times 1.5 is held at 1, which can shift the hue. Alpha is
// left alone.
Color Shade(const Color& c, float factor) {
  return {glm::clamp(glm::vec3(c) * factor, glm::vec3(0.0f), glm::vec3(1.0f)), c.a};
}

// Blends alpha as well, and a t outside 0..1 extrapolates beyond the two colours.
Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

// Alpha is multiplied too, so a tint with alpha below 1 lowers the stored alpha. Repeated calls
// compound.
void Tint(engine::Mesh& mesh, const Color& tint) {
  for (auto& c : mesh.colors) c *= tint;
  mesh.Touch();
}

}  // namespace content
