#include "game/shared/Amounts.h"

#include <algorithm>
#include <limits>

namespace game::Amounts {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<int>::max();
}  // namespace

int Clamp(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMax)); }

int Add(int amount, std::int64_t delta) {
  // Both operands are far inside 64 bits once the delta is held to what 32 bits can change.
  const std::int64_t bounded = std::clamp<std::int64_t>(delta, -2 * kMax - 2, 2 * kMax + 2);
  return Clamp(static_cast<std::int64_t>(amount) + bounded);
}

}  // namespace game::Amounts
