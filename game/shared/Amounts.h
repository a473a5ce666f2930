#pragma once
// Coins and counters are whole amounts from 0 to the largest 32-bit int. Arithmetic on them
// saturates at both ends instead of wrapping: a balance near the limit stays at the limit when a
// run is paid in, and a count never turns negative.
#include <cstdint>

namespace game::Amounts {

// `amount` + `delta`, held within 0..INT32_MAX.
int Add(int amount, std::int64_t delta);

// `value` held within 0..INT32_MAX.
int Clamp(std::int64_t value);

}  // namespace game::Amounts
