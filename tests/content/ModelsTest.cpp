// Procedural models: every mesh well formed and within its triangle budget, primitives facing
// outwards, vehicles and bikes the size and orientation the ride expects, road pieces that join
// seamlessly and keep the lanes clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "content/models/BikeModels.h"
#include "content/models/CarModels.h"
#include "content/models/MeshBuilder.h"
#include "content/models/ObjWriter.h"
#include "content/models/Palette.h"
#include "content/models/PickupModels.h"
#include "content/models/RoadModels.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

using engine::Mesh;

// Takes t as an offset into the index list, a multiple of three, not a triangle number. The cross
// product is left unnormalised: its direction follows the winding and its length is twice the
// triangle's area. The well-formed check uses that length to spot zero area, and the car test uses
// it as an area weight.
glm::vec3 TriangleNormal(const Mesh& m, size_t t) {
  const glm::vec3& a = m.positions[m.indices[t]];
  const glm::vec3& b = m.positions[m.indices[t + 1]];
  const glm::vec3& c = m.positions[m.indices[t + 2]];
  return glm::cross(b - a, c - a);
}

// Averages the three corners, with t again an offset into the index list. For a flat triangle this
// point lies inside it, so it can stand for the whole face in the facing test.
glm::vec3 TriangleCentre(const Mesh& m, size_t t) {
  return (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] +
          m.positions[m.indices[t + 2]]) /
         3.0f;
}

// The contract every model keeps: parallel arrays, triangles in range, unit normals shared only
// by corners of one flat face, and winding that agrees with the normal (counter-clockwise from
// the side the normal points to).
void ExpectWellFormed(const Mesh& m) {
  // A failed ASSERT below returns from this helper but not from the test that called it, so a
  // caller carries on with its own checks after a bad mesh.
  SCOPED_TRACE(m.name);
  ASSERT_FALSE(m.positions.empty());
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  // Texture coordinates are optional here, but when present they must run parallel to the
  // positions. Tests that depend on them check the size again, because an empty list passes this
  // line.
  ASSERT_TRUE(m.uvs.empty() || m.uvs.size() == m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Has to run before the triangle loop, since the triangle helpers index positions with these
  // values unchecked.
  for (uint32_t i : m.indices) {
    ASSERT_LT(i, m.positions.size());
  }
  for (size_t i = 0; i < m.positions.size(); ++i) {
    ASSERT_TRUE(std::isfinite(m.positions[i].x) && std::isfinite(m.positions[i].y) &&
                std::isfinite(m.positions[i].z));
    // A NaN normal fails as well, because its length is not within the tolerance of 1.
    ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << "vertex " << i;
  }
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 n = TriangleNormal(m, t);
    // Zero area must stop the test before normalize divides by that length below, which would give
    // NaN.
    ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << t / 3;
    for (size_t k = 0; k < 3; ++k) {
      // A dot product of 0.999 allows about 2.6 degrees between the face and each corner's normal.
      // That absorbs rounding but rejects smoothed normals, and reversed winding gives about -1.
      ASSERT_GT(glm::dot(glm::normalize(n), m.normals[m.indices[t + k]]), 0.999f)
          << "triangle " << t / 3 << " is not flat-shaded or is wound against its normal";
    }
  }
}

Mesh Assembled(int variant) { return content::AssembleBike(content::BuildBike(variant)); }

// Counts the warnings logged while it lives: bad input must say so, not just quietly cope.
class WarningCount {
 public:
  // The callback holds this object's address, so the capture must not outlive it. Messages below
  // or above warning level pass through uncounted.
  WarningCount() {
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view) {
      if (level == engine::Log::Level::Warn) ++count_;
    });
  }
  // Installs an empty capture rather than restoring an earlier one, so two counters with
  // overlapping lifetimes would disturb one another. Keep one alive at a time.
  ~WarningCount() { engine::Log::SetCapture({}); }
  // Returns the count and resets it to zero, so successive calls report just the warnings logged
  // in between.
  int Take() { return std::exchange(count_, 0); }

 private:
  int count_ = 0;
};

// Pairs a label for failure traces with a deferred build and a ceiling. Storing a function means
// the mesh is made inside the test loop, under that label, and not while the list is filled.
struct Budgeted {
  std::string what;
  std::function<Mesh()> build;
  size_t maxTriangles;
};

std::vector<Budgeted> AllModels() {
  std::vector<Budgeted> all;
  for (int v = 0; v < content::kCarVariantCount; ++v) {
    // Variants 8 and up get 600 triangles instead of 400; they are also the longest in the size
    // table further down, at 8.5 to 11.5 against under 6 for the rest.
    all.push_back(
        {"car " + std::to_string(v), [v] { return content::BuildCar(v); }, v >= 8 ? 600u : 400u});
  }
  for (int v = 0; v < content::kBikeVariantCount; ++v) {
    // The limit covers the whole bike after assembly, rider and wheels included, not each part.
    all.push_back({"bike " + std::to_string(v), [v] { return Assembled(v); }, 800u});
  }
  for (int e = 0; e < content::kEnvironmentCount; ++e) {
    for (int p = 0; p < content::kRoadPiecesPerEnvironment; ++p) {
      // The label reads environment/piece, so "road 2/1" is piece 1 of environment 2.
      all.push_back({"road " + std::to_string(e) + "/" + std::to_string(p),
                     [e, p] { return content::BuildRoadPiece(e, p); }, 6000u});
    }
  }
  all.push_back({"boost", [] { return content::BuildBoostPickup(); }, 300u});
  all.push_back({"gate", [] { return content::BuildTimeGate(); }, 400u});
  return all;
}

TEST(Models, EveryModelIsWellFormedAndWithinItsBudget) {
  for (const auto& model : AllModels()) {
    SCOPED_TRACE(model.what);
    const Mesh m = model.build();
    ExpectWellFormed(m);
    // Not fatal, so one run reports every model that is over its limit.
    EXPECT_LE(m.TriangleCount(), model.maxTriangles);
  }
}

TEST(Models, BikePartsAreEachWellFormed) {
  for (int v = 0; v < content::kBikeVariantCount; ++v) {
    // The budget test sees bikes after assembly, so the parts are checked separately here, and the
    // mesh name in the trace tells which one failed.
    const content::BikeParts p = content::BuildBike(v);
    for (const Mesh* m :
         {&p.body, &p.frame, &p.rider, &p.frontWheel, &p.rearWheel, &p.handlebar, &p.hands}) {
      ExpectWellFormed(*m);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Primitives

TEST(MeshBuilder, ClosedPrimitivesFaceOutwardEvenThroughAMirroringTransform) {
  // Kept away from the origin so that a primitive which ignores the transform's translation puts
  // its faces on the wrong side of this point and fails.
  const glm::vec3 centre(1.0f, 2.0f, -3.0f);
  struct Case {
    const char* name;
    std::function<void(Mesh&, const glm::mat4&)> add;
  };
  // Each shape is convex and placed so that the local origin lies inside it; the translations in
  // some cases serve that purpose. The facing test below is valid just for a convex shape and an
  // interior point, so a new case must meet both conditions.
  const std::vector<Case> cases = {
      {"box",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddBox(m, xf, {0, 0, 0}, {2, 1, 3}, content::Color(1));
       }},
      {"tapered box",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddTaperedBox(m, xf * content::Translate(0, -0.5f, 0), 2, 3, 1, 1.5f, 1, 0.3f,
                                content::Color(1));
       }},
      {"wedge",
       [](Mesh& m, const glm::mat4& xf) {
         // A zero extent collapses one face to an edge. The degenerate-triangle check then fails
         // if the builder still emits triangles there.
         content::AddTaperedBox(m, xf * content::Translate(0, -0.5f, 0), 2, 3, 2, 0, 1, 0,
                                content::Color(1));
       }},
      {"cylinder",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddCylinder(m, xf * content::Translate(0, -1, 0), 0.5f, 0.5f, 2, 10,
                              content::Color(1), content::Color(1));
       }},
      {"cone",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddCone(m, xf * content::Translate(0, -0.3f, 0), 1, 1, 7, content::Color(1));
       }},
      {"icosphere",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddIcosphere(m, xf, 1.5f, 1, content::Color(1));
       }},
      {"tube",
       [](Mesh& m, const glm::mat4& xf) {
         content::AddTube(m, xf, {-1, -1, -1}, {1, 1, 1}, 0.4f, 0.2f, 6, content::Color(1));
       }},
      {"prism",
       [](Mesh& m, const glm::mat4& xf) {
         // The outline runs counter-clockwise and is convex, with (0, 0) inside it. A reflex
         // corner would break the assumption behind the facing test.
         content::AddPrism(m, xf, {{-1, -0.5f}, {1, -0.5f}, {1, 0.2f}, {0.5f, 0.5f}, {-1, 0.4f}},
                           1.5f, content::Color(1), content::Color(1));
       }},
  };
  // A scale of -1 on x reverses the handedness of the transform, which flips the winding of
  // transformed triangles. The primitives must make up for that, or winding and normal disagree.
  for (const bool mirrored : {false, true}) {
    // The scale applies first and the translation second, so the shape is mirrored about its own
    // origin and still surrounds centre. In the other order it would land around x = -1.
    const glm::mat4 xf =
        content::Translate(centre) * content::Scale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (mirrored ? " mirrored" : ""));
      Mesh m;
      c.add(m, xf);
      ExpectWellFormed(m);
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        // On a convex shape the vector from an interior point to a face's centre has a positive
        // component along the outward normal; an inward normal makes it negative. The first
        // corner's normal is enough, as the flat-shading check has already compared all three with
        // the face.
        ASSERT_GT(glm::dot(m.normals[m.indices[t]], TriangleCentre(m, t) - centre), 0.0f)
            << "triangle " << t / 3;
      }
    }
  }
  // The icosphere's level sets its faces: 20, then four times as many per level.
  Mesh level1;
  // Level 1 is one subdivision: 20 * 4 = 80 triangles.
  content::AddIcosphere(level1, glm::mat4(1.0f), 1.0f, 1, content::Color(1));
  EXPECT_EQ(level1.TriangleCount(), 80u);
}

TEST(MeshBuilder, BoxHasSixAxisFacesInTheirOwnColours) {
  Mesh m;
  // One colour fills all faces, then two are overridden, so a mix-up between faces shows as a
  // wrong colour on +y or +z.
  content::FaceColors colors(content::Color(1));
  colors.top = content::Rgb(255, 0, 0);
  colors.front = content::Rgb(0, 0, 255);
  content::AddBox(m, glm::mat4(1.0f), {0, 0, 0}, {1, 1, 1}, colors);
  ASSERT_EQ(m.TriangleCount(), 12u);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    if (m.normals[i].y > 0.99f) {
      EXPECT_EQ(m.colors[i], colors.top);
    }
    if (m.normals[i].z > 0.99f) {
      EXPECT_EQ(m.colors[i], colors.front);
    }
    // For a unit normal this sum is 1 only when it lies along an axis; one tilted 45 degrees
    // between two axes would give about 1.41.
    EXPECT_NEAR(std::abs(m.normals[i].x) + std::abs(m.normals[i].y) + std::abs(m.normals[i].z),
                1.0f, 1e-5f);
  }
  // Leaving faces out drops exactly their two triangles each.
  Mesh open;
  content::AddBox(open, glm::mat4(1.0f), {0, 0, 0}, {1, 1, 1}, content::Color(1),
                  content::kNoBottom);
  EXPECT_EQ(open.TriangleCount(), 10u);
}

// ---------------------------------------------------------------------------------------------
// Vehicles

struct CarRange {
  // Index passed to BuildCar. The ranges that follow are measured on the mesh bounds: length along
  // z, width along x, height along y.
  int variant;
  float minLength, maxLength, minWidth, maxWidth, minHeight, maxHeight;
};

TEST(CarModels, SizesStandOnTheGroundCentredAndFaceForward) {
  const std::vector<CarRange> ranges = {
      {0, 4.0f, 5.0f, 1.7f, 2.2f, 1.3f, 1.6f}, {1, 4.0f, 5.0f, 1.7f, 2.2f, 1.3f, 1.6f},
      {2, 3.6f, 4.4f, 1.7f, 2.2f, 1.3f, 1.6f}, {3, 4.0f, 4.8f, 1.8f, 2.3f, 1.0f, 1.3f},
      {4, 4.4f, 5.2f, 1.8f, 2.3f, 1.6f, 2.0f}, {5, 4.9f, 5.8f, 1.9f, 2.3f, 1.6f, 2.0f},
      {6, 4.8f, 5.8f, 1.9f, 2.3f, 2.2f, 2.6f}, {7, 4.4f, 5.3f, 1.8f, 2.3f, 1.6f, 2.0f},
      {8, 8.5f, 9.5f, 2.4f, 2.9f, 3.3f, 3.7f}, {9, 10.5f, 11.5f, 2.4f, 2.8f, 3.0f, 3.4f},
  };
  std::vector<engine::Color> bodyColours;
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.variant);
    const Mesh m = content::BuildCar(r.variant);
    const engine::Bounds b = m.LocalBounds();
    EXPECT_NEAR(b.min.y, 0.0f, 1e-3f) << "tyres rest on y = 0";
    EXPECT_GE(b.Size().z, r.minLength);
    EXPECT_LE(b.Size().z, r.maxLength);
    EXPECT_GE(b.Size().x, r.minWidth);
    EXPECT_LE(b.Size().x, r.maxWidth);
    EXPECT_GE(b.Size().y, r.minHeight);
    EXPECT_LE(b.Size().y, r.maxHeight);
    EXPECT_NEAR(b.Center().x, 0.0f, 0.01f);
    EXPECT_NEAR(b.Center().z, 0.0f, 0.15f);
    // Headlights at the +z end, tail lights at the -z end.
    float head = 0.0f, tail = 0.0f;
    int heads = 0, tails = 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      // The comma keeps the sum and the count under the same condition. Colours are compared
      // exactly, so lamps must use the palette constants unchanged.
      if (m.colors[i] == content::palette::kHeadlight) head += m.positions[i].z, ++heads;
      if (m.colors[i] == content::palette::kTailLight) tail += m.positions[i].z, ++tails;
    }
    ASSERT_GT(heads, 0);
    ASSERT_GT(tails, 0);
    // The mean lamp position must lie in the outer fifth of its half. With bounds from -2.25 to
    // 2.25, headlights must average above 1.8 and tail lights below -1.8.
    EXPECT_GT(head / heads, b.max.z * 0.8f);
    EXPECT_LT(tail / tails, b.min.z * 0.8f);
    // The body colour is the one covering most of the model's upward area (roof, bonnet).
    std::vector<std::pair<engine::Color, float>> area;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const glm::vec3 n = TriangleNormal(m, t);
      // Keeps faces that point at least slightly upwards. For those, n.y is twice the area seen
      // from above, and the shared factor of two does not affect which colour wins.
      if (n.y <= 0.0f) continue;
      // The first corner's colour stands for the whole triangle.
      const engine::Color c = m.colors[m.indices[t]];
      auto it = std::find_if(area.begin(), area.end(), [&](const auto& p) { return p.first == c; });
      if (it == area.end()) {
        area.push_back({c, n.y});
      } else {
        it->second += n.y;
      }
    }
    bodyColours.push_back(std::max_element(area.begin(), area.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first);
  }
  // Compares each pair once, so two variants that share a dominant roof colour fail with both
  // positions in the table.
  for (size_t i = 0; i < bodyColours.size(); ++i) {
    for (size_t j = i + 1; j < bodyColours.size(); ++j) {
      EXPECT_NE(bodyColours[i], bodyColours[j]) << i << " and " << j;
    }
  }
}

TEST(CarModels, UnknownVariantBuildsTheFirstOne) {
  WarningCount warnings;
  const Mesh first = content::BuildCar(0);
  // A valid variant must stay silent; this also clears the counter before the bad values are
  // tried.
  EXPECT_EQ(warnings.Take(), 0);
  // Covers below the range, the first value past its end, and far beyond it.
  for (int bad : {-1, content::kCarVariantCount, 1000}) {
    EXPECT_EQ(content::BuildCar(bad).positions, first.positions) << bad;
    EXPECT_EQ(warnings.Take(), 1) << bad;
  }
  EXPECT_STREQ(content::CarVariantName(-3), content::CarVariantName(0));
}

// ---------------------------------------------------------------------------------------------
// Bikes

TEST(BikeModels, WheelsSitOnTheirAxlesAndOnTheGround) {
  for (int v = 0; v < content::kBikeVariantCount; ++v) {
    const content::BikeParts p = content::BuildBike(v);
    SCOPED_TRACE(p.name);
    // Runs the same checks on both wheels. The mesh is in the wheel's own space, while the axle is
    // a position in the bike's space.
    for (const auto& [wheel, axle, radius] :
         {std::tuple{&p.frontWheel, p.frontAxle, p.frontWheelRadius},
          std::tuple{&p.rearWheel, p.rearAxle, p.rearWheelRadius}}) {
      const engine::Bounds b = wheel->LocalBounds();
      // Spinning about x keeps it in place only if it is centred on its own origin.
      EXPECT_NEAR(b.Center().y, 0.0f, 1e-3f);
      EXPECT_NEAR(b.Center().z, 0.0f, 1e-3f);
      EXPECT_NEAR(b.max.y, radius, 1e-3f);
      // The wheel is centred on its origin and reaches radius above it, so an axle at that same
      // height puts the tyre's lowest point at y = 0.
      EXPECT_NEAR(axle.y, radius, 1e-4f) << "tyre touches y = 0";
      EXPECT_GT(radius, 0.28f);
      EXPECT_LT(radius, 0.4f);
    }
    EXPECT_GT(p.frontAxle.z, 0.0f) << "front at +z";
    EXPECT_LT(p.rearAxle.z, 0.0f);
    // Bounds of the assembled mesh also show whether the parts were moved to their places, which
    // the checks on single wheels cannot.
    const engine::Bounds whole = content::AssembleBike(p).LocalBounds();
    EXPECT_NEAR(whole.min.y, 0.0f, 1e-3f);
    EXPECT_GE(whole.Size().z, 1.9f);
    EXPECT_LE(whole.Size().z, 2.5f);
    EXPECT_LE(whole.Size().x, 1.1f);
    EXPECT_NEAR(whole.Center().x, 0.0f, 0.05f);
    // A seated rider: the helmet top well above the seat, below a standing height.
    const engine::Bounds rider = p.rider.LocalBounds();
    EXPECT_GT(rider.max.y, 1.4f);
    EXPECT_LT(rider.max.y, 2.0f);
  }
}

TEST(BikeModels, PaintableAndGlovedPartsAreWhiteAndHandsHoldTheGrips) {
  for (int v = 0; v < content::kBikeVariantCount; ++v) {
    const content::BikeParts p = content::BuildBike(v);
    SCOPED_TRACE(p.name);
    // White is neutral under multiplication, so a paint colour or texture multiplied over these
    // parts comes out unaltered.
    for (const Mesh* m : {&p.body, &p.hands}) {
      for (const auto& c : m->colors) {
        ASSERT_EQ(c, content::palette::kWhite) << m->name;
      }
    }
    // The general mesh check accepts missing coordinates, so this part needs its own requirement.
    ASSERT_EQ(p.hands.uvs.size(), p.hands.positions.size())
        << "the gloves texture needs coordinates";
    // Hands are in handlebar space: both sit at the handlebar's ends, one each side.
    const engine::Bounds bar = p.handlebar.LocalBounds(), hands = p.hands.LocalBounds();
    EXPECT_NEAR(bar.Center().x, 0.0f, 0.01f);
    EXPECT_NEAR(hands.Center().x, 0.0f, 0.01f);
    // Together with the next check this puts the outermost hand point more than 0.25 from the
    // middle and at most 0.05 beyond the end of the bar.
    EXPECT_GT(hands.max.x, 0.25f);
    EXPECT_LT(hands.max.x, bar.max.x + 0.05f);
    // Tests overlap of the two bounding boxes, not contact between the meshes.
    EXPECT_TRUE(hands.Intersects(bar)) << "hands on the bar's grips";
  }
}

TEST(BikeModels, SixDistinctBikesAndASafeDefault) {
  std::vector<std::string> names;
  for (int v = 0; v < content::kBikeVariantCount; ++v) {
    names.push_back(content::BuildBike(v).name);
    // Compares the newest name with those before it. Writing j + 1 < size leaves out the newest
    // itself and avoids subtracting from an unsigned size.
    for (size_t j = 0; j + 1 < names.size(); ++j) {
      EXPECT_NE(names[j], names.back());
    }
  }
  WarningCount warnings;
  EXPECT_EQ(Assembled(42).positions, Assembled(0).positions);
  EXPECT_EQ(Assembled(-1).positions, Assembled(0).positions);
  // One warning for 42 and one for -1; the two calls with variant 0 must add none.
  EXPECT_EQ(warnings.Take(), 2);
}

// ---------------------------------------------------------------------------------------------
// Road pieces

// Points of `a` with no point of `b` within a millimetre.
size_t Unmatched(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  // Works in one direction: with a = {(0,0), (1,0)} and b = {(0,0)} it returns 1, but 0 with the
  // arguments swapped. Callers need both directions to show that two sets match. Repeated points
  // do no harm, and an empty a gives 0.
  size_t missing = 0;
  for (const auto& p : a) {
    bool found = false;
    for (const auto& q : b) {
      if (glm::length(p - q) < 1e-3f) {
        found = true;
        break;
      }
    }
    if (!found) ++missing;
  }
  return missing;
}

// Collects vertices within a millimetre of the plane and drops their z. A triangle that crosses
// the plane without a vertex on it adds nothing, so this suits the ends of a piece, where the mesh
// stops.
std::vector<glm::vec2> CrossSectionAt(const Mesh& m, float z) {
  std::vector<glm::vec2> points;
  for (const auto& p : m.positions) {
    if (std::abs(p.z - z) < 1e-3f) points.push_back({p.x, p.y});
  }
  return points;
}

TEST(RoadModels, PiecesSpanTheirLengthAndJoinSeamlesslyInAnyOrder) {
  const float length = content::kRoadPieceLength;
  // Three pieces cover 1612 units, which makes one about 537.33 long.
  EXPECT_NEAR(length * 3.0f, 1612.0f, 1e-3f);
  for (int e = 0; e < content::kEnvironmentCount; ++e) {
    SCOPED_TRACE(e);
    std::vector<Mesh> pieces;
    for (int p = 0; p < 3; ++p) pieces.push_back(content::BuildRoadPiece(e, p));
    for (int p = 0; p < 3; ++p) {
      const engine::Bounds b = pieces[p].LocalBounds();
      EXPECT_NEAR(b.min.z, 0.0f, 1e-3f);
      EXPECT_NEAR(b.max.z, length, 1e-3f);
      EXPECT_LE(b.min.x, -150.0f);
      EXPECT_GE(b.max.x, 150.0f);
      // The chain leapfrogs, so the end of any piece meets the start of any other.
      for (int q = 0; q < 3; ++q) {
        // Both sections are in their piece's own space: the far edge of p against the near edge of
        // q. The loops cover all nine ordered pairs, including a piece followed by itself.
        const auto end = CrossSectionAt(pieces[p], length), start = CrossSectionAt(pieces[q], 0.0f);
        // Without this, two empty sections would count as a perfect match.
        ASSERT_FALSE(end.empty());
        EXPECT_EQ(Unmatched(end, start), 0u) << "piece " << p << " into piece " << q;
        EXPECT_EQ(Unmatched(start, end), 0u) << "piece " << p << " into piece " << q;
      }
    }
    EXPECT_NE(pieces[0].positions, pieces[1].positions) << "pieces of one environment differ";
    EXPECT_NE(pieces[1].positions, pieces[2].positions);
    // Exact equality of positions: a rebuild from the same arguments must reproduce every
    // coordinate, so any variation in a piece has to be repeatable.
    EXPECT_EQ(content::BuildRoadPiece(e, 1).positions, pieces[1].positions)
        << "and are the same every time";
  }
}

TEST(RoadModels, LanesStayClearAndTheAsphaltIsFlatAtGroundLevel) {
  for (int e = 0; e < content::kEnvironmentCount; ++e) {
    SCOPED_TRACE(e);
    const content::RoadPiece piece = content::BuildRoadPieceParts(e, 0, content::kRoadPieceLength);
    ExpectWellFormed(piece.surface);
    ExpectWellFormed(piece.scenery);
    // Nothing stands on the carriageway below the height of a gantry's boards.
    for (const auto& p : piece.scenery.positions) {
      // The 0.01 margin lets scenery stand right at the edge of the road. Points at 4.5 or higher
      // may be above the lanes.
      ASSERT_FALSE(std::abs(p.x) < content::kRoadHalfWidth - 0.01f && p.y < 4.5f)
          << "scenery at " << p.x << ", " << p.y << ", " << p.z;
    }
    // Everything of the surface between the kerbs is at road level (paint a hair above).
    for (const auto& p : piece.surface.positions) {
      if (std::abs(p.x) < content::kRoadHalfWidth - 0.01f) {
        ASSERT_NEAR(p.y, 0.0f, 0.03f);
      }
    }
    // Must be fatal, because the next check indexes element 5 of both lists.
    ASSERT_EQ(piece.surface.uvs.size(), piece.surface.positions.size());
    // Samples one vertex to show that the surface uses x and z times the shared scale. The mapping
    // itself is tested with small numbers further down.
    EXPECT_EQ(piece.surface.uvs[5],
              glm::vec2(piece.surface.positions[5].x, piece.surface.positions[5].z) *
                  content::kRoadUvScale);
  }
}

TEST(RoadModels, BadInputFallsBackToTheHighwayAndTheStandardLength) {
  WarningCount warnings;
  EXPECT_EQ(content::BuildRoadPiece(9, 0).positions, content::BuildRoadPiece(0, 0).positions);
  EXPECT_EQ(content::BuildRoadPiece(-1, 2).positions, content::BuildRoadPiece(0, 2).positions);
  // One warning per bad environment; the comparison calls with environment 0 stay silent.
  EXPECT_EQ(warnings.Take(), 2);
  // NaN deserves its own case: ordered comparisons with it are false, so a plain "too short or too
  // long" test would let it through.
  for (float bad : {0.0f, -20.0f, std::nanf(""), 1e9f}) {
    SCOPED_TRACE(bad);
    EXPECT_NEAR(content::BuildRoadPiece(1, 0, bad).LocalBounds().max.z, content::kRoadPieceLength,
                1e-3f);
    EXPECT_EQ(warnings.Take(), 1);
  }
  // A short piece still has its road and scenery, all inside its length.
  const engine::Bounds shortPiece = content::BuildRoadPiece(3, 1, 60.0f).LocalBounds();
  EXPECT_NEAR(shortPiece.max.z, 60.0f, 1e-3f);
  EXPECT_NEAR(shortPiece.min.z, 0.0f, 1e-3f);
}

TEST(RoadModels, PlanarUvsFollowWorldXAndZ) {
  Mesh m;
  // Scaled by 0.5, the first point (2, 5, -4) gives (1, -2) and the third gives (-4, 8); y plays
  // no part. The products are exact in floating point, so the results can be compared with ==.
  m.positions = {{2, 5, -4}, {0, 0, 0}, {-8, 1, 16}};
  m.normals.assign(3, glm::vec3(0, 1, 0));
  m.colors.assign(3, engine::Color(1));
  m.indices = {0, 1, 2};
  // Read before the call, so the test can tell that changing the coordinates also raised the
  // revision.
  const uint64_t before = m.revision;
  content::ApplyPlanarUVs(m, 0.5f);
  ASSERT_EQ(m.uvs.size(), 3u);
  EXPECT_EQ(m.uvs[0], glm::vec2(1, -2));
  EXPECT_EQ(m.uvs[2], glm::vec2(-4, 8));
  EXPECT_GT(m.revision, before) << "the renderer must re-upload";
}

// ---------------------------------------------------------------------------------------------
// Pickups

TEST(PickupModels, TimeGateStandsUprightFacingTheRiderAfterItsSpawnRotation) {
  // Applies the same pitch and yaw constants that the model is built to compensate for, so the
  // bounds below describe the gate as placed and not as modelled.
  const glm::quat spawn =
      engine::Transform::Euler({content::kTimeGateSpawnPitch, content::kTimeGateSpawnYaw, 0.0f});
  Mesh placed;
  placed.Append(content::BuildTimeGate(), glm::mat4_cast(spawn));
  const engine::Bounds b = placed.LocalBounds();
  EXPECT_NEAR(b.min.y, 0.0f, 1e-3f);
  EXPECT_GT(b.Size().y, 2.8f);
  EXPECT_LT(b.Size().y, 3.6f);
  EXPECT_GT(b.Size().x, 3.4f);
  EXPECT_LT(b.Size().x, 4.0f);
  EXPECT_LT(b.Size().z, 1.0f);
  EXPECT_NEAR(b.Center().x, 0.0f, 0.01f);
  // The clock's white face looks down the road towards the rider (-z).
  int white = 0;
  for (size_t i = 0; i < placed.positions.size(); ++i) {
    // Matches the face by its red, green and blue within a small tolerance and skips other
    // vertices.
    if (glm::distance(glm::vec3(placed.colors[i]), glm::vec3(content::Rgb(248, 248, 244))) > 1e-3f)
      continue;
    ++white;
    EXPECT_LT(placed.normals[i].z, -0.99f);
  }
  // Keeps the loop from passing without having checked a single vertex, for instance after a
  // change to the face colour.
  EXPECT_GT(white, 0);
  // The upright model is the same gate without the compensation.
  const engine::Bounds upright = content::BuildTimeGateUpright().LocalBounds();
  // Equal opposite corners mean equal boxes, so the two builds agree in size and placement, though
  // this does not compare their vertices.
  EXPECT_NEAR(glm::distance(upright.min, b.min), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(upright.max, b.max), 0.0f, 1e-3f);
}

TEST(PickupModels, BoostCanisterIsAboutAMetreTallAndCentred) {
  const engine::Bounds b = content::BuildBoostPickup().LocalBounds();
  EXPECT_GT(b.Size().y, 0.8f);
  EXPECT_LT(b.Size().y, 1.2f);
  EXPECT_LT(b.Size().x, 0.6f);
  // Unlike the cars and the placed gate, which stand on y = 0, the canister has its origin near
  // its middle.
  EXPECT_LT(glm::length(b.Center()), 0.1f);
}

// ---------------------------------------------------------------------------------------------
// OBJ export

TEST(ObjWriter, WritesEveryVertexAndTriangleAndRefusesWhatItCannotWrite) {
  const Mesh car = content::BuildCar(3);
  const std::string path =
      (std::filesystem::temp_directory_path() / "lanesplit_models_test.obj").string();
  ASSERT_TRUE(content::WriteObj(car, path));
  std::ifstream in(path);
  size_t v = 0, vn = 0, vt = 0, f = 0;
  std::string first;
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 tests for a prefix. The trailing space matters: without it, "vn" and
    // "vt" lines would count as vertices too.
    if (line.rfind("v ", 0) == 0) {
      if (first.empty()) first = line;
      ++v;
    }
    if (line.rfind("vn ", 0) == 0) ++vn;
    if (line.rfind("vt ", 0) == 0) ++vt;
    if (line.rfind("f ", 0) == 0) ++f;
  }
  EXPECT_EQ(v, car.positions.size());
  EXPECT_EQ(vn, car.normals.size());
  // Holds for a mesh without texture coordinates as well, where both sides are zero.
  EXPECT_EQ(vt, car.uvs.size());
  EXPECT_EQ(f, car.TriangleCount());
  float x, y, z, r, g, b;
  // Six converted numbers mean that the vertex line carries a colour after its position.
  ASSERT_EQ(std::sscanf(first.c_str(), "v %f %f %f %f %f %f", &x, &y, &z, &r, &g, &b), 6)
      << "colour per vertex";
  EXPECT_NEAR(x, car.positions[0].x, 1e-4f);
  EXPECT_NEAR(g, car.colors[0].g, 1e-3f);
  // Must come before the failure cases: they reuse this path, and the last check depends on the
  // file being absent beforehand.
  std::filesystem::remove(path);

  WarningCount warnings;
  EXPECT_FALSE(content::WriteObj(car, "/nonexistent-dir/x/model.obj"));
  Mesh broken = car;
  // Makes the last index one past the final vertex, the smallest value that is out of range.
  broken.indices.back() = static_cast<uint32_t>(broken.positions.size());
  EXPECT_FALSE(content::WriteObj(broken, path));
  // One warning for the folder that cannot be opened and one for the bad index.
  EXPECT_EQ(warnings.Take(), 2);
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing half-written";
}

}  // namespace
