// The first minutes of the game played in the real window by keys alone: the same script the
// headless test plays (tests/scenarios/keyboard-loop.txt), its taps and holds turned into SDL key
// events through the window's own input. At every `dump ui` of the script the focus must be where
// the headless run had it, so the window and a script agree on every step of the way. With
// LANESPLIT_KEEP_SHOTS set, each of those steps is also kept as a screenshot (F12, as a player
// takes one) in a folder the test names.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/shared/Constant.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ScenarioRunner.h"
#include "platform/sdl/SdlDriver.h"
#include "tests/sdl/TestScene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadScript() {
  std::ifstream file(std::string(LANESPLIT_SOURCE_DIR) + "/tests/scenarios/keyboard-loop.txt");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The script as the window plays it: key events by step, the steps its UI dumps come after, and
// the profile it starts from.
struct WindowPlan {
  std::multimap<long, std::pair<SDL_Scancode, bool>> keys;
  std::vector<long> looks;
  std::vector<std::pair<std::string, int>> ints;
  uint64_t seed = 0;
  int scene = 0;
  long steps = 0;
};

bool Plan(const std::string& script, WindowPlan& plan, std::string& problem) {
  std::istringstream in(script);
  long t = 0;
  for (std::string line; std::getline(in, line);) {
    if (const size_t hash = line.find(" #"); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "seed") {
      plan.seed = std::stoull(w[1]);
    } else if (w[0] == "set" && w[1] == "int") {
      plan.ints.emplace_back(w[2], std::stoi(w[3]));
    } else if (w[0] == "load") {
      plan.scene = std::stoi(w[1]);
    } else if (w[0] == "frames") {
      t += std::stol(w[1]);
    } else if (w[0] == "seconds") {
      t += platform::HeadlessDriver::FramesFor(std::stod(w[1]));
    } else if (w[0] == "key") {
      const SDL_Scancode key = SDL_GetScancodeFromName(w[1].c_str());
      if (key == SDL_SCANCODE_UNKNOWN) return problem = "no SDL key " + w[1], false;
      if (w.size() == 3) {
        plan.keys.emplace(t, std::make_pair(key, w[2] == "down"));
      } else {
        plan.keys.emplace(t, std::make_pair(key, true));
        plan.keys.emplace(t + 1, std::make_pair(key, false));
        t += 2;
      }
    } else if (w[0] == "dump" && w[1] == "ui") {
      plan.looks.push_back(t);
    } else if (w[0] != "dump") {
      return problem = "the window cannot play `" + line + "`", false;
    }
  }
  plan.steps = t + 2;
  return true;
}

void FreshStart(const WindowPlan& plan) {
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  engine::Random::Seed(plan.seed);
  for (const auto& [key, value] : plan.ints) engine::Profile::SetInt(key, value);
}

// The focused path at each `dump ui` of the headless run.
std::vector<std::string> HeadlessFocus(const std::string& script) {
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
  std::vector<std::string> focused;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    const json j = json::parse(line);
    if (!j.contains("ui")) continue;
    std::string paths;
    for (const json& e : j["ui"])
      if (e["focused"] == true) paths += e["path"].get<std::string>();
    focused.push_back(paths);
  }
  return focused;
}

void Push(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&e);
}

class KeyboardLoopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
  }
  void TearDown() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
  }
};

TEST_F(KeyboardLoopWindowTest, TheFirstMinutesByKeysInTheWindowFollowTheScript) {
  const std::string script = ReadScript();
  ASSERT_FALSE(script.empty()) << "the script is missing";
  WindowPlan plan;
  std::string problem;
  ASSERT_TRUE(Plan(script, plan, problem)) << problem;
  const std::vector<std::string> expected = HeadlessFocus(script);
  ASSERT_EQ(expected.size(), plan.looks.size());

  const bool keep = std::getenv("LANESPLIT_KEEP_SHOTS") != nullptr;
  const fs::path shots = sdltest::ShotFolder("keyboard-loop");
  FreshStart(plan);
  engine::Engine engine;
  app::StartServices(engine);
  content::RegisterScenes();
  engine::SceneManager::LoadSceneAsync(plan.scene);

  std::vector<std::string> seen;
  size_t look = 0;
  long done = 0;
  std::string shotToName;
  platform::SdlOptions o;
  o.width = 640;
  o.height = 360;
  if (std::getenv("LANESPLIT_SHOT_SIZE")) sdltest::UseShotSize(o);
  o.dataDir = shots.string();
  if (keep) {
    // Stepping once a draw, as fast as it goes, so that every look is drawn for its shot.
    o.screenshotPath = (shots / "end.png").string();
    o.screenshotWhen = [&] { return done >= plan.steps; };
  } else {
    // On the clock: the steps, not the pictures, are what is checked.
    o.maxFrames = static_cast<int>(plan.steps);
  }
  o.beforeStep = [&](long step) {
    const auto [from, to] = plan.keys.equal_range(step);
    for (auto it = from; it != to; ++it) Push(it->second.first, it->second.second);
  };
  o.afterStep = [&](long steps) {
    done = steps;
    if (!shotToName.empty())  // the last look's F12 shot, once a draw has written it
      for (const auto& f : fs::directory_iterator(shots))
        if (f.path().filename().string().rfind("screenshot-", 0) == 0) {
          fs::rename(f.path(), shots / shotToName);
          shotToName.clear();
          break;
        }
    while (look < plan.looks.size() && plan.looks[look] == steps) {
      const engine::Selectable* s = engine.System<engine::EventSystem>().focus().Focused();
      seen.push_back(s ? s->gameObject()->Path() : "");
      if (keep) {
        Push(SDL_SCANCODE_F12, true);
        Push(SDL_SCANCODE_F12, false);
        shotToName = (look < 9 ? "0" : "") + std::to_string(look + 1) + ".png";
      }
      ++look;
    }
  };
  EXPECT_EQ(platform::RunSdl(engine, o), 0);
  EXPECT_EQ(seen, expected);
  if (keep)
    std::printf("keyboard loop shots in %s\n", shots.c_str());
  else
    fs::remove_all(shots);
}

}  // namespace
