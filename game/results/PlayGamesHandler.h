#pragma once
// The gateway to the player's game-services account, alive for the whole app run: signing in,
// posting scores, unlocking achievements and opening the services' own leaderboard and
// achievement screens. It remembers which achievements are already complete, so each unlock is
// reported at most once per run of the app, and carries the flags, read by the ride, that say
// which speed achievements are still open.
//
// Completions arrive later on the main thread, possibly in another scene; the garage's controls
// are touched only while the garage is up (GarageLink).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace platform {
struct AchievementRecord;
}

namespace game {

class PlayGamesHandler : public engine::Behaviour {
  LS_BEHAVIOUR(PlayGamesHandler)

 public:
  static void Reflect(engine::Reflector<PlayGamesHandler>& r);

  static inline PlayGamesHandler* Instance = nullptr;
  // Achievements known to be complete or already reported in this run; never persisted.
  std::map<std::string, bool> mUnlockedAchievements;
  // Set once the loaded achievement list shows the matching achievement still open.
  bool COntinueAccelration_200_flag = false;
  bool COntinueAccelration_150_flag = false;
  bool COntinueAccelration_100_flag = false;
  bool Overtaka_over_240 = false;

  // A second handler brought by a later scene removes itself; the first one survives loads and
  // signs in at once when the player signed in last time.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Authenticate();
  // Signs in when "PlayGamesAuth" reads 1.
  void StartInitilize();
  bool Authenticated() const;
  // Despite the name: starts a fresh sign-in attempt, greys the garage's show buttons and stores
  // 0 under "PlayGamesAuth" (the attempt stores 1 again if it succeeds).
  void SignOut();
  void PostToLeaderboard(std::int64_t score, const std::string& id_);
  void UnlockAchievement(const std::string& achId);
  void UnlockIncrementAchievement(const std::string& achId, double val);
  void ShowLeaderboardUI();
  void ShowAchievementsUI();

  // ---- Steering for scenario scripts, whose calls carry at most a whole number ----
  // The identifier (a GPGSIds constant name, or an identifier as it stands) the Debug calls use.
  std::string debugTarget;
  void DebugUnlock();
  void DebugIncrement(int percent);
  void DebugPost(int score);

 private:
  void OnSignIn(bool success);
  void OnAchievementsLoaded(const std::vector<platform::AchievementRecord>& records);
  std::string DebugTargetId() const;

  bool duplicate_ = false;
  // The first one to wake in a scene that has two, until it starts and becomes the instance.
  static inline PlayGamesHandler* waking_ = nullptr;
};

}  // namespace game
