/*
 * Carries the player's account from sign-in to reports. Start makes the handler the shared
 * Instance and signs in if the profile says so; the answer comes back through Instance to
 * OnSignIn, which updates the profile and the garage and then asks for the achievement list. That
 * list fills mUnlockedAchievements, which the unlock methods consult before reporting, and raises
 * the flags for speed achievements still open. Identifiers are compared with the GPGSIds values
 * when the list arrives, so GPGSIds::Configure has to run before that.
 */
#include "game/results/PlayGamesHandler.h"

#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/results/GPGSIds.h"
#include "game/shared/ProfileKeys.h"
#include "game/shared/Survivor.h"
#include "game/shared/UiCalls.h"
#include "game/shell/GarageLink.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceHub.h"

namespace game {

namespace {

// Asked of the hub on every call, so no reference to the services is kept here.
platform::GameServices& Games() { return platform::ServiceHub::Get().games(); }

// The garage's show buttons, when the garage is up.
void SetShowButtons(bool on) {
  // Sign-in answers can arrive in any scene; without a garage there are no buttons to change and
  // the call does nothing.
  if (GarageLink* garage = GarageLink::current) {
    SetInteractable(garage->ShowAchivementBtn, on);
    SetInteractable(garage->ShowLeaderBoardBtn, on);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and sign-in

void PlayGamesHandler::Awake() { duplicate_ = RemoveIfLaterDuplicate(this, Instance, waking_); }

// Instance is set before Authenticate, because the sign-in callback drops its answer while
// Instance is null.
void PlayGamesHandler::Start() {
  // A duplicate must neither take over Instance nor start a second sign-in.
  if (duplicate_) return;
  Instance = this;
  waking_ = nullptr;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // A profile without this key reads 0, so a new player is not signed in unasked.
  if (engine::Profile::GetInt(ProfileKeys::PlayGamesAuth, 0) == 1) Authenticate();
}

void PlayGamesHandler::OnDestroy() {
  // Both pointers are cleared only if they name this object, so a duplicate going away leaves the
  // survivor in place.
  if (Instance == this) Instance = nullptr;
  if (waking_ == this) waking_ = nullptr;
}

void PlayGamesHandler::Authenticate() {
  // The answer may come after this handler is gone (the app closing); it goes to the survivor.
  Games().Authenticate([](bool success) {
    // The lambda captures nothing, so it cannot hold a dangling handler; with no survivor the
    // answer is dropped and the profile stays as it was.
    if (Instance) Instance->OnSignIn(success);
  });
}

void PlayGamesHandler::StartInitilize() {
  if (engine::Profile::GetInt(ProfileKeys::PlayGamesAuth, 0) == 1) Authenticate();
}

// Read from the services each time instead of remembered, so it cannot lag behind their state.
bool PlayGamesHandler::Authenticated() const { return Games().IsAuthenticated(); }

void PlayGamesHandler::SignOut() {
  Authenticate();
  SetShowButtons(false);
  engine::Profile::SetInt(ProfileKeys::PlayGamesAuth, 0);
}

// A failure does not write PlayGamesAuth, so a 1 stored by an earlier sign-in stays and the next
// start of the app tries again.
void PlayGamesHandler::OnSignIn(bool success) {
  if (!success) {
    SetShowButtons(false);
    // The sign-in button read "SIGNED" while the attempt ran; it offers the sign-in again.
    if (GarageLink* garage = GarageLink::current; garage && garage->playGames_Sign_inOut_BTntext) {
      engine::Text* label = garage->playGames_Sign_inOut_BTntext;
      label->text = "SIGN IN";
      // The button is reached through its label, by searching the label object's parents.
      SetInteractable(label->gameObject()->GetComponentInParent<engine::Button>(), true);
    }
    engine::Log::Warn("Failed to sign in with game services.");
    return;
  }
  // Makes the next start of the app sign in by itself.
  engine::Profile::SetInt(ProfileKeys::PlayGamesAuth, 1);
  // The garage may have closed during the attempt; the sign-in still counts and the achievements
  // are still loaded.
  if (GarageLink* garage = GarageLink::current) {
    SetShowButtons(true);
    if (garage->playGames_Sign_inOut_BTntext)
      garage->playGames_Sign_inOut_BTntext->text = "SIGN OUT";
  }
  engine::Log::Info("Login successful!");
  Games().LoadAchievements([](const std::vector<platform::AchievementRecord>& records) {
    if (Instance) Instance->OnAchievementsLoaded(records);
  });
}

void PlayGamesHandler::OnAchievementsLoaded(
    const std::vector<platform::AchievementRecord>& records) {
  // With an empty list the map and the flags keep their earlier state.
  if (records.empty()) {
    engine::Log::Info("No achievements returned");
    return;
  }
  engine::Log::Info("Got {} achievement instances", records.size());
  for (const platform::AchievementRecord& a : records) {
    if (a.completed) {
      // A completed achievement never reaches the flag branches: a finished
      // achievement_airbus_speed goes into the map and leaves COntinueAccelration_200_flag as it
      // was, while an open one sets it to true.
      mUnlockedAchievements.emplace(a.id, true);
    } else if (a.id == GPGSIds::achievement_airbus_speed) {
      COntinueAccelration_200_flag = true;
    } else if (a.id == GPGSIds::achievement_ducati_speed) {
      COntinueAccelration_150_flag = true;
    } else if (a.id == GPGSIds::achievement_riders_speed) {
      COntinueAccelration_100_flag = true;
    } else if (a.id == GPGSIds::achievement_the_impossible_speed) {
      Overtaka_over_240 = true;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reports

void PlayGamesHandler::PostToLeaderboard(std::int64_t score, const std::string& id_) {
  // Reported even while signed out; the outcome is not used.
  Games().ReportScore(score, id_, nullptr);
}

// An id already in the map, loaded as complete or reported earlier, is not sent again. A call
// while signed out returns without recording anything, so the same unlock can still be reported
// after a sign-in.
void PlayGamesHandler::UnlockAchievement(const std::string& achId) {
  if (!Authenticated() || mUnlockedAchievements.count(achId)) return;
  Games().ReportProgress(achId, 100.0, nullptr);
  mUnlockedAchievements[achId] = true;
}

void PlayGamesHandler::UnlockIncrementAchievement(const std::string& achId, double val) {
  if (!Authenticated() || mUnlockedAchievements.count(achId)) return;
  Games().ReportProgress(achId, val, nullptr);
  mUnlockedAchievements[achId] = true;
}

// While signed out this does nothing; it does not start a sign-in.
void PlayGamesHandler::ShowLeaderboardUI() {
  if (Authenticated()) Games().ShowLeaderboardUI();
}

void PlayGamesHandler::ShowAchievementsUI() {
  if (Authenticated()) Games().ShowAchievementsUI();
}

// ---------------------------------------------------------------------------------------------
// Steering for scripts

std::string PlayGamesHandler::DebugTargetId() const {
  // With debugTarget "achievement_rookie" this gives the identifier configured for it; text that
  // is no constant name passes through unchanged.
  const std::string* value = GPGSIds::Find(debugTarget);
  return value ? *value : debugTarget;
}

void PlayGamesHandler::DebugUnlock() { UnlockAchievement(DebugTargetId()); }
void PlayGamesHandler::DebugIncrement(int percent) {
  UnlockIncrementAchievement(DebugTargetId(), percent);
}
// Goes out even while signed out, unlike the two unlock calls above.
void PlayGamesHandler::DebugPost(int score) { PostToLeaderboard(score, DebugTargetId()); }

void PlayGamesHandler::Reflect(engine::Reflector<PlayGamesHandler>& r) {
  r.Computed("Instance", [](const PlayGamesHandler&) { return engine::ObjectOf(Instance); })
      .Computed("Authenticated",
                [](const PlayGamesHandler& h) { return engine::Value(h.Authenticated()); })
      .Computed("mUnlockedAchievements",
                [](const PlayGamesHandler& h) {
                  // Lists the ids in the map's sorted order: none gives "[]", and "a" with "b"
                  // gives "[a, b]". A size above 1 means an id already follows the bracket, so a
                  // comma is needed.
                  std::string text = "[";
                  for (const auto& [id, on] : h.mUnlockedAchievements)
                    text += (text.size() > 1 ? ", " : "") + id;
                  return engine::Value(text + "]");
                })
      .Field("COntinueAccelration_200_flag", &PlayGamesHandler::COntinueAccelration_200_flag)
      .Field("COntinueAccelration_150_flag", &PlayGamesHandler::COntinueAccelration_150_flag)
      .Field("COntinueAccelration_100_flag", &PlayGamesHandler::COntinueAccelration_100_flag)
      .Field("Overtaka_over_240", &PlayGamesHandler::Overtaka_over_240)
      .Field("debugTarget", &PlayGamesHandler::debugTarget)
      .Method("Authenticate", &PlayGamesHandler::Authenticate)
      .Method("StartInitilize", &PlayGamesHandler::StartInitilize)
      .Method("SignOut", &PlayGamesHandler::SignOut)
      .Method("ShowLeaderboardUI", &PlayGamesHandler::ShowLeaderboardUI)
      .Method("ShowAchievementsUI", &PlayGamesHandler::ShowAchievementsUI)
      .Method("DebugUnlock", &PlayGamesHandler::DebugUnlock)
      .Method("DebugIncrement", &PlayGamesHandler::DebugIncrement)
      .Method("DebugPost", &PlayGamesHandler::DebugPost);
}

}  // namespace game
