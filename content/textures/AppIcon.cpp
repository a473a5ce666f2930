#include "content/textures/AppIcon.h"

#include <vector>

#include "content/textures/Painter.h"

namespace content {

namespace {

using glm::vec2;

const Color kSkyLow{0.98f, 0.62f, 0.26f, 1.0f};
const Color kRoad{0.20f, 0.21f, 0.25f, 1.0f};
const Color kGround{0.12f, 0.22f, 0.20f, 1.0f};
const Color kLine{1.0f, 1.0f, 1.0f, 1.0f};
const Color kBody{0.93f, 0.36f, 0.12f, 1.0f};
const Color kTyre{0.06f, 0.06f, 0.08f, 1.0f};
const Color kHelmet{1.0f, 0.92f, 0.70f, 1.0f};

}  // namespace

void DrawAppIcon(Painter& p) {
  // Shapes are laid out on a 128-unit square and scaled to the texture.
  const float s = static_cast<float>(p.width()) / 128.0f;
  auto at = [s](float x, float y) { return vec2(x * s, y * s); };
  const Color rider(0.12f, 0.13f, 0.18f, 1.0f);
  p.Clear(Color(0, 0, 0, 0));
  // The face: an evening sky, with the ground below the horizon (y = 60).
  p.RoundedRect(at(4, 4), at(124, 124), 24 * s, Color(0.16f, 0.20f, 0.40f, 1));
  p.ShadeVertical(Color(1.3f, 1.2f, 1.1f, 1), Color(0.6f, 0.6f, 0.75f, 1));
  p.RoundedRect(at(4, 4), at(124, 84), 24 * s, kGround);
  p.Polygon({at(4, 60), at(124, 60), at(124, 84), at(4, 84)}, Color(0.25f, 0.27f, 0.48f, 1));
  // The last of the sun along the horizon, fading upward.
  p.Polygon({at(4, 60), at(124, 60), at(124, 63), at(4, 63)}, kSkyLow);
  p.Polygon({at(4, 63), at(124, 63), at(124, 68), at(4, 68)},
            Color(kSkyLow.r, kSkyLow.g, kSkyLow.b, 0.55f));
  p.Polygon({at(4, 68), at(124, 68), at(124, 76), at(4, 76)},
            Color(kSkyLow.r, kSkyLow.g, kSkyLow.b, 0.2f));
  // The road, from the face's bottom edge to a point on the horizon, and its centre line's
  // dashes, shorter and thinner as they go away.
  p.Polygon({at(30, 4), at(98, 4), at(66, 60), at(62, 60)}, kRoad);
  p.Line(at(64, 57), at(64, 54), 1.5f * s, kLine);
  p.Line(at(64, 48), at(64, 42), 2.5f * s, kLine);
  p.RoundedRectOutline(at(4, 4), at(124, 124), 24 * s, 3 * s, Color(1, 1, 1, 0.25f));
  // The bike from behind: the rear tyre, the tail with its light, the bars and mirrors, and the
  // rider crouched over the tank.
  p.RoundedRect(at(56, 6), at(72, 38), 7 * s, kTyre);
  p.Polygon({at(44, 30), at(84, 30), at(78, 50), at(50, 50)}, kBody);
  p.RoundedRect(at(57, 38), at(71, 43), 2 * s, Color(1.0f, 0.15f, 0.1f, 1));
  p.Line(at(36, 60), at(92, 60), 4 * s, kTyre);
  p.Circle(at(34, 66), 5 * s, kTyre);
  p.Circle(at(94, 66), 5 * s, kTyre);
  p.Polygon({at(48, 48), at(80, 48), at(74, 78), at(54, 78)}, rider);
  p.Line(at(54, 74), at(40, 61), 7 * s, rider);
  p.Line(at(74, 74), at(88, 61), 7 * s, rider);
  p.Circle(at(64, 86), 13 * s, kHelmet);
  p.RoundedRect(at(53, 82), at(75, 90), 3 * s, Color(0.1f, 0.1f, 0.14f, 1));
}

}  // namespace content
