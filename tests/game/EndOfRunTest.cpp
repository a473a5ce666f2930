// The end of a run on the real ride scene, driven through the headless scenario runner: banking
// and its reversal, game over only from riding, the continue offer and its rewarded video, the
// results tally with its leaderboard posts and level circle, the foreground's connectivity check
// and the ride's sound switches. One test runs the real program and kills it while paused.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/GPGSIds.h"
#include "game/ride/Autopilot.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shell/AdController.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/localservices/FixedConnectivityCheck.h"
#include "platform/localservices/LocalAdService.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/Settings.h"

using engine::Profile;
using game::AdController;
using game::GameManager;
using State = GameManager::PlayerStates;
namespace fs = std::filesystem;

namespace {

// Not the first ride, then the countdown to "GO" and half a second of riding at the rest speed.
constexpr const char* kRideToGo =
    "set string _FirstTimeStartGme _NotFirstTime\n"
    "load 2\n"
    "seconds 3.5\n";

// 2.5 km, 7 close overtakes, 12.5 s fast and 3.5 s in the oncoming lanes, score 600; set between
// two frames, so nothing moves them before the next command.
constexpr const char* kMeasuredRun =
    "field GameManager cumulatedDistance 5000\n"
    "field GameManager totalDistance 2.5\n"
    "field GameManager totalCombo 7\n"
    "field GameManager FinalHighSpeed 12.5\n"
    "field GameManager OppositeFinalHighSpeed 3.5\n"
    "field GameManager Score 600\n";

// Each case calls Start for a new app, drives it with script text through Run, then reads the
// outcome from GameManager, the profile and the captured log lines. Start can be called repeatedly
// within one test, but the static game state is reset only in SetUp and TearDown.
class EndOfRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile, constants and service ids are static and outlive a test, so they are cleared
    // before anything else is set up.
    Profile::Close();
    game::Constant::ResetToInitialValues();
    game::GPGSIds::Reset();
    // A fixed seed gives a test the same random sequence on every run.
    engine::Random::Seed(3);
    platform::Settings s;
    // Half a second of loading lets a rewarded video be ready well before the countdown ends, and
    // two seconds of playing is long enough for a script to interrupt it.
    s.adverts.loadDelaySeconds = 0.5f;
    s.adverts.videoSeconds = 2.0f;
    s.gameServices.signInDelaySeconds = 0.1f;
    // The .invalid domain is reserved and never resolves. The installed check answers by itself,
    // and a later test compares this text with the address it was given.
    s.connectivityCheckUrl = "https://connectivity.invalid/";
    settings = s;
    // The callback holds this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    engine::Log::SetCapture([this](engine::Log::Level, std::string_view line) {
      lines.push_back({engine::Time::frameCount, std::string(line)});
    });
  }
  void TearDown() override {
    // The engine goes first, while the log callback is still in place, so lines written during
    // shutdown still reach a live fixture.
    Stop();
    engine::Log::SetCapture({});
    platform::Settings::SetCurrent(platform::Settings{});
    game::Constant::ResetToInitialValues();
    game::GPGSIds::Reset();
    // The request is static too; left on, the autopilot would steer the rides of later tests.
    game::Autopilot::requested = {};
    Profile::Close();
  }

  // A fresh app with an empty profile; `online` is what every connectivity check answers.
  void Start(bool online = true) {
    Stop();
    Profile::Close();
    // A test may change settings beforehand, for instance to make loads fail; a change made after
    // this point waits for the next Start.
    platform::Settings::SetCurrent(settings);
    engine_ = std::make_unique<engine::Engine>();
    platform::ServiceHub& hub = app::StartServices(*engine_);
    content::RegisterScenes();
    auto check = std::make_unique<platform::FixedConnectivityCheck>(hub.mailbox(), online);
    // The hub takes ownership in the next statement, so a plain pointer is kept for reading the
    // check's counters. Stop clears it together with the engine.
    connectivity = check.get();
    hub.Install(std::move(check));
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    runner_ = std::make_unique<platform::ScenarioRunner>(*driver_, out_);
    // Lines from the previous app and from this one's startup are dropped, so Count sees only what
    // the scripts cause.
    lines.clear();
  }
  // Teardown runs against the order of construction, because the runner refers to the driver and
  // the driver to the engine.
  void Stop() {
    runner_.reset();
    driver_.reset();
    engine_.reset();
    connectivity = nullptr;
  }

  void Run(const std::string& script) { ASSERT_TRUE(runner_->RunText(script)) << runner_->error(); }
  void Frame() { driver_->StepFrame(); }

  // A new app brings a new GameManager, so the singleton is looked up at each use instead of being
  // kept across Start.
  GameManager& gm() { return *GameManager::instance; }
  // A null or disabled animator counts as not playing, even if its state name would match.
  static bool Playing(const engine::Animator* a, const char* state) {
    return a && a->enabled() && a->currentState() == state;
  }
  // The whole line has to match, so a longer line that merely contains the text is not counted.
  int Count(const std::string& line) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.second == line; }));
  }
  // The local service keeps its best post for a board under this profile key; an empty result is
  // how the tests recognise a board that got no post.
  static std::string Board(const std::string& id) {
    return Profile::GetString("gs.lb." + id + ".best");
  }

  platform::Settings settings;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
  std::unique_ptr<platform::ScenarioRunner> runner_;
  platform::FixedConnectivityCheck* connectivity = nullptr;
  std::ostringstream out_;
  std::vector<std::pair<long, std::string>> lines;
};

// ---------------------------------------------------------------------------------------------
// Banking

TEST_F(EndOfRunTest, GameOverBanksTheRunOnceByItsMeasures) {
  // A gameOvers of 2 issues both calls with no frame between them, as two contacts in one physics
  // step would, and the second must add nothing. Snow turns 424 into 424 + 63 = 487.
  const struct {
    const char* what;
    int city, mode, gameOvers;
    int coins;
    const char* bestKey;
  } cases[] = {
      {"highway", 0, 0, 1, 424, "Score_One_Way"},  // 250 + 70 + 62 (62.5 to even) + 42
      {"snow pays 15 % more", 3, 0, 1, 487, "Score_One_Way"},
      {"two cars touch the bike in one step", 0, 0, 2, 424, "Score_One_Way"},
      {"two-way keeps its own best", 0, 1, 1, 424, "Score_Two_Way"},
      {"without stakes", 0, 3, 1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // Start does not reset these statics, so each case sets both, before its script loads the
    // ride.
    game::Constant::CitySelection = c.city;
    game::Constant::GameMode = c.mode;
    std::string script = std::string(kRideToGo) + "set float level 1.2\n" + kMeasuredRun;
    // The argument 0 ends the run as a time-out, which goes straight to the results; 1 is a crash,
    // which can bring up the continue offer.
    for (int i = 0; i < c.gameOvers; ++i) script += "call GameManager GameOver 0\n";
    Run(script);
    EXPECT_EQ(gm().presentstate, State::gameOver);
    // The default of -1 tells a balance that was never written from one that was written as 0.
    EXPECT_EQ(Profile::GetInt("Coin_", -1), c.mode == 3 ? -1 : c.coins) << "mode 3 never writes it";
    if (c.bestKey) {
      EXPECT_FLOAT_EQ(Profile::GetFloat(c.bestKey), 600.0f);
      // 600 / 100 / 100 = 0.06 levels at level 1.2.
      EXPECT_NEAR(Profile::GetFloat("level"), 1.26f, 1e-5f);
      EXPECT_EQ(gm().total_sum, c.coins);
      EXPECT_FLOAT_EQ(gm().totalDistance_int, 250.0f);
      // This field keeps 12.5 s times 5 unrounded; only the sum paid out uses the even 62.
      EXPECT_FLOAT_EQ(gm().FinalHighSpeed_int, 62.5f);
      EXPECT_FLOAT_EQ(gm().oppo_coinn, 42.0f);
    } else {
      EXPECT_FLOAT_EQ(Profile::GetFloat("level"), 1.2f);
      for (const char* key : {"Score_One_Way", "Score_Two_Way", "Score_TimeAttack"})
        EXPECT_EQ(Profile::GetFloat(key, -1.0f), -1.0f) << key;
    }
    // A time-out opens the results at once, with the run's figures.
    Run("frames 1");
    EXPECT_TRUE(Playing(gm().GameOverPanel, "ScorePanelEnableAnim"));
    EXPECT_EQ(gm().TotalDistanceText->text, "2.50");
    EXPECT_EQ(gm().CloseOvertakeText->text, "7");
    EXPECT_EQ(gm().HighSpeedTextOnGameOver->text, "12.5");
    EXPECT_EQ(gm().OppositeText->text, "3.5");
    EXPECT_EQ(gm().ScoreTextOnGameover->text, "600");
  }
}

TEST_F(EndOfRunTest, PausingBanksAndResumingTakesItOutOnce) {
  game::Autopilot::requested.enabled = true;  // a rider that earns something without crashing
  Start();
  Run(std::string(kRideToGo) + "seconds 8\ncall GameManager ClickOnPauseBtn\n");
  ASSERT_EQ(gm().presentstate, State::pause);
  const int firstPause = gm().total_sum;
  // Without a positive amount here, the later checks that the balance returns to 0 would prove
  // nothing.
  ASSERT_GT(firstPause, 0);
  EXPECT_EQ(Profile::GetInt("Coin_"), firstPause);
  EXPECT_GT(Profile::GetFloat("level"), 1.0f);
  EXPECT_FLOAT_EQ(Profile::GetFloat("Score_One_Way"), gm().Score);
  const float firstBest = gm().Score;

  // Two taps on resume in one frame (the panel is still closing), then the back key during the
  // countdown: taken out once, one countdown, no second pause.
  Run("call GameManager ClickOnResumeBtn\ncall GameManager ClickOnResumeBtn\nback\nframes 1\n");
  // Zero rather than the default -1 shows that the earlier balance was written back, not that the
  // key was lost.
  EXPECT_EQ(Profile::GetInt("Coin_", -1), 0);
  EXPECT_EQ(Profile::GetFloat("level"), 1.0f) << "restored, not subtracted";
  EXPECT_FLOAT_EQ(Profile::GetFloat("Score_One_Way"), firstBest) << "the best only ever grows";
  EXPECT_EQ(gm().presentstate, State::pause) << "until the countdown's GO";
  // Back already maps to pausing during the countdown, yet the press sent above had no effect:
  // pausing is refused until the ride is in motion again.
  EXPECT_EQ(gm().BackButtonEventName(), "ClickOnPauseBtn");
  // The resume countdown lasts three seconds; the extra tenth carries the run just past GO.
  Run("seconds 3.1\n");
  ASSERT_EQ(gm().presentstate, State::move);

  // Riding on, then the back key pauses and resumes: the whole run is banked once at a time.
  Run("seconds 4\nback\nframes 1\n");
  ASSERT_EQ(gm().presentstate, State::pause);
  // The second banking covers the run from its start, not just the stretch since resuming, so it
  // cannot be smaller than the first.
  EXPECT_GE(gm().total_sum, firstPause);
  EXPECT_EQ(Profile::GetInt("Coin_"), gm().total_sum);
  EXPECT_GE(Profile::GetFloat("Score_One_Way"), firstBest);
  Run("back\nframes 1\n");
  EXPECT_EQ(Profile::GetInt("Coin_", -1), 0);
  EXPECT_EQ(Profile::GetFloat("level"), 1.0f);
}

// Taking a run out puts back exactly what banking replaced, even where the sum saturated or a
// float subtraction would drift, and the run that goes on is paid from there.
TEST_F(EndOfRunTest, UnbankingRestoresExactlyWhatBankingReplaced) {
  // In the last case 2147483600 + 424 is held at 2147483647. Taking 424 off again would leave
  // 2147483223, 377 coins short, so the replaced balance has to be remembered, not recomputed.
  const struct {
    const char* what;
    int coins;
    float level;
    const char* run;
    int bankedCoins;
  } cases[] = {
      // 1 + 0.04 - 0.04 is 0.99999994 in floats, a level 0 whose band would swallow the next gain.
      {"level 1", 1000, 1.0f, "field GameManager Score 400\n", 1000},
      {"2.12 km pays 212", 0, 1.0f, "field GameManager totalDistance 2.12\n", 212},
      {"a balance at the limit stays there", 2147483600, 2.5f, kMeasuredRun, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Run(std::string(kRideToGo) + "set int Coin_ " + std::to_string(c.coins) + "\nset float level " +
        std::to_string(c.level) + "\n" + c.run + "call GameManager GameOver 0\n");
    EXPECT_EQ(Profile::GetInt("Coin_"), c.bankedCoins);
    const float bankedLevel = Profile::GetFloat("level");
    // Calling the reward's handler directly takes the run out again without playing a video.
    Run("call GameManager ContinueFromRewarded\nframes 1\n");
    EXPECT_EQ(Profile::GetInt("Coin_"), c.coins);
    // The comparison is exact on purpose: a tolerant one would accept 0.99999994 in place of 1.
    EXPECT_EQ(Profile::GetFloat("level"), c.level);

    // The continued run banks again, its gain counted from the restored level.
    Run("seconds 3.1\ncall GameManager GameOver 0\n");
    // Gains are rounded to hundredths of a level, so the moment ridden after GO does not change
    // the result.
    EXPECT_EQ(Profile::GetFloat("level"), bankedLevel);
    // F_level holds the level the gain was added to, which must be the restored one and not the
    // banked one.
    EXPECT_EQ(gm().F_level, c.level);
  }
}

// The continue's count is written in the un-banking's own transaction: a profile that refuses the
// count keeps the run banked too, so a kill between two commits can never keep one without the
// other.
TEST_F(EndOfRunTest, AContinueIsCountedInTheTransactionThatTakesTheRunOut) {
  const fs::path dir =
      fs::temp_directory_path() / ("lanesplit-continue-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "profile.db").string();
  Start();
  ASSERT_TRUE(Profile::Open(file));
  Run(std::string(kRideToGo) + kMeasuredRun + "call GameManager GameOver 0\n");
  const int banked = Profile::GetInt("Coin_");
  ASSERT_GT(banked, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no_insert BEFORE INSERT ON profile WHEN NEW.key = "
                         "'ContinuGame' BEGIN SELECT RAISE(ABORT, 'full'); END;"
                         "CREATE TRIGGER no_update BEFORE UPDATE ON profile WHEN NEW.key = "
                         "'ContinuGame' BEGIN SELECT RAISE(ABORT, 'full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  Run("call GameManager ContinueFromRewarded\nframes 1\n");
  EXPECT_EQ(Profile::GetInt("ContinuGame", -1), -1);
  EXPECT_EQ(Profile::GetInt("Coin_"), banked) << "the un-banking went with the count";
  Profile::Close();
  fs::remove_all(dir);
}

TEST_F(EndOfRunTest, GameOverOnlyEndsARideInMotion) {
  Start();
  // A contact during the start countdown.
  Run("set string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 1\ncall GameManager GameOver "
      "1\n");
  EXPECT_NE(gm().presentstate, State::gameOver);
  // The key is still absent, so the contact during the countdown wrote nothing at all.
  EXPECT_EQ(Profile::GetInt("Coin_", -1), -1);

  // A contact during the resume countdown: not banked again, and GO still rides on.
  Run("seconds 2.5\ncall GameManager AccelaratorEnter\nseconds 2\ncall GameManager "
      "ClickOnPauseBtn\n"
      "call GameManager ClickOnResumeBtn\nframes 10\ncall GameManager GameOver 1\n");
  EXPECT_EQ(gm().presentstate, State::pause);
  // Pausing banked the run and resuming took it out; a contact that banked again would leave a
  // positive balance here.
  EXPECT_EQ(Profile::GetInt("Coin_"), 0);
  EXPECT_TRUE(gm().BH->gameObject()->activeSelf());
  Run("seconds 3\n");
  EXPECT_EQ(gm().presentstate, State::move);
}

// A ride paused by the player is in the profile even if the process never gets to close it.
TEST_F(EndOfRunTest, AProcessKilledWhilePausedKeepsWhatWasBanked) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder, and leftovers under a reused id are removed first.
  const fs::path dir = fs::temp_directory_path() / ("lanesplit-endrun-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "pause.txt";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the child process can read it. The dump line tells the parent that the pause is done,
  // and the long ride after it keeps the child busy until it is killed.
  std::ofstream(script)
      << kRideToGo
      << "call GameManager AccelaratorEnter\nseconds 6\ncall GameManager ClickOnPauseBtn\n"
         "dump profile\nseconds 3600\n";

  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Between fork and exec the child only rewires its output to the pipe. If exec fails, _exit
  // leaves without running the test program's exit handlers or flushing its copied buffers.
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(LANESPLIT_BINARY, LANESPLIT_BINARY, "--script", script.c_str(), "--data-dir", dir.c_str(),
          "--seed", "5", "--log-level", "off", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent has to give up its copy of the write end, or read would never report end of file
  // after the child exits.
  close(out[1]);

  // Read until the dump after the pause, then kill it where it stands.
  std::string text, profileLine;
  char buffer[4096];
  pollfd p{out[0], POLLIN, 0};
  // The limit of 120 seconds applies to each wait for output, not to the whole loop; a timeout
  // ends it with profileLine empty, which fails below.
  while (profileLine.empty() && poll(&p, 1, 120000) > 0) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Only text up to the last newline is searched, so a half-received dump is never taken for the
    // full JSON line. With no newline yet, rfind gives npos, and npos + 1 wraps to 0, an empty
    // piece.
    std::istringstream complete(text.substr(0, text.rfind('\n') + 1));
    for (std::string line; std::getline(complete, line);)
      if (line.find("\"profile\"") != std::string::npos) profileLine = line;
  }
  // SIGKILL cannot be caught, so no shutdown code gets a chance to save the profile.
  kill(child, SIGKILL);
  int status = 0;
  // Waiting reaps the child and makes sure it has let go of the database before this process opens
  // it.
  waitpid(child, &status, 0);
  close(out[0]);
  ASSERT_FALSE(profileLine.empty()) << text;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it was still running";

  const nlohmann::json dumped = nlohmann::json::parse(profileLine)["profile"];
  const int coins = dumped.at("Coin_").get<int>();
  ASSERT_GT(coins, 0);
  // The file on disk is compared with what the child itself reported while paused, so the expected
  // amounts need no fixed numbers.
  ASSERT_TRUE(Profile::Open((dir / "profile.db").string()));
  EXPECT_EQ(Profile::GetInt("Coin_"), coins);
  EXPECT_FLOAT_EQ(Profile::GetFloat("level"), dumped.at("level").get<float>());
  EXPECT_GT(Profile::GetFloat("Score_One_Way"), 0.0f);
  Profile::Close();
  fs::remove_all(dir);
}

// ---------------------------------------------------------------------------------------------
// The continue offer

TEST_F(EndOfRunTest, ACrashWithAVideoReadyOffersAContinueAndWatchingItRidesOn) {
  Start();
  Run(std::string(kRideToGo) + "call GameManager AccelaratorEnter\nseconds 5\n");
  // The offer depends on a loaded video; without one the rest of this test would be checking the
  // wrong path.
  ASSERT_TRUE(AdController::instance->IsRewardedLoaded());
  // Fifteen frames are half a second at 30 frames a second, so the offer is still due; the 0.7
  // seconds that follow take it past the one-second delay.
  Run("call GameManager GameOver 1\nframes 15\n");
  const int banked = gm().total_sum;
  ASSERT_GT(banked, 0);
  EXPECT_EQ(Profile::GetInt("Coin_"), banked);
  EXPECT_TRUE(gm().BrokenGlass->activeSelf());
  EXPECT_FALSE(gm().ContinuePanle->enabled()) << "the wreck is seen for a second first";

  Run("seconds 0.7\n");
  EXPECT_TRUE(Playing(gm().ContinuePanle, "PanelEnableAnim"));
  EXPECT_TRUE(Playing(gm().ContinueTImeProgress, "ContinueProgress"));
  EXPECT_FALSE(gm().GameOverPanel->enabled());
  EXPECT_EQ(gm().BackButtonEventName(), "");
  Run("seconds 1.5\n");
  EXPECT_EQ(gm().BackButtonEventName(), "ClickOnNoThanks") << "the offer's clock arms declining";

  Run("call GameManager ClickOnWatchVideo\ncall GameManager ClickOnWatchVideo\nseconds 0.4\n");
  EXPECT_FALSE(gm().ContinueTImeProgress->enabled()) << "it can no longer time out";
  // The double tap must still lead to a video on screen, which the next command then plays to its
  // end.
  ASSERT_NE(app::LocalAds()->shownAd(), nullptr);
  Run("call AdController DebugWatchToEnd\nframes 3\n");
  EXPECT_EQ(gm().presentstate, State::pause);
  EXPECT_EQ(Profile::GetInt("ContinuGame"), 1);
  EXPECT_EQ(Profile::GetInt("Coin_"), 0) << "taken out again";
  EXPECT_FLOAT_EQ(game::BikeHandler::instance->BikeSpeed, 20.0f);
  EXPECT_TRUE(gm().BH->gameObject()->activeSelf());
  EXPECT_FALSE(gm().BrokenGlass->activeSelf());
  // The flag is true after a continue and false once an answer has opened the results, as the next
  // test shows.
  EXPECT_TRUE(gm().FlagForClickNoThanks);
  EXPECT_FALSE(gm().GameOverPanel->enabled());

  Run("seconds 3.1\n");
  EXPECT_EQ(gm().presentstate, State::move);
  EXPECT_EQ(gm().RightSideElement->currentState(), "RightSideElementEnable")
      << "the HUD comes back";

  // Every crash offers another continue while a video is ready.
  Run("seconds 1\ncall GameManager GameOver 1\nseconds 1.2\n");
  EXPECT_TRUE(Playing(gm().ContinuePanle, "PanelEnableAnim"));
  // The second crash banks the whole continued run again, which adds up only because the first
  // banking was taken out.
  EXPECT_EQ(Profile::GetInt("Coin_"), gm().total_sum);
}

// In the back key case the first press comes before declining is armed and must do nothing; the
// second, 1.5 seconds later, declines. In the last case a new request right after the tap leaves
// no video to show, and the player still gets the results.
TEST_F(EndOfRunTest, EveryOtherAnswerToTheOfferOpensTheResults) {
  const struct {
    const char* what;
    const char* answer;
  } cases[] = {
      {"the decline button", "call GameManager ClickOnNoThanks\n"},
      {"the back key, once declining is offered", "back\nframes 1\nseconds 1.5\nback\nframes 1\n"},
      {"the offer's clock runs out", "seconds 7.2\n"},
      {"the video closed before its end",
       "call GameManager ClickOnWatchVideo\nseconds 0.4\ncall AdController DebugCloseEarly\nframes "
       "3\n"},
      {"the video gone when tapped",
       "call GameManager ClickOnWatchVideo\ncall AdController RequstReward\nseconds 0.4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Run(std::string(kRideToGo) + "call GameManager GameOver 1\nseconds 1.1\n");
    ASSERT_TRUE(Playing(gm().ContinuePanle, "PanelEnableAnim"));
    Run(c.answer);
    EXPECT_EQ(gm().presentstate, State::gameOver);
    EXPECT_FALSE(gm().FlagForClickNoThanks);
    EXPECT_TRUE(Playing(gm().GameOverPanel, "ScorePanelEnableAnim"));
    EXPECT_EQ(gm().ContinuePanle->currentState(), "PanelDisableAnim");
    EXPECT_EQ(Profile::GetInt("ContinuGame"), 0);
    Run("seconds 1\n");
    EXPECT_EQ(gm().BackButtonEventName(), "ClickOnHomeBtn") << "the tally has started";
    // Nothing answers the offer twice.
    Run("call GameManager ClickOnNoThanks\ncall AnimationEventHandle ContinueTimeOver\nframes 2\n");
    // The late decline and the late clock event both reach code that would open the results, so a
    // second tally sound would reveal a repeated answer.
    EXPECT_EQ(Count("sound: Score_Calculation_sound_play"), 1) << "one tally";
  }
}

TEST_F(EndOfRunTest, ATimeOutOffersNoContinue) {
  Start();
  Run(std::string(kRideToGo) +
      "call GameManager AccelaratorEnter\nseconds 1\n"
      "field GameManager TimeFor_WithoutUseAcce 0.2\ncall GameManager AccelaratorExit\nseconds "
      "0.5\n");
  // With a video ready, the missing offer can only come from the kind of ending, not from a lack
  // of adverts.
  ASSERT_TRUE(AdController::instance->IsRewardedLoaded());
  ASSERT_EQ(gm().presentstate, State::gameOver) << "the idle time-out";
  EXPECT_TRUE(Playing(gm().GameOverPanel, "ScorePanelEnableAnim"));
  EXPECT_FALSE(gm().BrokenGlass->activeSelf());
  // Eight seconds outlast both the delay before an offer and the 7.2 seconds in which an
  // unanswered one runs out.
  Run("seconds 8\n");
  EXPECT_FALSE(gm().ContinuePanle->enabled());
}

// ---------------------------------------------------------------------------------------------
// The results tally

TEST_F(EndOfRunTest, ResultsCountUpLineByLineAndPostToTheModesLeaderboard) {
  const struct {
    int mode;
    const std::string* board;
  } cases[] = {
      {0, &game::GPGSIds::leaderboard_one_way},
      {1, &game::GPGSIds::leaderboard_two_way},
      {2, &game::GPGSIds::leaderboard_time_trial},
  };
  const std::string* boards[] = {&game::GPGSIds::leaderboard_one_way,
                                 &game::GPGSIds::leaderboard_two_way,
                                 &game::GPGSIds::leaderboard_time_trial};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Start();
    game::Constant::GameMode = c.mode;
    Run(std::string("set int PlayGamesAuth 1\n") + kRideToGo +
        "field GameManager cumulatedDistance 25560\nfield GameManager totalDistance 12.78\n"
        "field GameManager totalCombo 12\nfield GameManager Score 1234\ncall GameManager GameOver "
        "0\n");

    // Frame by frame: each line counts up only once the one before it shows its target.
    GameManager& g = gm();
    engine::Text* texts[] = {g.TotalDistanceCoinText, g.CloseOvertakeCoinText, g.HighSpeedCoinText,
                             g.OppositeCoinText, g.TotalCoinText};
    // 12.78 km pays 1278 and 12 overtakes pay 120, while no fast or oncoming time pays 0. A
    // finished zero line reads +0 and an untouched one 0, so even those lines show whether they
    // have had their turn.
    const std::string targets[] = {"+1278", "+120", "+0", "+0", "+" + std::to_string(g.total_sum)};
    std::vector<std::string> overtakes;
    long soundStopped = -1, totalShown = -1;
    for (int frame = 0; frame < 150; ++frame) {
      Frame();
      for (size_t i = 1; i < 5; ++i) {
        if (texts[i]->text != "0") {
          ASSERT_EQ(texts[i - 1]->text, targets[i - 1])
              << "line " << i << " started before line " << i - 1;
        }
      }
      // Only changes are recorded, which turns the frames into the list of steps the line went
      // through.
      if (overtakes.empty() || overtakes.back() != texts[1]->text)
        overtakes.push_back(texts[1]->text);
      // The first frame showing the full total and the first frame after the sound stops are noted
      // separately, so the check below can demand the same frame.
      if (totalShown < 0 && texts[4]->text == targets[4]) totalShown = engine::Time::frameCount;
      if (soundStopped < 0 && Count("sound: Score_Calculation_sound_stop") > 0)
        soundStopped = engine::Time::frameCount;
    }
    // The line climbs in steps of 50 and the last step is cut to the target, so it never shows
    // 150.
    EXPECT_EQ(overtakes, (std::vector<std::string>{"0", "+50", "+100", "+120"}));
    ASSERT_GE(totalShown, 0);
    EXPECT_EQ(soundStopped, totalShown) << "the tally sound ends with the total line";
    EXPECT_EQ(Count("sound: Score_Calculation_sound_play"), 1);

    for (const std::string* board : boards)
      EXPECT_EQ(Board(*board), board == c.board ? "1234" : "") << *board;
    // The leaderboard gets whole kilometres, 12 for 12.78, while the profile keeps the exact
    // distance as the best to beat.
    EXPECT_EQ(Board(game::GPGSIds::leaderboard_max_distance), "12");
    EXPECT_FLOAT_EQ(Profile::GetFloat("totaldistance_"), 12.78f);
    EXPECT_EQ(Board(game::GPGSIds::leaderboard_max_overtake), "12");
    EXPECT_EQ(Profile::GetInt("totalCombo_"), 12);
    EXPECT_EQ(g.GameOverPanel->currentState(), "HighScoreLabelAnim") << "a new best";
  }
}

TEST_F(EndOfRunTest, AnEqualBestPostsNothingAndShowsNoLabel) {
  Start();
  Run(std::string(
          "set int PlayGamesAuth 1\nset float Score_One_Way 1234\nset float totaldistance_ 3\n") +
      kRideToGo +
      "field GameManager totalDistance 2\nfield GameManager Score 1234\ncall GameManager GameOver "
      "0\nseconds 3\n");
  // A score has to be greater than the stored best to be posted; 1234 against 1234 is not.
  EXPECT_EQ(Board(game::GPGSIds::leaderboard_one_way), "");
  EXPECT_EQ(Board(game::GPGSIds::leaderboard_max_distance), "") << "not beyond the best distance";
  EXPECT_FLOAT_EQ(Profile::GetFloat("totaldistance_"), 3.0f);
  EXPECT_EQ(gm().GameOverPanel->currentState(), "ScorePanelEnableAnim");
}

// At level 1 a level takes 10000 points, so 4000 turn 1.90 into 2.30; at level 2 it takes 30000,
// so 42000 turn 2.00 into 3.40. The circle shows only the fraction, and 2.00 starts out empty, so
// it can fill to 0.4 without wrapping.
TEST_F(EndOfRunTest, TheLevelCircleFillsFromBeforeToAfterWrappingOnceAtALevelUp) {
  const struct {
    const char* what;
    float before;
    int score;
    const char* label;
    float from, to;
    bool wraps;
  } cases[] = {
      {"1.90 to 2.30", 1.9f, 4000, "2", 0.9f, 0.3f, true},
      {"2.00 to 3.40: nothing to finish first", 2.0f, 42000, "3", 0.0f, 0.4f, false},
      {"3.25, too little for a hundredth", 3.25f, 10, "3", 0.25f, 0.25f, false},
      {"1.50 to 4.10: several levels still wrap once", 1.5f, 26000, "4", 0.5f, 0.1f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Run(std::string(kRideToGo) + "set float level " + std::to_string(c.before) +
        "\nfield GameManager Score " + std::to_string(c.score) +
        "\ncall GameManager GameOver 0\nseconds 0.45\n");
    engine::Image* circle = gm().LevelFillImage;
    // The first fill is read before the circle starts to move, so it shows the progress from
    // before the run.
    std::vector<float> fills{circle->fillAmount()};
    // Nine seconds at 30 frames a second are ample, as a full circle takes seven and the longest
    // case fills only 0.5 + 0.1 of one.
    for (int frame = 0; frame < 30 * 9; ++frame) {
      Frame();
      if (circle->fillAmount() != fills.back()) fills.push_back(circle->fillAmount());
    }
    EXPECT_EQ(gm().LevelTextOnGameover->text, c.label);
    EXPECT_NEAR(fills.front(), c.from, 1e-6f);
    EXPECT_NEAR(fills.back(), c.to, 1e-6f) << "it ends exactly on the new progress";
    int drops = 0;
    for (size_t i = 1; i < fills.size(); ++i)
      if (fills[i] < fills[i - 1]) {
        ++drops;
        EXPECT_NEAR(fills[i - 1], 1.0f, 1e-6f) << "only a full circle starts again";
        // One frame adds 1/210, about 0.0048, so the value after the drop must be no more than a
        // single step above empty.
        EXPECT_LT(fills[i], 1.0f / 30.0f / 7.0f + 1e-6f) << "empty again, one frame's fill on";
      }
    EXPECT_EQ(drops, c.wraps ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------------------------
// The app returning to the foreground

TEST_F(EndOfRunTest, ComingBackChecksTheNetworkAndAsksForAVideoOnlyWhenOnline) {
  // Every load fails, so the request flag is down before the app is paused and can rise only
  // through a new request.
  settings.adverts.loadFails = true;  // no video ready when the app comes back
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    Start(online);
    Run(kRideToGo);
    ASSERT_FALSE(AdController::instance->RequestRewardedFlag) << "the first request failed";
    Run("pause\nresume\nframes 3\n");
    EXPECT_EQ(gm().presentstate, State::pause) << "riding: the pause panel";
    // Three frames are enough for the answer to come back through the mailbox and be acted on.
    EXPECT_EQ(connectivity->started(), 1);
    EXPECT_EQ(connectivity->lastUrl(), "https://connectivity.invalid/");
    EXPECT_EQ(AdController::instance->RequestRewardedFlag, online);

    // Paused already: only the check again; nothing is banked twice.
    const int coins = Profile::GetInt("Coin_", -1);
    Run("pause\nresume\nframes 3\n");
    EXPECT_EQ(connectivity->started(), 2);
    EXPECT_EQ(gm().presentstate, State::pause);
    EXPECT_EQ(Profile::GetInt("Coin_", -1), coins);
  }
}

// ---------------------------------------------------------------------------------------------
// The ride's settings panel

TEST_F(EndOfRunTest, SoundAndMusicSwitchesStoreTheSettingAndShowIt) {
  Start();
  Run("set int Music 1\n" + std::string(kRideToGo));
  GameManager& g = gm();
  ASSERT_EQ(g.OnOffSprite.size(), 2u);
  // The stored value is also the sprite index: 0 is on and 1 is off, so a key that was never
  // written counts as on.
  EXPECT_EQ(g.MusicOnOff_btn->sprite, g.OnOffSprite[1]) << "music off from the start";
  EXPECT_EQ(g.SoundOnOff_btn->sprite, g.OnOffSprite[0]);
  const struct {
    const char* method;
    const char* key;
    engine::Image* button;
    int after;
  } steps[] = {
      {"ClickOnSoundBtn", "Sound", g.SoundOnOff_btn, 1},
      {"ClickOnSoundBtn", "Sound", g.SoundOnOff_btn, 0},
      {"ClickOnMusicBtn", "Music", g.MusicOnOff_btn, 0},
      {"ClickOnMusicBtn", "Music", g.MusicOnOff_btn, 1},
  };
  // The steps share one ride and their order matters: sound starts at 0 and music at 1, and two
  // taps bring each switch back to where it began.
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.method) + " to " + std::to_string(s.after));
    Run(std::string("call GameManager ") + s.method + "\n");
    EXPECT_EQ(Profile::GetInt(s.key), s.after);
    EXPECT_EQ(s.button->sprite, g.OnOffSprite[static_cast<size_t>(s.after)]);
  }
}

}  // namespace
