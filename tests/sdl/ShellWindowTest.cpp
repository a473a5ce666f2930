// The app's own screens in the real window: the splash's title card, the garage's start screen,
// its settings panel, the exit dialog with a face chosen and the thanks screen shown while the
// game quits. A small rig, kept across the scene loads, presses what a player would press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/ui/EventSystem.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "platform/sdl/SdlDriver.h"
#include "platform/services/ServiceHub.h"
#include "platform/services/UrlOpener.h"
#include "tests/sdl/Picture.h"
#include "tests/sdl/TestScene.h"

namespace {

using engine::GameObject;
using game::ShowCaseHandler;

int ShotWidth() {
  platform::SdlOptions o;
  sdltest::UseShotSize(o);
  return o.width;
}

// The rating faces open the store page: no browser in a test.
class NoBrowser : public platform::UrlOpener {
 public:
  bool OpenURL(const std::string&) override { return true; }
};

void Freeze(ShowCaseHandler&) { engine::Time::timeScale = 0.0f; }

// Runs each step once the garage has been up for its time. The window's clock is real time, so a
// picture that must show a moment (a toast, the thanks before the quit) stops the game's clock
// with a last step that freezes it.
class ShellRig : public engine::Behaviour {
  LS_BEHAVIOUR(ShellRig)

 public:
  static void Reflect(engine::Reflector<ShellRig>&) {}

  std::vector<std::pair<float, std::function<void(ShowCaseHandler&)>>> steps;

  void Update() override {
    ShowCaseHandler* h = ShowCaseHandler::instance;
    if (!h) return;
    garageTime_ += engine::Time::deltaTime;
    while (next_ < steps.size() && garageTime_ >= steps[next_].first) steps[next_++].second(*h);
  }

 private:
  float garageTime_ = 0.0f;
  size_t next_ = 0;
};

using sdltest::Picture;

float Brightness(const glm::vec3& c) { return (c.r + c.g + c.b) / 3.0f; }

class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    dir_ = sdltest::ShotFolder("shell-shots");
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    engine::AudioListener::volume = 1.0f;
    engine::Application::quitRequested = false;
    game::Constant::ResetToInitialValues();
    if (!std::getenv("LANESPLIT_KEEP_SHOTS")) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }

  // Opens scene `scene` in the window, runs the rig's steps and writes the screen after `frames`.
  Picture Take(const std::string& name, int scene, int frames,
               std::vector<std::pair<float, std::function<void(ShowCaseHandler&)>>> steps = {}) {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    platform::ServiceHub::Get().Install(std::make_unique<NoBrowser>());
    GameObject* rigObject = GameObject::Create("ShellRig");
    GameObject::DontDestroyOnLoad(rigObject);
    rigObject->AddComponent<ShellRig>()->steps = std::move(steps);
    engine::SceneManager::LoadSceneAsync(scene);
    platform::SdlOptions o;
    sdltest::UseShotSize(o);
    o.screenshotPath = (dir_ / (name + ".png")).string();
    o.screenshotFrames = frames;
    EXPECT_EQ(platform::RunSdl(engine, o), 0) << name;
    Picture s;
    EXPECT_TRUE(sdltest::LoadPng(o.screenshotPath, s)) << name;
    return s;
  }
  std::filesystem::path dir_;
};

void Click(const char* path) {
  GameObject* obj = GameObject::Find(path);
  ASSERT_NE(obj, nullptr) << path;
  engine::Engine::Current()->System<engine::EventSystem>().Click(obj);
}

TEST_F(ShellWindowTest, TheAppsOwnScreens) {
  // The splash once its fade has cleared: the name top left, over a bright sky.
  const Picture splash = Take("splash", 0, 45);
  ASSERT_EQ(splash.w, ShotWidth());
  EXPECT_GT(Brightness(splash.AtFraction(0.7f, 0.8f)), 0.25f) << "the fade has cleared";

  const Picture start = Take("start-screen", 1, 60);
  ASSERT_EQ(start.w, ShotWidth());

  const Picture settings =
      Take("settings", 1, 50, {{0.6f, [](ShowCaseHandler& h) { h.ClickOnSettingsBtn(); }}});
  ASSERT_EQ(settings.w, ShotWidth());
  EXPECT_LT(Brightness(settings.AtFraction(0.97f, 0.5f)), Brightness(start.AtFraction(0.97f, 0.5f)))
      << "the backdrop dims the garage";

  const Picture exit =
      Take("exit-dialog", 1, 90,
           {{0.6f, [](ShowCaseHandler& h) { h.ExitScreenEnable(); }},
            {1.2f, [](ShowCaseHandler&) { Click("Canvas/ExitPanel/Window/Faces/1"); }},
            {1.4f, [](ShowCaseHandler&) { Click("Canvas/ExitPanel/Window/Faces/3"); }},
            {1.9f, Freeze}});
  ASSERT_EQ(exit.w, ShotWidth());

  // Held between the thanks and the quit.
  const Picture thanks = Take("thanks", 1, 90,
                              {{0.6f, [](ShowCaseHandler& h) { h.ExitScreenEnable(); }},
                               {1.0f, [](ShowCaseHandler& h) { h.ClickOnYes_Exit(nullptr); }},
                               {1.2f, Freeze}});
  ASSERT_EQ(thanks.w, ShotWidth());
  EXPECT_LT(Brightness(thanks.AtFraction(0.05f, 0.05f)), 0.1f)
      << "the thanks screen covers the garage";
  EXPECT_GT(Brightness(thanks.AtFraction(0.5f, 0.5f)), 0.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
}

}  // namespace
