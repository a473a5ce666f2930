/*
 * Builds the meshes of ten road vehicles out of boxes, prisms, panels and wheels, with the ground
 * at y = 0 and +z forward. BuildCar picks a builder by variant number, then names the finished
 * mesh. The first eight variants fill in a CarShape, starting from the Sedan values, and hand it
 * to AddCommonCar, which adds body, trim, lights, wheels and cabin; some builders then append
 * extras. The truck and the bus skip CarShape and place their parts directly. The builders share
 * only constants, so each call works on its own mesh.
 */
#include "content/models/CarModels.h"

#include <algorithm>
#include <array>

#include "content/models/MeshBuilder.h"
#include "content/models/Palette.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using namespace palette;
using engine::Mesh;

// Passed wherever a part's coordinates are already in car space and need no further transform.
const glm::mat4 kIdentity(1.0f);
// Details sit this far off the surface they decorate so they always draw on top of it.
constexpr float kLift = 0.01f;

void PanelOn(Mesh& m, const Corners& k, BoxFace f, float u0, float u1, float v0, float v1,
             const Color& c) {
  AddFacePanel(m, k, f, u0, u1, v0, v1, kLift, c);
}

// The same panel on both sides of a body, measured from the front.
void PanelOnSides(Mesh& m, const Corners& k, float fromFront0, float fromFront1, float v0, float v1,
                  const Color& c) {
  PanelOn(m, k, BoxFace::kRight, fromFront0, fromFront1, v0, v1, c);
  PanelOn(m, k, BoxFace::kLeft, fromFront0, fromFront1, v0, v1, c);
}

// Flat rectangles in a plane of constant x (facing away from the centre line) or constant z.
void PanelX(Mesh& m, float x, float z0, float z1, float y0, float y1, const Color& c) {
  // The two branches list the corners in opposite order, which turns the quad's front outward on
  // either side. This relies on z0 < z1 and y0 < y1; swapping one pair would turn the panel
  // inward. An x of exactly 0 faces -x.
  if (x > 0.0f) {
    AddQuad(m, {x, y0, z1}, {x, y0, z0}, {x, y1, z0}, {x, y1, z1}, c);
  } else {
    AddQuad(m, {x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0}, c);
  }
}
// Takes half the body width and moves each panel 0.005 outward. That puts it in front of the wheel
// arches, which stand only 0.003 off the side, so a sill strip covers the foot of an arch.
void PanelXBoth(Mesh& m, float halfWidth, float z0, float z1, float y0, float y1, const Color& c) {
  PanelX(m, halfWidth + kLift * 0.5f, z0, z1, y0, y1, c);
  PanelX(m, -halfWidth - kLift * 0.5f, z0, z1, y0, y1, c);
}
void PanelZ(Mesh& m, float z, float x0, float x1, float y0, float y1, const Color& c) {
  // As in PanelX, the sign of z selects the corner order, so x0 < x1 and y0 < y1 must hold for the
  // panel to face away from the car.
  if (z > 0.0f) {
    AddQuad(m, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, c);
  } else {
    AddQuad(m, {x1, y0, z}, {x0, y0, z}, {x0, y1, z}, {x1, y1, z}, c);
  }
}

// A wheel on one side (sign +1 right/+x, -1 left): tyre, outer cap and a hub disc. The inner cap
// is never seen, so it is left out.
void AddWheel(Mesh& m, const glm::vec3& center, float radius, float width, float sign,
              int sides = 10) {
  const glm::mat4 toSide =
      sign > 0.0f ? RotateZ(-90.0f) : RotateZ(90.0f);  // cylinder +y -> outward x
  // The cylinder grows outward from its base, so the base starts half a width inside the centre. A
  // right wheel 0.22 wide then reaches from 0.11 inside its centre to 0.11 outside.
  const glm::vec3 inner = center - glm::vec3(sign * width * 0.5f, 0, 0);
  AddCylinder(m, Translate(inner) * toSide, radius, radius, width, sides, kTyre, Shade(kTyre, 1.3f),
              false, true);
  // The hub stands 0.005 outside the tyre's cap; in the same plane the two would flicker.
  AddDisc(m, Translate(center + glm::vec3(sign * (width * 0.5f + 0.005f), 0, 0)) * toSide,
          radius * 0.55f, 6, kHub);
}

// A dark wheel arch behind the upper half of a wheel, on the body side.
void AddArch(Mesh& m, float halfWidth, float z, float radius, float bottom) {
  for (float sign : {1.0f, -1.0f}) {
    const float x = sign * (halfWidth + 0.003f);
    // The arch is a trapezoid that narrows to 60% at the top. For radius 0.33 it is 0.389 to each
    // side at the bottom, 0.234 at the top, and ends at 0.686, just above the tyre's top at 0.66.
    const float r = radius * 1.18f, top = radius * 2.08f;
    glm::vec3 a{x, bottom, z + r}, b{x, bottom, z - r}, c{x, top, z - r * 0.6f},
        d{x, top, z + r * 0.6f};
    // Mirroring to the left side would reverse the winding, so swapping both pairs makes the quad
    // face outward again.
    if (sign < 0.0f) {
      std::swap(a, b);
      std::swap(c, d);
    }
    AddQuad(m, a, b, c, d, kDarkTrim);
  }
}

void AddWheelPair(Mesh& m, float halfWidth, float z, float radius, float width, float bottom,
                  int sides = 10) {
  AddArch(m, halfWidth, z, radius, bottom);
  for (float sign : {1.0f, -1.0f}) {
    // The outer tyre face ends 0.03 beyond the body side, in front of arch and sill strip. With
    // half width 0.9 and tyre width 0.22 the centre is at 0.82 and the tyre spans 0.71 to 0.93.
    // Using the radius as height makes the tyre touch the ground.
    AddWheel(m, {sign * (halfWidth - width * 0.5f + 0.03f), radius, z}, radius, width, sign, sides);
  }
}

void AddLightPair(Mesh& m, float z, float xOffset, float y, const glm::vec3& size, const Color& c) {
  // Each box is centred on z, so half its depth is sunk into the body when z is the body's end.
  for (float sign : {1.0f, -1.0f}) AddBox(m, kIdentity, {sign * xOffset, y, z}, size, c, kNoBottom);
}

// A car of the common shape: lower body with sloped nose and tail, a tapered glass cabin.
struct CarShape {
  float length, width;
  // wheelShift moves both axles together along z; wheelbase is the distance between them.
  float wheelRadius, wheelWidth, wheelbase, wheelShift;
  // Both are heights above the ground: clearance is the underside of the body, belt the line where
  // the lower body ends and the cabin begins.
  float clearance, belt;
  // The bonnet leaves belt height noseLength behind the front end and has fallen by hoodDrop when
  // it gets there; the tail pair does the same at the rear. The two lengths together must stay
  // below the car's length, or the profile crosses itself.
  float noseLength, hoodDrop, tailLength, trunkDrop;
  // cabinZ is the middle of the cabin's base, and cabinTopShift moves the roof relative to it.
  // cabinInset is the total for both sides, while cabinTopWidth is a fraction of the base width.
  float cabinZ, cabinLength, cabinTopLength, cabinTopShift, cabinHeight, cabinInset, cabinTopWidth;
  int sideWindows;
  float glazedFraction;  // part of the cabin side, from the front, that has windows
  bool rearWindow;
  Color body;
};

// The corner number is a set of bits: 1 means +x, 2 means top, 4 means front. Corner 4 is
// therefore the left bottom front one, which AddCommonCar reads to place the mirrors.
Corners CabinCorners(const CarShape& s) {
  const float bw = s.width - s.cabinInset, tw = bw * s.cabinTopWidth;
  Corners k;
  for (int i = 0; i < 8; ++i) {
    const bool top = (i & 2) != 0;
    const float w = (top ? tw : bw) * 0.5f;
    const float l = (top ? s.cabinTopLength : s.cabinLength) * 0.5f;
    // For the 4.4 long sedan the base front lands at -0.264 + 1.1 = 0.836 and the roof front at
    // -0.264 + 0.594 - 0.132 = 0.198, which gives the windscreen its slope.
    k[i] = {(i & 1) ? w : -w, top ? s.belt + s.cabinHeight : s.belt,
            s.cabinZ + ((i & 4) ? l : -l) + (top ? s.cabinTopShift : 0.0f)};
  }
  return k;
}

// Returns the corners it built so that the caller can line up other parts with the cabin.
Corners AddCabin(Mesh& m, const CarShape& s) {
  const Corners k = CabinCorners(s);
  // The base rests on the lower body at belt height, so its bottom face is left out.
  AddHexahedron(m, kIdentity, k, FaceColors(s.body), kNoBottom);
  PanelOn(m, k, BoxFace::kFront, 0.06f, 0.94f, 0.07f, 0.9f, kGlassLight);
  if (s.rearWindow) PanelOn(m, k, BoxFace::kBack, 0.08f, 0.92f, 0.12f, 0.88f, kGlass);
  // A fully glazed side stops at 0.95 to leave a rear pillar. A partly glazed one stops 0.04 short
  // of its fraction, so the van's 0.2 gives a single window from 0.05 to 0.16.
  const float start = 0.05f, end = s.glazedFraction >= 1.0f ? 0.95f : s.glazedFraction - 0.04f;
  const float pillar = 0.05f;
  // At least one window is built, which also keeps the division below from dividing by zero.
  const int n = std::max(s.sideWindows, 1);
  // n windows share what n - 1 pillars leave over. Two windows get (0.95 - 0.05 - 0.05) / 2 =
  // 0.425 each: 0.05 to 0.475 and 0.525 to 0.95. A glazedFraction too small for its pillars would
  // make this negative.
  const float each = (end - start - pillar * static_cast<float>(n - 1)) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float u0 = start + static_cast<float>(i) * (each + pillar);
    PanelOnSides(m, k, u0, u0 + each, 0.1f, 0.86f, kGlass);
  }
  return k;
}

void AddCommonCar(Mesh& m, const CarShape& s) {
  const float hl = s.length * 0.5f, hw = s.width * 0.5f;
  const float bottom = s.clearance;
  // The side profile is given as (z, y) points, starting at the rear bottom and going round by the
  // front, then extruded across the width.
  AddPrism(m, kIdentity,
           {{-hl, bottom},
            {hl, bottom},
            {hl, s.belt - s.hoodDrop},
            {hl - s.noseLength, s.belt},
            {-hl + s.tailLength, s.belt},
            {-hl, s.belt - s.trunkDrop}},
           s.width, s.body, s.body);
  // Sills and bumpers in dark trim give the body a base line.
  PanelXBoth(m, hw, -hl + 0.35f, hl - 0.35f, bottom, bottom + 0.1f, kTrim);
  // Centred 0.03 past the end and 0.14 deep, the bumper reaches 0.04 into the body, so no gap
  // shows.
  AddBox(m, kIdentity, {0, bottom + 0.1f, hl + 0.03f}, {s.width + 0.04f, 0.2f, 0.14f}, kTrim,
         kNoBottom);
  AddBox(m, kIdentity, {0, bottom + 0.1f, -hl - 0.03f}, {s.width + 0.04f, 0.2f, 0.14f}, kTrim,
         kNoBottom);
  // Lights: the front ones sit just under the nose, the rear ones under the boot lid.
  const float headY = std::max(bottom + 0.32f, s.belt - s.hoodDrop - 0.1f);
  // The lower limit keeps the lights clear of the bumper, whose top is at bottom + 0.2. It decides
  // the sports car's headlights: 0.7 - 0.2 - 0.1 = 0.4 is raised to 0.16 + 0.32 = 0.48.
  const float tailY = std::max(bottom + 0.32f, s.belt - s.trunkDrop - 0.1f);
  AddLightPair(m, hl, hw - s.width * 0.15f, headY, {s.width * 0.2f, 0.11f, 0.05f}, kHeadlight);
  AddLightPair(m, -hl, hw - s.width * 0.13f, tailY, {s.width * 0.18f, 0.12f, 0.05f}, kTailLight);
  // The headlights begin at 0.25 of the width from the centre line, so this panel, ending at 0.22,
  // fits between them at any width.
  PanelZ(m, hl + 0.004f, -s.width * 0.22f, s.width * 0.22f, headY - 0.08f, headY + 0.06f,
         kDarkTrim);
  PanelZ(m, -hl - 0.004f, -0.26f, 0.26f, bottom + 0.22f, bottom + 0.34f, kPlate);
  // Wheels.
  const float zFront = s.wheelShift + s.wheelbase * 0.5f, zRear = s.wheelShift - s.wheelbase * 0.5f;
  AddWheelPair(m, hw, zFront, s.wheelRadius, s.wheelWidth, bottom);
  AddWheelPair(m, hw, zRear, s.wheelRadius, s.wheelWidth, bottom);
  // Cabin and door mirrors.
  const Corners cabin = AddCabin(m, s);
  // The cabin is symmetric, so one front corner gives the z for both mirrors.
  const float mirrorZ = cabin[4].z - 0.12f;
  for (float sign : {1.0f, -1.0f}) {
    AddBox(m, kIdentity, {sign * (hw + 0.05f), s.belt + 0.1f, mirrorZ}, {0.12f, 0.1f, 0.14f},
           s.body, kNoBottom);
  }
}

// Also the starting point for the other CarShape builders. Values derived from length stay in
// force unless overridden: the hatchback keeps a wheelbase of 3.9 * 0.6 = 2.34.
CarShape Sedan(const Color& body, float length) {
  // The braces zero the fields; wheelShift depends on this, since it is not assigned here.
  CarShape s{};
  s.length = length;
  s.width = 1.8f;
  s.wheelRadius = 0.33f;
  s.wheelWidth = 0.22f;
  s.wheelbase = length * 0.6f;
  s.clearance = 0.22f;
  s.belt = 0.86f;
  s.noseLength = length * 0.26f;
  s.hoodDrop = 0.14f;
  s.tailLength = length * 0.2f;
  s.trunkDrop = 0.06f;
  s.cabinZ = -length * 0.06f;
  s.cabinLength = length * 0.5f;
  s.cabinTopLength = length * 0.27f;
  s.cabinTopShift = -length * 0.03f;
  s.cabinHeight = 0.56f;
  s.cabinInset = 0.08f;
  s.cabinTopWidth = 0.84f;
  s.sideWindows = 2;
  s.glazedFraction = 1.0f;
  s.rearWindow = true;
  s.body = body;
  return s;
}

Mesh BuildSedan(const Color& body, float length) {
  Mesh m;
  AddCommonCar(m, Sedan(body, length));
  return m;
}

Mesh BuildHatchback() {
  CarShape s = Sedan(Rgb(238, 186, 44), 3.9f);
  s.width = 1.74f;
  s.noseLength = 0.95f;
  s.tailLength = 0.06f;
  s.trunkDrop = 0.0f;
  s.cabinZ = -0.32f;
  s.cabinLength = 2.7f;
  s.cabinTopLength = 1.75f;
  // The strong shift takes the roof's rear edge to -1.575, close to the base's -1.67, for an
  // almost upright back.
  s.cabinTopShift = -0.38f;
  s.cabinHeight = 0.6f;
  s.belt = 0.88f;
  Mesh m;
  AddCommonCar(m, s);
  return m;
}

Mesh BuildSportsCar() {
  CarShape s = Sedan(Rgb(242, 104, 26), 4.3f);
  s.width = 1.92f;
  s.wheelRadius = 0.32f;
  s.wheelWidth = 0.26f;
  s.clearance = 0.16f;
  s.belt = 0.7f;
  s.hoodDrop = 0.2f;
  s.noseLength = 1.45f;
  s.tailLength = 0.95f;
  s.trunkDrop = 0.04f;
  s.cabinZ = -0.25f;
  s.cabinLength = 1.95f;
  s.cabinTopLength = 0.8f;
  s.cabinTopShift = -0.2f;
  s.cabinHeight = 0.42f;
  s.cabinInset = 0.16f;
  s.cabinTopWidth = 0.8f;
  s.sideWindows = 1;
  Mesh m;
  AddCommonCar(m, s);
  // A rear wing on two struts says "fast" from any distance.
  const float z = -s.length * 0.5f + 0.22f;
  // The struts end at belt + 0.17, exactly where the wing's underside starts.
  for (float sign : {1.0f, -1.0f})
    AddBox(m, kIdentity, {sign * 0.6f, s.belt + 0.08f, z}, {0.06f, 0.18f, 0.12f}, kDarkTrim);
  AddTaperedBox(m, Translate(0, s.belt + 0.17f, z), 1.8f, 0.36f, 1.8f, 0.22f, 0.05f, -0.06f,
                kDarkTrim);
  return m;
}

Mesh BuildSuv() {
  CarShape s = Sedan(Rgb(46, 100, 74), 4.7f);
  s.width = 1.95f;
  s.wheelRadius = 0.4f;
  s.wheelWidth = 0.26f;
  s.wheelbase = 2.85f;
  s.clearance = 0.34f;
  s.belt = 1.08f;
  s.noseLength = 1.05f;
  s.hoodDrop = 0.12f;
  s.tailLength = 0.05f;
  s.trunkDrop = 0.0f;
  s.cabinZ = -0.45f;
  s.cabinLength = 3.3f;
  s.cabinTopLength = 2.85f;
  s.cabinTopShift = -0.1f;
  s.cabinHeight = 0.64f;
  s.cabinTopWidth = 0.9f;
  s.sideWindows = 3;
  Mesh m;
  AddCommonCar(m, s);
  // Roof rails.
  const float top = s.belt + s.cabinHeight;
  for (float sign : {1.0f, -1.0f}) {
    // These offsets are fitted by hand to this roof, which runs from cabinZ - 1.525 to cabinZ +
    // 1.325 and is about 0.84 wide to each side. Adjust them when the cabin's top changes.
    AddBeam(m, kIdentity, {sign * 0.72f, top + 0.06f, s.cabinZ - 1.3f},
            {sign * 0.72f, top + 0.06f, s.cabinZ + 1.2f}, 0.06f, 0.06f, kDarkTrim);
  }
  return m;
}

Mesh BuildPickup() {
  CarShape s = Sedan(Rgb(40, 88, 172), 5.3f);
  s.width = 2.0f;
  s.wheelRadius = 0.4f;
  s.wheelWidth = 0.27f;
  s.wheelbase = 3.3f;
  s.clearance = 0.36f;
  s.belt = 1.1f;
  s.noseLength = 1.2f;
  s.hoodDrop = 0.1f;
  s.tailLength = 0.02f;
  s.trunkDrop = 0.0f;
  s.cabinZ = 0.55f;
  s.cabinLength = 1.8f;
  s.cabinTopLength = 1.4f;
  s.cabinTopShift = -0.1f;
  s.cabinHeight = 0.66f;
  s.cabinTopWidth = 0.9f;
  s.sideWindows = 2;
  Mesh m;
  AddCommonCar(m, s);
  // The open load bed: side walls, tailgate and a dark floor.
  const float bedFront = s.cabinZ - s.cabinLength * 0.5f - 0.06f, bedBack = -s.length * 0.5f;
  // The bed runs from just behind the cabin to the car's end: -0.41 to -2.65, a length of 2.24.
  const float bedLen = bedFront - bedBack, wallH = 0.36f, hw = s.width * 0.5f;
  for (float sign : {1.0f, -1.0f}) {
    AddBox(m, kIdentity, {sign * (hw - 0.05f), s.belt + wallH * 0.5f, bedBack + bedLen * 0.5f},
           {0.1f, wallH, bedLen}, s.body, kNoBottom);
  }
  // The end walls are narrower by two side wall thicknesses, so they fit between the side walls
  // without overlapping.
  AddBox(m, kIdentity, {0, s.belt + wallH * 0.5f, bedBack + 0.05f}, {s.width - 0.2f, wallH, 0.1f},
         s.body, kNoBottom);
  AddBox(m, kIdentity, {0, s.belt + wallH * 0.5f, bedFront - 0.05f}, {s.width - 0.2f, wallH, 0.1f},
         s.body, kNoBottom);
  // Raised 0.01 above the body's flat top, which would otherwise lie in the same plane.
  AddPlane(m, Translate(0, s.belt + 0.01f, bedBack + bedLen * 0.5f), s.width - 0.2f, bedLen,
           kDarkTrim);
  return m;
}

Mesh BuildDeliveryVan() {
  CarShape s = Sedan(Rgb(236, 236, 230), 5.2f);
  s.width = 2.0f;
  s.wheelRadius = 0.38f;
  s.wheelWidth = 0.25f;
  s.wheelbase = 3.3f;
  s.wheelShift = 0.1f;
  s.clearance = 0.3f;
  s.belt = 1.2f;
  s.noseLength = 0.7f;
  s.hoodDrop = 0.18f;
  s.tailLength = 0.01f;
  s.trunkDrop = 0.0f;
  s.cabinZ = -0.33f;
  s.cabinLength = 4.5f;
  s.cabinTopLength = 3.9f;
  s.cabinTopShift = -0.3f;
  s.cabinHeight = 1.2f;
  s.cabinInset = 0.04f;
  s.cabinTopWidth = 0.96f;
  s.sideWindows = 1;
  s.glazedFraction = 0.2f;  // a cargo van: only the driver's door has a window
  s.rearWindow = false;
  Mesh m;
  AddCommonCar(m, s);
  // An orange stripe along the cargo sides and split rear doors.
  const Corners k = CabinCorners(s);
  // CabinCorners gives the same result for the same shape, so these panels match the cabin already
  // built. The stripe starts at 0.25, behind the door window that ends at 0.16.
  PanelOnSides(m, k, 0.25f, 0.97f, 0.28f, 0.4f, Rgb(240, 128, 30));
  PanelOn(m, k, BoxFace::kBack, 0.497f, 0.503f, 0.04f, 0.96f, kTrim);
  return m;
}

Mesh BuildMinivan() {
  CarShape s = Sedan(Rgb(120, 74, 152), 4.8f);
  s.width = 1.9f;
  s.wheelRadius = 0.36f;
  s.wheelWidth = 0.23f;
  s.wheelbase = 2.95f;
  s.clearance = 0.26f;
  s.belt = 0.98f;
  s.noseLength = 0.9f;
  s.hoodDrop = 0.16f;
  s.tailLength = 0.02f;
  s.trunkDrop = 0.0f;
  s.cabinZ = -0.35f;
  s.cabinLength = 3.95f;
  s.cabinTopLength = 3.1f;
  s.cabinTopShift = -0.35f;
  s.cabinHeight = 0.78f;
  s.cabinTopWidth = 0.9f;
  s.sideWindows = 3;
  Mesh m;
  AddCommonCar(m, s);
  return m;
}

Mesh BuildTruck() {
  Mesh m;
  const float length = 9.0f, width = 2.5f, hl = length * 0.5f, hw = width * 0.5f;
  const Color cab = Rgb(200, 52, 44), box = Rgb(224, 224, 216), stripe = Rgb(200, 52, 44);
  const float radius = 0.5f;
  // Chassis rails run the full length under cab and box.
  AddBox(m, kIdentity, {0, 0.7f, 0}, {1.1f, 0.36f, length - 0.4f}, kDarkTrim, kNoBottom);
  // Cab: a tall box with a wind deflector wedge on the roof.
  const float cabLen = 2.3f, cabZ = hl - cabLen * 0.5f;
  // The cab spans heights 0.75 to 2.95; the roof deflector below is placed at that same 2.95.
  const Corners cabK = BoxCorners({0, 1.85f, cabZ}, {width - 0.05f, 2.2f, cabLen});
  AddHexahedron(m, kIdentity, cabK, FaceColors(cab), kNoBottom);
  PanelOn(m, cabK, BoxFace::kFront, 0.06f, 0.94f, 0.5f, 0.92f, kGlassLight);
  PanelOnSides(m, cabK, 0.06f, 0.42f, 0.5f, 0.9f, kGlass);
  PanelOn(m, cabK, BoxFace::kFront, 0.3f, 0.7f, 0.16f, 0.34f, kDarkTrim);  // grille
  // Shifting the short top back by 0.52 leaves the rear nearly upright and puts the slope at the
  // front.
  AddTaperedBox(m, Translate(0, 2.95f, cabZ - 0.2f), width - 0.25f, 1.5f, width - 0.35f, 0.4f,
                0.45f, -0.52f, cab, kNoBottom);
  AddBox(m, kIdentity, {0, 0.82f, hl + 0.04f}, {width + 0.02f, 0.26f, 0.16f}, kTrim, kNoBottom);
  AddLightPair(m, hl + 0.01f, hw - 0.3f, 1.15f, {0.38f, 0.16f, 0.06f}, kHeadlight);
  for (float sign : {1.0f, -1.0f}) {  // mirrors on arms
    AddBox(m, kIdentity, {sign * (hw + 0.07f), 2.35f, hl - 0.3f}, {0.08f, 0.42f, 0.12f}, kDarkTrim,
           kNoBottom);
  }
  // Cargo box with a coloured band and split rear doors.
  const float boxFront = hl - cabLen - 0.12f, boxLen = boxFront + hl;
  // The box fills the length from 0.12 behind the cab to the rear end: z 2.08 to -4.5, so 6.58
  // long.
  const Corners boxK = BoxCorners({0, 2.3f, boxFront - boxLen * 0.5f}, {width, 2.4f, boxLen});
  AddHexahedron(m, kIdentity, boxK, FaceColors(box, Shade(box, 1.04f), box), kNoBottom);
  PanelOnSides(m, boxK, 0.03f, 0.97f, 0.1f, 0.22f, stripe);
  PanelOn(m, boxK, BoxFace::kBack, 0.495f, 0.505f, 0.03f, 0.97f, kTrim);
  AddBox(m, kIdentity, {0, 0.62f, -hl - 0.02f}, {width - 0.2f, 0.12f, 0.08f}, kTrim,
         kNoBottom);  // underrun bar
  AddLightPair(m, -hl - 0.01f, hw - 0.25f, 1.02f, {0.3f, 0.14f, 0.06f}, kTailLight);
  // One steered axle under the cab, two at the back.
  AddWheelPair(m, hw, hl - 1.25f, radius, 0.34f, 0.55f, 12);
  AddWheelPair(m, hw, -hl + 2.45f, radius, 0.34f, 0.55f, 12);
  // The rear axles are 1.15 apart, which leaves 0.15 between tyres of diameter 1.0. Moving one
  // axle means checking this gap.
  AddWheelPair(m, hw, -hl + 1.3f, radius, 0.34f, 0.55f, 12);
  return m;
}

Mesh BuildBus() {
  Mesh m;
  const float length = 11.0f, width = 2.5f, hl = length * 0.5f, hw = width * 0.5f;
  const Color upper = Rgb(240, 240, 234), lower = Rgb(30, 148, 146);
  const float bottom = 0.35f, top = 3.0f, radius = 0.5f;
  AddPrism(m, kIdentity,
           {{-hl, bottom},
            {hl, bottom},
            {hl, top - 0.22f},
            {hl - 0.25f, top},
            {-hl + 0.2f, top},
            {-hl, top - 0.18f}},
           width, upper, upper);
  // Coloured skirt on every side.
  PanelXBoth(m, hw, -hl, hl, bottom, 1.15f, lower);
  PanelZ(m, hl + 0.005f, -hw, hw, bottom, 1.0f, lower);
  PanelZ(m, -hl - 0.005f, -hw, hw, bottom, 1.1f, lower);
  // Side windows, with the doors on the kerb side (+x, the right when facing +z).
  const float winLo = 1.42f, winHi = 2.6f;
  for (int i = 0; i < 5; ++i) {
    // Windows are 1.6 long at a step of 1.78, leaving pillars of 0.18. The first spans 2.05 to
    // 3.65.
    const float z1 = 3.65f - static_cast<float>(i) * 1.78f, z0 = z1 - 1.6f;
    PanelX(m, -hw - 0.006f, z0, z1, winLo, winHi, kGlass);
    // Window 2 would span -1.51 to 0.09, where the middle door goes, so the door side leaves it
    // out.
    if (i != 2) PanelX(m, hw + 0.006f, z0, z1, winLo, winHi, kGlass);
  }
  PanelX(m, -hw - 0.006f, 4.0f, 5.1f, winLo, winHi, kGlass);                  // driver's window
  // The doors reach down over the skirt, which stands 0.005 off the side; 0.006 keeps them in
  // front of it.
  PanelX(m, hw + 0.006f, 3.95f, 5.2f, 0.45f, winHi, Shade(kGlass, 0.8f));     // front door
  PanelX(m, hw + 0.006f, -1.35f, -0.05f, 0.45f, winHi, Shade(kGlass, 0.8f));  // middle door
  // Front: big windscreen, destination board above it; rear window.
  PanelZ(m, hl + 0.006f, -hw + 0.1f, hw - 0.1f, 1.2f, 2.55f, kGlassLight);
  PanelZ(m, hl + 0.006f, -hw + 0.25f, hw - 0.25f, 2.6f, 2.76f, kDarkTrim);
  // Twice as far out as the dark board behind it, so the lit strip stays visible.
  PanelZ(m, hl + 0.012f, -hw + 0.45f, hw - 0.45f, 2.63f, 2.73f, Rgb(255, 176, 50));
  PanelZ(m, -hl - 0.006f, -hw + 0.2f, hw - 0.2f, 1.65f, 2.55f, kGlass);
  AddBox(m, kIdentity, {0, bottom + 0.12f, hl + 0.04f}, {width + 0.02f, 0.24f, 0.14f}, kTrim,
         kNoBottom);
  AddBox(m, kIdentity, {0, bottom + 0.12f, -hl - 0.04f}, {width + 0.02f, 0.24f, 0.14f}, kTrim,
         kNoBottom);
  AddLightPair(m, hl + 0.01f, hw - 0.3f, 0.8f, {0.36f, 0.14f, 0.05f}, kHeadlight);
  AddLightPair(m, -hl - 0.01f, hw - 0.22f, 1.3f, {0.2f, 0.36f, 0.05f}, kTailLight);
  // Air-conditioning pod on the roof.
  AddTaperedBox(m, Translate(0, top, -0.6f), 1.5f, 2.6f, 1.3f, 2.3f, 0.2f, 0.0f, Rgb(210, 212, 210),
                kNoBottom);
  AddWheelPair(m, hw, 3.35f, radius, 0.32f, bottom, 12);
  AddWheelPair(m, hw, -2.85f, radius, 0.32f, bottom, 12);
  return m;
}

}  // namespace

// The order must match the cases in BuildCar, which uses these names for its meshes. An invalid
// variant gives the first name without a warning. The strings are literals, so callers need not
// free them.
const char* CarVariantName(int variant) {
  static constexpr std::array<const char*, kCarVariantCount> kNames = {
      "sedan",  "saloon",       "hatchback", "sports", "suv",
      "pickup", "delivery_van", "minivan",   "truck",  "bus"};
  if (variant < 0 || variant >= kCarVariantCount) return kNames[0];
  return kNames[static_cast<size_t>(variant)];
}

engine::Mesh BuildCar(int variant) {
  if (variant < 0 || variant >= kCarVariantCount) {
    engine::Log::Warn("BuildCar: no car variant {} (0..{}); building variant 0", variant,
                      kCarVariantCount - 1);
    // Resetting the number, not just the mesh, makes the name below agree with what is built.
    variant = 0;
  }
  Mesh m;
  switch (variant) {
    case 0:
      m = BuildSedan(Rgb(196, 36, 44), 4.4f);
      break;
    case 1:
      m = BuildSedan(Rgb(176, 184, 194), 4.7f);
      break;
    case 2:
      m = BuildHatchback();
      break;
    case 3:
      m = BuildSportsCar();
      break;
    case 4:
      m = BuildSuv();
      break;
    case 5:
      m = BuildPickup();
      break;
    case 6:
      m = BuildDeliveryVan();
      break;
    case 7:
      m = BuildMinivan();
      break;
    case 8:
      m = BuildTruck();
      break;
    // Reached by variant 9. Raising kCarVariantCount without adding a case would also build a bus
    // here, and leave a null entry in kNames unless a name is added.
    default:
      m = BuildBus();
      break;
  }
  // Set after the switch, because each case replaces the whole mesh and would discard an earlier
  // name.
  m.name = std::string("car_") + CarVariantName(variant);
  m.Touch();
  return m;
}

}  // namespace content
