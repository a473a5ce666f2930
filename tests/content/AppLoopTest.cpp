// The whole loop from a fresh profile, as a player goes round it: the splash (which no tap cuts
// short) hands over to the garage; PLAY, two-way traffic, the snow (bought there with the coins
// and level the profile was given), a ride that ends in a crash, its results, HOME, and the garage
// showing the balance and level the ride left. Every value on the way is checked against the
// rules that make it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/results/LevelProgress.h"
#include "game/ride/Autopilot.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/headless/HeadlessDriver.h"
#include "tests/content/SceneTest.h"

namespace {

using engine::Profile;
using game::Constant;
using game::GameManager;
using game::ShowCaseHandler;
namespace keys = game::ProfileKeys;

constexpr int kStartCoins = 120000;
constexpr float kStartLevel = 36.25f;

class AppLoopTest : public contenttest::SceneTest {
 protected:
  void SetUp() override {
    game::Autopilot::requested = game::AutopilotOptions{};
    SceneTest::SetUp();
  }
  void TearDown() override {
    SceneTest::TearDown();
    game::Autopilot::requested = game::AutopilotOptions{};
  }
  void OnLog(engine::Log::Level level, std::string_view line) override {
    if (level >= engine::Log::Level::Error) errors.emplace_back(line);
    if (line.starts_with("ride: banked")) banked = line;
  }
  // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (long i = 0; i < platform::HeadlessDriver::FramesFor(seconds); ++i) {
      if (done()) return true;
      driver_->StepFrame();
    }
    return done();
  }
  static std::string TextOf(const engine::Text* t) { return t ? t->text : "<none>"; }

  std::vector<std::string> errors;
  std::string banked;  // the ride's line about what it banked
};

TEST_F(AppLoopTest, SplashGarageSnowRideCrashResultsHomeAndTheGarageShowsWhatItEarned) {
  // ---- The splash: the garage's load starts 5.8 s in, however often the player taps. ----
  Run("seed 7\nset int Coin_ " + std::to_string(kStartCoins) + "\nset float level " +
      std::to_string(kStartLevel) + "\nload 0");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 0);
  const double shown = engine::Time::time;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (engine::Time::frameCount % 7 == 0) Run("touch 0.5 0.4\nframes 1\nuntouch");
        return engine::SceneManager::IsLoading();
      },
      7.0));
  EXPECT_NEAR(engine::Time::time - shown, 5.8, 0.07);
  ASSERT_TRUE(RunUntil([] { return ShowCaseHandler::instance != nullptr; }, 2.0));
  Run("seconds 1");

  // ---- The garage's start screen, from the profile. ----
  ShowCaseHandler& h = *ShowCaseHandler::instance;
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ShowCase");
  EXPECT_EQ(h.BackBtnEvent, "");
  EXPECT_EQ(h.BackButtonEventName(), "ExitScreenEnable");
  EXPECT_EQ(TextOf(h.CoinText), std::to_string(kStartCoins));
  EXPECT_EQ(TextOf(h.LevelText), "36");

  // ---- PLAY, way 1, NEXT. ----
  Run("click Canvas/BottomPanel_StartScreen/PlayBtn\nseconds 0.6");
  EXPECT_EQ(h.BackBtnEvent, "WaySelectionFromStart");
  Run("click Canvas/WaySelectionPanel/Window/Way1\nframes 2");
  EXPECT_EQ(h.WaySlectionIndex, 1);
  Run("click Canvas/WaySelectionPanel/Window/NextBtn\nseconds 0.6");
  EXPECT_EQ(Constant::GameMode, 1) << "two-way traffic";
  EXPECT_EQ(h.BackBtnEvent, "CitySelection");

  // ---- The snow: locked, bought with coins (the level allows it), then played. ----
  ASSERT_EQ(h.AllCity.size(), 4u);
  const int price = h.AllCity[3].RequireCoin;
  ASSERT_GT(price, 0);
  ASSERT_LE(h.AllCity[3].RequireLevel, static_cast<int>(kStartLevel));
  EXPECT_EQ(Profile::GetInt(keys::City(3), -1), -1) << "not bought yet";
  Run("click Canvas/CitySelectionPanel/Window/City3\nframes 2");
  EXPECT_EQ(h.CitySlectionIndex, 3);
  Run("click Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection\nframes 2");
  const int afterPurchase = kStartCoins - price;
  EXPECT_EQ(Profile::GetInt(keys::City(3), 0), 1);
  EXPECT_EQ(Profile::GetInt(keys::Coin, 0), afterPurchase);
  EXPECT_EQ(TextOf(h.CoinText), std::to_string(afterPurchase));
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1) << "buying does not ride yet";

  // The ride's rider, who crashes into a car after a while and declines the continue offer.
  game::Autopilot::requested.enabled = true;
  game::Autopilot::requested.crashAfter = 12.0f;
  game::Autopilot::requested.continues = 0;
  Run("click Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection");
  ASSERT_TRUE(RunUntil([] { return GameManager::instance != nullptr; }, 10.0));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PlayScene");
  EXPECT_EQ(Constant::GameMode, 1);
  EXPECT_EQ(Constant::CitySelection, 3);
  EXPECT_EQ(ShowCaseHandler::instance, nullptr) << "the garage went with its scene";

  // ---- A two-way ride in the snow that ends in a crash. ----
  game::Autopilot* pilot = game::Autopilot::instance;
  ASSERT_NE(pilot, nullptr);
  ASSERT_TRUE(RunUntil([&] { return pilot->crashes > 0; }, 60.0)) << "no crash";
  GameManager& gm = *GameManager::instance;
  EXPECT_EQ(gm.GameMode, 1);

  // ---- Banked by the run's measures as they stood when it stopped (the ride logs them), with
  // the snow's 15 %. ----
  ASSERT_TRUE(RunUntil([&] { return !banked.empty(); }, 10.0)) << "the run was never banked";
  int logged = 0, overtakes = 0;
  float distance = 0, highSpeed = 0, opposite = 0;
  ASSERT_EQ(std::sscanf(banked.c_str(),
                        "ride: banked %d coins (distance %f, overtakes %d, high speed %f, "
                        "opposite lane %f)",
                        &logged, &distance, &overtakes, &highSpeed, &opposite),
            5)
      << banked;
  const game::LevelProgress::CoinLines pay =
      game::LevelProgress::PayFor(distance, overtakes, highSpeed, opposite, /*snow=*/true);
  EXPECT_GT(pay.total - pay.snowBonus, 0) << "a ride of some seconds earns something";
  EXPECT_EQ(pay.snowBonus, (pay.total - pay.snowBonus) * 15 / 100) << "the snow pays 15 % more";
  const int earned = pay.total;
  EXPECT_EQ(logged, earned) << banked;
  const int balance = afterPurchase + earned;
  EXPECT_EQ(Profile::GetInt(keys::Coin, 0), balance);
  const float score = Profile::GetFloat(keys::ScoreTwoWay, 0.0f);  // the first best is the run's
  EXPECT_GT(score, 0.0f);
  const float level = kStartLevel + game::LevelProgress::Gain(score, kStartLevel);
  EXPECT_FLOAT_EQ(Profile::GetFloat(keys::Level, 0.0f), level);

  // ---- The results count up to the same figures, and nothing is banked twice. ----
  ASSERT_TRUE(RunUntil([&] { return pilot->RunOver(); }, 60.0)) << "the results never finished";
  EXPECT_EQ(Profile::GetInt(keys::Coin, 0), balance);
  EXPECT_FLOAT_EQ(Profile::GetFloat(keys::Level, 0.0f), level);

  // ---- HOME: back in the garage with the new balance and level. ----
  Run("click Canvas/GameOverPanel/Window/HomeBtn");
  ASSERT_TRUE(RunUntil([] { return ShowCaseHandler::instance != nullptr; }, 10.0));
  Run("seconds 1");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ShowCase");
  ShowCaseHandler& back = *ShowCaseHandler::instance;
  EXPECT_EQ(TextOf(back.CoinText), std::to_string(balance));
  EXPECT_EQ(TextOf(back.LevelText), std::to_string(static_cast<int>(std::floor(level))));
  EXPECT_EQ(back.BackBtnEvent, "");
  EXPECT_EQ(back.BackButtonEventName(), "ExitScreenEnable");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
