/*
 * Paints a small landscape for each environment number, on a 408 by 208 texture. ViewOf picks the
 * colours and the scenery, and Draw lays the picture down from back to front: sky, land, scenery,
 * road, then snow banks where there are pines. Road pieces go through Ground, which puts flat
 * coordinates into perspective, while the scenery is placed directly in pixels relative to the
 * horizon. RoadPreview only registers this work with a deferred texture, so the painting happens
 * later through the callback.
 */
#include "content/textures/RoadPreviews.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/models/MeshBuilder.h"
#include "content/textures/Painter.h"

namespace content {

namespace {

using glm::vec2;

constexpr int kWidth = 408, kHeight = 208;  // twice the card's picture, so it stays crisp
constexpr float kHorizon = 0.6f;            // of the height, from the bottom

enum class Scenery { Hills, Skyline, Sea, Pines };

// What one environment looks like from the saddle. The colours follow the ride's own road and
// land; the snow's sky is a pale grey-blue rather than the ride's white fog, so the card keeps
// a horizon.
struct View {
  Color skyTop, skyLow, landFar, landNear, asphalt, paint, edge;
  Scenery scenery;
};

// The values fill View by position, so they must keep the order of its members: two sky colours,
// far land before near land, asphalt, paint, edge and scenery. An unknown number falls through to
// the highway.
View ViewOf(int environment) {
  switch (environment) {
    case 1:  // city
      return {Rgb(108, 128, 160), Rgb(188, 196, 210), Rgb(128, 126, 124), Rgb(150, 148, 144),
              Rgb(70, 72, 78),    Rgb(236, 236, 230), Rgb(242, 196, 52),  Scenery::Skyline};
    case 2:  // beach
      return {Rgb(70, 146, 214), Rgb(196, 222, 238), Rgb(222, 200, 152), Rgb(232, 214, 168),
              Rgb(92, 92, 96),   Rgb(244, 244, 238), Rgb(244, 198, 56),  Scenery::Sea};
    case 3:  // snow
      return {Rgb(132, 152, 182), Rgb(214, 222, 234), Rgb(222, 230, 242), Rgb(246, 248, 252),
              Rgb(64, 68, 78),    Rgb(236, 240, 244), Rgb(240, 194, 56),  Scenery::Pines};
    default:  // highway
      return {Rgb(92, 160, 214), Rgb(196, 226, 220), Rgb(88, 138, 64),  Rgb(110, 158, 76),
              Rgb(76, 78, 84),   Rgb(240, 240, 234), Rgb(244, 196, 50), Scenery::Hills};
  }
}

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

// Horizontal bands blending from `bottom` at y0 to `top` at y1.
void Gradient(Painter& p, float y0, float y1, const Color& bottom, const Color& top) {
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    const float a = static_cast<float>(i) / kBands, b = static_cast<float>(i + 1) / kBands;
    // Each band reaches one pixel into the next, which is then drawn over it. Without the overlap,
    // the soft edges at fractional heights would leave faint seams between bands.
    p.RoundedRect({0, y0 + (y1 - y0) * a}, {static_cast<float>(p.width()), y0 + (y1 - y0) * b + 1},
                  0, Mix(bottom, top, (a + b) * 0.5f));
  }
}

// The ground plane in perspective: a point `x` pixels off the middle at the bottom edge and `z`
// steps into the distance.
vec2 Ground(float x, float z) {
  // f is the scale at that depth. At z 0 a point is on the bottom edge at full offset; at z 1 it
  // has half the offset and is halfway to the horizon, at y 62.4 of 124.8. The horizon itself is
  // approached but not reached.
  const float f = 1.0f / (1.0f + z);
  return {kWidth * 0.5f + x * f, kHeight * kHorizon * (1.0f - f)};
}

// Lines of constant x or constant z stay straight under Ground, so projecting the four corners is
// enough.
void Quad(Painter& p, float x0, float x1, float z0, float z1, const Color& c) {
  p.Polygon({Ground(x0, z0), Ground(x1, z0), Ground(x1, z1), Ground(x0, z1)}, c);
}

void Hills(Painter& p, const View& v, float horizon) {
  const Color far = Mix(v.landFar, v.skyLow, 0.45f), near = Mix(v.landFar, Rgb(40, 70, 40), 0.3f);
  // The centres lie below the horizon, so only the caps rise above it: 30 pixels here and 12 for
  // the nearer row, which is drawn second to stand in front.
  for (float x : {20.0f, 150.0f, 300.0f, 400.0f}) p.Circle({x, horizon - 40}, 70, far);
  for (float x : {-10.0f, 110.0f, 360.0f}) p.Circle({x, horizon - 60}, 72, near);
}

void Skyline(Painter& p, const View& v, float horizon) {
  const Color far = Mix(Rgb(84, 92, 112), v.skyLow, 0.35f), near = Rgb(66, 72, 88);
  const Color window = Rgb(250, 214, 120);
  const float heights[] = {46, 70, 38, 88, 56, 30, 64, 96, 42, 74, 52, 34, 80, 58};
  for (int i = 0; i < 14; ++i) {
    const float x = -6.0f + 30.0f * static_cast<float>(i), h = heights[i] * 0.8f;
    p.RoundedRect({x, horizon - 2}, {x + 26, horizon + h * 0.7f}, 1, far);
  }
  for (int i = 0; i < 9; ++i) {
    // Stepping through the heights by 5 gives 0, 5, 10, 1, 6 and so on. Since 5 and 14 share no
    // factor, the nine near towers use nine different entries, in another order than the far row.
    const float x = -12.0f + 48.0f * static_cast<float>(i), h = heights[(i * 5) % 14];
    // This drops the towers at x 132, 180 and 228.
    const bool side = x < kWidth * 0.32f || x > kWidth * 0.6f;  // the road's gap stays open
    if (!side) continue;
    p.RoundedRect({x, horizon - 2}, {x + 40, horizon + h}, 2, near);
    // Windows sit on a grid inside the tower, and the remainder test leaves some of them dark in a
    // pattern that is the same on each run.
    for (float wy = horizon + 10; wy < horizon + h - 8; wy += 14)
      for (float wx = x + 6; wx < x + 34; wx += 11)
        if (static_cast<int>(wx * 7 + wy * 3) % 5 != 0)
          p.RoundedRect({wx, wy}, {wx + 5, wy + 6}, 0, window);
  }
}

void Sea(Painter& p, const View& v, float horizon) {
  const Color water = Rgb(40, 132, 188), foam = Rgb(236, 246, 250);
  p.RoundedRect({0, horizon - 18}, {kWidth * 0.42f, horizon + 1}, 0, water);
  // The foam goes over the lower edge of the water, so it must come second.
  p.RoundedRect({0, horizon - 20}, {kWidth * 0.42f, horizon - 17}, 0, foam);
  p.Circle({kWidth * 0.78f, horizon + 52}, 22, Rgb(255, 236, 170));  // the sun
  // A palm on the right: a leaning trunk and a crown of fronds.
  const vec2 foot{kWidth * 0.86f, horizon - 34}, top{kWidth * 0.9f, horizon + 56};
  p.Line(foot, top, 7, Rgb(120, 92, 60));
  for (float a : {10.0f, 50.0f, 100.0f, 150.0f, 190.0f}) {
    const float r = glm::radians(a);
    // Flattening by 0.6 and subtracting 0.35 makes the crown droop: the frond at 10 degrees ends
    // about 11 pixels below the top of the trunk, the one at 100 degrees about 11 above.
    p.Line(top, top + vec2(std::cos(r), std::sin(r) * 0.6f - 0.35f) * 46.0f, 6, Rgb(44, 120, 70));
  }
  (void)v;
}

void Pine(Painter& p, vec2 foot, float height, const Color& needles, const Color& snow) {
  const float w = height * 0.42f;
  for (int tier = 0; tier < 3; ++tier) {
    // Tiers start at 0.12, 0.40 and 0.68 of the height, and each is 0.42 tall, so a tier begins
    // below the tip of the one under it. The last tip ends at 1.10 times `height`.
    const float y0 = foot.y + height * (0.12f + 0.28f * static_cast<float>(tier));
    const float half = w * (1.0f - 0.25f * static_cast<float>(tier));
    const vec2 tip{foot.x, y0 + height * 0.42f};
    p.Polygon({{foot.x - half, y0}, {foot.x + half, y0}, tip}, needles);
    // Snow on each tier's upper slopes.
    p.Polygon({{foot.x - half * 0.45f, y0 + height * 0.24f},
               {foot.x + half * 0.45f, y0 + height * 0.24f},
               tip},
              snow);
  }
  // Reaches 0.14 of the height, slightly into the lowest tier, so the trunk and the needles join.
  p.RoundedRect({foot.x - 2, foot.y}, {foot.x + 2, foot.y + height * 0.14f}, 0, Rgb(70, 54, 44));
}

void Pines(Painter& p, const View& v, float horizon) {
  // Blue-grey mountains with white peaks behind the forest.
  const Color rock = Rgb(128, 142, 166), cap = Rgb(244, 247, 252);
  // Each pair is the peak's x and its height above the horizon. At 0.66 of that height the rock is
  // 30.6 pixels wide to each side, so a cap of 30 just fits.
  const float peaks[][2] = {{40, 64}, {150, 84}, {270, 58}, {370, 76}};
  for (const auto& pk : peaks) {
    p.Polygon({{pk[0] - 90, horizon}, {pk[0] + 90, horizon}, {pk[0], horizon + pk[1]}}, rock);
    p.Polygon({{pk[0] - 30, horizon + pk[1] * 0.66f},
               {pk[0] + 30, horizon + pk[1] * 0.66f},
               {pk[0], horizon + pk[1]}},
              cap);
  }
  const Color needles = Rgb(34, 78, 60);
  for (float x : {14.0f, 44.0f, 78.0f, 110.0f}) Pine(p, {x, horizon - 14}, 64, needles, v.landNear);
  for (float x : {300.0f, 334.0f, 366.0f, 398.0f})
    Pine(p, {x, horizon - 14}, 62, needles, v.landNear);
  // Falling snow.
  for (int i = 0; i < 40; ++i) {
    // The remainders scatter the flakes without a random generator, so the picture repeats
    // exactly. Flake 0 lands at x 11 and flake 1 at x 48, 53 pixels higher.
    const float x = std::fmod(37.0f * static_cast<float>(i) + 11.0f, static_cast<float>(kWidth));
    const float y = horizon - 20 + std::fmod(53.0f * static_cast<float>(i), kHeight - horizon + 20);
    p.Circle({x, y}, i % 3 == 0 ? 2.6f : 1.8f, Color(1, 1, 1, 0.9f));
  }
}

void Road(Painter& p, const View& v) {
  // Half the road's width at the bottom edge, and the depth where it ends. At z 80 the half width
  // has shrunk to about 2 pixels, under 2 pixels below the horizon.
  constexpr float kHalf = 170.0f, kFar = 80.0f;
  const Color verge = Mix(v.landNear, v.asphalt, 0.25f);
  // Wider than the asphalt and painted first, so a strip of it stays visible on each side.
  Quad(p, -kHalf - 18, kHalf + 18, 0, kFar, verge);
  Quad(p, -kHalf, kHalf, 0, kFar, v.asphalt);
  for (float x : {-kHalf + 10, kHalf - 10}) Quad(p, x - 4, x + 4, 0, kFar, v.paint);
  Quad(p, -4, 4, 0, kFar, v.edge);  // the centre line between the two directions
  // Dashes are 0.5 long in every 1.1 of depth, so they shorten and crowd together towards the
  // horizon.
  for (float lane : {-kHalf * 0.5f, kHalf * 0.5f})
    for (float z = 0.15f; z < 30.0f; z += 1.1f) Quad(p, lane - 3, lane + 3, z, z + 0.5f, v.paint);
}

void Draw(Painter& p, int environment) {
  const View v = ViewOf(environment);
  const float horizon = kHeight * kHorizon;
  Gradient(p, horizon, kHeight, v.skyLow, v.skyTop);
  // Runs one pixel past the horizon to cover the soft lower edge of the sky.
  Gradient(p, 0, horizon + 1, v.landNear, v.landFar);
  switch (v.scenery) {
    case Scenery::Hills:
      Hills(p, v, horizon);
      break;
    case Scenery::Skyline:
      Skyline(p, v, horizon);
      break;
    case Scenery::Sea:
      Sea(p, v, horizon);
      break;
    case Scenery::Pines:
      Pines(p, v, horizon);
      break;
  }
  Road(p, v);
  if (v.scenery == Scenery::Pines) {
    // Ploughed banks along both sides of the road.
    const Color bank = Rgb(250, 251, 253), shade = Rgb(200, 212, 230);
    for (float s : {-1.0f, 1.0f}) {
      // The shade covers offsets 174 to 206 and the bank 184 to 208, leaving a darker strip on the
      // side facing the road. Both overlap the verge, so they must follow Road.
      Quad(p, s * 190 - 16, s * 190 + 16, 0, 80, shade);
      Quad(p, s * 196 - 12, s * 196 + 12, 0, 80, bank);
    }
  }
}

}  // namespace

engine::SpritePtr RoadPreview(int environment) {
  const std::string name = "RoadPreview" + std::to_string(environment);
  auto tex = engine::Texture::CreateDeferred(name, kWidth, kHeight, Color(0, 0, 0, 0),
                                             [environment](engine::Texture& t) {
                                               Painter p(t);
                                               Draw(p, environment);
                                             });
  return engine::Sprite::Create(name, tex);
}

}  // namespace content
