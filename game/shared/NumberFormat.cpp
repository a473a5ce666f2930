#include "game/shared/NumberFormat.h"

#include <charconv>
#include <cmath>

#include "engine/core/ExactMath.h"

namespace game {

namespace {

bool NonFinite(double value, std::string& text) {
  if (std::isfinite(value)) return false;
  text = value > 0 ? "Infinity" : (value < 0 ? "-Infinity" : "NaN");
  return true;
}

}  // namespace

double RoundFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  const double scale = engine::ExactMath::PowerOfTen(decimals);
  const double rounded = std::round(value * scale) / scale;
  return rounded == 0.0 ? 0.0 : rounded;  // drops the sign of a negative zero
}

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  std::string text;
  if (NonFinite(value, text)) return text;
  // The HUD formats a number or two every frame: to_chars writes the exact decimal expansion, as
  // printf's "%.*f" does, without a format string to parse. A double has at most 309 digits
  // before the point; the usual few decimals fit on the stack.
  constexpr int kStackDecimals = 32;
  char stack[320 + kStackDecimals];
  std::string heap;
  char* buf = stack;
  size_t size = sizeof stack;
  if (decimals > kStackDecimals) {
    heap.resize(320 + static_cast<size_t>(decimals));
    buf = heap.data();
    size = heap.size();
  }
  const auto [end, ec] = std::to_chars(buf, buf + size, RoundFixed(value, decimals),
                                       std::chars_format::fixed, decimals);
  if (ec == std::errc()) text.assign(buf, end);
  return text;
}

std::string FloatText(float value) {
  std::string text;
  if (NonFinite(value, text)) return text;
  if (value == 0.0f) value = 0.0f;
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : FormatFixed(value, 2);
}

}  // namespace game
