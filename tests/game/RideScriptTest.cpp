// The ride scene driven the way a player drives it, through a scenario script: hold the on-screen
// accelerator to the top speed, boost past it, let go and coast. The bike first eases onto the
// line between two lanes, where the traffic (which keeps to the lane centres) never touches it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "game/shared/Constant.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"

namespace {

using nlohmann::json;

std::vector<json> RunScript(const std::string& script, std::string& error) {
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  std::ostringstream out;
  {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::HeadlessDriver driver(engine);
    platform::ScenarioRunner runner(driver, out);
    if (!runner.RunText(script)) error = runner.error();
  }
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  std::vector<json> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

TEST(RideScript, OnScreenPedalsTakeTheBikeToTheTopBoostPastItAndCoast) {
  const std::string script = R"(seed 9
set string _FirstTimeStartGme _NotFirstTime
load 2
seconds 3.5                                  # the countdown
tilt -0.1                                    # 6 units a second: onto the lane line at x = 0
frames 10
tilt 0
press Canvas/BottomElement/AccelaratorBtn
seconds 8                                    # 230 frames from 20 to 250
dump fields BikeHandler
press Canvas/BoostPanel/BoostBtn
frames 10
dump fields BikeHandler
release Canvas/BoostPanel/BoostBtn
release Canvas/BottomElement/AccelaratorBtn
frames 2
dump fields GameManager
frames 30
dump fields BikeHandler
dump profile
)";
  std::string error;
  const std::vector<json> lines = RunScript(script, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(lines.size(), 5u);
  const json& top = lines[0]["fields"]["values"];
  const json& boosted = lines[1]["fields"]["values"];
  const json& released = lines[2]["fields"]["values"];
  const json& coasting = lines[3]["fields"]["values"];

  EXPECT_EQ(released["presentstate"], 0) << "the ride is still on";
  EXPECT_NEAR(top["position"][0].get<float>(), 0.0f, 0.3f);
  EXPECT_FLOAT_EQ(top["BikeSpeed"].get<float>(), 250.0f);
  // Ten frames of boost: +1.5 a frame, less the 0.2 sink above the top after the first.
  EXPECT_NEAR(boosted["BikeSpeed"].get<float>(), 250.0f + 1.5f + 9 * 1.3f, 1e-2f);
  EXPECT_TRUE(released["flag_For_AccelaratorUp"].get<bool>());
  EXPECT_FALSE(released["flag_For_Boost"].get<bool>());
  // Letting go of boost stored what is left of the stock.
  const float stock = released["totalBoost"].get<float>();
  EXPECT_LT(stock, 5.0f);
  EXPECT_NEAR(lines[4]["profile"]["nose"].get<float>(), stock, 1e-5f);
  // Coasting: 0.2 a frame.
  EXPECT_NEAR(coasting["BikeSpeed"].get<float>(), boosted["BikeSpeed"].get<float>() - 32 * 0.2f,
              0.05f);
}

}  // namespace
