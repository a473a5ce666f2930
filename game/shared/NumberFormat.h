#pragma once
// Numbers as the HUD shows them: the fixed formats "0", "0.0", "0.00", rounding halves away
// from zero, and never "-0".
#include <string>

namespace game {

std::string FormatFixed(double value, int decimals);

}  // namespace game
