// Where the keyboard focus lands as a player goes through the garage and a ride by keys alone:
// each panel opens on its main action, and going back (or closing a dialog) returns the focus to
// the control that opened what was closed.
#include <gtest/gtest.h>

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

// Runs `start`, then each step followed by a dump of the UI; returns the focused path after each
// step ("" for none, "a;b" if several claim it).
std::vector<std::string> FocusAfterEachStep(const std::string& start,
                                            const std::vector<Step>& steps, std::string& error) {
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  std::string script = start;
  for (const Step& s : steps) script += s.script + "\ndump ui\n";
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
  std::vector<std::string> focused;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    const json j = json::parse(line);
    if (!j.contains("ui")) continue;
    std::string paths;
    for (const json& e : j["ui"])
      if (e["focused"] == true) paths += (paths.empty() ? "" : ";") + e["path"].get<std::string>();
    focused.push_back(paths);
  }
  return focused;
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

}  // namespace
