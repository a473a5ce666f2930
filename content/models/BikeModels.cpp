#include "content/models/BikeModels.h"

#include <algorithm>
#include <cmath>

#include "content/models/MeshBuilder.h"
#include "content/models/Palette.h"
#include "engine/core/ExactMath.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using namespace palette;
using engine::Mesh;

const glm::mat4 kIdentity(1.0f);
constexpr float kLift = 0.006f;

enum class Style { kNaked, kSport, kCruiser, kDualSport, kCafe, kSuperbike };

// Where things are on one bike. Points are in bike space; limbs are mirrored from +x.
struct BikeSpec {
  const char* name;
  Style style;
  float frontRadius, rearRadius, frontTyre, rearTyre;
  float frontAxleZ, rearAxleZ;
  glm::vec3 head;        // steering head: top of the fork, the handlebar's pivot
  glm::vec3 gripOffset;  // right grip relative to the head
  float seatBack, seatFront, seatTop;
  Section tankBack, tankFront;
  float tailZ, tailY;  // tip of the tail unit
  // Rider posture.
  glm::vec3 hip, shoulder, helmet, knee, foot;
  Color frameColor, engineColor, rimColor, forkColor, seatColor, suitColor, jacketColor,
      helmetColor;
  int spokes;  // bars through the hub: 3 for cast wheels, 4 thin ones for wire wheels
};

bool IsFaired(Style s) { return s == Style::kSport || s == Style::kSuperbike; }

glm::vec3 Mirror(const glm::vec3& p) { return {-p.x, p.y, p.z}; }

// Two-bone reach: where the middle joint goes so bones of length l1 and l2 join a and b,
// bending towards `bend`.
glm::vec3 Joint(const glm::vec3& a, const glm::vec3& b, float l1, float l2, const glm::vec3& bend) {
  const glm::vec3 ab = b - a;
  const float d = std::clamp(glm::length(ab), 1e-4f, l1 + l2 - 1e-4f);
  const glm::vec3 dir = ab / glm::max(glm::length(ab), 1e-4f);
  const float x = (l1 * l1 - l2 * l2 + d * d) / (2.0f * d);
  const float h = std::sqrt(std::max(0.0f, l1 * l1 - x * x));
  glm::vec3 perp = bend - dir * glm::dot(bend, dir);
  if (glm::dot(perp, perp) < 1e-8f) perp = glm::vec3(0, -1, 0);
  return a + dir * x + glm::normalize(perp) * h;
}

// ---------------------------------------------------------------------------------------------
// Wheels: tyre, rim discs on both sides and spokes that show the wheel turning.

Mesh BuildWheel(float radius, float tyreWidth, const Color& rim, int spokes, bool brakeDisc) {
  Mesh m;
  const glm::mat4 axisX = RotateZ(-90.0f);  // cylinder +y -> +x
  AddCylinder(m, Translate(-tyreWidth * 0.5f, 0, 0) * axisX, radius, radius, tyreWidth, 10, kTyre,
              Shade(kTyre, 1.25f));
  const float rimRadius = radius * 0.7f;
  for (float sign : {1.0f, -1.0f}) {
    AddDisc(
        m,
        Translate(sign * (tyreWidth * 0.5f + 0.004f), 0, 0) * (sign > 0 ? axisX : RotateZ(90.0f)),
        rimRadius, 8, Shade(rim, 0.55f));
  }
  // Spokes run right through the wheel so one bar shows on both sides; their ends are inside
  // the tyre.
  const bool wire = spokes > 3;
  const int bars = std::max(spokes, 2);
  for (int i = 0; i < bars; ++i) {
    const float angle = 180.0f * static_cast<float>(i) / static_cast<float>(bars);
    const glm::mat4 spin = RotateX(angle);
    AddBox(m, spin, {0, 0, 0}, {tyreWidth + 0.03f, wire ? 0.012f : 0.035f, rimRadius * 2.0f},
           wire ? kChrome : rim, kBeamSides);
  }
  if (brakeDisc) {
    AddDisc(m, Translate(-(tyreWidth * 0.5f + 0.02f), 0, 0) * RotateZ(90.0f), radius * 0.5f, 6,
            kChrome);
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// Frame: everything with a fixed colour.

void AddHeadlightRound(Mesh& m, const glm::vec3& at, float radius, const Color& shell) {
  AddTube(m, kIdentity, at - glm::vec3(0, 0, 0.09f), at, radius * 0.8f, radius, 7, shell);
  AddDisc(m, Translate(at + glm::vec3(0, 0, 0.004f)) * RotateX(90.0f), radius * 0.85f, 7,
          kHeadlight);
}

void AddExhaust(Mesh& m, const BikeSpec& s) {
  const Color pipe =
      s.style == Style::kCruiser || s.style == Style::kCafe ? kChrome : Rgb(120, 122, 128);
  const Color can = s.style == Style::kSuperbike ? Rgb(60, 62, 70) : kChrome;
  const float engineZ = (s.frontAxleZ + s.rearAxleZ) * 0.5f + 0.12f;
  switch (s.style) {
    case Style::kCruiser:
      for (float y : {0.3f, 0.44f}) {  // staggered twin pipes
        AddTube(m, kIdentity, {0.16f, y + 0.1f, engineZ + 0.12f},
                {0.22f, y + 0.04f, s.rearAxleZ - 0.2f}, 0.04f, 0.05f, 6, pipe);
      }
      break;
    case Style::kDualSport:
      AddTube(m, kIdentity, {0.1f, 0.45f, engineZ + 0.2f}, {0.16f, 0.62f, engineZ - 0.25f}, 0.03f,
              0.03f, 6, pipe, false);
      AddTube(m, kIdentity, {0.16f, 0.62f, engineZ - 0.25f}, {0.17f, 0.8f, s.rearAxleZ + 0.05f},
              0.06f, 0.06f, 6, can);
      break;
    case Style::kCafe:
      AddTube(m, kIdentity, {0.1f, 0.42f, engineZ + 0.2f}, {0.17f, 0.26f, engineZ - 0.1f}, 0.03f,
              0.03f, 6, pipe, false);
      AddTube(m, kIdentity, {0.17f, 0.26f, engineZ - 0.1f}, {0.2f, 0.42f, s.rearAxleZ - 0.05f},
              0.035f, 0.075f, 8, pipe);
      break;
    case Style::kSuperbike:
      for (float x : {0.07f, -0.07f}) {
        AddTube(m, kIdentity, {x, s.seatTop - 0.12f, s.seatBack + 0.12f},
                {x, s.tailY - 0.14f, s.tailZ + 0.14f}, 0.05f, 0.055f, 6, can);
      }
      break;
    default:  // naked and sport: a short can on the right
      AddTube(m, kIdentity, {0.1f, 0.42f, engineZ + 0.2f}, {0.15f, 0.24f, engineZ - 0.05f}, 0.03f,
              0.03f, 6, pipe, false);
      AddTube(m, kIdentity, {0.15f, 0.24f, engineZ - 0.05f}, {0.2f, 0.42f, engineZ - 0.3f}, 0.035f,
              0.035f, 6, pipe, false);
      AddTube(m, kIdentity, {0.2f, 0.42f, engineZ - 0.3f}, {0.22f, 0.58f, s.rearAxleZ + 0.1f},
              0.065f, 0.06f, 6, can);
      break;
  }
}

Mesh BuildFrame(const BikeSpec& s) {
  Mesh m;
  const float frontY = s.frontRadius, rearY = s.rearRadius;
  const float engineZ = (s.frontAxleZ + s.rearAxleZ) * 0.5f + 0.12f;
  const glm::vec3 pivot(0, 0.5f, engineZ - 0.32f);  // swingarm pivot, behind the engine
  const bool twinSpar = IsFaired(s.style);
  // Engine: crankcase and a cylinder block leaning forward (two for the cruiser's V-twin).
  AddBox(m, kIdentity, {0, 0.42f, engineZ}, {0.3f, 0.26f, 0.44f}, s.engineColor, kNoBottom);
  if (s.style == Style::kCruiser) {
    AddBeam(m, kIdentity, {0, 0.52f, engineZ + 0.06f}, {0, 0.8f, engineZ + 0.26f}, 0.2f, 0.2f,
            s.engineColor, glm::vec3(0, 1, 0), kAllFaces & ~kFaceBack);
    AddBeam(m, kIdentity, {0, 0.52f, engineZ - 0.06f}, {0, 0.8f, engineZ - 0.26f}, 0.2f, 0.2f,
            s.engineColor, glm::vec3(0, 1, 0), kAllFaces & ~kFaceBack);
  } else {
    AddBeam(m, kIdentity, {0, 0.5f, engineZ + 0.08f}, {0, 0.76f, engineZ + 0.18f}, 0.26f, 0.22f,
            Shade(s.engineColor, 1.1f), glm::vec3(0, 1, 0), kAllFaces & ~kFaceBack);
  }
  // Main frame from the steering head back to the pivot, and a subframe under the seat.
  const glm::vec3 headLow = s.head + glm::vec3(0, -0.1f, 0.02f);
  const float spars[2] = {twinSpar ? 0.13f : 0.0f, -0.13f};
  for (int i = 0; i < (twinSpar ? 2 : 1); ++i) {
    const float x = spars[i];
    AddBeam(m, kIdentity, headLow + glm::vec3(x * 0.5f, 0, 0), pivot + glm::vec3(x, 0.2f, 0), 0.06f,
            0.1f, s.frameColor, glm::vec3(0, 1, 0), kBeamSides);
  }
  if (!twinSpar) {  // a down tube in front of the engine
    AddBeam(m, kIdentity, headLow, {0, 0.32f, engineZ + 0.2f}, 0.05f, 0.05f, s.frameColor,
            glm::vec3(0, 1, 0), kBeamSides);
  }
  for (float x : {0.1f, -0.1f}) {
    AddBeam(m, kIdentity, pivot + glm::vec3(x, 0.22f, 0), {x, s.seatTop - 0.1f, s.seatBack - 0.05f},
            0.03f, 0.04f, s.frameColor, glm::vec3(0, 1, 0), kBeamSides);
    // Swingarm to the rear axle.
    AddBeam(m, kIdentity, pivot + glm::vec3(x, 0, 0), {x * 1.05f, rearY, s.rearAxleZ}, 0.05f, 0.07f,
            s.style == Style::kSuperbike ? s.forkColor : s.frameColor, glm::vec3(0, 1, 0),
            kBeamSides);
  }
  // Rear shock with a coloured spring.
  AddBeam(m, kIdentity, {0, rearY + 0.14f, pivot.z - 0.18f}, {0, s.seatTop - 0.1f, pivot.z + 0.02f},
          0.05f, 0.05f, Rgb(226, 180, 40), glm::vec3(0, 1, 0), kBeamSides);
  // Fork legs from the steering head down to the front axle.
  for (float x : {0.09f, -0.09f}) {
    AddTube(m, kIdentity, {x, s.head.y - 0.02f, s.head.z}, {x, frontY, s.frontAxleZ}, 0.028f, 0.03f,
            6, s.forkColor, false);
  }
  // Seat.
  AddLoft(m, kIdentity, {s.seatBack, s.seatTop - 0.1f, s.seatTop - 0.01f, 0.24f, 0.2f},
          {s.seatFront, s.seatTop - 0.12f, s.seatTop - 0.03f, 0.28f, 0.24f},
          FaceColors(s.seatColor), kNoBottom);
  // Lights.
  switch (s.style) {
    case Style::kSport:
    case Style::kSuperbike:
      break;  // headlights are panels on the fairing nose, added with the body
    case Style::kDualSport:
      AddHeadlightRound(m, s.head + glm::vec3(0, -0.1f, 0.2f), 0.07f, kDarkTrim);
      break;
    case Style::kCruiser:
      AddHeadlightRound(m, s.head + glm::vec3(0, -0.14f, 0.18f), 0.11f, kChrome);
      break;
    default:
      AddHeadlightRound(m, s.head + glm::vec3(0, -0.12f, 0.16f), 0.09f,
                        s.style == Style::kCafe ? kChrome : kDarkTrim);
      break;
  }
  AddBox(m, kIdentity, {0, s.tailY - 0.02f, s.tailZ - 0.01f}, {0.14f, 0.05f, 0.04f}, kTailLight);
  // Number plate bracket under the tail.
  AddBeam(m, kIdentity, {0, s.tailY - 0.08f, s.tailZ + 0.05f},
          {0, s.tailY - 0.22f, s.tailZ - 0.05f}, 0.18f, 0.01f, kPlate, glm::vec3(0, 0, -1),
          kFaceTop | kFaceBottom);
  AddExhaust(m, s);
  return m;
}

// ---------------------------------------------------------------------------------------------
// Body: the paintable panels, pure white.

// A fender following a wheel's arc from angle a0 to a1 (degrees, 0 = straight ahead, 90 = top).
void AddFender(Mesh& m, const glm::vec3& axle, float radius, float a0, float a1, int segments,
               float width) {
  auto at = [&](float deg) {
    const float r = glm::radians(deg);
    return axle +
           glm::vec3(0, engine::ExactMath::Sin(r) * radius, engine::ExactMath::Cos(r) * radius);
  };
  for (int i = 0; i < segments; ++i) {
    const float d0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    const float d1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 p0 = at(d0), p1 = at(d1);
    AddBeam(m, kIdentity, p0, p1, width, 0.025f, kWhite, glm::normalize((p0 + p1) * 0.5f - axle),
            kBeamSides);
  }
}

void AddFairing(Mesh& body, Mesh& frame, const BikeSpec& s) {
  const bool super = s.style == Style::kSuperbike;
  const float noseZ = s.frontAxleZ + (super ? 0.2f : 0.16f);
  // Upper fairing: wide at the tank, narrowing to a nose over the front wheel.
  const Section back{s.head.z - 0.08f, s.head.y - 0.3f, s.head.y + 0.1f, 0.46f, 0.34f};
  const Section front{noseZ, s.head.y - 0.22f, s.head.y - (super ? 0.12f : 0.08f), 0.16f, 0.1f};
  const Corners nose = LoftCorners(back, front);
  AddHexahedron(body, kIdentity, nose, FaceColors(kWhite), kAllFaces & ~kFaceBack);
  // Headlights on the nose's flanks, an air intake at its tip.
  for (BoxFace f : {BoxFace::kRight, BoxFace::kLeft}) {
    AddFacePanel(frame, nose, f, 0.08f, super ? 0.34f : 0.4f, 0.3f, 0.8f, kLift, kHeadlight);
  }
  AddFacePanel(frame, nose, BoxFace::kFront, 0.15f, 0.85f, 0.15f, 0.85f, kLift, kDarkTrim);
  // Smoked screen.
  AddBeam(frame, kIdentity, {0, s.head.y + 0.06f, back.z + 0.16f},
          {0, s.head.y + (super ? 0.15f : 0.2f), back.z - 0.02f}, 0.3f, 0.012f, Rgb(40, 46, 58));
  // Lower fairing hiding the engine, with dark vents.
  const Section lowBack{s.rearAxleZ + 0.62f, 0.34f, 0.8f, 0.32f, 0.4f};
  const Section lowFront{s.head.z - 0.02f, 0.42f, s.head.y - 0.22f, 0.3f, 0.48f};
  const Corners lower = LoftCorners(lowBack, lowFront);
  AddHexahedron(body, kIdentity, lower, FaceColors(kWhite), kAllFaces & ~kFaceTop);
  for (BoxFace f : {BoxFace::kRight, BoxFace::kLeft}) {
    AddFacePanel(frame, lower, f, 0.3f, 0.48f, 0.3f, 0.66f, kLift, kDarkTrim);
    AddFacePanel(frame, lower, f, 0.55f, 0.73f, 0.3f, 0.66f, kLift, kDarkTrim);
  }
  if (super) {
    // Winglets on the flanks.
    for (float sign : {1.0f, -1.0f}) {
      AddBeam(body, kIdentity, {sign * 0.2f, s.head.y - 0.16f, s.head.z + 0.12f},
              {sign * 0.3f, s.head.y - 0.12f, s.head.z + 0.02f}, 0.12f, 0.02f, kWhite,
              glm::vec3(0, 1, 0));
    }
  }
}

Mesh BuildBody(const BikeSpec& s, Mesh& frame) {
  Mesh m;
  // Tank.
  AddLoft(m, kIdentity, s.tankBack, s.tankFront, FaceColors(kWhite), kNoBottom);
  // Tail unit under and behind the seat, rising to its tip.
  const float tailStart = s.seatFront - 0.12f;
  AddLoft(m, kIdentity, {s.tailZ, s.tailY - 0.1f, s.tailY, 0.1f, 0.08f},
          {tailStart, s.seatTop - 0.24f, s.seatTop - 0.06f, 0.3f, 0.26f}, FaceColors(kWhite));
  const glm::vec3 frontAxle(0, s.frontRadius, s.frontAxleZ), rearAxle(0, s.rearRadius, s.rearAxleZ);
  switch (s.style) {
    case Style::kSport:
    case Style::kSuperbike:
      AddFairing(m, frame, s);
      AddFender(m, frontAxle, s.frontRadius + 0.03f, 40.0f, 130.0f, 2, 0.13f);
      break;
    case Style::kCruiser:
      AddFender(m, frontAxle, s.frontRadius + 0.04f, 20.0f, 140.0f, 2, 0.17f);
      AddFender(m, rearAxle, s.rearRadius + 0.05f, 30.0f, 175.0f, 3, 0.24f);
      // Side covers over the battery box.
      for (float sign : {1.0f, -1.0f}) {
        AddBox(m, kIdentity, {sign * 0.13f, s.seatTop - 0.2f, s.seatBack + 0.22f},
               {0.04f, 0.16f, 0.22f}, kWhite, kNoBottom);
      }
      break;
    case Style::kDualSport: {
      // High beak fender and a number board round the headlight.
      AddLoft(m, kIdentity, {s.head.z - 0.02f, s.head.y - 0.3f, s.head.y - 0.26f, 0.16f, 0.16f},
              {s.head.z + 0.4f, s.head.y - 0.42f, s.head.y - 0.38f, 0.1f, 0.1f},
              FaceColors(kWhite));
      AddBox(m, kIdentity, s.head + glm::vec3(0, -0.08f, 0.15f), {0.24f, 0.28f, 0.05f}, kWhite);
      for (float sign : {1.0f, -1.0f}) {  // radiator shrouds
        AddLoft(m, Translate(sign * 0.19f, 0, 0),
                {s.tankBack.z + 0.12f, 0.62f, s.tankBack.y1 - 0.06f, 0.04f, 0.04f},
                {s.tankFront.z + 0.04f, 0.66f, s.tankFront.y1 - 0.04f, 0.04f, 0.04f},
                FaceColors(kWhite), kAllFaces & ~(kFaceBack | kFaceBottom));
      }
      break;
    }
    case Style::kCafe:
      // A seat cowl hump behind the rider.
      AddLoft(m, kIdentity, {s.seatBack - 0.02f, s.seatTop - 0.05f, s.seatTop + 0.1f, 0.26f, 0.18f},
              {s.seatBack + 0.14f, s.seatTop - 0.05f, s.seatTop + 0.02f, 0.26f, 0.2f},
              FaceColors(kWhite));
      AddFender(m, frontAxle, s.frontRadius + 0.03f, 50.0f, 130.0f, 2, 0.12f);
      break;
    default:  // naked
      AddFender(m, frontAxle, s.frontRadius + 0.03f, 45.0f, 125.0f, 2, 0.12f);
      // Radiator shrouds either side of the tank.
      for (float sign : {1.0f, -1.0f}) {
        AddBox(m, kIdentity, {sign * 0.2f, 0.74f, s.tankFront.z - 0.05f}, {0.04f, 0.2f, 0.22f},
               kWhite);
      }
      break;
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// Handlebar and hands, in steering-head space.

// Colours the vertices from `from` on by their height along `up` above `base` (0 at the base,
// 1 at its full length): one quad then fades from `low` to `high`.
void FadeUpwards(Mesh& m, size_t from, const glm::vec3& base, const glm::vec3& up, const Color& low,
                 const Color& high) {
  const float length2 = glm::dot(up, up);
  for (size_t i = from; i < m.positions.size(); ++i) {
    const float t = std::clamp(glm::dot(m.positions[i] - base, up) / length2, 0.0f, 1.0f);
    m.colors[i] = Mix(low, high, t);
  }
}

// A rear-view mirror: a shell with a chrome frame round a glass that faces the rider. No picture
// is rendered into it; the glass is painted as a mirror looking back down an open road would show
// it (grey tarmac fading to a hazy horizon fading to blue sky, with a slanted glint), which reads
// as a mirror from the saddle and in the chase view at no cost. It is turned up by `tilt` degrees,
// towards the rider's eyes above and behind it, so it catches the sun: its colours are darker
// than they show.
void AddMirrorHead(Mesh& m, const glm::vec3& centre, float tilt) {
  Corners k = BoxCorners(glm::vec3(0), {0.13f, 0.075f, 0.024f});
  const glm::mat4 place = Translate(centre) * RotateX(tilt);
  for (glm::vec3& c : k) c = glm::vec3(place * glm::vec4(c, 1.0f));
  FaceColors shell(kChrome);
  shell.front = kDarkTrim;  // the housing's back, towards the road ahead
  AddHexahedron(m, kIdentity, k, shell, kNoBottom & ~kFaceBack);
  // The glass is the back face itself, in two fading bands.
  const glm::vec3 base = (k[0] + k[1]) * 0.5f, up = k[2] - k[0];
  const Color road = Rgb(54, 57, 64), horizon = Rgb(150, 158, 166), sky = Rgb(70, 110, 162);
  size_t from = m.positions.size();
  AddFacePanel(m, k, BoxFace::kBack, 0.0f, 1.0f, 0.0f, 0.46f, 0.0f, road);
  FadeUpwards(m, from, base, up * 0.46f, road, horizon);
  from = m.positions.size();
  AddFacePanel(m, k, BoxFace::kBack, 0.0f, 1.0f, 0.46f, 1.0f, 0.0f, sky);
  FadeUpwards(m, from, base + up * 0.46f, up * 0.54f, horizon, sky);
  // The glint: a thin slanted sliver from the road up into the sky.
  const glm::vec3 out = glm::vec3(place * glm::vec4(0, 0, -1, 0)) * kLift;
  auto on = [&](float u, float v) {  // u left to right as the rider sees it, v upwards
    return glm::mix(glm::mix(k[1], k[0], u), glm::mix(k[3], k[2], u), v) + out;
  };
  AddTriangleFacing(m, on(0.14f, 0.12f), on(0.24f, 0.12f), on(0.46f, 0.9f), Rgb(200, 210, 220),
                    out);
}

Mesh BuildHandlebar(const BikeSpec& s) {
  Mesh m;
  const glm::vec3 grip = s.gripOffset;
  AddBox(m, kIdentity, {0, 0, 0}, {0.24f, 0.04f, 0.1f}, s.forkColor, kNoBottom);  // top clamp
  const bool clipOns = IsFaired(s.style) || s.style == Style::kCafe;
  const Color barColor = s.style == Style::kCruiser ? kChrome : kDarkTrim;
  const glm::vec3 inner(grip.x - 0.07f, grip.y, grip.z);  // where the right grip rubber starts
  if (!clipOns) {
    const bool mirrors = s.style != Style::kDualSport;  // an off-roader folds its mirrors away
    // One bar across on two risers; a pulled-back bar bends at the risers.
    const glm::vec3 riser(0.07f, grip.y * 0.5f, grip.z * 0.35f);
    AddBeam(m, kIdentity, Mirror(riser), riser, 0.026f, 0.026f, barColor, glm::vec3(0, 1, 0),
            kBeamSides);
    for (float sign : {1.0f, -1.0f}) {
      auto side = [sign](const glm::vec3& p) { return sign > 0 ? p : Mirror(p); };
      AddBeam(m, kIdentity, side({0.07f, 0, 0}), side(riser), 0.03f, 0.03f, kDarkTrim,
              glm::vec3(0, 0, 1), kBeamSides);
      AddBeam(m, kIdentity, side(riser), side(inner), 0.026f, 0.026f, barColor, glm::vec3(0, 1, 0),
              kBeamSides);
      if (!mirrors) continue;
      // Mirror on a stalk.
      const glm::vec3 base = side(inner - glm::vec3(0.04f, 0, 0));
      const glm::vec3 top = base + side(glm::vec3(0.05f, 0.1f, 0.02f));
      AddTube(m, kIdentity, base, top, 0.008f, 0.008f, 3, kDarkTrim, false);
      AddMirrorHead(m, top + glm::vec3(0, 0.032f, 0), 30.0f);
    }
  }
  for (float sign : {1.0f, -1.0f}) {
    auto side = [sign](const glm::vec3& p) { return sign > 0 ? p : Mirror(p); };
    if (clipOns) {
      AddBeam(m, kIdentity, side({0.09f, 0, 0}), side(inner), 0.03f, 0.03f, kDarkTrim,
              glm::vec3(0, 1, 0), kBeamSides);
    }
    // The hands cover the grips' ends, so they go without caps.
    AddTube(m, kIdentity, side(inner), side(grip + glm::vec3(0.05f, 0, 0)), 0.022f, 0.022f, 6,
            kTyre, false);
  }
  // Instruments.
  AddTaperedBox(m, Translate(0, 0.04f, 0.02f) * RotateX(-25.0f), 0.16f, 0.07f, 0.14f, 0.06f, 0.06f,
                0.0f, FaceColors(kDarkTrim, Rgb(90, 110, 120), kDarkTrim), kNoBottom);
  return m;
}

Mesh BuildHands(const BikeSpec& s) {
  Mesh m;
  for (float sign : {1.0f, -1.0f}) {
    const glm::vec3 g(sign * (s.gripOffset.x - 0.01f), s.gripOffset.y, s.gripOffset.z);
    // Fist wrapped round the grip and a cuff towards the wrist.
    AddBox(m, kIdentity, g + glm::vec3(0, 0.008f, 0.0f), {0.1f, 0.07f, 0.1f}, kWhite);
    AddBox(m, kIdentity, g + glm::vec3(-sign * 0.005f, 0.012f, -0.075f), {0.085f, 0.07f, 0.06f},
           kWhite);
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// Rider, seated in bike space, reaching for the grips.

Mesh BuildRider(const BikeSpec& s) {
  Mesh m;
  const Color boots = Rgb(30, 30, 32);
  const Color gloveCuff = Shade(s.jacketColor, 0.8f);
  // Hips and torso.
  AddBox(m, kIdentity, s.hip, {0.34f, 0.18f, 0.28f}, s.suitColor, kNoBottom);
  AddBeam(m, kIdentity, s.hip + glm::vec3(0, 0.05f, 0), s.shoulder, 0.36f, 0.24f, s.jacketColor,
          glm::vec3(0, 0, 1), kBeamSides);
  AddBox(m, kIdentity, s.shoulder, {0.44f, 0.12f, 0.22f}, Shade(s.jacketColor, 1.1f), kNoBottom);
  // Helmet with a dark visor facing forward.
  AddIcosphere(m, Translate(s.helmet) * Scale({1.0f, 0.95f, 1.1f}), 0.15f, 1, s.helmetColor, -0.5f);
  AddBox(m, kIdentity, s.helmet + glm::vec3(0, 0.005f, 0.11f), {0.22f, 0.075f, 0.09f},
         FaceColors(Rgb(26, 30, 40)), kAllFaces & ~kFaceBack);
  for (float sign : {1.0f, -1.0f}) {
    auto side = [sign](const glm::vec3& p) { return sign > 0 ? p : Mirror(p); };
    // Arms: shoulder to the wrist just behind the grip, elbows out and down.
    const glm::vec3 shoulder = side(s.shoulder + glm::vec3(0.2f, -0.03f, 0));
    const glm::vec3 wrist = side(s.head + s.gripOffset + glm::vec3(-0.01f, 0.01f, -0.1f));
    const glm::vec3 elbow = Joint(shoulder, wrist, 0.3f, 0.3f, side(glm::vec3(0.7f, -0.6f, -0.3f)));
    AddBeam(m, kIdentity, shoulder, elbow, 0.11f, 0.11f, s.jacketColor, glm::vec3(0, 1, 0),
            kBeamSides);
    AddBeam(m, kIdentity, elbow, wrist, 0.09f, 0.09f, gloveCuff, glm::vec3(0, 1, 0), kBeamSides);
    // Legs: hip to knee to the boot on the peg.
    const glm::vec3 hip = side(s.hip + glm::vec3(0.1f, 0, 0));
    const glm::vec3 knee = side(s.knee), foot = side(s.foot);
    AddBeam(m, kIdentity, hip, knee, 0.15f, 0.15f, s.suitColor, glm::vec3(0, 1, 0), kBeamSides);
    AddBeam(m, kIdentity, knee, foot + glm::vec3(0, 0.04f, 0), 0.11f, 0.12f, s.suitColor,
            glm::vec3(0, 0, 1), kBeamSides);
    AddBox(m, kIdentity, foot + glm::vec3(0, 0.02f, 0.03f), {0.1f, 0.1f, 0.22f}, boots, kNoBottom);
  }
  return m;
}

// ---------------------------------------------------------------------------------------------
// The six bikes.

BikeSpec Spec(int variant) {
  BikeSpec s{};
  switch (variant) {
    case 1:
      s = {.name = "sport",
           .style = Style::kSport,
           .frontRadius = 0.31f,
           .rearRadius = 0.32f,
           .frontTyre = 0.12f,
           .rearTyre = 0.19f,
           .frontAxleZ = 0.69f,
           .rearAxleZ = -0.69f,
           .head = {0, 0.98f, 0.47f},
           .gripOffset = {0.31f, -0.02f, -0.06f},
           .seatBack = -0.6f,
           .seatFront = -0.08f,
           .seatTop = 0.86f,
           .tankBack = {.z = -0.08f, .y0 = 0.76f, .y1 = 0.98f, .w0 = 0.34f, .w1 = 0.26f},
           .tankFront = {.z = 0.4f, .y0 = 0.78f, .y1 = 1.04f, .w0 = 0.4f, .w1 = 0.3f},
           .tailZ = -0.92f,
           .tailY = 0.98f,
           .hip = {0, 0.94f, -0.32f},
           .shoulder = {0, 1.3f, 0.08f},
           .helmet = {0, 1.46f, 0.24f},
           .knee = {0.22f, 0.84f, 0.02f},
           .foot = {0.2f, 0.5f, -0.32f},
           .frameColor = Rgb(70, 72, 80),
           .engineColor = Rgb(120, 122, 128),
           .rimColor = Rgb(182, 186, 192),
           .forkColor = Rgb(190, 194, 200),
           .seatColor = Rgb(34, 34, 38),
           .suitColor = Rgb(36, 38, 48),
           .jacketColor = Rgb(40, 90, 190),
           .helmetColor = Rgb(40, 110, 214),
           .spokes = 3};
      break;
    case 2:
      s = {.name = "cruiser",
           .style = Style::kCruiser,
           .frontRadius = 0.33f,
           .rearRadius = 0.32f,
           .frontTyre = 0.13f,
           .rearTyre = 0.2f,
           .frontAxleZ = 0.84f,
           .rearAxleZ = -0.8f,
           .head = {0, 1.0f, 0.52f},
           .gripOffset = {0.42f, 0.24f, -0.3f},
           .seatBack = -0.52f,
           .seatFront = -0.06f,
           .seatTop = 0.72f,
           .tankBack = {.z = -0.02f, .y0 = 0.74f, .y1 = 0.96f, .w0 = 0.34f, .w1 = 0.24f},
           .tankFront = {.z = 0.46f, .y0 = 0.8f, .y1 = 0.98f, .w0 = 0.28f, .w1 = 0.2f},
           .tailZ = -0.98f,
           .tailY = 0.74f,
           .hip = {0, 0.8f, -0.3f},
           .shoulder = {0, 1.32f, -0.36f},
           .helmet = {0, 1.56f, -0.3f},
           .knee = {0.24f, 0.8f, 0.2f},
           .foot = {0.26f, 0.42f, 0.46f},
           .frameColor = Rgb(26, 26, 28),
           .engineColor = Rgb(178, 180, 186),
           .rimColor = kChrome,
           .forkColor = kChrome,
           .seatColor = Rgb(92, 58, 36),
           .suitColor = Rgb(46, 52, 66),
           .jacketColor = Rgb(96, 62, 40),
           .helmetColor = Rgb(32, 32, 34),
           .spokes = 3};
      break;
    case 3:
      s = {.name = "dualsport",
           .style = Style::kDualSport,
           .frontRadius = 0.36f,
           .rearRadius = 0.34f,
           .frontTyre = 0.1f,
           .rearTyre = 0.15f,
           .frontAxleZ = 0.75f,
           .rearAxleZ = -0.7f,
           .head = {0, 1.14f, 0.45f},
           .gripOffset = {0.4f, 0.14f, -0.08f},
           .seatBack = -0.7f,
           .seatFront = 0.12f,
           .seatTop = 0.96f,
           .tankBack = {.z = 0.04f, .y0 = 0.84f, .y1 = 1.06f, .w0 = 0.32f, .w1 = 0.24f},
           .tankFront = {.z = 0.42f, .y0 = 0.86f, .y1 = 1.1f, .w0 = 0.34f, .w1 = 0.26f},
           .tailZ = -0.98f,
           .tailY = 0.98f,
           .hip = {0, 1.04f, -0.2f},
           .shoulder = {0, 1.56f, -0.02f},
           .helmet = {0, 1.78f, 0.06f},
           .knee = {0.2f, 0.92f, 0.14f},
           .foot = {0.2f, 0.52f, -0.1f},
           .frameColor = Rgb(158, 160, 166),
           .engineColor = Rgb(110, 112, 118),
           .rimColor = Rgb(200, 164, 64),
           .forkColor = Rgb(200, 164, 64),
           .seatColor = Rgb(30, 30, 32),
           .suitColor = Rgb(70, 78, 62),
           .jacketColor = Rgb(90, 100, 78),
           .helmetColor = Rgb(244, 200, 40),
           .spokes = 4};
      break;
    case 4:
      s = {.name = "cafe",
           .style = Style::kCafe,
           .frontRadius = 0.32f,
           .rearRadius = 0.32f,
           .frontTyre = 0.11f,
           .rearTyre = 0.14f,
           .frontAxleZ = 0.7f,
           .rearAxleZ = -0.68f,
           .head = {0, 0.98f, 0.46f},
           .gripOffset = {0.32f, -0.02f, -0.04f},
           .seatBack = -0.5f,
           .seatFront = -0.1f,
           .seatTop = 0.84f,
           .tankBack = {.z = -0.12f, .y0 = 0.76f, .y1 = 1.02f, .w0 = 0.34f, .w1 = 0.24f},
           .tankFront = {.z = 0.46f, .y0 = 0.78f, .y1 = 1.04f, .w0 = 0.34f, .w1 = 0.26f},
           .tailZ = -0.8f,
           .tailY = 0.9f,
           .hip = {0, 0.9f, -0.3f},
           .shoulder = {0, 1.32f, 0.04f},
           .helmet = {0, 1.5f, 0.2f},
           .knee = {0.22f, 0.82f, 0.06f},
           .foot = {0.2f, 0.46f, -0.24f},
           .frameColor = Rgb(28, 28, 30),
           .engineColor = Rgb(176, 178, 182),
           .rimColor = kChrome,
           .forkColor = kChrome,
           .seatColor = Rgb(150, 104, 60),
           .suitColor = Rgb(52, 48, 44),
           .jacketColor = Rgb(122, 80, 48),
           .helmetColor = Rgb(232, 222, 194),
           .spokes = 4};
      break;
    case 5:
      s = {.name = "superbike",
           .style = Style::kSuperbike,
           .frontRadius = 0.31f,
           .rearRadius = 0.32f,
           .frontTyre = 0.12f,
           .rearTyre = 0.2f,
           .frontAxleZ = 0.7f,
           .rearAxleZ = -0.7f,
           .head = {0, 0.98f, 0.48f},
           .gripOffset = {0.3f, -0.04f, -0.06f},
           .seatBack = -0.6f,
           .seatFront = -0.08f,
           .seatTop = 0.88f,
           .tankBack = {.z = -0.08f, .y0 = 0.78f, .y1 = 1.0f, .w0 = 0.34f, .w1 = 0.26f},
           .tankFront = {.z = 0.42f, .y0 = 0.8f, .y1 = 1.05f, .w0 = 0.42f, .w1 = 0.3f},
           .tailZ = -0.98f,
           .tailY = 1.04f,
           .hip = {0, 0.96f, -0.34f},
           .shoulder = {0, 1.27f, 0.12f},
           .helmet = {0, 1.4f, 0.3f},
           .knee = {0.23f, 0.86f, -0.02f},
           .foot = {0.21f, 0.52f, -0.34f},
           .frameColor = Rgb(40, 40, 44),
           .engineColor = Rgb(90, 92, 98),
           .rimColor = Rgb(212, 170, 50),
           .forkColor = Rgb(212, 170, 50),
           .seatColor = Rgb(30, 30, 34),
           .suitColor = Rgb(30, 30, 34),
           .jacketColor = Rgb(200, 36, 40),
           .helmetColor = Rgb(246, 246, 246),
           .spokes = 3};
      break;
    default:
      s = {.name = "naked",
           .style = Style::kNaked,
           .frontRadius = 0.32f,
           .rearRadius = 0.32f,
           .frontTyre = 0.12f,
           .rearTyre = 0.17f,
           .frontAxleZ = 0.7f,
           .rearAxleZ = -0.7f,
           .head = {0, 1.0f, 0.46f},
           .gripOffset = {0.36f, 0.1f, -0.14f},
           .seatBack = -0.62f,
           .seatFront = -0.04f,
           .seatTop = 0.84f,
           .tankBack = {.z = -0.06f, .y0 = 0.74f, .y1 = 0.98f, .w0 = 0.34f, .w1 = 0.24f},
           .tankFront = {.z = 0.42f, .y0 = 0.78f, .y1 = 1.02f, .w0 = 0.4f, .w1 = 0.3f},
           .tailZ = -0.86f,
           .tailY = 0.94f,
           .hip = {0, 0.92f, -0.28f},
           .shoulder = {0, 1.42f, -0.08f},
           .helmet = {0, 1.64f, 0.0f},
           .knee = {0.2f, 0.8f, 0.1f},
           .foot = {0.19f, 0.42f, -0.14f},
           .frameColor = Rgb(58, 60, 66),
           .engineColor = Rgb(150, 150, 156),
           .rimColor = Rgb(232, 116, 30),
           .forkColor = Rgb(190, 194, 200),
           .seatColor = Rgb(34, 34, 36),
           .suitColor = Rgb(40, 42, 48),
           .jacketColor = Rgb(44, 46, 54),
           .helmetColor = Rgb(226, 62, 44),
           .spokes = 3};
      break;
  }
  return s;
}

}  // namespace

BikeParts BuildBike(int variant) {
  if (variant < 0 || variant >= kBikeVariantCount) {
    engine::Log::Warn("BuildBike: no bike variant {} (0..{}); building variant 0", variant,
                      kBikeVariantCount - 1);
    variant = 0;
  }
  const BikeSpec s = Spec(variant);
  BikeParts p;
  p.name = s.name;
  p.frontAxle = {0, s.frontRadius, s.frontAxleZ};
  p.rearAxle = {0, s.rearRadius, s.rearAxleZ};
  p.steeringHead = s.head;
  p.frontWheelRadius = s.frontRadius;
  p.rearWheelRadius = s.rearRadius;
  p.frame = BuildFrame(s);
  p.body = BuildBody(s, p.frame);
  p.rider = BuildRider(s);
  p.frontWheel = BuildWheel(s.frontRadius, s.frontTyre, s.rimColor, s.spokes, true);
  p.rearWheel = BuildWheel(s.rearRadius, s.rearTyre, s.rimColor, s.spokes, false);
  p.handlebar = BuildHandlebar(s);
  p.hands = BuildHands(s);
  const std::string base = std::string("bike_") + s.name;
  p.body.name = base + "_body";
  p.frame.name = base + "_frame";
  p.rider.name = base + "_rider";
  p.frontWheel.name = base + "_front_wheel";
  p.rearWheel.name = base + "_rear_wheel";
  p.handlebar.name = base + "_handlebar";
  p.hands.name = base + "_hands";
  return p;
}

engine::Mesh AssembleBike(const BikeParts& p) {
  Mesh m;
  m.name = std::string("bike_") + p.name;
  m.Append(p.frame, kIdentity);
  m.Append(p.body, kIdentity);
  m.Append(p.rider, kIdentity);
  m.Append(p.frontWheel, Translate(p.frontAxle));
  m.Append(p.rearWheel, Translate(p.rearAxle));
  m.Append(p.handlebar, Translate(p.steeringHead));
  m.Append(p.hands, Translate(p.steeringHead));
  return m;
}

}  // namespace content
