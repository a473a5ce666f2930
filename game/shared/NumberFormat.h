#pragma once
// Numbers as the HUD shows them: the fixed formats "0", "0.0", "0.00", rounding halves away
// from zero, and never "-0".
#include <string>

namespace game {

std::string FormatFixed(double value, int decimals);

// The number FormatFixed(value, decimals) shows, as a double: two values with the same rounding
// show the same text.
double RoundFixed(double value, int decimals);

// A float as plain text in its shortest exact form, whatever the locale: 120 reads "120", a half
// "0.5". The garage shows statistics and best scores this way.
std::string FloatText(float value);

}  // namespace game
