#pragma once
// Stands in for whatever delivers house-advert data to a phone: reads a folder holding a short
// "house-ads.json" and its pictures, copies the pictures into the data folder under the names the
// garage looks for and writes the advert entries into the profile, all entries in one transaction.
// `lanesplit --house-ads DIR` runs it before the game starts; samples/house-ads is a ready folder.
//
//   {
//     "icons": [                                   at most two; slot i becomes "Icon<i>"
//       { "picture": "icon0.png", "package": "com.example.app", "name": "App", "link":
//       "https://..." }, { "picture": null, ... }                   no picture: "Icon<i>" is
//       removed
//     ],
//     "offline": [                                 full-screen adverts, "texture<i>"
//       { "picture": "poster0.png", "link": "https://..." }
//     ],
//     "totalcount": 3                              optional: overrides the number of offline
//     adverts (0 up to the pictures delivered)
//   }
//
// The entries are written as they stand (a delivery may well be wrong: the game checks what it
// reads). Picture names must stay inside the folder and name regular files (a symbolic link is
// refused: it could bring any readable file into the data folder); a missing picture, a value of
// the wrong kind or a count past the pictures delivered fails the delivery before anything is
// written. Keys it does not know are named in the log.
#include <string>

namespace platform {

inline constexpr const char* kHouseAdsFile = "house-ads.json";

// True when everything was delivered; otherwise `problem` says why (the first problem; the log
// names each). A folder that is not a delivery (bad JSON, a missing picture) changes nothing.
bool DeliverHouseAds(const std::string& folder, const std::string& dataFolder,
                     std::string* problem);

}  // namespace platform
