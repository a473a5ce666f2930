// Scoring on the real ride scene, driven by scenario scripts through the headless driver: the
// content's volumes really produce close passes with capped awards, and the time-attack clock
// running out ends the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "game/ride/Autopilot.h"
#include "game/shared/Constant.h"
#include "game/shared/NumberFormat.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"

using nlohmann::json;

namespace {

class RideScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
  }
  void TearDown() override {
    game::Autopilot::requested = {};
    game::Constant::ResetToInitialValues();
  }

  // Runs the script on a fresh engine with the game's scenes; the JSON lines it dumped.
  std::vector<json> Run(const std::string& script) {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::HeadlessDriver driver(engine);
    std::ostringstream out;
    platform::ScenarioRunner runner(driver, out);
    EXPECT_TRUE(runner.RunText(script)) << runner.error();
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  // The text of the UI element at `path` in a "dump ui" line.
  static std::string UiText(const json& dump, const std::string& path) {
    for (const json& e : dump.at("ui"))
      if (e.at("path") == path)
        return e.at("text").is_string() ? e.at("text").get<std::string>() : "";
    ADD_FAILURE() << "no UI element " << path;
    return "";
  }
};

TEST_F(RideScenarioTest, PassesInTrafficScoreCappedCombosOnTheRealScene) {
  game::Constant::MaxComboVal = 450;          // as the garage hands over a bike with multiplier 0
  game::Autopilot::requested.enabled = true;  // rides the lines between the lanes
  const std::vector<json> lines = Run(R"(
    seed 5
    set string _FirstTimeStartGme _NotFirstTime
    load 2
    seconds 45
    dump fields GameManager
    dump ui
  )");
  ASSERT_EQ(lines.size(), 2u);
  const json& gm = lines[0].at("fields").at("values");
  const int passes = gm.at("totalCombo").get<int>();
  const double score = gm.at("Score").get<double>();
  EXPECT_GT(passes, 10);
  // Each pass pays at least 100 and at most the cap, on top of the score from speed.
  EXPECT_GE(score, 100.0 * passes);
  EXPECT_EQ(UiText(lines[1], "Canvas/LeftSideElement/ScorePlate/ScoreText"),
            game::FormatFixed(score, 0));
}

TEST_F(RideScenarioTest, TheTimeAttackClockRunningOutEndsTheRun) {
  game::Constant::GameMode = 2;
  const std::vector<json> lines = Run(R"(
    set string _FirstTimeStartGme _NotFirstTime
    load 2
    seconds 4
    field TimeIncresHandler TimeFOrTimeAttack 1.4
    seconds 0.5
    dump fields GameManager
    dump ui
    seconds 1
    dump fields GameManager
    dump fields TimeIncresHandler
  )");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].at("fields").at("values").at("presentstate"), 0) << "still riding";
  EXPECT_EQ(UiText(lines[1], "Canvas/TimeForTimeAttacLable/TimeForTimeAttacText"), "01");
  EXPECT_EQ(lines[2].at("fields").at("values").at("presentstate"), 3) << "game over";
  EXPECT_LE(lines[3].at("fields").at("values").at("TimeFOrTimeAttack").get<double>(), 0.0);
}

// The lines between the lanes are where a bike held still would be safest: the traffic's widest
// vehicles reach over them, so a bike held on one with the throttle open is hit within two
// minutes (the whole road, every 5 cm and in every mode, is measured by `progression lines`).
TEST_F(RideScenarioTest, NoLineBetweenTheLanesIsSafeToHold) {
  for (float line : {-3.5f, 0.0f, 3.5f}) {
    game::Autopilot::requested.enabled = true;
    game::Autopilot::requested.holdX = line;
    const std::vector<json> lines = Run(R"(
      seed 5
      set string _FirstTimeStartGme _NotFirstTime
      load 2
      seconds 125
      dump fields Autopilot
    )");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(lines[0].at("fields").at("values").at("firstCrashAt").get<double>(), 0.0)
        << "held at x " << line;
  }
}

TEST_F(RideScenarioTest, AScriptHandsTheRideToAModelRider) {
  // The same road: the perfect autopilot rides the minute through, a beginner crashes in it.
  for (const char* level : {"perfect", "beginner"}) {
    const std::vector<json> lines = Run(std::string(R"(
      seed 5
      set string _FirstTimeStartGme _NotFirstTime
      autopilot )") + level + R"(
      load 2
      seconds 60
      dump fields Autopilot
    )");
    ASSERT_EQ(lines.size(), 1u) << level;
    const double ended = lines[0].at("fields").at("values").at("firstRunEndedAt").get<double>();
    if (std::string(level) == "perfect")
      EXPECT_LT(ended, 0.0) << "still riding";
    else
      EXPECT_GT(ended, 3.0) << "rode a while before crashing";
  }
  engine::Engine engine;
  app::StartServices(engine);
  platform::HeadlessDriver driver(engine);
  std::ostringstream out;
  platform::ScenarioRunner runner(driver, out);
  EXPECT_FALSE(runner.RunText("autopilot reckless"));
  EXPECT_NE(runner.error().find("unknown level \"reckless\""), std::string::npos) << runner.error();
}

}  // namespace
