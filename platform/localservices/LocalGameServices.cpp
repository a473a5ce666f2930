/*
 * Keeps a player account, best scores and achievement progress in the profile and answers the
 * game's calls through the mailbox. Authenticate sets the signed-in flag that the report, load and
 * screen methods test. Reports write to the profile at once and post only their result. BestScore
 * and Achievement read the stored values back, both for the reports to compare against and for the
 * rows on the screens, so the handling of odd stored values lives in those two.
 */
#include "platform/localservices/LocalGameServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/profile/Profile.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/DeviceId.h"
#include "platform/services/ServiceMailbox.h"
#include "platform/services/Settings.h"

namespace platform {

using engine::Profile;

namespace {

// These strings, and those built below, are the storage format: after a change, values saved under
// the old keys are no longer found.
constexpr const char* kPlayerId = "gs.player.id";
constexpr const char* kPlayerName = "gs.player.name";
constexpr const char* kPlayerSince = "gs.player.since";

std::string BestKey(const std::string& id) { return "gs.lb." + id + ".best"; }
std::string BestTimeKey(const std::string& id) { return "gs.lb." + id + ".time"; }
std::string ProgressKey(const std::string& id) { return "gs.ach." + id + ".progress"; }
std::string UnlockedKey(const std::string& id) { return "gs.ach." + id + ".unlocked"; }
std::string UnlockTimeKey(const std::string& id) { return "gs.ach." + id + ".time"; }

// "2026-12-23T00:14:01Z" -> "2026-12-23 00:14 UTC" for the screens.
std::string Readable(const std::string& utc) {
  // The cuts are by position: characters 0 to 9 are the date and 11 to 15 the hour and minute,
  // hence the minimum of 16. Shorter text, such as an empty time, comes back unchanged.
  if (utc.size() < 16) return utc;
  return utc.substr(0, 10) + " " + utc.substr(11, 5) + " UTC";
}

std::string Grouped(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Works from the right so that positions still to come stay valid: "1234567" gets a space at 4,
  // then at 1, giving "1 234 567". The sign is left out until the end, so it is not counted as a
  // digit.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<size_t>(i), " ");
  return n < 0 ? "-" + digits : digits;
}

void Answer(ServiceMailbox& mailbox, const GameServices::Done& done, bool ok) {
  // The result is posted, so the callback does not run inside the report call that caused it. An
  // empty callback posts nothing.
  if (done) mailbox.Post([done, ok] { done(ok); });
}

}  // namespace

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // Readable cuts this text at fixed positions, so the two must change together.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

LocalGameServices::LocalGameServices(std::shared_ptr<ServiceMailbox> mailbox)
    : mailbox_(std::move(mailbox)) {}

void LocalGameServices::SetCatalogue(std::vector<GameServicesEntry> leaderboards,
                                     std::vector<GameServicesEntry> achievements) {
  // Both lists are replaced whole; scores and progress already in the profile are untouched.
  leaderboards_ = std::move(leaderboards);
  achievements_ = std::move(achievements);
}

bool LocalGameServices::Known(const std::vector<GameServicesEntry>& list,
                              const std::string& id) const {
  // With no catalogue, any non-empty id is accepted. One filled list is enough to enforce both:
  // with leaderboards but no achievements, every achievement id is refused.
  if (leaderboards_.empty() && achievements_.empty()) return !id.empty();
  return std::any_of(list.begin(), list.end(),
                     [&id](const GameServicesEntry& e) { return e.id == id; });
}

void LocalGameServices::EnsureAccount() {
  // A stored id marks an existing account, so later sign-ins keep its name even if the playerName
  // setting has changed.
  if (!Profile::GetString(kPlayerId).empty()) return;
  Profile::SetString(kPlayerId, DeviceId::NewRandomId());
  Profile::SetString(kPlayerName, Settings::Current().gameServices.playerName);
  Profile::SetString(kPlayerSince, UtcNow());
  engine::Log::Info("game services: made the local player account \"{}\"", PlayerName());
}

void LocalGameServices::Authenticate(Done done) {
  const float delay = Settings::Current().gameServices.signInDelaySeconds;
  mailbox_->Post(
      [this, done] {
        // Read when the answer comes, so the switch can be flipped while an attempt is on its way.
        const bool fail = Settings::Current().gameServices.signInFails;
        // A refused attempt leaves signedIn_ as it was; it does not sign a player out.
        if (fail) {
          engine::Log::Info("game services: sign-in refused (gameServices.signInFails is set)");
        } else {
          // The account comes before the callback, so PlayerName and PlayerId can be read as soon
          // as the game hears of the success.
          EnsureAccount();
          signedIn_ = true;
          engine::Log::Info("game services: signed in as \"{}\"", PlayerName());
        }
        if (done) done(!fail);
      },
      delay);
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    Done done) {
  if (!signedIn_) {
    engine::Log::Info("game services: score {} for \"{}\" dropped: not signed in", score,
                      leaderboardId);
    return Answer(*mailbox_, done, false);
  }
  if (!Known(leaderboards_, leaderboardId)) {
    engine::Log::Warn("game services: no leaderboard \"{}\"; score {} dropped", leaderboardId,
                      score);
    return Answer(*mailbox_, done, false);
  }
  // Stored at once, so a score posted just before the app is closed is not lost.
  const std::optional<std::int64_t> best = BestScore(leaderboardId);
  // A first score is stored whatever its value, even a negative one. An equal score is not a new
  // best, so the earlier time stays. The number is saved as text to keep all 64 bits.
  if (!best || score > *best) {
    Profile::SetString(BestKey(leaderboardId), std::to_string(score));
    Profile::SetString(BestTimeKey(leaderboardId), UtcNow());
    engine::Log::Info("game services: new best {} on \"{}\"", score, leaderboardId);
  } else {
    engine::Log::Debug("game services: {} on \"{}\" does not beat {}", score, leaderboardId, *best);
  }
  // True means the score was accepted, not that it was a new best.
  Answer(*mailbox_, done, true);
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percent,
                                       Done done) {
  if (!signedIn_) {
    engine::Log::Info("game services: progress for \"{}\" dropped: not signed in", achievementId);
    return Answer(*mailbox_, done, false);
  }
  if (!Known(achievements_, achievementId)) {
    engine::Log::Warn("game services: no achievement \"{}\"; progress dropped", achievementId);
    return Answer(*mailbox_, done, false);
  }
  // NaN compares false with every bound, so the clamp below could not bring it into range.
  // Infinities are refused here too.
  if (!std::isfinite(percent)) {
    engine::Log::Warn("game services: progress {} for \"{}\" is not a number; dropped", percent,
                      achievementId);
    return Answer(*mailbox_, done, false);
  }
  const AchievementRecord before = Achievement(achievementId);
  const double reached = std::clamp(percent, 0.0, 100.0);
  // Stored progress only rises: with 60 saved, a report of 40 changes nothing, and a report of 130
  // is saved as 100.
  if (reached > before.percentCompleted)
    Profile::SetFloat(ProgressKey(achievementId), static_cast<float>(reached));
  // Testing the earlier record keeps the first unlock time when 100 is reported again.
  if (reached >= 100.0 && !before.completed) {
    Profile::SetInt(UnlockedKey(achievementId), 1);
    Profile::SetString(UnlockTimeKey(achievementId), UtcNow());
    engine::Log::Info("game services: achievement \"{}\" unlocked", achievementId);
  }
  Answer(*mailbox_, done, true);
}

void LocalGameServices::LoadAchievements(AchievementsLoaded loaded) {
  mailbox_->Post([this, loaded] {
    std::vector<AchievementRecord> records;
    // Built when the answer runs, so progress reported in the meantime is included. Without a
    // sign-in the callback still comes, with an empty list; ids outside the catalogue are not
    // listed.
    if (signedIn_)
      for (const GameServicesEntry& e : achievements_) records.push_back(Achievement(e.id));
    if (loaded) loaded(records);
  });
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const {
  const std::string text = Profile::GetString(BestKey(leaderboardId));
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "120x" parses as 120 and only
  // the end test rejects it. A number too large for 64 bits sets the error code. ReportScore takes
  // the empty result as no best yet, so the next score replaces the damaged text.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Warn("game services: stored best \"{}\" of \"{}\" is not a number; ignored", text,
                      leaderboardId);
    return std::nullopt;
  }
  return value;
}

AchievementRecord LocalGameServices::Achievement(const std::string& achievementId) const {
  AchievementRecord r;
  r.id = achievementId;
  r.completed = Profile::GetInt(UnlockedKey(achievementId)) == 1;
  r.percentCompleted =
      std::clamp(static_cast<double>(Profile::GetFloat(ProgressKey(achievementId))), 0.0, 100.0);
  // The unlocked flag outranks the stored percentage: an unlocked achievement reads as 100
  // whatever progress was saved. The unlock time is filled in only in this case.
  if (r.completed) {
    r.percentCompleted = 100.0;
    r.unlockedAt = Profile::GetString(UnlockTimeKey(achievementId));
  }
  return r;
}

std::string LocalGameServices::PlayerName() const { return Profile::GetString(kPlayerName); }
std::string LocalGameServices::PlayerId() const { return Profile::GetString(kPlayerId); }

std::vector<std::string> LocalGameServices::LeaderboardRows() const {
  std::vector<std::string> rows;
  // Rows follow the catalogue and its order, so with no leaderboards in it the list is empty even
  // if scores have been stored.
  for (const GameServicesEntry& e : leaderboards_) {
    const auto best = BestScore(e.id);
    rows.push_back(best ? fmt::format("{}:  {}   ({})", e.title, Grouped(*best),
                                      Readable(Profile::GetString(BestTimeKey(e.id))))
                        : fmt::format("{}:  no score yet", e.title));
  }
  return rows;
}

std::vector<std::string> LocalGameServices::AchievementRows() const {
  std::vector<std::string> rows;
  for (const GameServicesEntry& e : achievements_) {
    const AchievementRecord r = Achievement(e.id);
    // The mark follows the completed flag, not the percentage: progress of 99.7 is printed as 100%
    // but keeps its "[ ]".
    if (r.completed)
      rows.push_back(fmt::format("[x] {}, {}", e.title, Readable(r.unlockedAt)));
    else if (r.percentCompleted > 0.0)
      rows.push_back(
          fmt::format("[ ] {}: {} ({:.0f}%)", e.title, e.description, r.percentCompleted));
    else
      rows.push_back(fmt::format("[ ] {}: {}", e.title, e.description));
  }
  return rows;
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!signedIn_) {
    engine::Log::Info("game services: the leaderboards need a signed-in player");
    return;
  }
  ServiceScreens* screens = ServiceScreens::instance;
  if (!screens) {
    engine::Log::Warn(
        "game services: no service screens in this app; cannot show the leaderboards");
    return;
  }
  // The rows are text made at this moment, so a score reported while the list is open appears the
  // next time it is opened.
  screens->ShowList("LEADERBOARDS", PlayerName() + "'s best", LeaderboardRows(),
                    [screens] { screens->HideList(); });
}

void LocalGameServices::ShowAchievementsUI() {
  if (!signedIn_) {
    engine::Log::Info("game services: the achievements need a signed-in player");
    return;
  }
  ServiceScreens* screens = ServiceScreens::instance;
  if (!screens) {
    engine::Log::Warn(
        "game services: no service screens in this app; cannot show the achievements");
    return;
  }
  const auto rows = AchievementRows();
  // Only catalogue entries are counted, so the number cannot exceed the total printed beside it.
  const auto done =
      std::count_if(achievements_.begin(), achievements_.end(),
                    [this](const GameServicesEntry& e) { return Achievement(e.id).completed; });
  screens->ShowList("ACHIEVEMENTS",
                    fmt::format("{}: {} of {} unlocked", PlayerName(), done, achievements_.size()),
                    rows, [screens] { screens->HideList(); });
}

}  // namespace platform
