// Two engines one after the other in one process ride the same: nothing a ride depends on (the
// random source, the designer values, a cached mesh, a static of some behaviour) outlives the
// engine that made it. A phone keeps the process when the game goes to the background and
// comes back, so this is the state the next start finds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/profile/Profile.h"
#include "game/shared/Constant.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"

namespace {

// The garage, then a ride weaving across the lanes, with the state hash along the way.
std::string Script(int seed) {
  std::string s = "seed " + std::to_string(seed) +
                  "\nset string _FirstTimeStartGme _NotFirstTime\nload 1\nframes 30\nhash\n"
                  "call ShowCaseHandler ClickOnShowRoom\nframes 30\nhash\nload 2\nseconds 3.5\n"
                  "press Canvas/BottomElement/AccelaratorBtn\n";
  for (int i = 0; i < 30; ++i)
    s += i % 2 ? "tilt -0.7\nframes 20\nhash\n" : "tilt 0.7\nframes 20\nhash\n";
  return s + "dump profile\n";
}

std::string RunOnAFreshEngine(const std::string& script) {
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  std::ostringstream out;
  {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::HeadlessDriver driver(engine);
    platform::ScenarioRunner runner(driver, out);
    EXPECT_TRUE(runner.RunText(script)) << runner.error();
  }
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  return out.str();
}

TEST(EngineLifetimes, TheSecondEngineInAProcessRidesAsTheFirstDid) {
  const std::string first = RunOnAFreshEngine(Script(3));
  ASSERT_NE(first.find("\"hash\""), std::string::npos) << first;
  EXPECT_EQ(RunOnAFreshEngine(Script(3)), first);
  // The hashes do tell rides apart.
  EXPECT_NE(RunOnAFreshEngine(Script(4)), first);
}

}  // namespace
