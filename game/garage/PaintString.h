#pragma once
// The paint a bike wears, as the profile keeps it: "0" for the bike's designer colour, otherwise
// the four components r, g, b, a written in their shortest exact form ("1", "0.5") and separated
// by single spaces. Writing and reading never depend on the process's locale, so a written paint
// always reads back unchanged.
#include <string>

#include "engine/render/Texture.h"

namespace game {

std::string PaintString(const engine::Color& c);

// True when the first four pieces (split at every single space) are finite numbers; pieces after
// the fourth are ignored. On false `out` is left alone.
bool ParsePaintString(const std::string& text, engine::Color& out);

}  // namespace game
