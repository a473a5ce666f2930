#include "content/textures/Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "content/textures/GarageIcons.h"
#include "content/textures/Painter.h"
#include "engine/core/Log.h"

namespace content::sprites {

namespace {

using engine::Texture;
using glm::vec2;

constexpr float kPi = 3.14159265358979f;
constexpr int kIcon = 128;  // icons are drawn on a 128 x 128 grid
const Color kInk{1.0f, 1.0f, 1.0f, 1.0f};

// Textures of icons start transparent; the painter draws on them in grid units.
const Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// A tiny deterministic generator: the pictures must look the same every run and must never
// draw from the game's own random source (that would change the traffic).
struct Lcg {
  uint32_t s;
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence depends on the seed alone.
    s = s * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 then gives
    // 0 up to just below 1.
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Flips an outline left to right on the icon grid: x becomes 128 - x, so an arrow tip at (110, 64)
// lands at (18, 64). Walking the points backwards keeps the outline's winding, which a flip alone
// would reverse.
std::vector<vec2> Mirrored(const std::vector<vec2>& pts) {
  std::vector<vec2> out;
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({kIcon - it->x, it->y});
  return out;
}

void DrawWhite(Painter& p) { p.Clear(kInk); }

void DrawCircle(Painter& p) { p.Circle({64, 64}, 62, kInk); }

void DrawCircleButton(Painter& p) {
  p.Circle({64, 64}, 62, Color(0.78f, 0.78f, 0.78f, 1.0f));
  p.Circle({64, 64}, 56, kInk);
  p.ShadeVertical(Color(0.86f, 0.86f, 0.86f, 1), Color(1, 1, 1, 1));
}

void DrawRing(Painter& p) { p.Ring({64, 64}, 62, 50, kInk); }

// A speedometer dial: a 240-degree band with major and minor ticks.
void DrawDial(Painter& p) {
  const vec2 c{64, 64};
  p.Arc(c, 56, 6, -30, 210, Color(1, 1, 1, 0.9f));
  // Thirteen ticks 20 degrees apart, from 210 (i = 0) down to -30 (i = 12), so the first and last
  // sit at the band's ends. Even ones are major: seven long ticks with six short ones between
  // them.
  for (int i = 0; i <= 12; ++i) {
    const float a = (210.0f - 20.0f * i) * kPi / 180.0f;
    const vec2 dir{std::cos(a), std::sin(a)};
    const bool major = i % 2 == 0;
    p.Line(c + dir * (major ? 40.0f : 45.0f), c + dir * 50.0f, major ? 4.0f : 2.5f, kInk);
  }
}

// The dial's band alone; the HUD places the ticks and numbers for the dial's own range.
void DrawDialRim(Painter& p) { p.Arc({64, 64}, 56, 6, -30, 210, Color(1, 1, 1, 0.9f)); }

// A soft horizontal bar that glows towards its middle line and fades at its ends.
void DrawGlowBar(Painter& p) {
  p.Clear(kInk);
  const float h = static_cast<float>(p.height());
  const float w = static_cast<float>(p.width());
  p.MultiplyAlpha([&](vec2 q) {
    // d is 0 on the middle line and 1 at the top and bottom edges, so 1 - d * d falls off slowly
    // at first: halfway out it is still 0.75.
    const float d = std::abs(q.y - h * 0.5f) / (h * 0.5f);
    // Ramps from 0 to 1 over the 12 units next to either end; the inner min picks the nearer end.
    const float ends = std::min(1.0f, std::min(q.x, w - q.x) / 12.0f);
    return (1.0f - d * d) * ends;
  });
}

// Transparent at the bottom to opaque at the top: shades behind the top HUD row.
void DrawFadeUp(Painter& p) {
  p.Clear(kInk);
  const float h = static_cast<float>(p.height());
  p.MultiplyAlpha([&](vec2 q) { return (q.y / h) * (q.y / h); });
}

// Opaque on the left, clear on the right: a shade that lets a title sit over a picture.
void DrawFadeRight(Painter& p) {
  p.Clear(kInk);
  const float w = static_cast<float>(p.width());
  // Squaring makes the shade drop quickly: a quarter of the way across it is about 0.56, halfway
  // 0.25.
  p.MultiplyAlpha([&](vec2 q) { return (1.0f - q.x / w) * (1.0f - q.x / w); });
}

// A speed streak: a thin line, brightest at its head (the right end), fading to nothing behind
// and softly at its sides.
void DrawStreak(Painter& p) {
  p.Clear(kInk);
  const float h = static_cast<float>(p.height());
  const float w = static_cast<float>(p.width());
  p.MultiplyAlpha([&](vec2 q) {
    const float d = std::abs(q.y - h * 0.5f) / (h * 0.5f);
    const float along = q.x / w;
    // The two fades multiply, so on the middle line halfway along the alpha is 0.25, and off that
    // line it is lower still.
    return (1.0f - d * d) * along * along;
  });
}

// Clear in the middle, dark towards the edges and corners: the boost's vignette.
void DrawVignette(Painter& p) {
  p.Clear(kInk);
  const float w = static_cast<float>(p.width());
  const float h = static_cast<float>(p.height());
  p.MultiplyAlpha([&](vec2 q) {
    // Maps the picture to -1..1 on both axes, so the clear area stretches with the picture's shape
    // and becomes an ellipse on a wide one.
    const float x = q.x / w * 2.0f - 1.0f, y = q.y / h * 2.0f - 1.0f;
    // Dividing by the square root of 2 puts the corners at exactly 1. The middle of an edge is
    // then at about 0.71, which the next steps turn into an alpha of about 0.22, against 1 in the
    // corners.
    const float r = std::sqrt(x * x + y * y) / 1.41421356f;
    const float a = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
    return a * a;
  });
}

// A soft round glow, opaque in the centre.
void DrawGlow(Painter& p) {
  p.Clear(kInk);
  p.MultiplyAlpha([&](vec2 q) {
    // The centre and radius are fixed numbers that fit the kIcon square in this picture's recipe;
    // another size there would push the glow off centre.
    const float r = glm::length(q - vec2(64, 64)) / 64.0f;
    const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
    return a * a;
  });
}

void DrawPause(Painter& p) {
  p.RoundedRect({36, 28}, {56, 100}, 6, kInk);
  p.RoundedRect({72, 28}, {92, 100}, 6, kInk);
}

void DrawPlay(Painter& p) { p.Polygon({{40, 26}, {104, 64}, {40, 102}}, kInk); }

void DrawHome(Painter& p) {
  p.Polygon({{32, 22}, {96, 22}, {96, 68}, {64, 96}, {32, 68}}, kInk);
  p.Line({18, 62}, {64, 104}, 12, kInk);
  p.Line({64, 104}, {110, 62}, 12, kInk);
  // The door is cut last, because it has to go through the finished wall.
  p.RoundedRect({55, 22}, {73, 52}, 3, kInk, PaintMode::Erase);
}

// The arc leaves a gap from 0 to 60 degrees. It ends at angle 360, the point (100, 64), where the
// arrowhead's base is centred; the tip points up into the gap.
void DrawRetry(Painter& p) {
  p.Arc({64, 64}, 36, 13, 60, 360, kInk);
  p.Polygon({{84, 62}, {116, 62}, {100, 88}}, kInk);
}

void DrawSettings(Painter& p) {
  const vec2 c{64, 64};
  p.Circle(c, 36, kInk);
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4.0f;
    const vec2 d{std::cos(a), std::sin(a)};
    const vec2 n{-d.y, d.x};
    // A tooth that narrows from 22 wide at radius 30 to 16 wide at radius 54. Its base starts
    // inside the disc of radius 36, so no seam shows between them.
    p.Polygon({c + d * 30.0f - n * 11.0f, c + d * 54.0f - n * 8.0f, c + d * 54.0f + n * 8.0f,
               c + d * 30.0f + n * 11.0f},
              kInk);
  }
  // The hub hole comes after the teeth so that nothing painted later can fill it.
  p.Circle(c, 15, kInk, PaintMode::Erase);
}

// Both arrows come from this one outline; a change here alters the left one too, through Mirrored.
const std::vector<vec2> kArrowRight{{20, 50},  {64, 50}, {64, 22}, {110, 64},
                                    {64, 106}, {64, 78}, {20, 78}};

void DrawArrowRight(Painter& p) { p.Polygon(kArrowRight, kInk); }
void DrawArrowLeft(Painter& p) { p.Polygon(Mirrored(kArrowRight), kInk); }

// Traffic both ways: a half-height arrow to the right over one to the left.
void DrawTwoWay(Painter& p) {
  std::vector<vec2> right, left;
  for (const vec2& v : kArrowRight) right.push_back({v.x, 68.0f + (v.y - 22.0f) * 0.48f});
  for (const vec2& v : Mirrored(kArrowRight)) left.push_back({v.x, 20.0f + (v.y - 22.0f) * 0.48f});
  p.Polygon(right, kInk);
  p.Polygon(left, kInk);
}

// A tall, narrow pedal with grip ribs (the brake is the wide one).
void DrawAccelerator(Painter& p) {
  p.RoundedRect({40, 10}, {88, 118}, 12, kInk);
  for (int i = 0; i < 6; ++i) {
    // Ribs start at 24, 38 and so on to 94, and the last ends at 99, inside the pedal's 10 to 118.
    const float y = 24.0f + i * 14.0f;
    p.RoundedRect({50, y}, {78, y + 5}, 2.5f, kInk, PaintMode::Erase);
  }
}

// A wide, squat pedal.
void DrawBrake(Painter& p) {
  p.RoundedRect({22, 34}, {106, 94}, 12, kInk);
  for (int i = 0; i < 3; ++i) {
    const float y = 46.0f + i * 14.0f;
    p.RoundedRect({34, y}, {94, y + 6}, 3, kInk, PaintMode::Erase);
  }
}

// Flame outline shared by both nitro pictures.
const std::vector<vec2> kFlame{{36, 50}, {42, 78},  {52, 70}, {58, 96}, {64, 120},
                               {74, 92}, {84, 100}, {92, 76}, {92, 50}};
const std::vector<vec2> kFlameCore{{50, 48}, {57, 70}, {64, 88}, {71, 70}, {78, 48}};

// One colour has to show the inner flame, so the shape is built as paint, hole, paint: the outer
// flame, a cut through it, then a smaller flame inside the cut. The clear gap between the two is
// what makes the core readable once the icon is tinted.
void DrawNitro(Painter& p) {
  p.Circle({64, 44}, 28, kInk);
  p.Polygon(kFlame, kInk);
  p.Circle({64, 44}, 15, kInk, PaintMode::Erase);
  p.Polygon(kFlameCore, kInk, PaintMode::Erase);
  p.Circle({64, 42}, 8, kInk);
  p.Polygon({{57, 45}, {64, 66}, {71, 45}}, kInk);
}

// Here the layers are told apart by colour, not by gaps: each smaller, brighter shape is painted
// over the one before, so the order runs from the outside in.
void DrawNitroColor(Painter& p) {
  p.Circle({64, 44}, 28, Color(0.95f, 0.28f, 0.08f, 1));
  p.Polygon(kFlame, Color(0.95f, 0.28f, 0.08f, 1));
  p.Circle({64, 40}, 17, Color(1.0f, 0.66f, 0.12f, 1));
  p.Polygon({{47, 44}, {54, 68}, {64, 90}, {74, 68}, {81, 44}}, Color(1.0f, 0.66f, 0.12f, 1));
  p.Circle({64, 36}, 9, Color(1.0f, 0.95f, 0.6f, 1));
}

void DrawSpeaker(Painter& p) {
  p.Polygon({{20, 48}, {42, 48}, {66, 24}, {66, 104}, {42, 80}, {20, 80}}, kInk);
}

void DrawSoundOn(Painter& p) {
  DrawSpeaker(p);
  p.Arc({66, 64}, 20, 9, -48, 48, kInk);
  p.Arc({66, 64}, 38, 9, -48, 48, kInk);
}

void DrawSoundOff(Painter& p) {
  DrawSpeaker(p);
  p.Line({82, 48}, {110, 80}, 10, kInk);
  p.Line({82, 80}, {110, 48}, 10, kInk);
}

void DrawNote(Painter& p) {
  p.Circle({40, 34}, 15, kInk);
  p.Circle({90, 46}, 15, kInk);
  p.Line({52, 36}, {52, 98}, 8, kInk);
  p.Line({102, 48}, {102, 110}, 8, kInk);
  p.Polygon({{48, 84}, {106, 96}, {106, 114}, {48, 102}}, kInk);
}

void DrawMusicOn(Painter& p) { DrawNote(p); }

void DrawMusicOff(Painter& p) {
  DrawNote(p);
  // The wide erase clears a channel through the note first, so the thinner slash painted into it
  // stands apart from the note in the same colour.
  p.Line({16, 112}, {112, 16}, 20, kInk, PaintMode::Erase);
  p.Line({20, 108}, {108, 20}, 8, kInk);
}

void DrawVideo(Painter& p) {
  p.RoundedRect({14, 34}, {86, 94}, 10, kInk);
  p.Polygon({{84, 64}, {114, 40}, {114, 88}}, kInk);
  p.Polygon({{40, 48}, {66, 64}, {40, 80}}, kInk, PaintMode::Erase);
}

void DrawCoin(Painter& p) {
  p.Circle({64, 64}, 60, Color(0.80f, 0.52f, 0.06f, 1));
  p.Circle({64, 64}, 52, Color(1.0f, 0.78f, 0.16f, 1));
  p.Ring({64, 64}, 42, 37, Color(0.86f, 0.58f, 0.08f, 1));
  p.RoundedRect({56, 40}, {72, 88}, 6, Color(1.0f, 0.92f, 0.55f, 1));
}

void DrawClock(Painter& p) {
  p.Ring({64, 64}, 56, 46, kInk);
  p.Line({64, 64}, {64, 96}, 9, kInk);
  p.Line({64, 64}, {88, 56}, 9, kInk);
  p.Circle({64, 64}, 7, kInk);
}

void DrawSnowflake(Painter& p) {
  const vec2 c{64, 64};
  for (int i = 0; i < 6; ++i) {
    // Arms are 60 degrees apart, and the added quarter turn points the first one straight up.
    const float a = i * kPi / 3.0f + kPi / 2.0f;
    const vec2 d{std::cos(a), std::sin(a)};
    const vec2 n{-d.y, d.x};
    p.Line(c, c + d * 54.0f, 7, kInk);
    // The side twigs leave the arm 34 out. Adding n to d or taking it away sends them off at 45
    // degrees, and they end level with 46 on the arm, short of its tip at 54.
    const vec2 b = c + d * 34.0f;
    p.Line(b, b + (d + n) * 12.0f, 6, kInk);
    p.Line(b, b + (d - n) * 12.0f, 6, kInk);
  }
}

// A phone held sideways, tipped, with a curved arrow: the tilt control choice.
void DrawTilt(Painter& p) {
  const vec2 c{64, 58};
  const float a = -18.0f * kPi / 180.0f;
  // The phone's own axes after a clockwise turn of 18 degrees. corner() takes points measured from
  // the phone's centre along them, so frame and screen turn together and the rim stays even.
  const vec2 ax{std::cos(a), std::sin(a)}, ay{-std::sin(a), std::cos(a)};
  auto corner = [&](float x, float y) { return c + ax * x + ay * y; };
  p.Polygon({corner(-46, -24), corner(46, -24), corner(46, 24), corner(-46, 24)}, kInk);
  p.Polygon({corner(-38, -17), corner(38, -17), corner(38, 17), corner(-38, 17)}, kInk,
            PaintMode::Erase);
  p.Arc({64, 40}, 70, 7, 62, 118, kInk);
  p.Polygon({{26, 100}, {42, 112}, {42, 94}}, kInk);
}

// Two round steering buttons: the button control choice.
void DrawButtons(Painter& p) {
  p.Circle({34, 64}, 28, kInk);
  p.Circle({94, 64}, 28, kInk);
  p.Polygon({{22, 64}, {42, 50}, {42, 78}}, kInk, PaintMode::Erase);
  p.Polygon({{106, 64}, {86, 50}, {86, 78}}, kInk, PaintMode::Erase);
}

// The on/off switch of the settings: a pill with its knob at the right (on, green) or the left
// (off, grey). Drawn 2:1.
void DrawSwitch(Painter& p, bool on) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color track = on ? Color(0.1f, 0.78f, 0.36f, 1) : Color(0.42f, 0.45f, 0.5f, 1);
  p.RoundedRect({2, 2}, {w - 2, h - 2}, h * 0.5f - 2, track);
  p.ShadeVertical(Color(0.85f, 0.85f, 0.85f, 1), Color(1, 1, 1, 1));
  // In the 128 x 64 recipe the knob has radius 24 and its centre at x = 96 (on) or 32 (off). The
  // track ends at 126 and the knob at 120, which leaves a rim of 6. It is painted after the
  // shading and so stays plain white.
  const float r = h * 0.5f - 8;
  p.Circle({on ? w - h * 0.5f : h * 0.5f, h * 0.5f}, r, kInk);
}
void DrawSwitchOn(Painter& p) { DrawSwitch(p, true); }
void DrawSwitchOff(Painter& p) { DrawSwitch(p, false); }

// Shattered visor after a crash: cracks running out from an impact point, joined by broken
// rings, over a faint frost where the glass took the hit.
// The rating faces, worst (0) to best (4): a coloured disc from red to green with dark eyes and a
// mouth that goes from a deep frown to an open grin. They carry their own colours.
const Color kFaceInk(0.16f, 0.1f, 0.08f, 1.0f);

// Shared base of the faces. The eyes follow the shading so that it does not touch them, and each
// caller adds its mouth on top.
void FaceDisc(Painter& p, const Color& c) {
  p.Circle({64, 64}, 58, c);
  p.ShadeVertical(Color(0.82f, 0.82f, 0.82f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f));
  p.Circle({44, 76}, 8, kFaceInk);
  p.Circle({84, 76}, 8, kFaceInk);
}

void DrawFace0(Painter& p) {
  FaceDisc(p, Color(0.93f, 0.27f, 0.22f, 1.0f));
  // Angles 40 to 140 take the top of a circle, which curves as a frown; DrawFace3 uses 215 to 325,
  // the bottom, for a smile.
  p.Arc({64, 24}, 26, 8, 40, 140, kFaceInk);
}
void DrawFace1(Painter& p) {
  FaceDisc(p, Color(0.97f, 0.55f, 0.2f, 1.0f));
  p.Arc({64, 14}, 34, 7, 62, 118, kFaceInk);
}
void DrawFace2(Painter& p) {
  FaceDisc(p, Color(0.98f, 0.8f, 0.2f, 1.0f));
  p.Line({44, 40}, {84, 40}, 7, kFaceInk);
}
void DrawFace3(Painter& p) {
  FaceDisc(p, Color(0.62f, 0.82f, 0.24f, 1.0f));
  p.Arc({64, 56}, 24, 7, 215, 325, kFaceInk);
}
void DrawFace4(Painter& p) {
  FaceDisc(p, Color(0.25f, 0.78f, 0.36f, 1.0f));
  std::vector<vec2> grin;
  for (int i = 0; i <= 16; ++i) {
    // Runs from 180 to 360 degrees, the lower half circle from (36, 50) through (64, 22) to (92,
    // 50). The polygon's closing edge makes the straight upper lip.
    const float a = kPi + kPi * static_cast<float>(i) / 16.0f;
    grin.push_back(vec2(64, 50) + vec2(std::cos(a), std::sin(a)) * 28.0f);
  }
  p.Polygon(grin, kFaceInk);
}

// Works in three passes: frost, cracks, then rings. The cracks keep their corner points in rays,
// and the rings are drawn between those points.
void DrawBrokenGlass(Painter& p) {
  const vec2 hit{p.width() * 0.58f, p.height() * 0.56f};
  // Ten discs, radius 60 down to 6, lie on top of one another, so the faint white builds up
  // towards the hit.
  for (int r = 60; r > 0; r -= 6) p.Circle(hit, static_cast<float>(r), Color(1, 1, 1, 0.035f));
  // The fixed seed makes the pattern repeat. Every draw moves the sequence on, so adding, removing
  // or reordering a call to rng changes all the cracks after it.
  Lcg rng{20240611u};
  constexpr int kRays = 15;
  std::vector<std::vector<vec2>> rays(kRays);
  for (int i = 0; i < kRays; ++i) {
    // Rays are 24 degrees apart and shifted by at most 7.2 either way, so neighbours start at
    // least 9.6 degrees apart and in order, which the rings rely on to join adjacent cracks.
    float a = (i + rng.Range(-0.3f, 0.3f)) * 2.0f * kPi / kRays;
    vec2 at = hit;
    rays[i].push_back(at);
    const float reach = std::max(p.width(), p.height()) * rng.Range(0.45f, 0.8f);
    // len grows by random steps, so a crack stops at the first corner at or past its reach and may
    // overshoot by part of a step.
    for (float len = 0; len < reach;) {
      const float step = rng.Range(18.0f, 42.0f);
      a += rng.Range(-0.18f, 0.18f);
      const vec2 next = at + vec2(std::cos(a), std::sin(a)) * step;
      // A dark copy, shifted a little down and to the right, goes under the white line so the
      // crack also shows on a bright background.
      p.Line(at + vec2(1.5f, -1.5f), next + vec2(1.5f, -1.5f), 2.5f, Color(0, 0, 0, 0.25f));
      p.Line(at, next, len < 60 ? 3.0f : 2.0f, Color(1, 1, 1, 0.9f));
      at = next;
      len += step;
      rays[i].push_back(at);
    }
  }
  // These are corner numbers along the rays, not distances; index 0 is the hit itself. Steps
  // differ in length, so each ring comes out jagged.
  for (size_t ring : {2u, 4u, 7u}) {
    for (int i = 0; i < kRays; ++i) {
      if (rng.Next() < 0.3f) continue;  // broken rings look more natural than closed ones
      const auto& a = rays[i];
      const auto& b = rays[(i + 1) % kRays];
      // At 640 wide the shortest reach is 288, which takes at least 7 steps of up to 42, so corner
      // 7 exists. The size check matters if the picture is made smaller.
      if (a.size() > ring && b.size() > ring) p.Line(a[ring], b[ring], 1.5f, Color(1, 1, 1, 0.75f));
    }
  }
}

// The chase view's cracks: the screen is no windscreen, so they keep to its edges and corners,
// each a short burst reaching in from where it starts, leaving the middle clear.
void DrawEdgeCracks(Painter& p) {
  const float w = p.width(), h = p.height();
  Lcg rng{20270104u};
  const vec2 starts[] = {{0, 0},         {w, 0},         {0, h},         {w, h},
                         {w * 0.3f, 0},  {w * 0.78f, h}, {0, h * 0.55f}, {w, h * 0.35f},
                         {w * 0.62f, 0}, {w * 0.2f, h}};
  const vec2 middle{w * 0.5f, h * 0.5f};
  for (size_t s = 0; s < std::size(starts); ++s) {
    const vec2 from = starts[s];
    const bool corner = s < 4;
    const vec2 in = glm::normalize(middle - from);
    const float base = std::atan2(in.y, in.x);
    const int rays = corner ? 5 : 3;
    for (int i = 0; i < rays; ++i) {
      float a = base + (static_cast<float>(i) - (rays - 1) * 0.5f) * (corner ? 0.32f : 0.5f) +
                rng.Range(-0.12f, 0.12f);
      vec2 at = from;
      const float reach =
          std::min(w, h) * (corner ? rng.Range(0.28f, 0.5f) : rng.Range(0.14f, 0.26f));
      for (float len = 0; len < reach;) {
        const float step = rng.Range(10.0f, 22.0f);
        a += rng.Range(-0.22f, 0.22f);
        const vec2 next = at + vec2(std::cos(a), std::sin(a)) * step;
        const float fade = 1.0f - len / reach;
        p.Line(at + vec2(1.2f, -1.2f), next + vec2(1.2f, -1.2f), 2.0f, Color(0, 0, 0, 0.3f * fade));
        p.Line(at, next, 1.2f + 1.6f * fade, Color(1, 1, 1, 0.35f + 0.55f * fade));
        at = next;
        len += step;
      }
    }
  }
}

// The size belongs with the function: many of them use fixed coordinates that fit only the size
// listed beside them.
struct Recipe {
  int width;
  int height;
  std::function<void(Painter&)> draw;
};

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes{
      {"White", {4, 4, DrawWhite}},
      {"Circle", {kIcon, kIcon, DrawCircle}},
      {"CircleButton", {kIcon, kIcon, DrawCircleButton}},
      {"Ring", {kIcon, kIcon, DrawRing}},
      {"Dial", {kIcon, kIcon, DrawDial}},
      {"DialRim", {kIcon, kIcon, DrawDialRim}},
      {"GlowBar", {kIcon, 16, DrawGlowBar}},
      {"FadeUp", {4, 64, DrawFadeUp}},
      {"FadeRight", {64, 4, DrawFadeRight}},
      {"Streak", {64, 8, DrawStreak}},
      {"Vignette", {64, 36, DrawVignette}},
      {"Glow", {kIcon, kIcon, DrawGlow}},
      {"Pause", {kIcon, kIcon, DrawPause}},
      {"Play", {kIcon, kIcon, DrawPlay}},
      {"Home", {kIcon, kIcon, DrawHome}},
      {"Retry", {kIcon, kIcon, DrawRetry}},
      {"Settings", {kIcon, kIcon, DrawSettings}},
      {"ArrowLeft", {kIcon, kIcon, DrawArrowLeft}},
      {"ArrowRight", {kIcon, kIcon, DrawArrowRight}},
      {"TwoWay", {kIcon, kIcon, DrawTwoWay}},
      {"Accelerator", {kIcon, kIcon, DrawAccelerator}},
      {"Brake", {kIcon, kIcon, DrawBrake}},
      {"Nitro", {kIcon, kIcon, DrawNitro}},
      {"NitroColor", {kIcon, kIcon, DrawNitroColor}},
      {"SoundOn", {kIcon, kIcon, DrawSoundOn}},
      {"SoundOff", {kIcon, kIcon, DrawSoundOff}},
      {"MusicOn", {kIcon, kIcon, DrawMusicOn}},
      {"MusicOff", {kIcon, kIcon, DrawMusicOff}},
      {"Video", {kIcon, kIcon, DrawVideo}},
      {"Coin", {kIcon, kIcon, DrawCoin}},
      {"Clock", {kIcon, kIcon, DrawClock}},
      {"Snowflake", {kIcon, kIcon, DrawSnowflake}},
      {"Tilt", {kIcon, kIcon, DrawTilt}},
      {"Buttons", {kIcon, kIcon, DrawButtons}},
      {"SwitchOn", {kIcon, kIcon / 2, DrawSwitchOn}},
      {"SwitchOff", {kIcon, kIcon / 2, DrawSwitchOff}},
      {"BrokenGlass", {640, 360, DrawBrokenGlass}},
      {"EdgeCracks", {640, 360, DrawEdgeCracks}},
      // The garage's.
      {"Padlock", {kIcon, kIcon, garage_icons::DrawPadlock}},
      {"Wrench", {kIcon, kIcon, garage_icons::DrawWrench}},
      {"Paint", {kIcon, kIcon, garage_icons::DrawPaint}},
      {"Glove", {kIcon, kIcon, garage_icons::DrawGlove}},
      {"Trophy", {kIcon, kIcon, garage_icons::DrawTrophy}},
      {"Cart", {kIcon, kIcon, garage_icons::DrawCart}},
      {"Grid", {kIcon, kIcon, garage_icons::DrawGrid}},
      {"Showroom", {kIcon, kIcon, garage_icons::DrawShowroom}},
      {"Check", {kIcon, kIcon, garage_icons::DrawCheck}},
      {"Cross", {kIcon, kIcon, garage_icons::DrawCross}},
      {"Back", {kIcon, kIcon, garage_icons::DrawBack}},
      {"PlayLook", {256, 96, garage_icons::DrawPlayLook}},
      {"BuyLook", {256, 96, garage_icons::DrawBuyLook}},
      {"RideLook", {256, 96, garage_icons::DrawRideLook}},
      {"NoLook", {256, 96, garage_icons::DrawNoLook}},
      {"OkLook", {256, 96, garage_icons::DrawOkLook}},
      // The exit dialog's rating faces.
      {"Face0", {kIcon, kIcon, DrawFace0}},
      {"Face1", {kIcon, kIcon, DrawFace1}},
      {"Face2", {kIcon, kIcon, DrawFace2}},
      {"Face3", {kIcon, kIcon, DrawFace3}},
      {"Face4", {kIcon, kIcon, DrawFace4}},
  };
  return recipes;
}

// Holds the named pictures and the rounded panels side by side; panel keys start with "Panel", so
// no recipe should take a name of that form.
std::map<std::string, engine::SpritePtr>& Cache() {
  static std::map<std::string, engine::SpritePtr> cache;
  return cache;
}

// Painted when first drawn: the layout only needs the size, and a headless run draws nothing.
engine::SpritePtr Make(const std::string& name, const Recipe& recipe) {
  // The lambda keeps its own copy of the paint function, since it runs after Make has returned.
  auto tex = Texture::CreateDeferred(name, recipe.width, recipe.height, kClear,
                                     [draw = recipe.draw](Texture& t) {
                                       Painter painter(t);
                                       draw(painter);
                                     });
  return engine::Sprite::Create(name, tex);
}

}  // namespace

// Collected once, in the map's alphabetical order. Panels are not listed, because they have no
// recipe.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : Recipes()) out.push_back(name);
    return out;
  }();
  return names;
}

engine::SpritePtr Get(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto& recipes = Recipes();
  auto recipe = recipes.find(name);
  if (recipe == recipes.end()) {
    engine::Log::Warn("sprites: no picture named '{}', using plain white", name);
    // This recursion ends because "White" is in the table; removing that entry would make it
    // endless. The result is not stored under the unknown name, so each request for it warns
    // again.
    return Get("White");
  }
  return cache[name] = Make(name, recipe->second);
}

engine::SpritePtr RoundedPanel(int width, int height, int radius) {
  width = std::clamp(width, 4, 1024);
  height = std::clamp(height, 4, 1024);
  // Comes after the size clamps because its limit depends on them: a 100 x 40 panel asked for
  // radius 30 gets 20.
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  // Made from the clamped values, so requests that end up the same share one sprite: widths 1024
  // and 2000 give the same key.
  const std::string key =
      "Panel" + std::to_string(width) + "x" + std::to_string(height) + "r" + std::to_string(radius);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto tex = Texture::CreateDeferred(key, width, height, kClear, [radius](Texture& t) {
    Painter p(t);
    const vec2 lo{0, 0}, hi{static_cast<float>(t.width), static_cast<float>(t.height)};
    p.RoundedRect(lo, hi, static_cast<float>(radius), Color(0.9f, 0.9f, 0.9f, 1));
    p.ShadeVertical(Color(0.88f, 0.88f, 0.88f, 1), Color(1, 1, 1, 1));
    // Drawn after the shading, which would otherwise darken the rim along with the panel.
    p.RoundedRectOutline(lo, hi, static_cast<float>(radius), 2.0f, kInk);
  });
  return cache[key] = engine::Sprite::Create(key, tex);
}

// Later calls build new sprites, so one fetched before this is not the one Get returns afterwards.
void ClearCache() { Cache().clear(); }

}  // namespace content::sprites
