#include "content/models/RoadModels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/models/MeshBuilder.h"
#include "content/models/Palette.h"
#include "content/models/ScatterRandom.h"
#include "content/models/SceneryModels.h"
#include "engine/core/ExactMath.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using engine::Mesh;

const glm::mat4 kIdentity(1.0f);
constexpr float kPi = 3.14159265f;
// Paint sits this far above the asphalt: enough to stay ahead of it in the depth buffer out to
// where the fog has swallowed the road.
constexpr float kPaintLift = 0.02f;
constexpr float kKerbHeight = 0.15f;
constexpr float kVergeOuter = 10.0f;  // end of the shoulder beyond the guard rail
// Repeating details come in whole counts per piece, so the pattern runs on unbroken from one
// piece into the next whichever follows: a lane dash every ~9 m, a rail post every ~12 m and a
// street light every ~45 m on each side (60, 45 and 12 on a standard piece).
int RepeatsIn(float length, float spacing) {
  // Rounds to the nearest count and lets the caller stretch the spacing to fit. A length of 100 at
  // spacing 9 gives 11 repeats, each 9.09 long; a length of 10 at spacing 45 rounds to 0 and is
  // raised to 1, which also keeps the callers' division by the count valid.
  return std::max(1, static_cast<int>(std::lround(length / spacing)));
}

// The values double as indices into kNames in BuildRoadPieceParts and enter the random seed, so
// renumbering them changes both the names and the layout of the pieces.
enum Environment { kHighway = 0, kCity = 1, kBeach = 2, kSnow = 3 };

// LookOf fills this by position and all the fields have the same type, so reordering them compiles
// without complaint but swaps colours.
struct Look {
  Color asphalt, paint, centreLine, kerb, verge, ground, groundAlt, rail, post, lightPole;
};

Look LookOf(int env) {
  switch (env) {
    case kCity:
      return {Rgb(70, 72, 78),    Rgb(236, 236, 230), Rgb(242, 196, 52),  Rgb(176, 176, 172),
              Rgb(150, 148, 144), Rgb(140, 138, 134), Rgb(128, 126, 124), Rgb(180, 184, 190),
              Rgb(110, 114, 120), Rgb(70, 74, 82)};
    case kBeach:
      return {Rgb(92, 92, 96),    Rgb(244, 244, 238), Rgb(244, 198, 56),  Rgb(204, 200, 190),
              Rgb(226, 208, 162), Rgb(232, 214, 168), Rgb(222, 200, 152), Rgb(200, 204, 208),
              Rgb(150, 154, 160), Rgb(214, 216, 220)};
    case kSnow:
      return {Rgb(74, 76, 84),    Rgb(232, 236, 240), Rgb(240, 194, 56),  Rgb(190, 194, 200),
              Rgb(226, 232, 240), Rgb(240, 244, 250), Rgb(222, 230, 242), Rgb(184, 188, 196),
              Rgb(112, 116, 124), Rgb(90, 96, 108)};
    default:
      return {Rgb(76, 78, 84),    Rgb(240, 240, 234), Rgb(244, 196, 50), Rgb(186, 184, 178),
              Rgb(128, 146, 92),  Rgb(104, 152, 72),  Rgb(88, 138, 64),  Rgb(184, 188, 194),
              Rgb(116, 120, 126), Rgb(150, 154, 160)};
  }
}

// A horizontal strip from x0 to x1 along the whole piece.
void Strip(Mesh& m, float x0, float x1, float y, float z0, float z1, const Color& c) {
  AddPlane(m, Translate((x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f), x1 - x0, z1 - z0, c);
}

// ---------------------------------------------------------------------------------------------
// The road itself: asphalt, paint, kerbs, verges, flat ground.

void AddRoadSurface(Mesh& m, const Look& look, float length) {
  Strip(m, -kRoadHalfWidth, kRoadHalfWidth, 0.0f, 0.0f, length, look.asphalt);
  // Solid double centre line between the two directions, solid edge lines, dashed lane lines.
  for (float x : {-0.16f, 0.16f})
    Strip(m, x - 0.06f, x + 0.06f, kPaintLift, 0.0f, length, look.centreLine);
  for (float x : {-kRoadHalfWidth + 0.35f, kRoadHalfWidth - 0.35f}) {
    Strip(m, x - 0.08f, x + 0.08f, kPaintLift, 0.0f, length, look.paint);
  }
  // The dash fills 36% of its period and sits in the middle. With a period of 9 it is 3.24 long
  // with 2.88 clear at each end, so the gap across a join is 5.76, the same as inside the piece.
  const int dashes = RepeatsIn(length, 9.0f);
  const float period = length / static_cast<float>(dashes), dash = period * 0.36f;
  for (int i = 0; i < dashes; ++i) {
    const float z0 = static_cast<float>(i) * period + (period - dash) * 0.5f;
    for (float x : {-kLaneWidth, kLaneWidth})
      Strip(m, x - 0.075f, x + 0.075f, kPaintLift, z0, z0 + dash, look.paint);
  }
  // Kerbs: a chamfered concrete edge either side, extruded along the whole piece.
  const glm::mat4 alongZ =
      Translate(0, 0, length * 0.5f) * RotateY(90.0f);  // prism x -> -z, profile z -> x
  const float r = kRoadHalfWidth, o = kKerbOuter, h = kKerbHeight;
  // The top edge on the road side is cut off, rising from h - 0.05 to h over a width of 0.08. The
  // left profile below is mirrored and its points are listed so that both outlines turn the same
  // way; mirroring the x values alone would reverse the winding.
  AddPrism(m, alongZ, {{r, 0.0f}, {o, 0.0f}, {o, h}, {r + 0.08f, h}, {r, h - 0.05f}}, length,
           look.kerb, look.kerb);
  AddPrism(m, alongZ, {{-o, 0.0f}, {-r, 0.0f}, {-r, h - 0.05f}, {-r - 0.08f, h}, {-o, h}}, length,
           look.kerb, look.kerb);
}

// Flat ground either side from `inner` to `outer`, in cells of slightly varied colour.
void AddGround(Mesh& m, ScatterRandom& rng, const Color& a, const Color& b, float inner,
               float outer, float y, float length, int cellsX, int cellsZ,
               int sides = 3 /* 1 right, 2 left, 3 both */) {
  // Cells split the band evenly: from 10 to 45 in 3 cells, each is 11.67 wide, with centres at
  // 15.83, 27.5 and 39.17. Each cell built takes one random number for its colour and a skipped
  // side takes none, so changing the cell counts or `sides` also shifts the scenery placed
  // afterwards.
  const float cw = (outer - inner) / static_cast<float>(cellsX),
              cl = length / static_cast<float>(cellsZ);
  for (float side : {1.0f, -1.0f}) {
    if (!(sides & (side > 0 ? 1 : 2))) continue;
    for (int iz = 0; iz < cellsZ; ++iz) {
      for (int ix = 0; ix < cellsX; ++ix) {
        const float x = side * (inner + cw * (static_cast<float>(ix) + 0.5f));
        const float z = cl * (static_cast<float>(iz) + 0.5f);
        AddPlane(m, Translate(x, y, z), cw, cl, Mix(a, b, rng.Next01()));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Rails and lights, the same in every environment.

void AddGuardRails(Mesh& m, const Look& look, float length) {
  // Posts stand in the middle of their periods, which leaves half a period at each end and none on
  // the join itself.
  const int posts = RepeatsIn(length, 12.0f);
  const float period = length / static_cast<float>(posts);
  for (float side : {1.0f, -1.0f}) {
    const float x = side * kGuardRailX;
    const unsigned facingRoad = side > 0 ? kFaceLeft : kFaceRight;
    for (int i = 0; i < posts; ++i) {
      const float z = (static_cast<float>(i) + 0.5f) * period;
      // Post and rail meet at x without overlapping: the post reaches 0.12 outwards from there and
      // the rail 0.06 towards the road. Faces left out of the mask are not built, so a rail that
      // is to be seen from behind needs more of them.
      AddBox(m, kIdentity, {x + side * 0.06f, 0.4f, z}, {0.12f, 0.8f, 0.12f}, look.post,
             facingRoad | kFaceTop | kFaceBack);
    }
    const Corners rail =
        BoxCorners({x - side * 0.03f, 0.6f, length * 0.5f}, {0.06f, 0.32f, length});
    AddHexahedron(m, kIdentity, rail, FaceColors(look.rail), facingRoad | kFaceTop);
    AddFacePanel(m, rail, side > 0 ? BoxFace::kLeft : BoxFace::kRight, 0.0f, 1.0f, 0.4f, 0.6f,
                 0.01f, Shade(look.rail, 0.75f));
  }
}

void AddStreetLights(Mesh& m, const Look& look, float length, float height) {
  // The two sides are staggered by half a period. For a length of 90 there are 2 lights a side:
  // left at 11.25 and 56.25, right at 33.75 and 78.75. The next piece starts with a left light at
  // 101.25, so the step of 22.5 carries on over the join.
  const int lights = RepeatsIn(length, 45.0f);
  const float period = length / static_cast<float>(lights);
  for (int i = 0; i < lights; ++i) {
    const float z = (static_cast<float>(i) + 0.25f) * period;
    AddStreetLight(m, Translate(-(kGuardRailX + 0.7f), 0, z), height, look.lightPole);
    AddStreetLight(m, Translate(kGuardRailX + 0.7f, 0, z + period * 0.5f) * RotateY(180.0f), height,
                   look.lightPole);
  }
}

// ---------------------------------------------------------------------------------------------
// Hills: a height field either side whose edges match every other piece of the environment.

struct HillShape {
  // Distances are measured from the road's centre line and unsigned; the side is applied
  // separately. The height is zero at `inner`, so flat ground has to reach exactly that far for
  // the two to meet. maxHeight scales the hills but is no hard ceiling, and both cell counts must
  // be above zero since they are divided by.
  float inner, outer, maxHeight;
  int cellsX, cellsZ;
};

template <class ColorOf>
void AddHills(Mesh& m, ScatterRandom& rng, const HillShape& s, float length, float side,
              ColorOf colorOf) {
  // The z-varying part is scaled by sin(pi z / L), zero at both ends, so every piece starts and
  // ends on the same profile; what varies between pieces is only the middle.
  struct Wave {
    float freq, phase, slant, amp;
  };
  std::array<Wave, 3> waves;
  for (auto& w : waves) {
    w = {static_cast<float>(rng.Int(1, 5)), rng.Range(0.0f, 2.0f * kPi), rng.Range(-0.05f, 0.05f),
         rng.Range(0.3f, 0.6f)};
  }
  auto height = [&](float ax, float z) {
    const float t = std::clamp((ax - s.inner) / (s.outer - s.inner), 0.0f, 1.0f);
    const float ramp = glm::smoothstep(0.0f, 0.55f, t);
    const float shared = 0.6f + 0.25f * engine::ExactMath::Sin(ax * 0.07f + side * 1.7f);
    float var = 0.0f;
    for (const auto& w : waves)
      var +=
          w.amp * engine::ExactMath::Sin(2.0f * kPi * w.freq * z / length + w.phase + ax * w.slant);
    const float envelope = engine::ExactMath::Sin(kPi * z / length);
    return s.maxHeight * ramp * std::max(0.04f, shared + 0.45f * envelope * var);
  };
  const int nx = s.cellsX, nz = s.cellsZ;
  std::vector<glm::vec3> grid(static_cast<size_t>((nx + 1) * (nz + 1)));
  for (int iz = 0; iz <= nz; ++iz) {
    for (int ix = 0; ix <= nx; ++ix) {
      const float ax =
          s.inner + (s.outer - s.inner) * static_cast<float>(ix) / static_cast<float>(nx);
      const float z = length * static_cast<float>(iz) / static_cast<float>(nz);
      grid[static_cast<size_t>(iz * (nx + 1) + ix)] = {side * ax, height(ax, z), z};
    }
  }
  auto at = [&](int ix, int iz) { return grid[static_cast<size_t>(iz * (nx + 1) + ix)]; };
  for (int iz = 0; iz < nz; ++iz) {
    for (int ix = 0; ix < nx; ++ix) {
      const glm::vec3 a = at(ix, iz), b = at(ix + 1, iz), c = at(ix + 1, iz + 1),
                      d = at(ix, iz + 1);
      for (const auto& tri :
           {std::array<glm::vec3, 3>{a, b, c}, std::array<glm::vec3, 3>{a, c, d}}) {
        const glm::vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
        const float h01 = (tri[0].y + tri[1].y + tri[2].y) / (3.0f * s.maxHeight);
        AddTriangleFacing(m, tri[0], tri[1], tri[2], colorOf(h01, std::abs(n.y), rng.Next01()),
                          glm::vec3(0, 1, 0));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Scatter helpers.

// A z position in the piece away from its ends, so nothing straddles the join with the next.
float ScatterZ(ScatterRandom& rng, float length, float margin = 4.0f) {
  return rng.Range(margin, length - margin);
}
float ScatterSide(ScatterRandom& rng) { return rng.Chance(0.5f) ? 1.0f : -1.0f; }

// ---------------------------------------------------------------------------------------------
// Environments.

void DressHighway(Mesh& m, ScatterRandom& rng, const Look& look, float length) {
  AddStreetLights(m, look, length, 8.0f);
  const HillShape hills{45.0f, kSceneryHalfWidth, 30.0f, 5, 20};
  for (float side : {1.0f, -1.0f}) {
    // Slopes steeper than about 37 degrees (flatness under 0.8) are blended halfway to the rocky
    // tone. The height is clamped because a crest can exceed maxHeight and would push the mix past
    // its end colour.
    AddHills(m, rng, hills, length, side, [](float h, float flat, float jitter) {
      const Color low = Rgb(104, 154, 72), high = Rgb(72, 128, 62), rocky = Rgb(132, 140, 96);
      return Shade(Mix(Mix(low, high, std::clamp(h, 0.0f, 1.0f)), rocky, flat < 0.8f ? 0.5f : 0.0f),
                   0.94f + 0.1f * jitter);
    });
  }
  const std::array<Color, 3> leaves = {Rgb(70, 134, 58), Rgb(92, 150, 60), Rgb(58, 116, 64)};
  // Trees stop at 44, just short of the hills that begin at 45, because they are planted at y = 0
  // and would be buried in a slope.
  for (int i = 0; i < 34; ++i) {
    const float side = ScatterSide(rng), x = side * rng.Range(14.0f, 44.0f),
                z = ScatterZ(rng, length);
    // The upper bound of Int is exclusive, as its use for array indices here shows: 0 to 2 for
    // three colours.
    const Color leaf = leaves[static_cast<size_t>(rng.Int(0, 3))];
    AddTree(m, Translate(x, 0, z) * RotateY(rng.Range(0.0f, 360.0f)), rng.Range(5.0f, 9.0f), leaf,
            rng.Chance(0.5f));
  }
  for (int i = 0; i < 16; ++i) {
    const float side = ScatterSide(rng);
    AddBush(m, Translate(side * rng.Range(11.5f, 30.0f), 0, ScatterZ(rng, length)),
            rng.Range(1.2f, 2.6f), Shade(leaves[static_cast<size_t>(i % 3)], 0.9f));
  }
  // One overhead gantry and a few roadside signs, placed differently on every piece.
  AddSignGantry(m, Translate(0, 0, rng.Range(0.2f, 0.8f) * length), kGuardRailX + 0.6f,
                Rgb(28, 112, 64));
  for (int i = 0; i < 3; ++i) {
    const Color board = i == 1 ? Rgb(30, 84, 160) : Rgb(28, 112, 64);
    AddRoadSign(m, Translate(kGuardRailX + 1.6f, 0, ScatterZ(rng, length, 20.0f)), board,
                rng.Range(2.2f, 3.2f), rng.Range(1.2f, 1.8f));
  }
}

void DressCity(Mesh& m, ScatterRandom& rng, const Look& look, float length) {
  AddStreetLights(m, look, length, 8.5f);
  const std::array<Color, 8> walls = {Rgb(172, 88, 68),   Rgb(214, 190, 150), Rgb(232, 222, 200),
                                      Rgb(122, 136, 152), Rgb(202, 122, 82),  Rgb(152, 178, 152),
                                      Rgb(226, 228, 230), Rgb(206, 152, 150)};
  const std::array<Color, 3> trims = {Rgb(92, 92, 98), Rgb(204, 204, 198), Rgb(150, 120, 96)};
  const Color darkGlass = Rgb(44, 58, 80), blueGlass = Rgb(70, 104, 144);
  for (float side : {1.0f, -1.0f}) {
    // The street row: one block after another with alleys between.
    for (float z = rng.Range(2.0f, 6.0f); z < length - 10.0f;) {
      // The last block is trimmed to end 2 short of the join: on a length of 100, a block starting
      // at 85 that draws a width of 25 is cut to 13 and ends at 98.
      const float width = std::min(rng.Range(14.0f, 30.0f), length - 2.0f - z);
      if (width < 8.0f) break;
      const float depth = rng.Range(12.0f, 22.0f);
      const float roll = rng.Next01();
      // About 60% of the blocks are low, 30% medium and 10% tall. The height then steers the look:
      // blue glass above 40, and a last value of 0 or 1 below 24 but 1 or 2 from there on.
      const float height = roll < 0.6f   ? rng.Range(9.0f, 24.0f)
                           : roll < 0.9f ? rng.Range(24.0f, 42.0f)
                                         : rng.Range(42.0f, 64.0f);
      BuildingLook lk{walls[static_cast<size_t>(rng.Int(0, 8))],
                      height > 40.0f ? blueGlass : darkGlass,
                      trims[static_cast<size_t>(rng.Int(0, 3))],
                      height < 24.0f ? rng.Int(0, 2) : rng.Int(1, 3)};
      // Fixes the distance of the front wall, not of the centre, so blocks of different depth
      // still line up along the street. With facadeX 14 and depth 20 the centre goes to 24 and the
      // block spans 14 to 34.
      const float facadeX = 13.0f + rng.Range(0.0f, 2.0f);
      AddBuilding(m, Translate(side * (facadeX + depth * 0.5f), 0, z + width * 0.5f),
                  {depth, height, width}, -side, lk, rng.NextU32());
      z += width + rng.Range(2.5f, 7.0f);
    }
    // Taller towers further back, plain, for the skyline.
    for (float z = rng.Range(0.0f, 20.0f) + 8.0f; z < length - 30.0f;) {
      const float width = std::min(rng.Range(20.0f, 36.0f), length - 4.0f - z),
                  depth = rng.Range(20.0f, 30.0f);
      if (width < 12.0f) break;
      BuildingLook lk{walls[static_cast<size_t>(rng.Int(0, 8))], blueGlass,
                      trims[static_cast<size_t>(rng.Int(0, 3))], rng.Int(1, 3)};
      // The offset keeps towers clear of the street row: the nearest centre, 52, less half the
      // greatest depth, 15, is 37, which is also the furthest a street block reaches (15 + 22).
      // Widening either range would let them overlap.
      AddBuilding(m, Translate(side * rng.Range(52.0f, 80.0f), 0, z + width * 0.5f),
                  {depth, rng.Range(36.0f, 90.0f), width}, -side, lk, rng.NextU32());
      z += width + rng.Range(16.0f, 40.0f);
    }
    // Street trees along the pavement.
    for (int i = 0; i < 7; ++i) {
      // Raised by the kerb height because the city pavement, which runs out to 13.5, lies level
      // with the kerb.
      AddTree(m, Translate(side * 11.6f, kKerbHeight, ScatterZ(rng, length)), rng.Range(4.5f, 6.0f),
              Rgb(74, 138, 62), false);
    }
  }
}

void DressBeach(Mesh& m, ScatterRandom& rng, const Look& look, float length) {
  AddStreetLights(m, look, length, 7.0f);
  // The sea on the right: the sand slopes into shallow then deep water, with foam and waves.
  const float shore = 27.0f, seaY = -0.35f;
  // Starts at x = 24, where the right-hand beach ground from BuildRoadPieceParts ends. The slope
  // drops 0.9 over 8, so it passes the water level of -0.35 at about x = 27.1; the water plane
  // begins at 27, slightly beneath the sand, which hides its edge.
  AddQuad(m, {24.0f, 0.0f, length}, {24.0f, 0.0f, 0.0f}, {32.0f, -0.9f, 0.0f},
          {32.0f, -0.9f, length}, Rgb(214, 192, 146));
  for (int iz = 0; iz < 6; ++iz) {
    const float cl = length / 6.0f, z = cl * (static_cast<float>(iz) + 0.5f);
    AddPlane(m, Translate((shore + 46.0f) * 0.5f, seaY, z), 46.0f - shore, cl,
             Mix(Rgb(64, 176, 196), Rgb(76, 186, 200), rng.Next01()));
    AddPlane(m, Translate((46.0f + kSceneryHalfWidth + 40.0f) * 0.5f, seaY, z),
             kSceneryHalfWidth + 40.0f - 46.0f, cl,
             Mix(Rgb(30, 112, 172), Rgb(38, 124, 182), rng.Next01()));
  }
  const Color foam = Rgb(236, 246, 250);
  // Foam and wave strips lie 0.03 above the water so that they do not share its plane and flicker.
  Strip(m, shore + 0.4f, shore + 1.1f, seaY + 0.03f, 0.0f, length, foam);
  for (float x : {33.0f, 41.0f, 54.0f, 72.0f}) {
    for (float z = rng.Range(1.0f, 20.0f); z < length - 10.0f;) {
      // Each wave line is a chain of strips with random gaps, cut off 1 before the end of the
      // piece. Lines further out are wider: 0.83 at x = 33 and 1.22 at x = 72.
      const float run = std::min(rng.Range(8.0f, 30.0f), length - 1.0f - z);
      Strip(m, x, x + 0.5f + x * 0.01f, seaY + 0.03f, z, z + run, Shade(foam, 0.97f));
      z += run + rng.Range(6.0f, 26.0f);
    }
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 size(rng.Range(1.5f, 4.5f), rng.Range(1.2f, 3.0f), rng.Range(1.5f, 4.0f));
    AddRock(m,
            Translate(rng.Range(34.0f, 90.0f), seaY - 0.3f, ScatterZ(rng, length)) *
                RotateY(rng.Range(0.0f, 360.0f)),
            size, Rgb(120, 116, 110));
  }
  for (int i = 0; i < 4; ++i) {
    AddRock(m,
            Translate(rng.Range(12.0f, 22.0f), 0, ScatterZ(rng, length)) *
                RotateY(rng.Range(0.0f, 360.0f)),
            {rng.Range(0.8f, 1.6f), rng.Range(0.5f, 1.0f), rng.Range(0.8f, 1.4f)},
            Rgb(150, 140, 126));
  }
  const std::array<std::pair<Color, Color>, 3> stripes = {
      std::pair{Rgb(230, 60, 60), Rgb(246, 246, 240)},
      std::pair{Rgb(40, 120, 220), Rgb(250, 220, 60)},
      std::pair{Rgb(250, 140, 40), Rgb(246, 246, 240)}};
  for (int i = 0; i < 7; ++i) {
    const auto& st = stripes[static_cast<size_t>(i % 3)];
    AddUmbrella(m,
                Translate(rng.Range(13.0f, 23.0f), 0, ScatterZ(rng, length)) *
                    RotateY(rng.Range(0.0f, 45.0f)),
                st.first, st.second);
  }
  // Palms on both sides; low dunes inland on the left.
  for (int i = 0; i < 26; ++i) {
    const bool seaSide = i % 2 == 0;
    // Both ranges stay on level sand: the right side slopes down from 24 and the dunes on the left
    // rise from 40. Even values of i go to the sea side, which gives 13 palms each.
    const float x = seaSide ? rng.Range(11.0f, 23.0f) : -rng.Range(11.0f, 38.0f);
    AddPalm(m, Translate(x, 0, ScatterZ(rng, length, 8.0f)) * RotateY(rng.Range(0.0f, 360.0f)),
            rng.Range(6.0f, 9.5f), rng.Range(6.0f, 18.0f), rng.NextU32());
  }
  // Dunes are raised on the left only, as the right is sea. Grass tints just the high and fairly
  // level parts, above 0.45 of maxHeight and under about 26 degrees of slope.
  const HillShape dunes{40.0f, kSceneryHalfWidth, 16.0f, 5, 18};
  AddHills(m, rng, dunes, length, -1.0f, [](float h, float flat, float jitter) {
    const Color sand = Rgb(226, 204, 156), grass = Rgb(150, 164, 94);
    return Shade(Mix(sand, grass, h > 0.45f && flat > 0.9f ? 0.6f : 0.1f), 0.95f + 0.08f * jitter);
  });
}

void DressSnow(Mesh& m, ScatterRandom& rng, const Look& look, float length) {
  AddStreetLights(m, look, length, 8.0f);
  // Banks of ploughed snow beyond the rails, lumpy but meeting the next piece at a set height.
  const int segments = 24;
  const Color bank = Rgb(236, 242, 250);
  for (float side : {1.0f, -1.0f}) {
    // One more height than segments, so that neighbours share the value at their common edge and
    // the bank has no steps. The first and last are pinned to 0.8, the height at which the next
    // piece's bank begins.
    std::vector<float> heights(segments + 1);
    for (int i = 0; i <= segments; ++i)
      heights[static_cast<size_t>(i)] = (i == 0 || i == segments) ? 0.8f : rng.Range(0.5f, 1.3f);
    const float x = side * (kGuardRailX + 1.6f);
    for (int i = 0; i < segments; ++i) {
      const float z0 = length * static_cast<float>(i) / segments,
                  z1 = length * static_cast<float>(i + 1) / segments;
      const float h0 = heights[static_cast<size_t>(i)], h1 = heights[static_cast<size_t>(i + 1)];
      // The end faces are left out because each segment butts against the next one.
      AddLoft(m, Translate(x, 0, 0), {z0, 0.0f, h0, 2.4f, 0.7f}, {z1, 0.0f, h1, 2.4f, 0.7f},
              FaceColors(bank), kFaceLeft | kFaceRight | kFaceTop);
    }
  }
  for (int i = 0; i < 46; ++i) {
    const float side = ScatterSide(rng);
    // Pines gain 0.05 in height per unit of distance from the road, so one at 66 is 3.3 taller
    // than its draw. The limit of 66 keeps them on the flat ground, which gives way to mountains
    // at 70.
    const float x = side * rng.Range(13.0f, 66.0f),
                height = rng.Range(5.0f, 11.0f) + std::abs(x) * 0.05f;
    AddPine(m, Translate(x, 0, ScatterZ(rng, length, 6.0f)) * RotateY(rng.Range(0.0f, 60.0f)),
            height, rng.Chance(0.85f));
  }
  const HillShape mountains{70.0f, kSceneryHalfWidth, 75.0f, 5, 20};
  for (float side : {1.0f, -1.0f}) {
    AddHills(m, rng, mountains, length, side, [](float h, float flat, float jitter) {
      const Color rock = Rgb(112, 120, 134), snow = Rgb(240, 244, 250), shadow = Rgb(206, 216, 232);
      // Bare rock shows only where a face is both low and steep: at most 0.42 of maxHeight and
      // with a flatness of 0.8 or less.
      if (h > 0.42f || flat > 0.8f) return Mix(snow, shadow, jitter * 0.6f);
      return Shade(Mix(rock, shadow, 0.3f), 0.92f + 0.12f * jitter);
    });
  }
}

}  // namespace

// Takes u from x and v from z and ignores height, so adjoining strips continue one pattern
// whatever their size, while vertical faces get no variation along y. A repeating texture also
// lines up between pieces if length * scale is a whole number. Existing coordinates are
// overwritten.
void ApplyPlanarUVs(engine::Mesh& mesh, float scale) {
  mesh.uvs.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    mesh.uvs[i] = glm::vec2(mesh.positions[i].x, mesh.positions[i].z) * scale;
  }
  mesh.Touch();
}

RoadPiece BuildRoadPieceParts(int environment, int pieceIndex, float length) {
  if (environment < 0 || environment >= kEnvironmentCount) {
    engine::Log::Warn("BuildRoadPiece: no environment {} (0..{}); building the highway",
                      environment, kEnvironmentCount - 1);
    environment = kHighway;
  }
  if (!(length > 0.0f && length <= kMaxRoadPieceLength)) {  // also catches NaN
    engine::Log::Warn("BuildRoadPiece: length {} outside (0, {}]; using {}", length,
                      kMaxRoadPieceLength, kRoadPieceLength);
    length = kRoadPieceLength;
  }
  static constexpr std::array<const char*, kEnvironmentCount> kNames = {"highway", "city", "beach",
                                                                        "snow"};
  const Look look = LookOf(environment);
  // The seed depends on environment and index alone: environment 2 with index 3 gives 15838 +
  // 314187 + 17 = 330042. The unsigned casts make large or negative indices wrap around in a
  // defined way.
  ScatterRandom rng(static_cast<uint32_t>(environment) * 7919u +
                    static_cast<uint32_t>(pieceIndex) * 104729u + 17u);
  RoadPiece piece;
  Mesh& surface = piece.surface;
  AddRoadSurface(surface, look, length);
  const int cellsZ = 12;
  switch (environment) {
    case kCity:
      // Pavements level with the kerb out to the building line, then paved ground.
      Strip(surface, kKerbOuter, 13.5f, kKerbHeight, 0.0f, length, Rgb(188, 184, 176));
      Strip(surface, -13.5f, -kKerbOuter, kKerbHeight, 0.0f, length, Rgb(188, 184, 176));
      AddGround(surface, rng, look.ground, look.groundAlt, 13.5f, kSceneryHalfWidth, 0.0f, length,
                3, cellsZ);
      break;
    case kBeach:
      Strip(surface, kKerbOuter, kVergeOuter, 0.0f, 0.0f, length, look.verge);
      Strip(surface, -kVergeOuter, -kKerbOuter, 0.0f, 0.0f, length, look.verge);
      // The two sides differ: sand runs to 24 on the right, where the slope into the sea takes
      // over, and to 40 on the left, where the dunes start. The last argument selects the side.
      AddGround(surface, rng, look.ground, look.groundAlt, kVergeOuter, 24.0f, 0.0f, length, 1,
                cellsZ, 1);
      AddGround(surface, rng, look.ground, look.groundAlt, kVergeOuter, 40.0f, 0.0f, length, 2,
                cellsZ, 2);
      break;
    default: {
      Strip(surface, kKerbOuter, kVergeOuter, 0.0f, 0.0f, length, look.verge);
      Strip(surface, -kVergeOuter, -kKerbOuter, 0.0f, 0.0f, length, look.verge);
      // Has to equal the `inner` distance of the matching HillShape, 70 in DressSnow and 45 in
      // DressHighway, or a gap or overlap appears at the foot of the hills.
      const float outer = environment == kSnow ? 70.0f : 45.0f;
      AddGround(surface, rng, look.ground, look.groundAlt, kVergeOuter, outer, 0.0f, length, 3,
                cellsZ);
      break;
    }
  }
  // Runs after the last surface part, since vertices added later would have no coordinates.
  ApplyPlanarUVs(surface, kRoadUvScale);

  Mesh& scenery = piece.scenery;
  AddGuardRails(scenery, look, length);
  switch (environment) {
    case kCity:
      DressCity(scenery, rng, look, length);
      break;
    case kBeach:
      DressBeach(scenery, rng, look, length);
      break;
    case kSnow:
      DressSnow(scenery, rng, look, length);
      break;
    default:
      DressHighway(scenery, rng, look, length);
      break;
  }
  const std::string name = std::string("road_") + kNames[static_cast<size_t>(environment)] + "_" +
                           std::to_string(pieceIndex);
  surface.name = name + "_surface";
  scenery.name = name + "_scenery";
  return piece;
}

engine::Mesh BuildRoadPiece(int environment, int pieceIndex, float length) {
  RoadPiece parts = BuildRoadPieceParts(environment, pieceIndex, length);
  Mesh m;
  // Recovers the shared name by cutting the suffix that BuildRoadPieceParts appended, so
  // "road_city_4_surface" becomes "road_city_4". Change the suffix in both places together.
  m.name = parts.surface.name.substr(0, parts.surface.name.size() - std::string("_surface").size());
  m.Append(parts.surface, kIdentity);
  m.Append(parts.scenery, kIdentity);
  return m;
}

}  // namespace content
