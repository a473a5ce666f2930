// Where the keyboard focus lands as a player goes through the garage and a ride by keys alone:
// each panel opens on its main action, and going back (or closing a dialog) returns the focus to
// the control that opened what was closed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/profile/Profile.h"
#include "game/shared/Constant.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"

namespace {

using nlohmann::json;

struct Step {
  std::string what;     // what the player does
  std::string script;   // the keys (and waits) that do it
  std::string focused;  // the path the focus is on after it
};

// Runs the script; returns what it printed, one JSON value a line.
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

// The focused path of every `dump ui` printed ("" for none, "a;b" if several claim it).
std::vector<std::string> FocusOfEachDump(const std::vector<json>& lines) {
  std::vector<std::string> focused;
  for (const json& j : lines) {
    if (!j.contains("ui")) continue;
    std::string paths;
    for (const json& e : j["ui"])
      if (e["focused"] == true) paths += (paths.empty() ? "" : ";") + e["path"].get<std::string>();
    focused.push_back(paths);
  }
  return focused;
}

// Runs `start`, then each step followed by a dump of the UI; returns the focused path after each.
std::vector<std::string> FocusAfterEachStep(const std::string& start,
                                            const std::vector<Step>& steps, std::string& error) {
  std::string script = start;
  for (const Step& s : steps) script += s.script + "\ndump ui\n";
  return FocusOfEachDump(RunScript(script, error));
}

void ExpectFocus(const std::string& start, const std::vector<Step>& steps) {
  std::string error;
  const std::vector<std::string> focused = FocusAfterEachStep(start, steps, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(focused.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(focused[i], steps[i].focused) << "after " << steps[i].what;
}

// The garage's panels take keys again once their slide is over, about half a second after.
TEST(KeyboardFocus, GaragePanelsOpenOnTheirMainActionAndGoingBackReturnsToTheOpener) {
  const std::string start = "Canvas/BottomPanel_StartScreen/";
  const std::string way = "Canvas/WaySelectionPanel/Window/NextBtn";
  ExpectFocus("load 1\nframes 30\n",
              {
                  {"the first key", "key Tab", start + "PlayBtn"},
                  {"PLAY", "key Return\nframes 25", way},
                  {"back from the way", "key Escape\nframes 25", start + "PlayBtn"},
                  {"a step aside", "key Right", start + "MainButtons/PlayGamesBtn"},
                  {"the exit dialog", "key Escape\nframes 25", "Canvas/ExitPanel/Window/NoBtn"},
                  {"STAY", "key Return\nframes 25", start + "MainButtons/PlayGamesBtn"},
                  {"back to PLAY", "key Up", start + "PlayBtn"},
                  {"PLAY again", "key Return\nframes 25", way},
                  {"NEXT", "key Return\nframes 25",
                   "Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection"},
                  {"back from the road", "key Escape\nframes 25", way},
              });
}

TEST(KeyboardFocus, PauseOpensOnResumeItsSettingsReturnToSettingsAndTheResultsOnRetry) {
  ExpectFocus("set string _FirstTimeStartGme _NotFirstTime\nload 2\nseconds 3.5\n",
              {
                  {"pause", "key Escape\nframes 20", "Canvas/PausePanel/Window/ResumeBtn"},
                  {"to SETTINGS", "key Down\nkey Right", "Canvas/PausePanel/Window/SettingsBtn"},
                  {"back from the settings", "key Return\nframes 20\nkey Escape\nframes 20",
                   "Canvas/PausePanel/Window/SettingsBtn"},
                  {"resume and crash",
                   "key Escape\nseconds 3.5\ncall GameManager AccelaratorEnter\nseconds "
                   "2\ncall GameManager GameOver 1\nseconds 2",
                   "Canvas/ContinuePanle/Window/WatchVideoBtn"},
                  {"no, thanks", "key Escape\nseconds 10", "Canvas/GameOverPanel/Window/RetryBtn"},
              });
}

// The whole first few minutes by keys alone, from the script kept beside the tests (it is also
// what a developer runs by hand): where the focus is at each step, and what was bought.
TEST(KeyboardFocus, TheFirstMinutesByKeysAlone) {
  std::ifstream file(std::string(LANESPLIT_SOURCE_DIR) + "/tests/scenarios/keyboard-loop.txt");
  ASSERT_TRUE(file) << "the script is missing";
  std::stringstream script;
  script << file.rdbuf();
  std::string error;
  const std::vector<json> lines = RunScript(script.str(), error);
  ASSERT_EQ(error, "");
  const std::string start = "Canvas/BottomPanel_StartScreen/";
  const std::string room = "Canvas/BottomPanel_ShowRoom/Bar/BtnPanel_ShowRoom/";
  const std::string picker = "Canvas/ColorPickeForBody/";
  const std::string gloves = "Canvas/GlovesPanel/Window/Viewport/List/Gloves";
  const std::vector<std::string> expected = {
      start + "PlayBtn",
      "Canvas/BikeUpgradedPanel/Window/TOP SPEED/BuyStepBtn",
      room + "UpgradeBtn",
      picker + "SaturationValue",
      picker + "Hue",
      picker + "PurchaseColor_btn",
      "Canvas/PurchaseColor_Panel/Window/NoBtn",
      gloves + "0",
      gloves + "1",
      gloves + "1/BuyBtn/Button",
      room + "GlovesBtn",
      start + "MainButtons/ShowRoomBtn",
      "Canvas/WaySelectionPanel/Window/NextBtn",
      "Canvas/CitySelectionPanel/Window/PlayBtnOnCitySelection",
      "Canvas/ControllSelectionPanel/Window/TiltBtn",
      "Canvas/ContinuePanle/Window/WatchVideoBtn",
      "ServiceScreens/AdPanel/CloseButton",
      "Canvas/ContinuePanle/Window/WatchVideoBtn",
      "Canvas/GameOverPanel/Window/RetryBtn",
      "Canvas/PausePanel/Window/ResumeBtn",
      "Canvas/PausePanel/Window/HomeBtn",
      start + "PlayBtn",
      "Canvas/ExitPanel/Window/NoBtn",
      start + "PlayBtn",
  };
  EXPECT_EQ(FocusOfEachDump(lines), expected);

  json profile;
  for (const json& j : lines)
    if (j.contains("profile")) profile = j["profile"];
  EXPECT_EQ(profile.value("Bike_0_MaxSpeed_upgrade", 0), 1) << "the upgrade was bought";
  EXPECT_TRUE(profile.contains("Bike_0_Body_Color")) << "the paint was bought";
  EXPECT_EQ(profile.value("Gloves_Unlock_1", 0), 1) << "the glove set was bought";
  EXPECT_EQ(profile.value("GlovesIndex", 0), 1) << "and is worn";
  EXPECT_EQ(profile.value("ContinuGame", 0), 1) << "the video's continue was taken";
  for (const json& j : lines) EXPECT_FALSE(j.contains("quit")) << "STAY keeps the game running";
}

}  // namespace
