#pragma once
// The player's game-services account as the game sees it: signing in, leaderboards, achievements
// and the platform's own screens for both. Every completion is called later, once, on the main
// thread (from the frame loop), never inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AchievementRecord {
  std::string id;
  bool completed = false;
  double percentCompleted = 0.0;  // 0..100
  std::string unlockedAt;         // UTC, "2026-12-23T00:14:01Z"; empty until completed
};

// One leaderboard or achievement the game defines, with what the platform's screens show of it.
struct GameServicesEntry {
  std::string id;
  std::string title;
  std::string description;
};

class GameServices {
 public:
  using Done = std::function<void(bool success)>;
  using AchievementsLoaded = std::function<void(const std::vector<AchievementRecord>&)>;

  virtual ~GameServices() = default;

  // Signs the local user in; `done` is called once with the outcome.
  virtual void Authenticate(Done done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
  // `percent` 100 completes the achievement; progress never goes back.
  virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
  // The player's record of every achievement of the game; empty while signed out.
  virtual void LoadAchievements(AchievementsLoaded loaded) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

}  // namespace platform
