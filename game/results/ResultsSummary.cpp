/*
 * Turns the ride's mode and city numbers into a title and shows it with the stored coin balance
 * whenever the component is enabled.
 */
#include "game/results/ResultsSummary.h"

#include <string>

#include "engine/profile/Profile.h"
#include "engine/ui/Text.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"

namespace game {

// Out-of-range numbers are tolerated: (1, 3) gives "TWO WAY  -  SNOW", (1, 7) just "TWO WAY", and
// (9, 0) "RIDE  -  HIGHWAY".
std::string ResultsSummary::RideName(int mode, int city) {
  static const char* kModes[] = {"ONE WAY", "TWO WAY", "TIME ATTACK", "FREE RIDE"};
  static const char* kCities[] = {"HIGHWAY", "CITY", "BEACH", "SNOW"};
  const std::string m = mode >= 0 && mode < 4 ? kModes[mode] : "RIDE";
  if (city < 0 || city >= 4) return m;
  return m + "  -  " + kCities[city];
}

void ResultsSummary::OnEnable() {
  if (ModeText) ModeText->text = RideName(Constant::GameMode, Constant::CitySelection);
  if (BalanceText)
    BalanceText->text = std::to_string(engine::Profile::GetInt(ProfileKeys::Coin, 0));
}

void ResultsSummary::Reflect(engine::Reflector<ResultsSummary>&) {}

}  // namespace game
