#include "game/shared/NumberFormat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace game {

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return value > 0 ? "Infinity" : (value < 0 ? "-Infinity" : "NaN");
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale) / scale;
  if (rounded == 0.0) rounded = 0.0;  // drops the sign of a negative zero
  return fmt::format("{:.{}f}", rounded, decimals);
}

std::string FloatText(float value) {
  if (!std::isfinite(value)) return value > 0 ? "Infinity" : (value < 0 ? "-Infinity" : "NaN");
  if (value == 0.0f) value = 0.0f;
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : FormatFixed(value, 2);
}

}  // namespace game
