#pragma once
// What ships with the build rather than in code: the advert and game-services identifiers, the web
// addresses the game opens or checks, and the switches of the local stand-ins for those services
// (how long an advert takes to load, whether it or a sign-in fails), so a tester can walk every
// branch on the desktop.
//
// Read from a JSON file (settings.json in the platform's settings folder, on the desktop
// $XDG_CONFIG_HOME/lanesplit, unless the command line names another). A missing file means every
// default; a file that is not valid JSON logs why and means every default; a value of the wrong
// kind logs its name and keeps that one default. Unknown names are reported, since they are most
// likely typos.
//
//   {
//     "adverts": {
//       "applicationId": "...", "rewardedUnitId": "...",
//       "loadDelaySeconds": 2.0, "loadFails": false, "failureMessage": "No fill",
//       "videoSeconds": 10.0, "rewardAmount": 1.0, "rewardType": "Reward"
//     },
//     "gameServices": {
//       "signInFails": false, "signInDelaySeconds": 0.5, "playerName": "Rider",
//       "ids": { "leaderboard_one_way": "...", "achievement_rookie": "...", ... }
//     },
//     "connectivityCheckUrl": "...", "storePageUrl": "...", "developerPageUrl": "...",
//     "tester": { "openScreen": "advert" | "leaderboards" | "achievements" }
//   }
//
// The three addresses are empty unless a build or a player sets them: a game must not call a
// placeholder host. With no connectivity-check address the check makes no request and answers
// "online" on a later frame, as a device with a network would; an unset store or developer page
// opens nothing, with a log line.
#include <map>
#include <string>

namespace platform {

struct AdvertSettings {
  std::string applicationId = "lanesplit-local-app";
  std::string rewardedUnitId = "lanesplit-local-rewarded";
  float loadDelaySeconds = 2.0f;  // real seconds from a load request to its answer
  bool loadFails = false;         // every load answers "failed" with failureMessage
  std::string failureMessage = "No fill";
  float videoSeconds = 10.0f;  // how long the local advert runs before its reward
  double rewardAmount = 1.0;
  std::string rewardType = "Reward";
};

struct GameServicesSettings {
  bool signInFails = false;
  float signInDelaySeconds = 0.5f;
  std::string playerName = "Rider";
  // Identifier values by constant name ("achievement_rookie" -> the console's identifier). Names
  // left out keep the game's defaults.
  std::map<std::string, std::string> ids;
};

// Help for whoever checks the game by hand (or takes screenshots of it): a service screen opened
// as soon as it can be, without playing up to it. Empty: nothing opens by itself.
struct TesterSettings {
  std::string openScreen;
};

struct Settings {
  AdvertSettings adverts;
  GameServicesSettings gameServices;
  std::string connectivityCheckUrl;  // empty: no request, the check answers "online"
  std::string storePageUrl;          // empty: the rating faces open nothing
  std::string developerPageUrl;      // empty: more games opens nothing
  TesterSettings tester;

  // The settings in force for this run of the app (defaults until Load or SetCurrent).
  static const Settings& Current();
  static void SetCurrent(const Settings& settings);

  // Parses JSON text; `origin` names the source in log lines. Never fails: bad parts fall back.
  static Settings Parse(const std::string& json, const std::string& origin);
  // Reads a file; a missing one gives the defaults (with an info line, or a warning when
  // `mustExist` says the user named it).
  static Settings Load(const std::string& path, bool mustExist = false);
  // settings.json in the platform's settings folder (platform::UserFolders); empty when the
  // platform cannot tell one.
  static std::string DefaultPath();
};

}  // namespace platform
