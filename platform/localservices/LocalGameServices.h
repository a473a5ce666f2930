#pragma once
// Game services that live on this machine: one local player account, and the game's leaderboards
// and achievements kept in the profile database next to the player's own keys, under names of
// their own ("gs." ...) so they never mix with the game's key catalogue:
//
//   gs.player.id          string  random id of the local account, made at the first sign-in
//   gs.player.name        string  its display name (settings: gameServices.playerName)
//   gs.player.since       string  UTC time of the first sign-in
//   gs.lb.<id>.best       string  best score posted, in decimal (scores are 64-bit)
//   gs.lb.<id>.time       string  UTC time that best was posted
//   gs.ach.<id>.progress  float   percent reached, 0..100, never going back
//   gs.ach.<id>.unlocked  int     1 once completed
//   gs.ach.<id>.time      string  UTC time it was completed
//
// Signing in takes gameServices.signInDelaySeconds and fails while gameServices.signInFails is
// set. The signed-in state belongs to this run of the app, as on a phone the game asks again at
// each start. The leaderboard and achievement screens are lists on the service screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace platform {

class ServiceMailbox;

class LocalGameServices : public GameServices {
 public:
  explicit LocalGameServices(std::shared_ptr<ServiceMailbox> mailbox);

  // What the game defines, with the titles its screens show. Reports for identifiers outside it
  // are refused once it is set (until then anything is accepted).
  void SetCatalogue(std::vector<GameServicesEntry> leaderboards,
                    std::vector<GameServicesEntry> achievements);

  void Authenticate(Done done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ReportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double percent, Done done) override;
  void LoadAchievements(AchievementsLoaded loaded) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  // ---- What is stored (read straight from the profile) ----
  std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
  AchievementRecord Achievement(const std::string& achievementId) const;
  std::string PlayerName() const;
  std::string PlayerId() const;

  // The rows the screens show, one per entry of the catalogue.
  std::vector<std::string> LeaderboardRows() const;
  std::vector<std::string> AchievementRows() const;

  // A sign-out, for tests and a fresh start: the next call needs a new sign-in.
  void SignOutForTests() { signedIn_ = false; }

 private:
  bool Known(const std::vector<GameServicesEntry>& list, const std::string& id) const;
  void EnsureAccount();

  std::shared_ptr<ServiceMailbox> mailbox_;
  std::vector<GameServicesEntry> leaderboards_;
  std::vector<GameServicesEntry> achievements_;
  bool signedIn_ = false;
};

// "2026-12-23T00:14:01Z" for now.
std::string UtcNow();

}  // namespace platform
