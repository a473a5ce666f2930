// The two start screens: the splash holds for its five seconds and the pause after them whatever
// the player taps, then loads the garage; the survivors exist from its first frame; the home
// screen's START loads the garage once; the fader clears and switches itself off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/HomeScene.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/SplashScene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/PlayGamesHandler.h"
#include "game/shell/AdController.h"
#include "game/shell/Home.h"
#include "game/shell/SceneFader.h"
#include "game/shell/Scriptablew.h"
#include "game/shell/SplashHandler.h"
#include "platform/services/Settings.h"
#include "tests/content/SceneTest.h"

namespace {

using StartScreensTest = contenttest::SceneTest;

// The settings go in after SetUp and before the load, so the id found on the scene's asset must
// have come from them. TearDown puts the defaults back.
TEST_F(StartScreensTest, TheAppsFirstSceneIsTheSplashWithTheSurvivorsAndTheAdvertId) {
  platform::Settings settings;
  settings.adverts.applicationId = "ca-app-test~42";
  platform::Settings::SetCurrent(settings);
  Run("load 0\nframes 1");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), content::kSplashSceneIndex);
  EXPECT_NE(game::SplashHandler::instance, nullptr);
  EXPECT_NE(game::SoundMAnager::instance, nullptr);
  EXPECT_NE(game::PlayGamesHandler::Instance, nullptr);
  EXPECT_NE(game::AdController::instance, nullptr);
  auto* asset = engine::GameObject::Find("SplashHandler")->GetComponent<game::Scriptablew>();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->Id, "ca-app-test~42");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(StartScreensTest, SplashLoadsTheGarageAfterFiveSecondsAndAPauseWhateverIsTapped) {
  Run("load 0");
  const double shown = engine::Time::time;
  // Taps all over the card, and the back key, for the whole wait.
  double loadBegan = -1.0;
  // Ends when the load begins or after 240 passes, so a splash that never moves on fails the
  // assertion below instead of looping for ever.
  for (int frame = 0; frame < 240 && loadBegan < 0; ++frame) {
    // The frame between touch and untouch lets the press be seen before it is lifted; the release
    // and the back key are left for the next frame. Such a pass runs two frames before the load is
    // checked, so the measured time can be one frame late and the tolerance has to cover that.
    if (frame % 10 == 0) Run("touch 0.5 0.5\nframes 1\nuntouch\nback");
    Run("frames 1");
    if (engine::SceneManager::IsLoading()) loadBegan = engine::Time::time - shown;
  }
  ASSERT_GT(loadBegan, 0.0) << "the garage never started loading";
  EXPECT_NEAR(loadBegan, 5.8, 0.07);
  ASSERT_NE(game::SplashHandler::instance, nullptr);
  EXPECT_EQ(game::SplashHandler::instance->count(), game::SplashHandler::kWaitCount);
  Run("frames 30");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
  EXPECT_EQ(game::SplashHandler::instance, nullptr) << "the splash went with its scene";
  EXPECT_NE(game::SoundMAnager::instance, nullptr) << "the survivors came along";
}

TEST_F(StartScreensTest, SplashCountsWholeSecondsBeforeItsPause) {
  Run("load 0");
  // Times are counted from the load, and each run plays only the difference: 0.9 s, then 0.2 s to
  // reach 1.1, then 1.8 s to reach 2.9. The last mark lies after the fifth count but before the
  // load at about 5.8 s.
  const struct {
    double seconds;
    int count;
  } marks[] = {{0.9, 0}, {1.1, 1}, {2.9, 2}, {4.95, 4}, {5.4, 5}};
  double at = 0.0;
  for (const auto& m : marks) {
    Run("seconds " + std::to_string(m.seconds - at));
    at = m.seconds;
    EXPECT_EQ(game::SplashHandler::instance->count(), m.count) << m.seconds << " s";
  }
  EXPECT_FALSE(engine::SceneManager::IsLoading()) << "the pause comes before the load";
}

TEST_F(StartScreensTest, HomeSettlesTheDisplayAndStartLoadsTheGarageOnce) {
  // Each value starts as the opposite of what is expected, so the checks pass only if the home
  // scene changes it.
  engine::Application::vSyncCount = 1;
  engine::Application::antiAliasing = 4;
  engine::Application::screenNeverSleeps = false;
  Run("load 3\nframes 1");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), content::kHomeSceneName);
  EXPECT_EQ(engine::Application::vSyncCount, 0);
  EXPECT_EQ(engine::Application::antiAliasing, 0);
  EXPECT_TRUE(engine::Application::screenNeverSleeps);
  EXPECT_NE(game::SoundMAnager::instance, nullptr);

  // Both presses come in one script with no frames between them, so the second lands while the
  // first load is pending. A complaint about it would end up in problems, which is checked at the
  // end.
  Run("seconds 1\nclick Canvas/StartBtn\nclick Canvas/StartBtn");
  EXPECT_TRUE(engine::SceneManager::IsLoading());
  Run("frames 30");
  EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);
  EXPECT_TRUE(problems.empty()) << "a second press asks for no second load: " << problems.front();
}

// The value in fadeSpeed acts as a duration in seconds: after 0.4 s of 0.8 the alpha is about 1 -
// 0.4 / 0.8 = 0.5, and 0.45 s more takes it past the end, where the picture is switched off.
TEST_F(StartScreensTest, FaderClearsInItsTimeThenSwitchesItsPictureOff) {
  Run("load 3");
  auto* fader = engine::GameObject::Find("SceneFader")->GetComponent<game::SceneFader>();
  ASSERT_NE(fader, nullptr);
  ASSERT_NE(fader->fadeOutUIImage, nullptr);
  EXPECT_FLOAT_EQ(fader->fadeSpeed, 0.8f);
  Run("frames 1");
  EXPECT_GT(fader->fadeOutUIImage->color.a, 0.9f) << "opaque at first";
  Run("seconds 0.4");
  EXPECT_NEAR(fader->fadeOutUIImage->color.a, 0.5f, 0.06f);
  EXPECT_TRUE(fader->fadeOutUIImage->enabled);
  Run("seconds 0.45");
  EXPECT_FALSE(fader->fadeOutUIImage->enabled) << "cleared within about 0.8 s";
  EXPECT_LT(fader->fadeOutUIImage->color.a, 0.05f);

  // Enabled again, it fades again from opaque.
  fader->SetEnabled(false);
  // The finished fade left the picture disabled, so enabling the fader has to switch it on again
  // as well as restore its alpha.
  fader->SetEnabled(true);
  Run("frames 1");
  EXPECT_TRUE(fader->fadeOutUIImage->enabled);
  EXPECT_GT(fader->fadeOutUIImage->color.a, 0.9f);
}

}  // namespace
