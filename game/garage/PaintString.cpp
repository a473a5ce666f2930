/*
 * Converts a colour to four space-separated numbers and back with to_chars and from_chars, which
 * ignore the locale.
 */
#include "game/garage/PaintString.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

namespace {

std::string Shortest(float v) {
  // Negative zero compares equal to zero, so this assignment drops its sign.
  if (v == 0.0f) v = 0.0f;  // no "-0"
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool Piece(std::string_view text, float& out) {
  if (text.empty()) return false;
  float v = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole piece must be consumed, so "1x" fails although it starts with a number.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

std::string PaintString(const engine::Color& c) {
  return Shortest(c.r) + " " + Shortest(c.g) + " " + Shortest(c.b) + " " + Shortest(c.a);
}

bool ParsePaintString(const std::string& text, engine::Color& out) {
  std::string_view rest(text);
  float values[4];
  for (int i = 0; i < 4; ++i) {
    const size_t space = rest.find(' ');
    const std::string_view piece = rest.substr(0, space);
    // Two spaces in a row make an empty piece, which Piece refuses. Results collect in values, so
    // a late failure has not touched out.
    if (!Piece(piece, values[i])) return false;
    if (i < 3) {
      if (space == std::string_view::npos) return false;
      rest.remove_prefix(space + 1);
    }
  }
  out = engine::Color(values[0], values[1], values[2], values[3]);
  return true;
}

}  // namespace game
