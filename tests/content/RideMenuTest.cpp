// Scene 1, the stand-in ride menu: it builds from the registered scenes, shows the profile, its
// choices reach the shared settings, RIDE loads the ride with the chosen bike handed over, the
// back key leaves the app, and the ride's HOME lands here instead of hanging on the loading screen.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/RideMenuScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/shell/RideMenu.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"

namespace {

using game::Constant;
using game::RideMenu;
namespace keys = game::ProfileKeys;

// Each test gets its own engine and headless driver, while the profile, input, Constant and the
// quit flag are process-wide and have to be put back by hand. Log lines of level Warn and above
// gather in problems, so a test can demand a quiet build.
class RideMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    engine::Input::Reset();
    engine::Application::quitRequested = false;
    Constant::ResetToInitialValues();
    // Installed before the engine is made, so warnings from its construction and from registering
    // the scenes are caught too.
    engine::Log::SetCapture([this](engine::Log::Level level, std::string_view line) {
      if (level >= engine::Log::Level::Warn) problems.emplace_back(line);
    });
    engine_ = std::make_unique<engine::Engine>();
    // The driver is built on the engine by reference, so it is created after it and TearDown
    // releases it first.
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    content::RegisterScenes();
  }
  void TearDown() override {
    // The capture holds this, so it has to go before the fixture does; lines logged during the
    // rest of the teardown are no longer collected.
    engine::Log::SetCapture({});
    driver_.reset();
    engine_.reset();
    engine::Application::quitRequested = false;
    Constant::ResetToInitialValues();
    engine::RenderSettings::Reset();
  }

  // Runs a scenario script on this test's engine; the scenes stay loaded for the checks after.
  void Run(const std::string& script) {
    std::ostringstream out;
    platform::ScenarioRunner runner(*driver_, out);
    // A fatal failure here returns from Run only. The calling test carries on, which is why the
    // tests assert on Menu() before they use it.
    ASSERT_TRUE(runner.RunText(script)) << runner.error();
  }
  // The menu of the loaded scene; the test stops at once when there is none.
  RideMenu* Menu() {
    auto* obj = engine::GameObject::Find("RideMenu");
    return obj ? obj->GetComponent<RideMenu>() : nullptr;
  }
  // A missing label yields a placeholder that matches no expected text, so the comparison fails
  // instead of dereferencing null.
  static std::string TextOf(const engine::Text* t) { return t ? t->text : "<no text>"; }

  std::vector<std::string> problems;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

TEST_F(RideMenuTest, BuildsAsSceneOneAndShowsTheProfileAndWhatWasJustRidden) {
  // Profile and choices are all set before the load, so the menu has to pick them up while it
  // builds. The two scores differ so that 1234 can only come from the two-way key, not from the
  // 800 of one way.
  engine::Profile::SetInt(keys::Coin, 2450);
  engine::Profile::SetFloat(keys::Level, 7.0f);
  engine::Profile::SetFloat(keys::ScoreOneWay, 800.0f);
  engine::Profile::SetFloat(keys::ScoreTwoWay, 1234.4f);
  Constant::GameMode = 1;  // back from a two-way ride through the snow on bike 4
  Constant::CitySelection = 3;
  Constant::bikeIndex = 4;

  Run("load 1\nframes 1");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kRideMenuSceneName);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_NE(Menu(), nullptr);
  RideMenu& m = *Menu();
  EXPECT_EQ(TextOf(m.CoinText), "2450");
  EXPECT_EQ(TextOf(m.LevelText), "7");
  EXPECT_EQ(TextOf(m.BestScoreText), "1234") << "the best score of the mode shown";
  EXPECT_EQ(TextOf(m.ModeText), "TWO WAY");
  EXPECT_EQ(TextOf(m.CityText), "SNOW");
  ASSERT_EQ(m.BikeModels.size(), m.BikeNames.size());
  // Guards the BikeNames[4] read below, as the preceding check makes both lists the same length.
  ASSERT_GT(m.BikeModels.size(), 4u);
  EXPECT_EQ(TextOf(m.BikeText), m.BikeNames[4]);
  for (size_t i = 0; i < m.BikeModels.size(); ++i)
    EXPECT_EQ(m.BikeModels[i]->activeSelf(), i == 4)
        << "only the chosen bike is on the plinth: " << i;
  EXPECT_FALSE(m.LoadingScreen->activeSelf());
  EXPECT_TRUE(m.handOver) << "the scene supplies the bike's hand-over";
}

// Modes run from 0 to 2 and roads from 0 to 3, so 3 and 9 both fall outside and become 0. The
// correction must also be written back to Constant, since the ride reads its choices there and not
// from the menu.
TEST_F(RideMenuTest, ARideWithoutStakesComesBackAsOneWay) {
  Constant::GameMode = 3;
  Constant::CitySelection = 9;  // out of range: the highway
  Run("load 1\nframes 1");
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->mode, 0);
  EXPECT_EQ(Constant::GameMode, 0) << "RIDE must not start a ride without stakes";
  EXPECT_EQ(Constant::CitySelection, 0);
  EXPECT_EQ(TextOf(Menu()->ModeText), "ONE WAY");
}

TEST_F(RideMenuTest, ArrowsStepTheChoicesRoundBothWays) {
  engine::Profile::SetFloat(keys::ScoreTimeAttack, 555.0f);
  Run("load 1\nframes 1");
  ASSERT_NE(Menu(), nullptr);
  RideMenu& m = *Menu();
  // What must hold after clicking path. The steps build on each other: each one starts from the
  // choices the step before it left, so their order matters.
  struct Step {
    const char* path;
    int mode, city;
    const char* modeText;
    const char* cityText;
  };
  // From one way on the highway.
  const Step steps[] = {
      {"Canvas/ChoicePanel/Mode/PreviousBtn", 2, 0, "TIME ATTACK", "HIGHWAY"},  // wraps below 0
      {"Canvas/ChoicePanel/Mode/NextBtn", 0, 0, "ONE WAY", "HIGHWAY"},          // wraps above 2
      {"Canvas/ChoicePanel/Road/PreviousBtn", 0, 3, "ONE WAY", "SNOW"},
      {"Canvas/ChoicePanel/Road/NextBtn", 0, 0, "ONE WAY", "HIGHWAY"},
      {"Canvas/ChoicePanel/Road/NextBtn", 0, 1, "ONE WAY", "CITY"},
  };
  // Run makes a new runner each time but keeps the same engine, and nothing reloads the scene, so
  // the choices add up and m stays valid.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.path);
    Run(std::string("click ") + s.path);
    EXPECT_EQ(Constant::GameMode, s.mode);
    EXPECT_EQ(Constant::CitySelection, s.city);
    EXPECT_EQ(TextOf(m.ModeText), s.modeText);
    EXPECT_EQ(TextOf(m.CityText), s.cityText);
  }
  // Steps from mode 0 back round to 2, the only mode given a score here, so 555 appears only if
  // the label is refreshed along with the mode.
  Run("call RideMenu StepMode -1");
  EXPECT_EQ(TextOf(m.BestScoreText), "555") << "the best score follows the mode";

  // Browsing starts at bike 0, so one step back must wrap to the last model and take the first off
  // the plinth.
  const int bikes = static_cast<int>(m.BikeNames.size());
  Run("click Canvas/ChoicePanel/Bike/PreviousBtn");
  EXPECT_EQ(m.bike, bikes - 1);
  EXPECT_TRUE(m.BikeModels.back()->activeSelf());
  EXPECT_FALSE(m.BikeModels.front()->activeSelf());
  EXPECT_EQ(Constant::bikeIndex, 0) << "the bike is handed over on RIDE, not while browsing";
}

// The clicks add up from zero: one on the mode gives 1, two on the road give 2 and two on the bike
// give 2. The script ends on RIDE with no frames after it, so the first checks see the load still
// under way.
TEST_F(RideMenuTest, RideLoadsTheRideWithTheChosenBikeHandedOver) {
  Run(R"(
    load 1
    frames 1
    click Canvas/ChoicePanel/Mode/NextBtn
    click Canvas/ChoicePanel/Road/NextBtn
    click Canvas/ChoicePanel/Road/NextBtn
    click Canvas/ChoicePanel/Bike/NextBtn
    click Canvas/ChoicePanel/Bike/NextBtn
    click Canvas/RideBtn
  )");
  EXPECT_EQ(Constant::bikeIndex, 2);
  EXPECT_EQ(Constant::MaxComboVal, 750) << "bike 2's combo multiplier came with the hand-over";
  ASSERT_NE(Menu(), nullptr);
  RideMenu& m = *Menu();
  EXPECT_TRUE(m.loading());
  EXPECT_TRUE(m.LoadingScreen->activeSelf());
  // A missing label would end in '>' and fail here too.
  EXPECT_EQ(TextOf(m.LoadingText).back(), '%');
  // Had the tap been taken, the mode would have gone from 1 to 2 and the ride would start in a
  // mode the player did not choose.
  Run("click Canvas/ChoicePanel/Mode/NextBtn");  // a tap still landing while it loads
  EXPECT_EQ(Constant::GameMode, 1);

  // From here the checks read statics and leave m alone, because it belongs to the scene being
  // replaced.
  Run("frames 120");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 2);
  EXPECT_FALSE(engine::SceneManager::IsLoading());
  EXPECT_EQ(Constant::GameMode, 1);
  EXPECT_EQ(Constant::CitySelection, 2);
}

// The first half shows that the back key does quit from an idle menu; without it, the second half
// would also pass if the key did nothing.
TEST_F(RideMenuTest, BackKeyQuitsButNotWhileTheRideLoads) {
  Run("load 1\nframes 1\nback\nframes 1");
  EXPECT_TRUE(engine::Application::quitRequested);

  // Cleared by hand, or the true from the first half would still stand when the second is checked.
  engine::Application::quitRequested = false;
  Run("load 1\nframes 1\ncall RideMenu ClickOnRideBtn\nback\nframes 1");
  EXPECT_FALSE(engine::Application::quitRequested);
}

// Waits a fixed number of frames after HOME, so a load that never finishes fails the checks
// instead of stalling the test. The string is set ahead of the load so that the ride starts with
// it in place.
TEST_F(RideMenuTest, HomeFromTheRideComesBackToTheMenu) {
  Run(R"(
    set string _FirstTimeStartGme _NotFirstTime
    load 2
    seconds 2
    call GameManager ClickOnHomeBtn
    frames 120
  )");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), content::kRideMenuSceneIndex);
  EXPECT_FALSE(engine::SceneManager::IsLoading());
  EXPECT_NE(engine::GameObject::Find("RideMenu"), nullptr);
}

}  // namespace
