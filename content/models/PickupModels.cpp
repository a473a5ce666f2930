#include "content/models/PickupModels.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "content/models/MeshBuilder.h"
#include "content/models/Palette.h"
#include "engine/core/ExactMath.h"
#include "engine/core/Transform.h"

namespace content {
namespace {

using engine::Mesh;

const glm::mat4 kIdentity(1.0f);
const glm::vec3 kTowardsRider(0, 0, -1);

// The lightning bolt, as two triangles in the plane z = 0, drawn facing `facing` (+-z).
void AddBolt(Mesh& m, const glm::mat4& at, float facing, const Color& c) {
  const glm::vec3 n(0, 0, facing);
  auto p = [&](float x, float y) { return glm::vec3(at * glm::vec4(x * facing, y, 0, 1)); };
  AddTriangleFacing(m, p(0.05f, 0.17f), p(-0.045f, -0.015f), p(0.016f, -0.015f), c, n);
  AddTriangleFacing(m, p(-0.016f, 0.02f), p(0.045f, 0.02f), p(-0.05f, -0.18f), c, n);
}

}  // namespace

engine::Mesh BuildBoostPickup() {
  Mesh m;
  m.name = "boost_pickup";
  const Color body = Rgb(28, 108, 232), glow = Rgb(90, 240, 255), cap = Rgb(24, 30, 48),
              bolt = Rgb(255, 236, 90);
  const int sides = 10;
  const float r = 0.2f;
  AddCylinder(m, Translate(0, -0.46f, 0), r * 0.95f, r * 0.95f, 0.06f, sides, cap, cap);
  AddCylinder(m, Translate(0, -0.4f, 0), r, r, 0.64f, sides, body, body, false, false);
  for (float y : {-0.33f, 0.13f})
    AddCylinder(m, Translate(0, y, 0), r + 0.015f, r + 0.015f, 0.06f, sides, glow, glow);
  AddCylinder(m, Translate(0, 0.24f, 0), r, r * 0.45f, 0.12f, sides, body, body, false, true);
  AddCylinder(m, Translate(0, 0.36f, 0), 0.055f, 0.055f, 0.06f, 6, palette::kChrome,
              palette::kChrome, false, true);
  AddCylinder(m, Translate(0, 0.42f, 0), 0.085f, 0.085f, 0.05f, 8, glow, Rgb(230, 255, 255));
  AddBeam(m, kIdentity, {-0.12f, 0.5f, 0}, {0.12f, 0.5f, 0}, 0.035f, 0.035f,
          Rgb(240, 60, 60));  // valve handle
  AddBeam(m, kIdentity, {0, 0.47f, 0}, {0, 0.51f, 0}, 0.03f, 0.03f, palette::kChrome,
          glm::vec3(0, 0, 1));
  // Bolts on the two facets that look straight down and up the road; the facets sit at
  // r * cos(pi / sides) from the axis.
  const float facet = r * engine::ExactMath::Cos(3.14159265f / static_cast<float>(sides)) + 0.004f;
  AddBolt(m, Translate(0, -0.04f, -facet), -1.0f, bolt);
  AddBolt(m, Translate(0, -0.04f, facet), 1.0f, bolt);
  return m;
}

engine::Mesh BuildTimeGateUpright() {
  Mesh m;
  m.name = "time_gate";
  const Color yellow = Rgb(250, 198, 28), black = Rgb(28, 28, 30), white = Rgb(248, 248, 244),
              red = Rgb(222, 40, 40);
  const float postX = 1.63f, postW = 0.24f, beamBottom = 2.45f, beamTop = 2.9f;
  // Posts striped yellow and black, on dark feet.
  for (float sign : {1.0f, -1.0f}) {
    const float x = sign * postX;
    AddBox(m, kIdentity, {x, 0.05f, 0}, {0.5f, 0.1f, 0.6f}, black, kNoBottom);
    const int stripes = 6;
    const float step = beamBottom / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
      const float y0 = 0.1f + step * static_cast<float>(i);
      AddBox(m, kIdentity, {x, y0 + step * 0.5f, 0}, {postW, step, 0.28f},
             i % 2 == 0 ? black : yellow, kAllFaces & ~(kFaceBottom | kFaceTop));
    }
  }
  // The beam, with black chevrons across its face.
  const float halfSpan = postX + postW * 0.5f + 0.05f, depth = 0.32f;
  AddBox(m, kIdentity, {0, (beamBottom + beamTop) * 0.5f, 0},
         {halfSpan * 2.0f, beamTop - beamBottom, depth}, yellow);
  const float face = -depth * 0.5f - 0.01f, lean = 0.18f;
  for (float x = -halfSpan + 0.2f; x + 0.3f + lean < halfSpan; x += 0.62f) {
    if (std::abs(x + 0.15f + lean * 0.5f) < 0.5f) continue;  // behind the clock
    const float y0 = beamBottom + 0.05f, y1 = beamTop - 0.05f;
    AddTriangleFacing(m, {x, y0, face}, {x + 0.3f, y0, face}, {x + 0.3f + lean, y1, face}, black,
                      kTowardsRider);
    AddTriangleFacing(m, {x, y0, face}, {x + 0.3f + lean, y1, face}, {x + lean, y1, face}, black,
                      kTowardsRider);
  }
  // Clock: a badge on the middle of the beam, a black rim with a white face looking at the
  // rider, ticks and hands. The chevrons leave the middle of the beam free for it.
  const float rimBack = face, rimDepth = 0.1f;
  const glm::vec3 centre(0, (beamBottom + beamTop) * 0.5f, rimBack - rimDepth);
  const glm::mat4 towardsRider =
      Translate(0, centre.y, rimBack) * RotateX(-90.0f);  // cylinder +y -> -z
  AddCylinder(m, towardsRider, 0.42f, 0.42f, rimDepth, 12, black, black);
  const float faceZ = centre.z - 0.005f;
  AddDisc(m, Translate(centre.x, centre.y, faceZ) * RotateX(-90.0f), 0.35f, 12, white);
  const float tickZ = faceZ - 0.008f;
  for (int i = 0; i < 12; ++i) {
    const float a = glm::radians(30.0f * static_cast<float>(i));
    const glm::vec3 dir(engine::ExactMath::Sin(a), engine::ExactMath::Cos(a), 0);
    const float inner = i % 3 == 0 ? 0.23f : 0.27f;
    AddBeam(m, kIdentity, centre + dir * inner + glm::vec3(0, 0, tickZ - centre.z),
            centre + dir * 0.32f + glm::vec3(0, 0, tickZ - centre.z), 0.035f, 0.01f, black,
            glm::vec3(0, 0, -1), kFaceTop);
  }
  const glm::vec3 onFace(centre.x, centre.y, tickZ - 0.004f);
  auto hand = [&](float degrees, float length, float width, const Color& c, float z) {
    const float a = glm::radians(degrees);
    AddBeam(m, kIdentity, onFace + glm::vec3(0, 0, z),
            onFace + glm::vec3(engine::ExactMath::Sin(a), engine::ExactMath::Cos(a), 0) * length +
                glm::vec3(0, 0, z),
            width, 0.01f, c, glm::vec3(0, 0, -1), kFaceTop);
  };
  hand(-60.0f, 0.18f, 0.05f, black, 0.0f);    // hour hand towards ten
  hand(0.0f, 0.27f, 0.035f, black, -0.004f);  // minute hand at twelve
  hand(150.0f, 0.28f, 0.015f, red, -0.008f);
  AddDisc(m, Translate(onFace + glm::vec3(0, 0, -0.012f)) * RotateX(-90.0f), 0.04f, 6, red);
  return m;
}

engine::Mesh BuildTimeGate() {
  // Undo the spawn rotation so that, once the game applies it, the upright model is what shows.
  const glm::quat spawn = engine::Transform::Euler({kTimeGateSpawnPitch, kTimeGateSpawnYaw, 0.0f});
  Mesh upright = BuildTimeGateUpright();
  Mesh m;
  m.name = upright.name;
  m.Append(upright, glm::mat4_cast(glm::inverse(spawn)));
  return m;
}

}  // namespace content
