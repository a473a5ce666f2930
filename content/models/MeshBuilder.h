#pragma once
// Low-poly primitives that every procedural model is assembled from. Each call appends
// flat-shaded triangles (own vertices per face, one normal per face) to a mesh, placed by a
// transform from the primitive's local space into the mesh's space. Every vertex also gets a
// texture coordinate, so meshes stay consistent when merged with textured parts.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace content {

using engine::Color;

// Colours of the six faces of a box, named after the direction each face looks.
struct FaceColors {
  Color right, left, top, bottom, front, back;  // +x, -x, +y, -y, +z, -z
  // Implicit on purpose: one colour for every face is the common case.
  FaceColors(const Color& all)
      : right(all), left(all), top(all), bottom(all), front(all), back(all) {}
  FaceColors(const Color& sides, const Color& top_, const Color& ends)
      : right(sides), left(sides), top(top_), bottom(sides), front(ends), back(ends) {}
};

// Which faces of a box to emit; scenery skips faces nobody ever sees to save triangles.
enum FaceMask : unsigned {
  kFaceRight = 1u << 0,
  kFaceLeft = 1u << 1,
  kFaceTop = 1u << 2,
  kFaceBottom = 1u << 3,
  kFaceFront = 1u << 4,
  kFaceBack = 1u << 5,
  kAllFaces = 63u,
  kNoBottom = kAllFaces & ~kFaceBottom,
};

// Corners of a six-sided solid, indexed by bits: x (1 = +x), y (2 = +y), z (4 = +z).
using Corners = std::array<glm::vec3, 8>;

// One flat triangle / quad, corners counter-clockwise seen from the side the face looks at.
void AddTriangle(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const Color& color);
void AddQuad(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
             const glm::vec3& d, const Color& color);

// A triangle wound so that its normal points along `outward`, whatever order the corners come in.
void AddTriangleFacing(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b,
                       const glm::vec3& c, const Color& color, const glm::vec3& outward);

// Any six-sided solid from its corners (see Corners), transformed by `xf`.
void AddHexahedron(engine::Mesh& mesh, const glm::mat4& xf, const Corners& corners,
                   const FaceColors& colors, unsigned faces = kAllFaces);

// Corners of a box of the given centre and size (see Corners).
Corners BoxCorners(const glm::vec3& center, const glm::vec3& size);

// A cross-section across x at some z: bottom at y0 (width w0), top at y1 (width w1).
struct Section {
  float z, y0, y1, w0, w1;
};
// A solid joining two cross-sections (back at the lower z): tanks, tails, seats, noses.
Corners LoftCorners(const Section& back, const Section& front);
void AddLoft(engine::Mesh& mesh, const glm::mat4& xf, const Section& back, const Section& front,
             const FaceColors& colors, unsigned faces = kAllFaces);

// One face of a six-sided solid, for putting panels on it.
enum class BoxFace { kRight, kLeft, kTop, kFront, kBack };
// A panel on one face of a solid given by its corners (see AddPanel for u, v). On the sides u runs
// from the front to the back; on the front and back faces from left to right as seen from
// outside; v runs upwards (on top, u runs along +x and v from the front to the back).
void AddFacePanel(engine::Mesh& mesh, const Corners& corners, BoxFace face, float u0, float u1,
                  float v0, float v1, float lift, const Color& color);

// Axis-aligned box (before `xf`) of the given centre and size.
void AddBox(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& center, const glm::vec3& size,
            const FaceColors& colors, unsigned faces = kAllFaces);

// A box whose top is narrower and/or shorter than its bottom: cabins, tanks, roofs, wedges.
// The bottom (width x length) sits at y = 0, the top (topWidth x topLength) at y = height,
// shifted along z by topShiftZ. A top length of 0 makes a wedge.
void AddTaperedBox(engine::Mesh& mesh, const glm::mat4& xf, float width, float length,
                   float topWidth, float topLength, float height, float topShiftZ,
                   const FaceColors& colors, unsigned faces = kAllFaces);

// A rectangular bar from a to b: `width` across its side direction, `height` along its own up
// (the part of upHint square to the bar). Frames, limbs, spokes, poles. Bars whose ends are
// buried in something else can leave the end faces out (kBeamSides).
constexpr unsigned kBeamSides = kFaceRight | kFaceLeft | kFaceTop | kFaceBottom;
void AddBeam(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& a, const glm::vec3& b,
             float width, float height, const Color& color,
             const glm::vec3& upHint = glm::vec3(0, 1, 0), unsigned faces = kAllFaces);

// Cylinder or truncated cone along local +y from y = 0 to y = height. `sides` is clamped to at
// least 3. Caps with zero radius are skipped.
void AddCylinder(engine::Mesh& mesh, const glm::mat4& xf, float radiusBottom, float radiusTop,
                 float height, int sides, const Color& sideColor, const Color& capColor,
                 bool bottomCap = true, bool topCap = true);

// A convex side profile given as (z, y) points, extruded across x from -width/2 to +width/2:
// car bodies, kerbs, snow banks. `sideColor` paints the two profile faces, `rimColor` the rest.
void AddPrism(engine::Mesh& mesh, const glm::mat4& xf, const std::vector<glm::vec2>& profileZY,
              float width, const Color& sideColor, const Color& rimColor);

// A panel on the face a-b-c-d (counter-clockwise from outside, a-b its bottom edge): the part
// between fractions u0..u1 along a-b and v0..v1 from a-b up to d-c, lifted `lift` off the face so
// it draws on top. Windows, doors, stripes and signs.
void AddPanel(engine::Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, float u0, float u1, float v0, float v1, float lift,
              const Color& color);

// A cylinder (or tapered tube) from point a to point b: exhausts, fork legs, poles, trunks.
void AddTube(engine::Mesh& mesh, const glm::mat4& xf, const glm::vec3& a, const glm::vec3& b,
             float radiusA, float radiusB, int sides, const Color& color, bool caps = true);

// Cone along local +y with its base at y = 0.
void AddCone(engine::Mesh& mesh, const glm::mat4& xf, float radius, float height, int sides,
             const Color& color, bool baseCap = true);

// Regular polygon disc in the local xz plane facing +y.
void AddDisc(engine::Mesh& mesh, const glm::mat4& xf, float radius, int sides, const Color& color);

// Low-poly sphere: an icosahedron (20 faces) subdivided `level` times (0..2, 1 gives 80 faces).
// Faces lying wholly below y = cutBelow * radius are left out (the hidden underside of a helmet).
void AddIcosphere(engine::Mesh& mesh, const glm::mat4& xf, float radius, int level,
                  const Color& color, float cutBelow = -2.0f);

// Horizontal rectangle facing +y, centred on the origin, split into cellsX x cellsZ quads so
// long strips stay well-behaved under per-vertex fog and lighting.
void AddPlane(engine::Mesh& mesh, const glm::mat4& xf, float sizeX, float sizeZ, const Color& color,
              int cellsX = 1, int cellsZ = 1);

// Handy transforms.
glm::mat4 Translate(const glm::vec3& t);
glm::mat4 Translate(float x, float y, float z);
glm::mat4 RotateX(float degrees);
glm::mat4 RotateY(float degrees);
glm::mat4 RotateZ(float degrees);
glm::mat4 Scale(const glm::vec3& s);

// Colour helpers: from 0-255 channels, and a lighter/darker shade of a colour.
Color Rgb(int r, int g, int b);
Color Shade(const Color& c, float factor);
Color Mix(const Color& a, const Color& b, float t);

// Every vertex of the mesh multiplied by `tint`.
void Tint(engine::Mesh& mesh, const Color& tint);

}  // namespace content
