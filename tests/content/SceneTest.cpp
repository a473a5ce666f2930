/*
 * Gives each scene test its own engine, services and headless driver, built in that order, with
 * the process-wide state reset before and after. Log lines pass through OnLog from before the
 * engine exists until teardown begins, so start-up warnings count as well.
 */
#include "tests/content/SceneTest.h"

#include <sstream>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "game/shared/Constant.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/services/Settings.h"

namespace contenttest {

namespace {

// What a scene may leave behind in the process, put back as a fresh start has it.
void ResetProcessState() {
  engine::Application::quitRequested = false;
  engine::AudioListener::volume = 1.0f;
  game::Constant::ResetToInitialValues();
}

}  // namespace

void SceneTest::SetUp() {
  engine::Profile::Close();
  ResetProcessState();
  engine::Log::SetCapture(
      [this](engine::Log::Level level, std::string_view line) { OnLog(level, line); });
  engine_ = std::make_unique<engine::Engine>();
  app::StartServices(*engine_);
  driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
  content::RegisterScenes();
}

void SceneTest::TearDown() {
  // Comes first because the callback calls into this fixture.
  engine::Log::SetCapture({});
  driver_.reset();
  engine_.reset();
  ResetProcessState();
  // Settings are not covered by ResetProcessState, so a test's own are replaced here.
  platform::Settings::SetCurrent(platform::Settings{});
}

void SceneTest::OnLog(engine::Log::Level level, std::string_view line) {
  if (level >= engine::Log::Level::Warn) problems.emplace_back(line);
}

void SceneTest::Run(const std::string& script) {
  std::ostringstream out;
  platform::ScenarioRunner runner(*driver_, out);
  // On failure this leaves Run early, so the script's output is not added.
  ASSERT_TRUE(runner.RunText(script)) << runner.error();
  output += out.str();
}

}  // namespace contenttest
