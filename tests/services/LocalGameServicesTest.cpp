// The local game services: signing in (and failing to), what is kept of scores and achievements and
// that it survives the app closing, and the list screens.
#include <filesystem>
#include <optional>

#include "platform/localservices/LocalGameServices.h"
#include "tests/services/ServicesFixture.h"

using namespace servicestest;
using platform::LocalGameServices;
namespace fs = std::filesystem;

namespace {

// Runs the local game services with a sign-in delay of 0.5 seconds and a fixed catalogue. Each
// test starts signed out, and SignIn takes it through the delay.
class LocalGameServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Configure([](platform::Settings& s) { s.gameServices.signInDelaySeconds = 0.5f; });
    Catalogue();
  }
  void Catalogue() {
    // Fetched anew on each call, because a restarted engine has new services and the old pointer
    // no longer holds.
    games = localGames;
    ASSERT_NE(games, nullptr);
    // Entries are id, title and description. Their order matters: the lists and screens are
    // checked by position.
    games->SetCatalogue({{"lb_one", "One way", "best score"}, {"lb_km", "Longest ride", "km"}},
                        {{"ach_rookie", "Rookie", "reach 150"},
                         {"ach_fast", "Going too fast", "collect 10 boosts"},
                         {"ach_far", "Keep going", "ride 50 km"}});
  }
  // Signs in and runs frames until the answer came; the answer.
  std::optional<bool> SignIn() {
    // Empty means that no answer came, which differs from a refusal; comparing with true rejects
    // both. The callback writes to this local by reference, so the answer has to arrive within the
    // 0.6 seconds run here.
    std::optional<bool> answer;
    games->Authenticate([&](bool ok) { answer = ok; });
    Seconds(0.6f);
    return answer;
  }

  LocalGameServices* games = nullptr;
};

TEST_F(LocalGameServicesTest, SignInAnswersOnceAfterItsDelayAndASettingMakesItFail) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "succeeding");
    // The first pass ends signed in, so the second needs this to begin from the same state.
    games->SignOutForTests();
    Configure([fails](platform::Settings& s) { s.gameServices.signInFails = fails; });
    int answers = 0;
    bool outcome = !fails;
    games->Authenticate([&](bool ok) {
      ++answers;
      outcome = ok;
    });
    Seconds(0.4f);
    EXPECT_EQ(answers, 0) << "still signing in";
    // 1.4 seconds in all, well past the delay, so a second answer would be counted too.
    Seconds(1.0f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(outcome, !fails);
    EXPECT_EQ(games->IsAuthenticated(), !fails);
  }
}

TEST_F(LocalGameServicesTest, ASignedInPlayerHasALocalAccountMadeOnce) {
  Configure([](platform::Settings& s) { s.gameServices.playerName = "Kim"; });
  ASSERT_EQ(SignIn(), true);
  const std::string id = games->PlayerId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(games->PlayerName(), "Kim");
  // Signing out does not discard the account: the next sign-in has to return the same id.
  games->SignOutForTests();
  ASSERT_EQ(SignIn(), true);
  EXPECT_EQ(games->PlayerId(), id);
}

TEST_F(LocalGameServicesTest, ReportsWhileSignedOutOrForUnknownIdsAreDroppedAndAnsweredNo) {
  std::vector<bool> answers;
  auto note = [&](bool ok) { answers.push_back(ok); };
  // The player is signed out here. Both reports are answered with false in the next frame, and
  // nothing is stored.
  games->ReportScore(100, "lb_one", note);
  games->ReportProgress("ach_rookie", 100.0, note);
  Frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(games->BestScore("lb_one"));
  EXPECT_FALSE(games->Achievement("ach_rookie").completed);

  ASSERT_EQ(SignIn(), true);
  answers.clear();
  games->ReportScore(100, "lb_nope", note);
  games->ReportProgress("ach_nope", 100.0, note);
  // The id is known this time, so it is the value that is refused. NaN is neither below nor above
  // any limit, so plain range comparisons would not catch it.
  games->ReportProgress("ach_rookie", std::nan(""), note);
  // A good report at the end of the batch shows that each one is judged by itself and that answers
  // keep the order of the calls.
  games->ReportScore(100, "lb_one", note);
  EXPECT_TRUE(answers.empty()) << "answers come in a later frame";
  Frame();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(LoggedAt(engine::Log::Level::Warn, "no leaderboard \"lb_nope\""));
  EXPECT_TRUE(LoggedAt(engine::Log::Level::Warn, "no achievement \"ach_nope\""));
}

TEST_F(LocalGameServicesTest, TheBestScoreIsKeptAndProgressNeverGoesBack) {
  ASSERT_EQ(SignIn(), true);
  // The best score is followed by a lower one, which must not replace it, and 5000000000 is more
  // than 32 bits can hold. The callback may be null.
  for (std::int64_t score : {500LL, 300LL, 5000000000LL, 800LL})
    games->ReportScore(score, "lb_one", nullptr);
  // Read without running a frame: the score is stored during the report, and only the answer
  // waits.
  EXPECT_EQ(games->BestScore("lb_one"), 5000000000LL) << "scores are 64-bit";
  EXPECT_FALSE(games->BestScore("lb_km"));

  games->ReportProgress("ach_fast", 40.0, nullptr);
  // A lower report leaves the 40 in place. Further down, 250 is cut to 100 and completes the
  // achievement, and a later 10 changes neither the completion nor its time.
  games->ReportProgress("ach_fast", 20.0, nullptr);
  EXPECT_DOUBLE_EQ(games->Achievement("ach_fast").percentCompleted, 40.0);
  EXPECT_FALSE(games->Achievement("ach_fast").completed);
  games->ReportProgress("ach_fast", 250.0, nullptr);
  const platform::AchievementRecord done = games->Achievement("ach_fast");
  EXPECT_TRUE(done.completed);
  EXPECT_DOUBLE_EQ(done.percentCompleted, 100.0);
  // Date, T, time and Z take 10 + 1 + 8 + 1 = 20 characters.
  ASSERT_EQ(done.unlockedAt.size(), 20u) << done.unlockedAt;  // 2026-12-23T00:14:01Z
  EXPECT_EQ(done.unlockedAt.back(), 'Z');
  games->ReportProgress("ach_fast", 10.0, nullptr);
  EXPECT_TRUE(games->Achievement("ach_fast").completed);
  EXPECT_EQ(games->Achievement("ach_fast").unlockedAt, done.unlockedAt) << "unlocked once";
}

TEST_F(LocalGameServicesTest, TheAchievementListIsEmptyWhileSignedOutAndFullOnceSignedIn) {
  std::vector<platform::AchievementRecord> got;
  int calls = 0;
  // Runs a frame because the records come in a later one, and copies them so that they can be
  // checked after the callback returns.
  auto load = [&] {
    games->LoadAchievements([&](const std::vector<platform::AchievementRecord>& records) {
      got = records;
      ++calls;
    });
    Frame();
  };
  load();
  // A signed-out player still gets an answer, once, with an empty list; a caller waiting for it is
  // not left hanging.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(got.empty());

  ASSERT_EQ(SignIn(), true);
  games->ReportProgress("ach_far", 100.0, nullptr);
  load();
  // All three entries come back in catalogue order, including the two that were never reported.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].id, "ach_rookie");
  EXPECT_FALSE(got[0].completed);
  EXPECT_EQ(got[2].id, "ach_far");
  EXPECT_TRUE(got[2].completed);
}

TEST_F(LocalGameServicesTest, ScoresAndUnlocksAreKeptWhenTheAppIsClosedAndOpenedAgain) {
  const fs::path file =
      fs::temp_directory_path() / ("lanesplit-gs-" + std::to_string(::getpid()) + ".db");
  // A leftover file would bring its old account and scores into the first half of the test.
  fs::remove(file);
  ASSERT_TRUE(engine::Profile::Open(file.string()));
  ASSERT_EQ(SignIn(), true);
  const std::string account = games->PlayerId();
  games->ReportScore(4321, "lb_one", nullptr);
  games->ReportProgress("ach_rookie", 100.0, nullptr);
  games->ReportProgress("ach_fast", 70.0, nullptr);
  // Copied now, because the service behind games is gone after the engine is reset.
  const std::string unlockedAt = games->Achievement("ach_rookie").unlockedAt;

  // The app closes: the engine and its services go, the profile file is closed.
  engine_.reset();
  engine::Profile::Close();
  EXPECT_FALSE(engine::Profile::IsOpen());

  ASSERT_TRUE(engine::Profile::Open(file.string()));
  // Catalogue has to follow StartEngine: until then games still points at the destroyed service,
  // and the new one has not been given its ids.
  StartEngine();
  Catalogue();
  EXPECT_FALSE(games->IsAuthenticated()) << "each run of the app signs in afresh";
  ASSERT_EQ(SignIn(), true);
  EXPECT_EQ(games->PlayerId(), account);
  EXPECT_EQ(games->BestScore("lb_one"), 4321);
  EXPECT_TRUE(games->Achievement("ach_rookie").completed);
  EXPECT_EQ(games->Achievement("ach_rookie").unlockedAt, unlockedAt);
  EXPECT_DOUBLE_EQ(games->Achievement("ach_fast").percentCompleted, 70.0);

  // The file is closed before it is deleted. The two extra names are the side files SQLite keeps
  // in write-ahead mode; removing one that does not exist is no error.
  engine_.reset();
  engine::Profile::Close();
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
}

TEST_F(LocalGameServicesTest, TheScreensListEveryEntryForASignedInPlayer) {
  platform::ServiceScreens* screens = BuildScreens();
  screens->ListRows.pop_back();  // three rows, as many as achievements
  Frame();
  games->ShowAchievementsUI();
  EXPECT_FALSE(screens->ListOpen()) << "signed out: nothing to show";

  ASSERT_EQ(SignIn(), true);
  games->ReportScore(1234567, "lb_one", nullptr);
  games->ReportProgress("ach_rookie", 100.0, nullptr);
  games->ReportProgress("ach_fast", 40.0, nullptr);
  games->ShowAchievementsUI();
  ASSERT_TRUE(screens->ListOpen());
  EXPECT_EQ(screens->ListTitleText->text, "ACHIEVEMENTS");
  // Only the achievement at 100 percent counts as unlocked; the one at 40 does not.
  EXPECT_NE(screens->ListSubtitleText->text.find("1 of 3 unlocked"), std::string::npos);
  // rfind from position 0 can match only at the start, so this compares the opening of the row and
  // leaves the rest free.
  EXPECT_EQ(screens->ListRows[0]->text.rfind("[x] Rookie, ", 0), 0u) << screens->ListRows[0]->text;
  // Partial progress is shown in percent, while an achievement with none, as in the next row, has
  // no percentage.
  EXPECT_EQ(screens->ListRows[1]->text, "[ ] Going too fast: collect 10 boosts (40%)");
  EXPECT_EQ(screens->ListRows[2]->text, "[ ] Keep going: ride 50 km");

  screens->ClickOnListClose();
  EXPECT_FALSE(screens->ListOpen());
  games->ShowLeaderboardUI();
  ASSERT_TRUE(screens->ListOpen());
  EXPECT_EQ(screens->ListTitleText->text, "LEADERBOARDS");
  EXPECT_EQ(screens->ListRows[0]->text.rfind("One way:  1 234 567   (", 0), 0u)
      << screens->ListRows[0]->text;
  EXPECT_EQ(screens->ListRows[1]->text, "Longest ride:  no score yet");
  // This row showed "Keep going" a moment ago. With only two leaderboards it has to be blanked, or
  // the old text would remain.
  EXPECT_EQ(screens->ListRows[2]->text, "");
}

}  // namespace
