#pragma once
// The garage's writes to the profile. A purchase changes several keys at once (the coins and what
// they bought), and they must land together: StoreTogether writes them as one transaction, so a
// crash or a failed write can never leave coins spent on nothing. False when nothing landed.
#include <string>
#include <variant>
#include <vector>

namespace game {

struct ProfileChange {
  std::string key;
  std::variant<int, float, std::string> value;
};

[[nodiscard]] bool StoreTogether(const std::vector<ProfileChange>& changes);

}  // namespace game
