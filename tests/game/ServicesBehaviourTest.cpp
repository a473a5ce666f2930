// The app-wide services as the game uses them: the three survivors of scene loads, signing in with
// "PlayGamesAuth", unlocks and posts kept across a restart, the rewarded advert's flow in the ride
// and in the garage, and the sound manager's switches and motor model. Scenes are driven through
// the headless scenario runner, as a tester would.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Survivors.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shell/AdController.h"
#include "game/shell/GarageLink.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/LocalGameServices.h"
#include "platform/localservices/ServiceScreens.h"
#include "platform/services/DeviceId.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

using engine::GameObject;
using game::AdController;
using game::GPGSIds;
using game::PlayGamesHandler;
using game::SoundMAnager;
namespace fs = std::filesystem;

namespace {

// A scene that is not the ride: the survivors and the few garage controls the services touch.
constexpr int kGarageStandIn = 7;

struct GarageControls {
  game::GarageLink link;
  void Build() {
    auto make = [](const char* name) { return GameObject::Create(name); };
    link.ShowAchivementBtn = make("ShowAchivementBtn")->AddComponent<engine::Button>();
    link.ShowLeaderBoardBtn = make("ShowLeaderBoardBtn")->AddComponent<engine::Button>();
    link.playGames_Sign_inOut_BTntext = make("SignInText")->AddComponent<engine::Text>();
    link.CoinText = make("CoinText")->AddComponent<engine::Text>();
    // The starting label matters: a test that expects no sign-in attempt checks that the text is
    // still "SIGN IN".
    link.playGames_Sign_inOut_BTntext->text = "SIGN IN";
    // Published last, when the controls already exist, so code that finds a current link also
    // finds its fields filled.
    game::GarageLink::current = &link;
  }
};
// The scene builder is a plain function without arguments, so it reaches the running test's
// controls through this pointer. SetUp sets it before Start and TearDown clears it.
GarageControls* g_garage = nullptr;

// Brings its own set of survivors, so loading this scene after another one puts the duplicate
// handling to work. Without a fixture it still builds the survivors and leaves the controls out.
void BuildGarageStandIn() {
  content::BuildSurvivors();
  if (g_garage) g_garage->Build();
}

// Runs the whole app without a window. Start builds the engine, services, scenes and script
// runner; Run plays script text through them; log lines are captured with their frame number, and
// the tests judge order, counts and timing from that list. Stop and Start inside one test act as
// closing and reopening the app. The profile lives outside both, so a test decides by closing or
// keeping it what the next start finds.
class ServicesInGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    GPGSIds::Reset();
    platform::Settings s;
    // The waits in the scripts are sized from these delays: 1.2 seconds is enough for an advert to
    // load, one second is enough for signing in, and a video counts as unfinished until it has run
    // for 3 seconds.
    s.adverts.loadDelaySeconds = 1.0f;
    s.adverts.videoSeconds = 3.0f;
    s.gameServices.signInDelaySeconds = 0.2f;
    platform::Settings::SetCurrent(s);
    // Installed before Start so that lines logged during start-up are counted too. The callback
    // holds this fixture's address, which is why TearDown has to remove it.
    engine::Log::SetCapture([this](engine::Log::Level, std::string_view line) {
      lines.push_back({engine::Time::frameCount, std::string(line)});
    });
    g_garage = &garage;
    Start();
  }
  // The app is stopped first, while the log capture and the garage controls it may use still
  // exist. Then the process-wide state is put back, since settings, ids, profile and log would
  // otherwise carry over into the next test.
  void TearDown() override {
    Stop();
    g_garage = nullptr;
    game::GarageLink::current = nullptr;
    engine::Log::SetCapture({});
    platform::Settings::SetCurrent(platform::Settings{});
    GPGSIds::Reset();
    engine::Profile::Close();
  }

  // The app starts: an engine with the game's scenes and the stand-in garage.
  void Start() {
    // The order follows the dependencies: the services start on the engine, the driver refers to
    // the engine, and the runner refers to the driver.
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    content::RegisterScenes();
    engine::SceneManager::Register(kGarageStandIn, "GarageStandIn", BuildGarageStandIn);
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    runner_ = std::make_unique<platform::ScenarioRunner>(*driver_, out_);
  }
  // The app closes.
  void Stop() {
    // Takes things down in the reverse order of Start, because the runner refers to the driver and
    // the driver to the engine. The link is cleared since its controls went with the engine. The
    // profile is left open on purpose: tests that want an empty one close it themselves.
    runner_.reset();
    driver_.reset();
    engine_.reset();
    game::GarageLink::current = nullptr;
  }

  // A fatal assertion needs a function that returns void, and it leaves only that function. After
  // a script error the calling test therefore carries on, with the runner's message in the report.
  void Run(const std::string& script) { ASSERT_TRUE(runner_->RunText(script)) << runner_->error(); }

  // Compares whole lines, not parts of them, so the expected text must match the log exactly.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l.second == line;
    return n;
  }
  // The index of the first line equal to `line` at or after `from`; -1 when none.
  int IndexOf(const std::string& line, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<size_t>(i)].second == line) return i;
    // Order checks lean on this value. With the first event known to be at index 0 or later, a
    // missing second event gives -1 and fails the "less than" comparison, so absence is caught
    // along with wrong order.
    return -1;
  }
  // Gives the frame of each match, so the time between two cues can be worked out from the frame
  // rate instead of a clock.
  std::vector<long> FramesOf(const std::string& line) const {
    std::vector<long> frames;
    for (const auto& l : lines)
      if (l.second == line) frames.push_back(l.first);
    return frames;
  }
  // A destroyed object can still be in the engine's list for a while, so it is filtered out here;
  // otherwise a duplicate that has already removed itself would be counted.
  std::vector<GameObject*> Alive(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const auto& obj : engine_->Objects())
      if (obj->name == name && !obj->isDestroyed()) out.push_back(obj.get());
    return out;
  }
  platform::LocalGameServices& Games() { return *app::LocalGames(); }

  // Declared ahead of the engine, so it is destroyed after it. The three pointers below likewise
  // go in reverse order of declaration, matching Stop.
  GarageControls garage;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
  std::unique_ptr<platform::ScenarioRunner> runner_;
  std::ostringstream out_;
  std::vector<std::pair<long, std::string>> lines;
};

// ---------------------------------------------------------------------------------------------
// Survivors

TEST_F(ServicesInGameTest, TheSurvivorsAreMadeOnceAndADuplicateRemovesItselfOnTheNextLoad) {
  // The two frames give duplicates time to remove themselves before anything is counted.
  Run("load 2\nframes 2");
  SoundMAnager* sound = SoundMAnager::instance;
  PlayGamesHandler* games = PlayGamesHandler::Instance;
  AdController* ads = AdController::instance;
  platform::ServiceScreens* screens = platform::ServiceScreens::instance;
  ASSERT_TRUE(sound && games && ads && screens);
  // This entry and the counter below exist only in the memory of these first objects. If a later
  // copy took over the instance pointer, or reset the state, the checks after the loop would not
  // find them.
  games->mUnlockedAchievements["marker"] = true;
  ads->rewadedInt = 1;

  // Retry (the ride again), then the garage: each brings its own copies, which go.
  for (int scene : {content::kPlaySceneIndex, kGarageStandIn}) {
    SCOPED_TRACE(scene);
    Run("load " + std::to_string(scene) + "\nframes 2");
    for (const char* name : {"SoundManager", "PlayGamesHandler", "AdController", "ServiceScreens"})
      EXPECT_EQ(Alive(name).size(), 1u) << name;
    EXPECT_EQ(SoundMAnager::instance, sound);
    EXPECT_EQ(PlayGamesHandler::Instance, games);
    EXPECT_EQ(AdController::instance, ads);
    EXPECT_EQ(platform::ServiceScreens::instance, screens);
  }
  EXPECT_TRUE(games->mUnlockedAchievements.count("marker"))
      << "the first handler's state is untouched";
  EXPECT_EQ(ads->rewadedInt, 1);
  EXPECT_EQ(Count("Id : " + platform::DeviceId::Get()), 1)
      << "only the first controller starts the SDK";
  EXPECT_EQ(Count("sound: ShowRoomBackGround"), 1) << "only the first manager starts the music";
}

// Here both copies arrive in the same load, so neither is an established survivor from an earlier
// scene. One music line shows that the extra manager did not start playback before it went.
TEST_F(ServicesInGameTest, TwoManagersInOneSceneLeaveOne) {
  // A scene built with the survivors twice (two builders each bringing theirs).
  engine::SceneManager::Register(8, "Twice", [] {
    content::BuildSurvivors();
    content::BuildSurvivors();
  });
  Run("load 8\nframes 2");
  for (const char* name : {"SoundManager", "PlayGamesHandler", "AdController", "ServiceScreens"})
    EXPECT_EQ(Alive(name).size(), 1u) << name;
  EXPECT_EQ(Count("sound: ShowRoomBackGround"), 1);
}

// ---------------------------------------------------------------------------------------------
// Signing in

TEST_F(ServicesInGameTest, SignInAtStartFollowsPlayGamesAuth) {
  // Each row gives the stored key, whether the service fails, and the outcome. With 0 no attempt
  // is made, so the buttons stay usable and the label unchanged. With 1 and success the label
  // becomes "SIGN OUT". With 1 and failure the show buttons go dead, but the key stays 1, so a
  // later start tries again.
  const struct {
    int auth;
    bool fails;
    int attempts;  // "Login successful!" or the failure warning
    bool signedIn;
    int authAfter;
  } cases[] = {{0, false, 0, false, 0}, {1, false, 1, true, 1}, {1, true, 1, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "PlayGamesAuth " << c.auth << (c.fails ? ", failing" : ""));
    // Each row needs a new app with an empty profile and an empty log; counts from the row before
    // would otherwise add up. The failure switch is set while the app is down.
    Stop();
    engine::Profile::Close();
    lines.clear();
    platform::Settings s = platform::Settings::Current();
    s.gameServices.signInFails = c.fails;
    platform::Settings::SetCurrent(s);
    Start();
    // The key is stored before the scene load, because the handler that acts on it arrives with
    // the scene.
    Run("set int PlayGamesAuth " + std::to_string(c.auth) + "\nload 7\nseconds 1");
    const int ok = Count("Login successful!"),
              failed = Count("Failed to sign in with game services.");
    EXPECT_EQ(ok + failed, c.attempts);
    EXPECT_EQ(ok, c.signedIn ? 1 : 0);
    EXPECT_EQ(PlayGamesHandler::Instance->Authenticated(), c.signedIn);
    EXPECT_EQ(engine::Profile::GetInt("PlayGamesAuth"), c.authAfter);
    // The garage's show buttons follow the outcome; untouched without an attempt.
    EXPECT_EQ(garage.link.ShowAchivementBtn->interactable, c.signedIn || c.attempts == 0);
    EXPECT_EQ(garage.link.playGames_Sign_inOut_BTntext->text, c.signedIn ? "SIGN OUT" : "SIGN IN");
    // The list is fetched as a result of signing in, so it appears once after success and not at
    // all otherwise.
    EXPECT_EQ(Count("Got 33 achievement instances"), c.signedIn ? 1 : 0);
  }
}

// The call first stores 0 and disables the buttons, then a sign-in attempt finishes after its
// delay of 0.2 seconds and stores 1. Checking straight after the call, and again a second later,
// catches both stages.
TEST_F(ServicesInGameTest, TheGaragesSignInButtonPathStoresZeroThenOneOnSuccess) {
  Run("load 7\nframes 2\ncall PlayGamesHandler SignOut");
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::Profile::GetInt("PlayGamesAuth", -1), 0);
  EXPECT_FALSE(garage.link.ShowLeaderBoardBtn->interactable);
  Run("seconds 1");
  EXPECT_EQ(engine::Profile::GetInt("PlayGamesAuth"), 1);
  EXPECT_TRUE(garage.link.ShowLeaderBoardBtn->interactable);
  EXPECT_EQ(garage.link.playGames_Sign_inOut_BTntext->text, "SIGN OUT");
}

TEST_F(ServicesInGameTest, TheLoadedListMarksDoneAchievementsAndOpensTheSpeedFlags) {
  // The player finished two of the four speed achievements in an earlier run.
  Run("load 7\nframes 2");
  platform::LocalGameServices& local = Games();
  // Signs in on the service directly and reports there, not through the handler. What the handler
  // knows later must therefore come from the list it loads.
  local.Authenticate(nullptr);
  Run("seconds 1");
  local.ReportProgress(GPGSIds::achievement_riders_speed, 100.0, nullptr);
  local.ReportProgress(GPGSIds::achievement_the_impossible_speed, 100.0, nullptr);
  // Ends the service's session so that the handler's own Authenticate below goes through a new
  // sign-in and list load.
  local.SignOutForTests();

  Run("call PlayGamesHandler Authenticate\nseconds 1");
  PlayGamesHandler& h = *PlayGamesHandler::Instance;
  EXPECT_TRUE(h.mUnlockedAchievements.count(GPGSIds::achievement_riders_speed));
  EXPECT_TRUE(h.mUnlockedAchievements.count(GPGSIds::achievement_the_impossible_speed));
  EXPECT_EQ(h.mUnlockedAchievements.size(), 2u);
  // A raised flag means that speed achievement is still to be earned. Two of the four were
  // completed above, so two flags go up and the other two stay down.
  EXPECT_TRUE(h.COntinueAccelration_200_flag);
  EXPECT_TRUE(h.COntinueAccelration_150_flag);
  EXPECT_FALSE(h.COntinueAccelration_100_flag) << "completed, so not open";
  EXPECT_FALSE(h.Overtaka_over_240);
}

// ---------------------------------------------------------------------------------------------
// Reports

// Game services that only record what they are asked.
class RecordingGames : public platform::GameServices {
 public:
  // Tests flip this directly to move between signed in and signed out, without any delay.
  bool signedIn = true;
  std::vector<std::string> reports;
  std::vector<platform::AchievementRecord> list;
  // Answers inside the call, so no waiting is needed. The callback is run without a check, so
  // callers must pass a real one.
  void Authenticate(Done done) override { done(signedIn); }
  bool IsAuthenticated() const override { return signedIn; }
  void ReportScore(std::int64_t score, const std::string& id, Done) override {
    reports.push_back("score " + id + " " + std::to_string(score));
  }
  void ReportProgress(const std::string& id, double percent, Done) override {
    // The percentage is cut to a whole number, which keeps the expected strings short: 30.0 is
    // recorded as "30".
    reports.push_back("progress " + id + " " + std::to_string(static_cast<int>(percent)));
  }
  // The list starts empty and no test here fills it, so loading it takes the handler down its "no
  // achievements" path.
  void LoadAchievements(AchievementsLoaded loaded) override { loaded(list); }
  void ShowLeaderboardUI() override { reports.push_back("leaderboards"); }
  void ShowAchievementsUI() override { reports.push_back("achievements"); }
};

TEST_F(ServicesInGameTest, EachUnlockIsReportedOnceAndNothingWhileSignedOut) {
  Run("load 7\nframes 2");
  auto fake = std::make_unique<RecordingGames>();
  // The reference is taken before ownership moves to the hub; after the move the local pointer is
  // empty.
  RecordingGames& games = *fake;
  platform::ServiceHub::Get().Install(std::move(fake));
  PlayGamesHandler& h = *PlayGamesHandler::Instance;

  // While signed out, an unlock is neither sent nor remembered as done. That is why the same
  // unlock goes out after signing in, and why the repeat straight after it does not.
  games.signedIn = false;
  h.UnlockAchievement(GPGSIds::achievement_rookie);
  h.ShowAchievementsUI();
  h.PostToLeaderboard(10, GPGSIds::leaderboard_one_way);  // posts go out regardless
  games.signedIn = true;
  h.UnlockAchievement(GPGSIds::achievement_rookie);
  h.UnlockAchievement(GPGSIds::achievement_rookie);
  h.UnlockIncrementAchievement(GPGSIds::achievement_going_too_fast, 30);
  // The first step of 30 has already been sent for this id, so the 70 is dropped; the expected
  // list below holds a single progress entry for it.
  h.UnlockIncrementAchievement(GPGSIds::achievement_going_too_fast, 70);
  h.ShowLeaderboardUI();
  // Compares the complete list, so an extra report or a different order fails as well as a missing
  // one.
  EXPECT_EQ(games.reports, (std::vector<std::string>{
                               "score leaderboard_one_way 10", "progress achievement_rookie 100",
                               "progress achievement_going_too_fast 30", "leaderboards"}));

  // An empty list leaves every flag down.
  Run("call PlayGamesHandler Authenticate\nframes 2");
  EXPECT_EQ(Count("No achievements returned"), 1);
  EXPECT_FALSE(h.COntinueAccelration_200_flag || h.COntinueAccelration_150_flag ||
               h.COntinueAccelration_100_flag || h.Overtaka_over_240);
}

TEST_F(ServicesInGameTest, PostsAndUnlocksAreKeptAcrossARestartOfTheApp) {
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // files, and the folder is emptied first in case an earlier run left one behind.
  const fs::path dir =
      fs::temp_directory_path() / ("lanesplit-restart-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "profile.db").string();

  // The file is opened before the script writes anything, so the key, unlock, progress and score
  // below all land in it and not in the in-memory profile.
  ASSERT_TRUE(engine::Profile::Open(file));
  // The debug calls act on whatever id debugTarget holds, so each one is preceded by the field
  // line that names its target.
  Run(R"(set int PlayGamesAuth 1
load 7
seconds 1
field PlayGamesHandler debugTarget achievement_rookie
call PlayGamesHandler DebugUnlock
field PlayGamesHandler debugTarget achievement_going_too_fast
call PlayGamesHandler DebugIncrement 40
field PlayGamesHandler debugTarget leaderboard_one_way
call PlayGamesHandler DebugPost 12345
frames 2)");
  Stop();
  engine::Profile::Close();

  // Cleared so that the unlock count near the end covers the second run only; the first run logged
  // its own unlock.
  lines.clear();
  ASSERT_TRUE(engine::Profile::Open(file));
  Start();
  Run("load 7\nseconds 1");  // signs in again by itself: PlayGamesAuth was kept
  ASSERT_TRUE(PlayGamesHandler::Instance->Authenticated());
  EXPECT_TRUE(PlayGamesHandler::Instance->mUnlockedAchievements.count(GPGSIds::achievement_rookie));
  EXPECT_FALSE(
      PlayGamesHandler::Instance->mUnlockedAchievements.count(GPGSIds::achievement_going_too_fast));
  // Progress of 40 percent is kept by the service but is not complete, so the handler does not
  // mark that achievement as unlocked.
  EXPECT_EQ(Games().BestScore(GPGSIds::leaderboard_one_way), 12345);
  EXPECT_DOUBLE_EQ(Games().Achievement(GPGSIds::achievement_going_too_fast).percentCompleted, 40.0);
  // Already complete: unlocking again reports nothing.
  Run("field PlayGamesHandler debugTarget achievement_rookie\ncall PlayGamesHandler "
      "DebugUnlock\nframes 1");
  EXPECT_EQ(Count("game services: achievement \"achievement_rookie\" unlocked"), 0);

  Stop();
  engine::Profile::Close();
  // The app is stopped and the profile closed first, so the database file is no longer in use when
  // its folder is deleted.
  fs::remove_all(dir);
}

TEST_F(ServicesInGameTest, TheListScreensOpenOverTheGameAndTheBackKeyClosesThem) {
  Run("set int PlayGamesAuth 1\nload 7\nseconds 1\ncall PlayGamesHandler "
      "ShowAchievementsUI\nframes 1");
  platform::ServiceScreens* screens = platform::ServiceScreens::instance;
  ASSERT_TRUE(screens->ListOpen());
  EXPECT_EQ(screens->ListTitleText->text, "ACHIEVEMENTS");
  EXPECT_EQ(screens->ListRows[0]->text, "[ ] Rookie: reach a top speed of 150");
  // Index 32 is the last of the 33 achievements, so the first and last rows together show that the
  // whole list was filled in.
  EXPECT_EQ(screens->ListRows[32]->text, "[ ] Full garage: own five bikes");
  Run("back\nframes 2\ncall PlayGamesHandler ShowLeaderboardUI\nframes 1");
  ASSERT_TRUE(screens->ListOpen());
  EXPECT_EQ(screens->ListTitleText->text, "LEADERBOARDS");
  Run("click ServiceScreens/ListPanel/CloseButton\nframes 1");
  EXPECT_FALSE(screens->ListOpen());
}

// ---------------------------------------------------------------------------------------------
// Rewarded adverts

TEST_F(ServicesInGameTest, InTheRideTheAdvertIsRequestedAheadShownRewardedAndClosedInOrder) {
  // The profile key has to be in place before the load, since the ride's objects come up with the
  // scene. One frame is far less than the load delay of 1 second, so the advert is requested but
  // not ready.
  Run("set string _FirstTimeStartGme _NotFirstTime\nload 2\nframes 1");
  AdController& ads = *AdController::instance;
  EXPECT_TRUE(ads.RequestRewardedFlag) << "requested at start, before anyone needs it";
  EXPECT_FALSE(ads.IsRewardedLoaded());
  EXPECT_EQ(ads.adUnitId, platform::Settings::Current().adverts.rewardedUnitId);
  Run("seconds 5");
  ASSERT_TRUE(ads.IsRewardedLoaded());
  EXPECT_TRUE(ads.RewardedAds_flag);
  game::GameManager& gm = *game::GameManager::instance;
  ASSERT_EQ(gm.presentstate, game::GameManager::PlayerStates::move);

  // A crash, the continue offer, and the player taps its video button.
  const auto shown = ads.rewardedAd;
  // Showing an advert requests the next one at once. After 0.4 seconds that one is still loading,
  // so the flag is down. Another 1.2 seconds makes 1.6, which is past the 1-second load but short
  // of the 3-second video, so the flag is up with the first advert still open.
  Run("call GameManager GameOver 1\nseconds 1.2\ncall GameManager ClickOnWatchVideo\nseconds 0.4");
  EXPECT_EQ(ads.rewadedInt, 1);
  EXPECT_NE(ads.rewardedAd, shown) << "a newer advert is already loading";
  ASSERT_TRUE(platform::ServiceScreens::instance->AdvertOpen());
  EXPECT_FALSE(ads.RewardedAds_flag);
  Run("seconds 1.2");
  EXPECT_TRUE(ads.RewardedAds_flag) << "the newer one loaded while the first is still on screen";

  const int opened = IndexOf("HandleRewardBasedVideoOpened event received");
  // The reward and close events are searched for from this point on, so that only lines caused by
  // finishing the video can match.
  const int before = static_cast<int>(lines.size());
  Run("call AdController DebugWatchToEnd\nframes 2");
  const int rewarded =
      IndexOf("HandleRewardBasedVideoRewarded event received for 1 Reward", before);
  const int closed = IndexOf("HandleRewardBasedVideoClosed event received", before);
  ASSERT_GE(opened, 0);
  EXPECT_LT(opened, rewarded);
  EXPECT_LT(rewarded, closed);
  EXPECT_FALSE(platform::ServiceScreens::instance->AdvertOpen());
  // The reward continued the run once, and the close that followed did not end it.
  EXPECT_EQ(engine::Profile::GetInt("ContinuGame"), 1);
  EXPECT_NE(gm.presentstate, game::GameManager::PlayerStates::gameOver);
  EXPECT_TRUE(gm.FlagForClickNoThanks);
  EXPECT_TRUE(ads.rewaded_flag) << "ready for the next video";
}

// The video has run for about 1.4 of its 3 seconds when it is closed, so the close event comes
// without a reward. Without a reward the close counts as declining the continue, and no continue
// is recorded.
TEST_F(ServicesInGameTest, AContinueVideoClosedEarlyEndsTheRide) {
  Run("set string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 5\ncall GameManager GameOver "
      "1\nseconds 1.2\n"
      "call GameManager ClickOnWatchVideo\nseconds 0.4\nseconds 1\ncall AdController "
      "DebugCloseEarly\nframes 2");
  EXPECT_EQ(Count("HandleRewardBasedVideoOpened event received"), 1);
  EXPECT_EQ(Count("HandleRewardBasedVideoRewarded event received for 1 Reward"), 0);
  EXPECT_EQ(Count("HandleRewardBasedVideoClosed event received"), 1);
  game::GameManager& gm = *game::GameManager::instance;
  EXPECT_EQ(gm.presentstate, game::GameManager::PlayerStates::gameOver);
  EXPECT_FALSE(gm.FlagForClickNoThanks) << "ended as if the continue was declined";
  EXPECT_EQ(engine::Profile::GetInt("ContinuGame"), 0);
  EXPECT_TRUE(AdController::instance->rewaded_flag);
}

TEST_F(ServicesInGameTest, OutsideTheRideTheRewardIs500CoinsWhateverTheAdvertSays) {
  platform::Settings s = platform::Settings::Current();
  // The odd amount shows that the advert's own figure reaches the log line but not the balance:
  // 120 coins become 620, not 127.
  s.adverts.rewardAmount = 7;
  platform::Settings::SetCurrent(s);
  Run("set int Coin_ 120\nload 7\nseconds 1.2\ncall AdController ShowRewardBasedVideo 0\nframes 1\n"
      "call AdController DebugWatchToEnd\nframes 2");
  EXPECT_EQ(engine::Profile::GetInt("Coin_"), 620);
  EXPECT_EQ(garage.link.CoinText->text, "620");
  EXPECT_EQ(Count("HandleRewardBasedVideoRewarded event received for 7 Reward"), 1);
  EXPECT_TRUE(AdController::instance->rewaded_flag) << "left alone outside the ride";
}

TEST_F(ServicesInGameTest, ABalanceNearTheTopStopsThereInsteadOfWrappingRound) {
  // The balance is 100 below the largest 32-bit integer. Adding 500 would pass it by 400, so only
  // 100 of the coins are credited.
  Run("set int Coin_ 2147483547\nload 7\nseconds 1.2\ncall AdController ShowRewardBasedVideo 0\n"
      "frames 1\ncall AdController DebugWatchToEnd\nframes 2");
  EXPECT_EQ(engine::Profile::GetInt("Coin_"), 2147483647);
  EXPECT_EQ(garage.link.CoinText->text, "2147483647");
}

TEST_F(ServicesInGameTest, AFailedLoadIsLoggedAndAShowRequestAsksAgain) {
  // The failure switch is thrown during the 1-second load, so the request already under way is the
  // one that fails. Both flags drop, which leaves the way open for a new request.
  Run("load 7\nframes 1\ncall AdController DebugSetLoadFails 1\nseconds 1.2");
  AdController& ads = *AdController::instance;
  EXPECT_EQ(Count("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
  EXPECT_FALSE(ads.RequestRewardedFlag);
  EXPECT_FALSE(ads.RewardedAds_flag);
  Run("call AdController ShowRewardBasedVideo 0\nframes 1");
  EXPECT_EQ(Count("Reward based video ad is not ready yet"), 1);
  EXPECT_TRUE(ads.RequestRewardedFlag) << "a new request went out";
  EXPECT_FALSE(platform::ServiceScreens::instance->AdvertOpen());
  // DebugLoadNow completes the request made by the failed show, so the test need not wait out the
  // delay.
  Run("call AdController DebugSetLoadFails 0\ncall AdController DebugLoadNow\nframes 1");
  EXPECT_TRUE(ads.IsRewardedLoaded());
}

TEST_F(ServicesInGameTest, TheBackKeyOnTheAdvertClosesItWithoutReachingTheRide) {
  Run("set string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 5");
  game::GameManager& gm = *game::GameManager::instance;
  ASSERT_EQ(gm.presentstate, game::GameManager::PlayerStates::move);
  // The back key must be used up by the advert. If it also reached the ride, the state would no
  // longer be move.
  Run("call AdController ShowRewardBasedVideo 0\nframes 1\nback\nframes 2");
  EXPECT_FALSE(platform::ServiceScreens::instance->AdvertOpen());
  EXPECT_EQ(Count("HandleRewardBasedVideoClosed event received"), 1);
  EXPECT_EQ(gm.presentstate, game::GameManager::PlayerStates::move)
      << "the ride's back action (pause) did not run";
}

// ---------------------------------------------------------------------------------------------
// Sound

class SoundTest : public ServicesInGameTest {
 protected:
  SoundMAnager& Sound() { return *SoundMAnager::instance; }
  // A null source counts as silent.
  static bool Playing(engine::AudioSource* s) { return s && s->isPlaying(); }
};

TEST_F(SoundTest, MusicFollowsMusicAndEffectsFollowSound) {
  // For both keys 0 means on and 1 means off, so a missing key leaves sound and music on. The four
  // rows cover every pairing, to show that neither switch affects the other group.
  const struct { int sound, music; } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", Music " << c.music);
    Stop();
    engine::Profile::Close();
    Start();
    Run("set int Sound " + std::to_string(c.sound) + "\nset int Music " + std::to_string(c.music) +
        "\nload 7\nframes 1\ncall SoundMAnager BtnSoundPlay\ncall SoundMAnager BikePassSoundPlay\n"
        "call SoundMAnager Bike_Idle_Sound_Play");
    EXPECT_EQ(Playing(Sound().ShowRoomBackGround), c.music == 0);
    for (engine::AudioSource* effect :
         {Sound().BtnClick, Sound().BikePassSound, Sound().Bike_idle_sound})
      EXPECT_EQ(Playing(effect), c.sound == 0) << effect->gameObject()->name;
  }
}

TEST_F(SoundTest, WithSoundOffNoCueStopsWhatIsPlaying) {
  // Both sounds start while Sound is on, then the key is switched off before the stop cues. A cue
  // is ignored as a whole when sound is off, stops included, so the two keep playing.
  Run("load 7\nframes 1\ncall SoundMAnager Score_Calculation_sound_play\ncall SoundMAnager "
      "Bike_Idle_Sound_Play\n"
      "set int Sound 1\ncall SoundMAnager Score_Calculation_sound_stop\ncall SoundMAnager "
      "Bike_Idle_Sound_Stop\n"
      "call SoundMAnager ClockTicTacSound_stop\nframes 1");
  EXPECT_TRUE(Playing(Sound().ScoreCalculation));
  EXPECT_TRUE(Playing(Sound().Bike_idle_sound));
  EXPECT_EQ(Count("sound: Score_Calculation_sound_stop (sound off)"), 1);
  // The setting is read at every cue: back on, the stop works.
  Run("set int Sound 0\ncall SoundMAnager Score_Calculation_sound_stop");
  EXPECT_FALSE(Playing(Sound().ScoreCalculation));
}

TEST_F(SoundTest, EachHornKindHasItsHorn) {
  Run("load 7\nframes 1");
  const struct {
    int obj;
    // A pointer to member lets the table name a field of the manager without holding an object.
    // Kinds 0 and 1 have their own horns; any other number, such as 5 or -1, falls back to the car
    // horn.
    engine::AudioSource* SoundMAnager::*horn;
  } cases[] = {{0, &SoundMAnager::MiniTruck_horn},
               {1, &SoundMAnager::BigTruck_horn},
               {2, &SoundMAnager::Car_horn},
               {5, &SoundMAnager::Car_horn},
               {-1, &SoundMAnager::Car_horn}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.obj);
    // Silences all three first, so a horn left playing by the previous row is not taken for this
    // one's.
    for (auto* h : {Sound().MiniTruck_horn, Sound().BigTruck_horn, Sound().Car_horn}) h->Stop();
    Sound().TraffficSound(c.obj);
    for (auto* h : {Sound().MiniTruck_horn, Sound().BigTruck_horn, Sound().Car_horn})
      EXPECT_EQ(Playing(h), h == Sound().*c.horn) << h->gameObject()->name;
  }
}

TEST_F(SoundTest, HeldAboutFortySecondsTheMotorRunsUpOnceThenTheSustainedClipEvery725Seconds) {
  Run("load 7\nframes 1\ncall SoundMAnager Bike_Idle_Sound_Play\ncall SoundMAnager "
      "Bike_Accelaration_sound_play\n"
      "frames 1\ncall SoundMAnager Bike_Accelaration_sound_play");
  const long start = engine::Time::frameCount;
  EXPECT_FALSE(Playing(Sound().Bike_idle_sound));
  EXPECT_TRUE(Playing(Sound().BIkeAccelarator_sound_First));
  // The sustained clip is due at 33 seconds and again 7.25 later, at 40.25. The next would come at
  // 47.5, so 41 seconds holds exactly two.
  Run("seconds 41");
  EXPECT_EQ(Count("audio: play BikeAccelerateStart on SoundManager/BIkeAccelarator_sound_First"), 1)
      << "pressing again while held does not restart the run-up";
  const std::vector<long> fired = FramesOf("sound: BIkeAccelarator_sound_Continue_Clip");
  ASSERT_EQ(fired.size(), 2u);
  // The runner steps 30 frames a second, so dividing by 30 turns frames into seconds. The
  // tolerance of 0.1 allows for three frames.
  EXPECT_NEAR((fired[0] - start) / 30.0, 33.0, 0.1);
  EXPECT_NEAR((fired[1] - fired[0]) / 30.0, 7.25, 0.1);
  EXPECT_TRUE(Playing(Sound().BIkeAccelarator_sound_Continue));

  // Releasing silences the high revs at once (no idle: no ride is moving here).
  Run("call SoundMAnager Bike_Accelaration_sound_stop\nframes 1");
  EXPECT_FALSE(Playing(Sound().BIkeAccelarator_sound_Continue));
  EXPECT_FALSE(Playing(Sound().BIkeAccelarator_sound_First));
  EXPECT_FALSE(Playing(Sound().Bike_idle_sound));
  EXPECT_FALSE(Sound().Bike_Accelaration_flag);
  EXPECT_FLOAT_EQ(Sound().BikeStartRacing, SoundMAnager::kRunUpSeconds);
  // Longer than the 33-second run-up, so a countdown still armed after the release would show up
  // as a third clip.
  Run("seconds 40");
  EXPECT_EQ(FramesOf("sound: BIkeAccelarator_sound_Continue_Clip").size(), 2u) << "disarmed";
}

// The idle returns only when a ride is moving, which is why this test loads the ride and checks
// its state first. Each row starts one motor sound, which must silence the idle, then stops it,
// which must bring the idle back.
TEST_F(SoundTest, EndingAccelerationOrBoostInAMovingRideRestartsTheIdle) {
  Run("set string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 5");
  ASSERT_EQ(game::GameManager::instance->presentstate, game::GameManager::PlayerStates::move);
  const struct {
    const char* start;
    const char* stop;
    engine::AudioSource* SoundMAnager::*motor;
  } cases[] = {{"Bike_Accelaration_sound_play", "Bike_Accelaration_sound_stop",
                &SoundMAnager::BIkeAccelarator_sound_First},
               {"BoostLoopSooundPlay", "BoostLoopSooundStop", &SoundMAnager::Boost_loop}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    Run(std::string("call SoundMAnager ") + c.start + "\nframes 2");
    EXPECT_FALSE(Playing(Sound().Bike_idle_sound));
    EXPECT_TRUE(Playing(Sound().*c.motor));
    Run(std::string("call SoundMAnager ") + c.stop + "\nframes 1");
    EXPECT_TRUE(Playing(Sound().Bike_idle_sound));
    EXPECT_FALSE(Playing(Sound().*c.motor));
  }
}

}  // namespace
