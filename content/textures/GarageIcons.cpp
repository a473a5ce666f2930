#include "content/textures/GarageIcons.h"

#include <cmath>

#include "content/textures/Painter.h"

namespace content::garage_icons {

namespace {

using glm::vec2;
const Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

// A wide plate with a lighter top edge, the base of every button face.
void Face(Painter& p, const Color& color) {
  const vec2 hi{static_cast<float>(p.width()), static_cast<float>(p.height())};
  p.RoundedRect({2, 2}, hi - vec2(2), 30, color);
  // Shading comes before the outline, so the rim keeps its even, half-transparent white instead of
  // darkening towards the bottom.
  p.ShadeVertical(Color(0.82f, 0.82f, 0.82f, 1), Color(1.08f, 1.08f, 1.08f, 1));
  p.RoundedRectOutline({2, 2}, hi - vec2(2), 30, 3, Color(1, 1, 1, 0.35f));
}

// Icons of a face sit in a 128-unit square at the face's middle.
vec2 Mid(Painter& p) { return {p.width() * 0.5f, p.height() * 0.5f}; }

}  // namespace

void DrawPadlock(Painter& p) {
  // The shackle is a half circle of radius 26 around x 64, so its legs continue down at x 38 and
  // 90. They end at y 58, inside the body whose top is at 66, which hides their round caps.
  p.Arc({64, 70}, 26, 10, 0, 180, kInk);
  p.Line({38, 70}, {38, 58}, 10, kInk);
  p.Line({90, 70}, {90, 58}, 10, kInk);
  p.RoundedRect({28, 18}, {100, 66}, 10, kInk);
  // The keyhole has to follow the body, or the body would fill it again.
  p.Circle({64, 46}, 7, kInk, PaintMode::Erase);
  p.Line({64, 44}, {64, 30}, 6, kInk, PaintMode::Erase);
}

void DrawWrench(Painter& p) {
  p.Line({36, 36}, {84, 84}, 16, kInk);
  p.Circle({92, 92}, 22, kInk);
  // This wedge starts at the centre of the head and opens to the upper right, which leaves the two
  // jaws.
  p.Polygon({{92, 92}, {120, 100}, {100, 120}}, kInk, PaintMode::Erase);
  p.Circle({92, 92}, 8, kInk, PaintMode::Erase);
  p.Circle({34, 34}, 13, kInk);
}

void DrawPaint(Painter& p) {
  // A spray can with a mist of dots.
  p.RoundedRect({34, 14}, {74, 88}, 8, kInk);
  p.RoundedRect({44, 88}, {64, 100}, 3, kInk);
  // Cuts a label window out of the can's body, which reaches past it on both sides.
  p.RoundedRect({40, 40}, {68, 62}, 4, kInk, PaintMode::Erase);
  const vec2 dots[] = {{86, 104}, {98, 96}, {92, 114}, {108, 108}, {104, 86}, {116, 96}};
  for (const vec2& d : dots) p.Circle(d, 5, kInk);
}

void DrawGlove(Painter& p) {
  p.RoundedRect({34, 20}, {94, 74}, 18, kInk);
  for (int f = 0; f < 4; ++f) {
    const float x = 40.0f + 14.0f * static_cast<float>(f);
    // The finger tops follow the distance from the middle of the hand: 96, 104, 104 and 96 for f
    // from 0 to 3. Their lower ends at y 56 sit inside the palm, so no gap shows.
    p.RoundedRect({x, 56}, {x + 11, 108.0f - std::abs(1.5f - f) * 8.0f}, 5.5f, kInk);
  }
  p.Line({36, 50}, {16, 76}, 14, kInk);
  p.RoundedRect({30, 8}, {98, 24}, 5, kInk);
}

void DrawTrophy(Painter& p) {
  p.Polygon({{34, 108}, {94, 108}, {86, 66}, {64, 52}, {42, 66}}, kInk);
  p.Ring({34, 90}, 16, 9, kInk);
  p.Ring({94, 90}, 16, 9, kInk);
  p.Line({64, 54}, {64, 30}, 10, kInk);
  p.RoundedRect({40, 14}, {88, 30}, 5, kInk);
}

void DrawCart(Painter& p) {
  p.Line({14, 100}, {32, 100}, 9, kInk);
  p.Line({32, 100}, {44, 46}, 9, kInk);
  p.Polygon({{38, 88}, {112, 88}, {102, 50}, {46, 50}}, kInk);
  p.Circle({52, 30}, 10, kInk);
  p.Circle({96, 30}, 10, kInk);
}

void DrawGrid(Painter& p) {
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      // The squares start at 22 and 68 and are 38 wide, which leaves a gap of 8 between them and
      // an equal margin of 22 on both sides of the 128 grid.
      const vec2 lo{22.0f + 46.0f * static_cast<float>(x), 22.0f + 46.0f * static_cast<float>(y)};
      p.RoundedRect(lo, lo + vec2(38), 9, kInk);
    }
}

void DrawShowroom(Painter& p) {
  // A garage door: a roof over a door of slats.
  p.Polygon({{10, 78}, {64, 114}, {118, 78}, {118, 66}, {64, 100}, {10, 66}}, kInk);
  for (int i = 0; i < 4; ++i) {
    // Slats start at y 18, 31, 44 and 57; each is 9 tall, leaving 4 pixels of gap.
    const float y = 18.0f + 13.0f * static_cast<float>(i);
    p.RoundedRect({30, y}, {98, y + 9}, 2, kInk);
  }
}

void DrawCheck(Painter& p) {
  p.Line({26, 66}, {52, 38}, 16, kInk);
  p.Line({52, 38}, {104, 92}, 16, kInk);
}

void DrawCross(Painter& p) {
  p.Line({32, 32}, {96, 96}, 16, kInk);
  p.Line({32, 96}, {96, 32}, 16, kInk);
}

void DrawBack(Painter& p) {
  p.Line({30, 64}, {98, 64}, 14, kInk);
  p.Line({30, 64}, {62, 96}, 14, kInk);
  p.Line({30, 64}, {62, 32}, 14, kInk);
}

void DrawPlayLook(Painter& p) {
  Face(p, Color(1.0f, 0.6f, 0.1f, 1));
  const vec2 m = Mid(p);
  p.Polygon({m + vec2(-16, -24), m + vec2(24, 0), m + vec2(-16, 24)}, kInk);
}

void DrawBuyLook(Painter& p) {
  Face(p, Color(0.12f, 0.68f, 0.32f, 1));
  const vec2 m = Mid(p) - vec2(64, 48) * 0.5f;
  // The cart, half size, in the middle.
  const float s = 0.5f;
  // Maps DrawCart's coordinates to the face: halved, moved to the centred 64 by 48 box, then
  // raised by 8. On a 256 by 96 face m is (96, 24), so the wheel at (52, 30) lands on (122, 47).
  auto at = [&](float x, float y) { return m + vec2(x, y) * s + vec2(0, 8); };
  p.Line(at(14, 100), at(32, 100), 6, kInk);
  p.Line(at(32, 100), at(44, 46), 6, kInk);
  p.Polygon({at(38, 88), at(112, 88), at(102, 50), at(46, 50)}, kInk);
  p.Circle(at(52, 30), 6, kInk);
  p.Circle(at(96, 30), 6, kInk);
}

void DrawRideLook(Painter& p) {
  Face(p, Color(1.0f, 0.6f, 0.1f, 1));
  const vec2 m = Mid(p);
  // Two chevrons: go.
  for (int i = 0; i < 2; ++i) {
    // The second chevron is the first moved 24 pixels right, with the tips at -4 and 20 from the
    // middle.
    const float x = -14.0f + 24.0f * static_cast<float>(i);
    p.Line(m + vec2(x - 10, 22), m + vec2(x + 10, 0), 10, kInk);
    p.Line(m + vec2(x + 10, 0), m + vec2(x - 10, -22), 10, kInk);
  }
}

void DrawNoLook(Painter& p) {
  Face(p, Color(0.36f, 0.4f, 0.48f, 1));
  const vec2 m = Mid(p);
  p.Line(m + vec2(-18, -18), m + vec2(18, 18), 10, kInk);
  p.Line(m + vec2(-18, 18), m + vec2(18, -18), 10, kInk);
}

void DrawOkLook(Painter& p) {
  Face(p, Color(1.0f, 0.6f, 0.1f, 1));
  const vec2 m = Mid(p);
  p.Line(m + vec2(-22, 0), m + vec2(-6, -16), 10, kInk);
  p.Line(m + vec2(-6, -16), m + vec2(24, 16), 10, kInk);
}

}  // namespace content::garage_icons
