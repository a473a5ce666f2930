/*
 * Builds the numbered profile keys: the functions pass their literal parts and a number to
 * Compose, which joins them into a new string. Stored values are found by these exact spellings,
 * so a changed literal leaves what was saved under the old key unread.
 */
#include "game/shared/ProfileKeys.h"

namespace game::ProfileKeys {

// Without a suffix the key ends at the number: ("City_", 2) gives "City_2".
std::string Compose(std::string_view prefix, int n, std::string_view suffix) {
  std::string key(prefix);
  key += std::to_string(n);  // plain decimal, '-' only for negatives
  key += suffix;
  return key;
}

std::string BikeLock(int i) { return Compose("Bike_Lock_", i); }
std::string BikeMaxSpeed(int id) { return Compose("Bike_", id, "_MaxSpeed"); }
std::string BikeAcce(int id) { return Compose("Bike_", id, "_Acce"); }
std::string BikeHandling(int id) { return Compose("Bike_", id, "_Handling"); }
std::string BikeBraking(int id) { return Compose("Bike_", id, "_Braking"); }
std::string BikeMaxSpeedUpgrade(int id) { return Compose("Bike_", id, "_MaxSpeed_upgrade"); }
std::string BikeAcceUpgrade(int id) { return Compose("Bike_", id, "_Acce_upgrade"); }
std::string BikeHandlingUpgrade(int id) { return Compose("Bike_", id, "_Handling_upgrade"); }
std::string BikeBrakingUpgrade(int id) { return Compose("Bike_", id, "_Braking_upgrade"); }
std::string BikeBodyColor(int id) { return Compose("Bike_", id, "_Body_Color"); }
std::string City(int c) { return Compose("City_", c); }
std::string GlovesUnlock(int g) { return Compose("Gloves_Unlock_", g); }
// The promotion keys have no underscore before the number: slot 2 gives "Applink_icon2".
std::string ApplinkIcon(int n) { return Compose("Applink_icon", n); }
std::string AppNameIconAds(int n) { return Compose("AppName_Icon_Ads", n); }
std::string PackageName(int n) { return Compose("PackageName", n); }
std::string Applink(int n) { return Compose("Applink", n); }

}  // namespace game::ProfileKeys
