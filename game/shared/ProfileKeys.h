#pragma once
// Every key of the player's profile, spelled once. Code reads and writes the profile only
// through these names, so a typo can never create a second, silent key. Odd spellings among them
// ("_FirstTimeStartGme") are keys in saved profiles and stay exactly as they are.
//
// Each key has one type for its whole life (noted beside it); the defaults that every reader
// uses are kept here too. Keys that carry a number (a bike, a city, a glove set, a slot) are
// composed by one rule: literal prefix, the number in plain decimal (a minus sign only for
// negatives, no leading zeros), then an optional literal suffix.
#include <string>
#include <string_view>

namespace game::ProfileKeys {

// Composes prefix + decimal(n) + suffix: ("Bike_", 3, "_MaxSpeed") gives "Bike_3_MaxSpeed".
std::string Compose(std::string_view prefix, int n, std::string_view suffix = {});

// Settings and markers.
inline constexpr const char* Controle = "Controle";  // int, 0 tilt, 1 buttons
inline constexpr const char* FirstTimeStartGme =
    "_FirstTimeStartGme";                                      // string, "" until the first ride
inline constexpr const char* Sound = "Sound";                  // int, 0 on, 1 off
inline constexpr const char* Music = "Music";                  // int, 0 on, 1 off
inline constexpr const char* PlayGamesAuth = "PlayGamesAuth";  // int, 1 signed in last time
inline constexpr const char* RideView = "RideView";            // int, 0 chase, 1 rider's eyes

// The value the first ride stores under FirstTimeStartGme.
inline constexpr const char* NotFirstTimeValue = "_NotFirstTime";

// Currency, progress and run records.
inline constexpr const char* Coin = "Coin_";                        // int
inline constexpr const char* Level = "level";                       // float, default LevelDefault
inline constexpr const char* ScoreOneWay = "Score_One_Way";         // float
inline constexpr const char* ScoreTwoWay = "Score_Two_Way";         // float
inline constexpr const char* ScoreTimeAttack = "Score_TimeAttack";  // float
inline constexpr const char* TotalDistance = "totaldistance_";      // float, km
inline constexpr const char* TotalCombo = "totalCombo_";            // int
inline constexpr const char* Nose = "nose";                         // float, default NoseDefault
inline constexpr const char* TotalNose = "TotalNose";               // int
inline constexpr const char* ContinuGame = "ContinuGame";           // int
inline constexpr const char* TotalBikeBuy = "TotalBikeBuy";  // int, default TotalBikeBuyDefault

inline constexpr float LevelDefault = 1.0f;
inline constexpr float NoseDefault = 5.0f;
inline constexpr int TotalBikeBuyDefault = 1;  // the free first bike counts

// Garage choices.
inline constexpr const char* SelectedBike = "SelectedBike";  // int
inline constexpr const char* GlovesIndex = "GlovesIndex";    // int

// Cross-promotion (supplied from outside the game; App_ID is the only one it writes).
inline constexpr const char* HaveAdIcon = "HaveAd_icon";  // string, default "0"
inline constexpr const char* TotalCount = "totalcount";   // int
inline constexpr const char* AppId = "App_ID";            // int

inline constexpr const char* BodyColorDefault = "0";  // paint string meaning "the record's colour"
inline constexpr const char* HaveAdIconDefault = "0";
inline constexpr const char* ApplinkDefault = "0";

// Composed keys. `i` is a bike's catalogue position, `id` its Bike_id, `c` a city, `g` a glove
// set, `n` a promotion slot.
std::string BikeLock(int i);              // int, "Bike_Lock_<i>"
std::string BikeMaxSpeed(int id);         // int, "Bike_<id>_MaxSpeed"
std::string BikeAcce(int id);             // int, "Bike_<id>_Acce"
std::string BikeHandling(int id);         // int, "Bike_<id>_Handling"
std::string BikeBraking(int id);          // int, "Bike_<id>_Braking"
std::string BikeMaxSpeedUpgrade(int id);  // int, "Bike_<id>_MaxSpeed_upgrade"
std::string BikeAcceUpgrade(int id);      // int, "Bike_<id>_Acce_upgrade"
std::string BikeHandlingUpgrade(int id);  // int, "Bike_<id>_Handling_upgrade"
std::string BikeBrakingUpgrade(int id);   // int, "Bike_<id>_Braking_upgrade"
std::string BikeBodyColor(int id);        // string, "Bike_<id>_Body_Color"
std::string City(int c);                  // int, "City_<c>"
std::string GlovesUnlock(int g);          // int, "Gloves_Unlock_<g>"
std::string ApplinkIcon(int n);           // string, "Applink_icon<n>"
std::string AppNameIconAds(int n);        // string, "AppName_Icon_Ads<n>"
std::string PackageName(int n);           // string, "PackageName<n>"
std::string Applink(int n);               // string, "Applink<n>", default ApplinkDefault

}  // namespace game::ProfileKeys
