#pragma once
// The garage's writes to the profile. A purchase changes several keys at once (the coins and what
// they bought), and they must land together: StoreTogether is the one place that writes such a
// change, so a crash between two keys can never leave coins spent on nothing.
#include <string>
#include <variant>
#include <vector>

namespace game {

struct ProfileChange {
  std::string key;
  std::variant<int, float, std::string> value;
};

void StoreTogether(const std::vector<ProfileChange>& changes);

}  // namespace game
