#pragma once
// The HUD's pictures, drawn in code the first time they are asked for and shared afterwards.
// Icons are white on transparent so an Image's colour tints them; a few (coin, flame, broken
// glass, the rating faces) carry their own colours and are meant to be shown untinted.
//
// Names: "White", "Circle", "CircleButton", "Ring", "Dial", "GlowBar", "FadeUp", "FadeRight",
//   "Pause", "Play", "Home", "Retry", "Settings", "ArrowLeft", "ArrowRight", "Accelerator",
//   "Brake", "Nitro", "NitroColor", "SoundOn", "SoundOff", "MusicOn", "MusicOff", "Video",
//   "Coin", "Clock", "Snowflake", "Tilt", "Buttons", "SwitchOn", "SwitchOff", "BrokenGlass",
//   "EdgeCracks" (the chase view's cracks at the screen's edges),
//   "Face0" .. "Face4" (the rating faces, worst to best, in their own colours).
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace content::sprites {

// Every name Get knows.
const std::vector<std::string>& Names();

// The sprite of that name. An unknown name logs a warning and gives the plain white sprite,
// so a typo shows as a white box instead of nothing.
engine::SpritePtr Get(const std::string& name);

// A white panel with rounded corners made for a rectangle of w x h pixels (drawn at that size,
// so the corners stay round however the panel is tinted), lightly shaded from top to bottom
// and with a lighter rim. Sizes are clamped to 4..1024; the radius to half the shorter side.
engine::SpritePtr RoundedPanel(int width, int height, int radius);

// Drops every cached sprite (tests; a texture-quality change).
void ClearCache();

}  // namespace content::sprites
