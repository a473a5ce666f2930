#include "content/models/SceneryModels.h"

#include <algorithm>
#include <cmath>

#include "content/models/Palette.h"
#include "content/models/ScatterRandom.h"
#include "engine/core/ExactMath.h"

namespace content {
namespace {

const glm::vec3 kUp(0, 1, 0);
const Color kBark = Rgb(112, 82, 56);
const Color kLettering = Rgb(244, 246, 240);
// Facades are seen from far away, so their panels sit well off the wall to stay clear of it in
// the depth buffer.
constexpr float kFacadeLift = 0.08f;

// Works on its own copy, so the caller's local box stays usable with `xf`. AddFacePanel has no
// matrix parameter; given local corners it would lay the panels near the mesh's origin instead of
// on the prop.
Corners Transformed(const glm::mat4& xf, Corners k) {
  for (auto& p : k) p = glm::vec3(xf * glm::vec4(p, 1.0f));
  return k;
}

// A triangle seen from both sides (fronds, leaves).
void AddTwoSided(engine::Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const Color& top, const Color& under) {
  // Swapping b and c reverses the winding, so each side faces its own viewer and can have its own
  // colour.
  AddTriangle(m, a, b, c, top);
  AddTriangle(m, a, c, b, under);
}

// White bars that read as lettering from a distance, on the -z face of a board.
void AddLettering(engine::Mesh& m, const Corners& board, int lines) {
  for (int i = 0; i < lines; ++i) {
    // The rows share out the board's height: three lines give bars at 0.72 to 0.82, 0.50 to 0.60
    // and 0.28 to 0.38 of it, every second one shorter. A count of zero skips the loop and so
    // never reaches the division.
    const float v1 = 0.82f - static_cast<float>(i) * (0.66f / static_cast<float>(lines));
    const float v0 = v1 - 0.3f / static_cast<float>(lines);
    const float u1 = i % 2 == 0 ? 0.9f : 0.7f;
    AddFacePanel(m, board, BoxFace::kBack, 0.1f, u1, v0, v1, 0.02f, kLettering);
  }
}

}  // namespace

void AddStreetLight(engine::Mesh& m, const glm::mat4& xf, float height, const Color& pole) {
  AddCylinder(m, xf, 0.11f, 0.07f, height, 5, pole, pole, false, true);
  // The arm ends 1.8 m out. The head is 0.75 m long and centred 0.25 m beyond that, so it begins
  // at 1.675 m and swallows the arm's end.
  const glm::vec3 top(0, height - 0.1f, 0), end(1.8f, height + 0.2f, 0);
  AddBeam(m, xf, top, end, 0.08f, 0.08f, pole, kUp, kBeamSides);
  FaceColors head(Shade(pole, 0.85f));
  head.bottom = Rgb(255, 238, 186);  // the lamp's glass, seen from the road
  AddBox(m, xf, end + glm::vec3(0.25f, -0.02f, 0), {0.75f, 0.14f, 0.32f}, head);
}

void AddRoadSign(engine::Mesh& m, const glm::mat4& xf, const Color& board, float width,
                 float height) {
  const float postH = 2.2f;
  // The post stops at the board's middle, 0.06 m behind its centre plane, so the board's front
  // face at -0.04 m covers it and nothing sticks out above the top edge.
  AddBeam(m, xf, {0, 0, 0.06f}, {0, postH + height * 0.5f, 0.06f}, 0.1f, 0.1f, palette::kHub, kUp,
          kAllFaces & ~kFaceBack);
  const Corners k = BoxCorners({0, postH + height * 0.5f, 0}, {width, height, 0.08f});
  AddHexahedron(m, xf, k, FaceColors(Shade(board, 0.7f), Shade(board, 0.7f), board));
  AddLettering(m, Transformed(xf, k), 3);
}

void AddSignGantry(engine::Mesh& m, const glm::mat4& xf, float halfSpan, const Color& board) {
  const Color steel = Rgb(150, 154, 160);
  const float beamY = 7.2f;
  for (float sign : {1.0f, -1.0f}) {
    AddBeam(m, xf, {sign * halfSpan, 0, 0}, {sign * halfSpan, beamY + 0.2f, 0}, 0.3f, 0.3f, steel,
            glm::vec3(0, 0, 1), kAllFaces & ~kFaceBack);
  }
  AddBeam(m, xf, {-halfSpan - 0.15f, beamY, 0}, {halfSpan + 0.15f, beamY, 0}, 0.3f, 0.3f, steel);
  for (float x : {-3.6f, 3.6f}) {
    // Each board covers 1.0 to 6.2 m from the centre, so `halfSpan` has to be larger than that. At
    // -0.25 the board's rear face lies at -0.19, just clear of the beam's front at -0.15.
    const Corners k = BoxCorners({x, beamY - 1.1f, -0.25f}, {5.2f, 2.4f, 0.12f});
    AddHexahedron(m, xf, k, FaceColors(Shade(board, 0.7f), Shade(board, 0.7f), board));
    const Corners world = Transformed(xf, k);
    AddLettering(m, world, 2);
    AddFacePanel(m, world, BoxFace::kBack, 0.76f, 0.9f, 0.12f, 0.38f, 0.02f,
                 kLettering);  // exit arrow stem
  }
}

void AddTree(engine::Mesh& m, const glm::mat4& xf, float height, const Color& leaves,
             bool twoCrowns) {
  // The trunk must end inside the crown. For a 10 m tree it is 5 m tall, while the crown, centred
  // at 6.6 m with a half-height of 2.52, begins near 4.1 m.
  AddCylinder(m, xf, height * 0.035f, height * 0.022f, height * 0.5f, 5, kBark, kBark, false,
              false);
  const float r = height * 0.28f;
  AddIcosphere(m, xf * Translate(0, height * 0.66f, 0) * Scale({1.0f, 0.9f, 1.0f}), r, 0, leaves);
  if (twoCrowns) {
    AddIcosphere(m, xf * Translate(r * 0.5f, height * 0.86f, -r * 0.3f), r * 0.62f, 0,
                 Shade(leaves, 1.12f));
  }
}

void AddBush(engine::Mesh& m, const glm::mat4& xf, float size, const Color& leaves) {
  AddIcosphere(m, xf * Translate(0, size * 0.28f, 0) * Scale({1.0f, 0.62f, 1.0f}), size * 0.5f, 0,
               leaves, -0.5f);
}

void AddPine(engine::Mesh& m, const glm::mat4& xf, float height, bool snowy) {
  const Color needles = Rgb(38, 88, 58), snow = Rgb(244, 248, 252);
  const int tiers = height > 7.0f ? 3 : 2;
  const float trunkH = height * 0.16f;
  AddCylinder(m, xf, height * 0.04f, height * 0.03f, trunkH + 0.2f, 4, kBark, kBark, false, false);
  // A tier is 1.6 steps tall, so the extra 0.6 makes the top tip land exactly on `height`. At 10
  // m: trunk 1.6, step 8.4 / 3.6 = 2.33, last base 6.27, and 3.73 more gives 10.
  const float tierStep = (height - trunkH) / (static_cast<float>(tiers) + 0.6f);
  for (int i = 0; i < tiers; ++i) {
    const float base = trunkH + tierStep * static_cast<float>(i);
    const float radius = height * (0.3f - 0.07f * static_cast<float>(i));
    const float h = tierStep * 1.6f;
    const float spin = 30.0f * static_cast<float>(i);  // stagger the facets tier by tier
    AddCone(m, xf * Translate(0, base, 0) * RotateY(spin), radius, h, 6,
            Shade(needles, 1.0f + 0.06f * i));
    if (snowy) {
      // Same slope, a touch proud of the green, covering the tier's upper half.
      const float f = 0.52f;
      AddCylinder(m, xf * Translate(0, base + h * (1.0f - f) + 0.04f, 0) * RotateY(spin),
                  radius * f + 0.05f, 0.0f, h * f, 6, snow, snow, false, false);
    }
  }
}

void AddPalm(engine::Mesh& m, const glm::mat4& xf, float height, float leanDegrees, uint32_t seed) {
  ScatterRandom rng(seed);
  const Color trunk = Rgb(140, 108, 72);
  const Color frond = Rgb(64, 146, 62), frondUnder = Rgb(48, 112, 50);
  const float lean = glm::radians(leanDegrees);
  // The trunk curves: it leans more towards the top.
  auto trunkAt = [&](float t) {
    return glm::vec3(engine::ExactMath::Sin(lean) * height * t * t * 0.9f, height * t, 0.0f);
  };
  const glm::vec3 p0 = trunkAt(0.0f), p1 = trunkAt(0.5f), p2 = trunkAt(1.0f);
  AddTube(m, xf, p0, p1, height * 0.03f, height * 0.024f, 5, trunk, false);
  AddTube(m, xf, p1 - glm::vec3(0, 0.05f, 0), p2, height * 0.024f, height * 0.018f, 5,
          Shade(trunk, 1.08f), false);
  const glm::vec3 top = glm::vec3(xf * glm::vec4(p2, 1.0f));
  const int fronds = 5;
  const float reach = height * 0.42f;
  for (int i = 0; i < fronds; ++i) {
    const float yaw = glm::radians(72.0f * static_cast<float>(i) + rng.Range(-14.0f, 14.0f));
    const glm::vec3 dir(engine::ExactMath::Cos(yaw), 0.0f, engine::ExactMath::Sin(yaw)),
        side(-dir.z, 0.0f, dir.x);
    const float droop = rng.Range(0.25f, 0.45f);
    auto local = [&](const glm::vec3& p) { return glm::vec3(xf * glm::vec4(p2 + p, 1.0f)); };
    const glm::vec3 mid = local(dir * reach * 0.5f + kUp * reach * 0.12f);
    const glm::vec3 tip = local(dir * reach - kUp * reach * droop);
    const glm::vec3 left = local(dir * reach * 0.45f + side * reach * 0.16f);
    const glm::vec3 right = local(dir * reach * 0.45f - side * reach * 0.16f);
    AddTwoSided(m, top, left, mid, frond, frondUnder);
    AddTwoSided(m, top, mid, right, frond, frondUnder);
    AddTwoSided(m, left, tip, mid, Shade(frond, 0.92f), frondUnder);
    AddTwoSided(m, mid, tip, right, Shade(frond, 0.92f), frondUnder);
  }
}

void AddRock(engine::Mesh& m, const glm::mat4& xf, const glm::vec3& size, const Color& color) {
  AddIcosphere(m, xf * Translate(0, size.y * 0.3f, 0) * Scale(size * 0.5f), 1.0f, 0, color, -0.6f);
}

void AddUmbrella(engine::Mesh& m, const glm::mat4& xf, const Color& stripeA, const Color& stripeB) {
  AddBeam(m, xf, {0, 0, 0}, {0, 2.35f, 0}, 0.05f, 0.05f, Rgb(230, 230, 226), glm::vec3(0, 0, 1),
          kBeamSides);
  const int sides = 8;
  const float radius = 1.35f, rim = 1.95f, apex = 2.45f;
  const glm::vec3 peak = glm::vec3(xf * glm::vec4(0, apex, 0, 1));
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / sides,
                a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
    const glm::vec3 p0 = glm::vec3(xf * glm::vec4(radius * engine::ExactMath::Cos(a0), rim,
                                                  radius * engine::ExactMath::Sin(a0), 1));
    const glm::vec3 p1 = glm::vec3(xf * glm::vec4(radius * engine::ExactMath::Cos(a1), rim,
                                                  radius * engine::ExactMath::Sin(a1), 1));
    const Color c = i % 2 == 0 ? stripeA : stripeB;
    // Counter-clockwise from above: the canopy's top, and its shaded underside.
    AddTriangle(m, peak, p1, p0, c);
    AddTriangle(m, peak, p0, p1, Shade(c, 0.75f));
  }
}

void AddBuilding(engine::Mesh& m, const glm::mat4& xf, const glm::vec3& size, float facadeSide,
                 const BuildingLook& look, uint32_t seed) {
  ScatterRandom rng(seed);
  const float h = size.y;
  const bool tower = look.style == 2;
  const Color wall = tower ? look.glass : look.wall;
  const Corners local = BoxCorners({0, h * 0.5f, 0}, size);
  // The back never faces the road; the roof is a shade lighter so the skyline reads.
  const unsigned back = facadeSide > 0 ? kFaceLeft : kFaceRight;
  FaceColors colors(wall, Shade(look.trim, 1.05f), wall);
  AddHexahedron(m, xf, local, colors, kAllFaces & ~(kFaceBottom | back));
  const Corners k = Transformed(xf, local);
  const BoxFace facade = facadeSide > 0 ? BoxFace::kRight : BoxFace::kLeft;
  const float floorH = 3.2f;
  const int floors = std::max(1, static_cast<int>(h / floorH));
  // Turns metres above the ground into a fraction of the wall, clamped so that panels on a low
  // building stop at the roof. `h` must be above zero.
  auto v = [h](float y) { return std::clamp(y / h, 0.0f, 1.0f); };
  // Shop fronts along the street.
  AddFacePanel(m, k, facade, 0.03f, 0.97f, v(0.3f), v(2.9f), kFacadeLift, look.trim);
  for (BoxFace face : {facade, BoxFace::kBack}) {
    switch (look.style) {
      case 0:  // ribbon windows, one band per floor
        for (int f = 1; f < floors; ++f) {
          const float y = static_cast<float>(f) * floorH;
          AddFacePanel(m, k, face, 0.05f, 0.95f, v(y + 0.9f), v(y + 2.3f), kFacadeLift, look.glass);
        }
        break;
      case 1: {  // window columns
        const float across = face == BoxFace::kBack ? size.x : size.z;
        // One column per 4.5 m of wall, kept between 2 and 6: a 20 m wall gets 4. Glass fills 64%
        // of a cell, leaving 18% on either side.
        const int columns = std::clamp(static_cast<int>(across / 4.5f), 2, 6);
        const float cell = 0.9f / static_cast<float>(columns);
        for (int c = 0; c < columns; ++c) {
          const float u0 = 0.05f + cell * static_cast<float>(c) + cell * 0.18f;
          AddFacePanel(m, k, face, u0, u0 + cell * 0.64f, v(floorH + 0.6f), v(h - 1.2f),
                       kFacadeLift, look.glass);
        }
        break;
      }
      default:  // glass tower: light floor slabs every few floors
        // Slabs come every four floors, 12.8 m, and stop 2 m short of the roof: a 40 m tower gets
        // them at 12.8 and 25.6.
        for (float y = floorH * 4.0f; y < h - 2.0f; y += floorH * 4.0f) {
          AddFacePanel(m, k, face, 0.0f, 1.0f, v(y), v(y + 0.6f), kFacadeLift, look.trim);
        }
        break;
    }
  }
  // Something on the roof: a plant room or a water tank.
  if (rng.Chance(0.7f)) {
    const glm::vec3 box(rng.Range(0.25f, 0.45f) * size.x, rng.Range(2.0f, 4.0f),
                        rng.Range(0.2f, 0.4f) * size.z);
    // At its widest and furthest off centre the box reaches 0.2 + 0.225 = 0.425 of the width, so
    // it never overhangs the roof's edge at 0.5.
    const glm::vec3 at(rng.Range(-0.2f, 0.2f) * size.x, h + box.y * 0.5f,
                       rng.Range(-0.2f, 0.2f) * size.z);
    AddBox(m, xf, at, box, Shade(look.trim, 0.85f), kNoBottom);
  }
}

}  // namespace content
