// A ride ridden in the real window with synthetic key presses, recorded, then ridden again from
// the recording without a window and in the window: each must end in the very same state. The
// window runs on the real clock (draws as often as its pacing lets it, steps at 30 a second), so
// this also shows that how fast the window draws never changes the ride.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputRecording.h"
#include "engine/profile/Profile.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideReport.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlDriver.h"
#include "tests/sdl/TestScene.h"

namespace {

constexpr uint64_t kSeed = 11;
// Steps ridden from the first step the ride exists. The keys below count from there too: how
// many steps the scene's load takes depends on how busy the machine is, and a key pressed while
// the scene is still loading is let go by the load (held input does not survive it).
constexpr long kRideSteps = 330;

struct Outcome {
  uint64_t hash = 0;
  std::string results;
  float score = 0.0f;
};

// Every ride starts from the same process state, as a fresh run of the game would.
void FreshStart() {
  engine::Profile::Close();
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
  engine::Random::Seed(kSeed);
  game::Constant::ResetToInitialValues();
  content::HandOverBikeForDirectRide(game::Constant::bikeIndex);
}

Outcome Finish(engine::Engine& engine) {
  Outcome o;
  o.hash = engine.StateHash();
  o.results = game::RideResultsLine();
  if (game::GameManager::instance) o.score = game::GameManager::instance->Score;
  return o;
}

void PushKey(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&e);
}

// A short ride by keys (steps after the ride exists): throttle after the countdown, a swerve each
// way, a boost, a pause (Escape) and back (Escape again), more throttle.
const std::multimap<long, std::pair<SDL_Scancode, bool>> kKeys = {
    {100, {SDL_SCANCODE_UP, true}},      {150, {SDL_SCANCODE_LEFT, true}},
    {158, {SDL_SCANCODE_LEFT, false}},   {175, {SDL_SCANCODE_RIGHT, true}},
    {181, {SDL_SCANCODE_RIGHT, false}},  {200, {SDL_SCANCODE_SPACE, true}},
    {201, {SDL_SCANCODE_SPACE, false}},  {220, {SDL_SCANCODE_ESCAPE, true}},
    {221, {SDL_SCANCODE_ESCAPE, false}}, {240, {SDL_SCANCODE_ESCAPE, true}},
    {241, {SDL_SCANCODE_ESCAPE, false}},
};

class ReplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
  }

  Outcome RideInWindow(engine::InputRecording* record, const engine::InputRecording* replay,
                       platform::SdlRunStats* stats = nullptr) {
    FreshStart();
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    engine::SceneManager::LoadSceneAsync(2);
    platform::SdlOptions o;
    o.width = 640;
    o.height = 360;
    o.record = record;
    o.replay = replay;
    rideStart_ = -1;
    if (!replay) {
      o.beforeStep = [this](long step) {
        if (rideStart_ < 0 && game::GameManager::instance) rideStart_ = step;
        if (rideStart_ < 0) return;
        const long at = step - rideStart_;
        const auto [from, to] = kKeys.equal_range(at);
        for (auto it = from; it != to; ++it) PushKey(it->second.first, it->second.second);
        if (at == kRideSteps) {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
        }
      };
    }
    EXPECT_EQ(platform::RunSdl(engine, o, stats), 0);
    return Finish(engine);
  }

  static Outcome RideHeadless(const engine::InputRecording& recording) {
    FreshStart();
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::HeadlessDriver driver(engine);
    engine::SceneManager::LoadSceneAsync(2);
    for (long i = 0; i < recording.frameCount(); ++i) driver.StepRecorded(recording.Step(i));
    return Finish(engine);
  }

  long rideStart_ = -1;  // the step of the last window ride at which the ride first existed
};

TEST_F(ReplayWindowTest, ARideByKeysInTheWindowReplaysToTheSameStateHeadlessAndInTheWindow) {
  engine::InputRecording recording;
  platform::SdlRunStats stats;
  const Outcome ridden = RideInWindow(&recording, nullptr, &stats);
  ASSERT_GE(rideStart_, 0) << "the ride never started";
  // The quit pushed at the last step ends the run after that step.
  ASSERT_EQ(recording.frameCount(), rideStart_ + kRideSteps + 1);
  EXPECT_EQ(stats.steps, recording.frameCount());
  // Paced at the display's rate (60 a second under Xvfb, which does not say): never more than two
  // draws a step, however fast the machine draws.
  EXPECT_LE(stats.draws, 2 * stats.steps + 2);
  EXPECT_GT(ridden.score, 0.0f) << "the keys rode: " << ridden.results;
  // The keys reached the game through the window's own input, in the steps they were pushed in.
  EXPECT_TRUE(recording.Step(rideStart_ + 100).input.buttons.at("Accelerate").down);
  EXPECT_TRUE(recording.Step(rideStart_ + 220).input.back);

  // Through the file, as --record and --replay take it.
  recording.results = ridden.results;
  recording.stateHash = ridden.hash;
  engine::InputRecording loaded;
  std::string problem;
  ASSERT_TRUE(engine::InputRecording::Parse(recording.Serialize(), loaded, problem)) << problem;

  const Outcome headless = RideHeadless(loaded);
  EXPECT_EQ(headless.hash, ridden.hash);
  EXPECT_EQ(headless.results, ridden.results);

  const Outcome again = RideInWindow(nullptr, &loaded);
  EXPECT_EQ(again.hash, ridden.hash);
  EXPECT_EQ(again.results, ridden.results);
}

}  // namespace
