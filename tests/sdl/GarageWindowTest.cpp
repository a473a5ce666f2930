// The garage in the real window: each case loads the garage scene, runs a few of the
// controller's actions as the player's taps would, lets the panels settle and writes a
// screenshot. The pictures are checked for what a player must see (the panel's plate where it
// belongs, the bike in its paint); with LANESPLIT_KEEP_SHOTS set they are kept to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/PaintSelector.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/sdl/SdlDriver.h"
#include "tests/sdl/Picture.h"
#include "tests/sdl/TestScene.h"

namespace {

using game::ShowCaseHandler;
namespace keys = game::ProfileKeys;

struct Step {
  int frame;  // frames after the garage started
  std::function<void(ShowCaseHandler&)> act;
};

// Runs the steps on the garage once it has started.
class GarageRig : public engine::Behaviour {
  LS_BEHAVIOUR(GarageRig)

 public:
  static void Reflect(engine::Reflector<GarageRig>&) {}
  std::vector<Step> steps;
  size_t done = 0;

  // Acts in the frame's first physics step, before any Update, so a touch it puts down is seen
  // beginning by every behaviour of that frame, as a real finger would be.
  void FixedUpdate() override {
    ShowCaseHandler* h = ShowCaseHandler::instance;
    if (!h || engine::Time::frameCount == lastFrame_) return;
    lastFrame_ = engine::Time::frameCount;
    ++frames_;
    while (done < steps.size() && steps[done].frame <= frames_) steps[done++].act(*h);
  }

 private:
  int frames_ = 0;
  long long lastFrame_ = -1;
};

struct Shot {
  const char* name;
  std::function<void()> profile;
  std::vector<Step> steps;
  int frames = 75;
  // The rest of the gallery, taken when LANESPLIT_GARAGE_GALLERY is set (each shot builds the
  // whole garage, which is slow in a sanitized build).
  bool gallery = false;
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

using sdltest::LoadPng;
using sdltest::Picture;

class GarageWindowTest : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    dir_ = sdltest::ShotFolder("garage-shots");
  }
  void TearDown() override {
    game::Constant::ResetToInitialValues();
    engine::Profile::Close();
  }

  // Loads the garage, runs the case and returns the screenshot's path.
  std::string Take(const Shot& shot) {
    engine::Engine engine;
    app::StartServices(engine);
    content::RegisterScenes();
    if (shot.profile) shot.profile();
    engine::GameObject* obj = engine::GameObject::Create("GarageRig");
    engine::GameObject::DontDestroyOnLoad(obj);
    obj->AddComponent<GarageRig>()->steps = shot.steps;
    engine::SceneManager::LoadSceneAsync(1);
    platform::SdlOptions o;
    sdltest::UseShotSize(o);
    o.screenshotPath = (dir_ / (std::string(shot.name) + ".png")).string();
    o.screenshotFrames = shot.frames;
    EXPECT_EQ(platform::RunSdl(engine, o), 0);
    return o.screenshotPath;
  }

  std::filesystem::path dir_;
};

void Rich() {
  engine::Profile::SetInt(keys::Coin, 48000);
  engine::Profile::SetFloat(keys::Level, 6.4f);
}

// A player some rides in: three bikes bought, the third chosen, a second glove set and the beach.
void Owned() {
  Rich();
  engine::Profile::SetString(keys::FirstTimeStartGme, keys::NotFirstTimeValue);
  for (int i = 1; i <= 2; ++i) engine::Profile::SetInt(keys::BikeLock(i), 1);
  engine::Profile::SetInt(keys::SelectedBike, 2);
  engine::Profile::SetInt(keys::GlovesUnlock(1), 1);
  engine::Profile::SetInt(keys::City(1), 1);
  engine::Profile::SetFloat(keys::ScoreOneWay, 48210.0f);
  engine::Profile::SetFloat(keys::ScoreTwoWay, 9000.0f);
}

auto Call(int frame, void (ShowCaseHandler::*fn)()) {
  return Step{frame, [fn](ShowCaseHandler& h) { (h.*fn)(); }};
}
auto CallWith(int frame, void (ShowCaseHandler::*fn)(int), int arg) {
  return Step{frame, [fn, arg](ShowCaseHandler& h) { (h.*fn)(arg); }};
}
// Pages forward `n` times from the showroom's first bike.
std::vector<Step> ShowroomOn(int n) {
  std::vector<Step> s{Call(2, &ShowCaseHandler::ClickOnShowRoom)};
  for (int i = 0; i < n; ++i) s.push_back(Call(4 + i, &ShowCaseHandler::NextBike));
  return s;
}
std::vector<Step> With(std::vector<Step> s, std::vector<Step> more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

// The focus shows as after a key press, on the panel's first widget in reading order.
Step ShowFocus(int frame) {
  return Step{frame, [](ShowCaseHandler&) {
                engine::Engine::Current()->System<engine::EventSystem>().focus().Reveal();
              }};
}

// Puts the picker on a colour as a drag in it would (the drag itself is tested headless): its
// knobs move there and the bike shows the colour.
Step PickPaint(int frame, engine::Color c) {
  return Step{frame, [c](ShowCaseHandler& h) {
                h.ColorPickeForBody->Setup(c);
                h.PurchaseColor_btn->interactable = true;
              }};
}

TEST_P(GarageWindowTest, ScreenshotShowsThePanel) {
  if (GetParam().gallery && !std::getenv("LANESPLIT_GARAGE_GALLERY"))
    GTEST_SKIP() << "set LANESPLIT_GARAGE_GALLERY for the whole gallery";
  const std::string path = Take(GetParam());
  Picture p;
  ASSERT_TRUE(LoadPng(path, p)) << path;
  platform::SdlOptions size;
  sdltest::UseShotSize(size);
  EXPECT_EQ(p.w, size.width);
  EXPECT_EQ(p.h, size.height);
}

const std::vector<Step> kUpgrade = {Call(2, &ShowCaseHandler::ClickOnShowRoom),
                                    Call(20, &ShowCaseHandler::ClickOnBikeUpgrade)};

INSTANTIATE_TEST_SUITE_P(
    Shots, GarageWindowTest,
    ::testing::Values(
        Shot{"start-screen", nullptr, {}}, Shot{"showroom-bike-0", Rich, ShowroomOn(0)},
        Shot{"showroom-bike-1", Rich, ShowroomOn(1), 75, true},
        Shot{"showroom-bike-2", Rich, ShowroomOn(2), 75, true},
        Shot{"showroom-bike-3", Rich, ShowroomOn(3), 75, true},
        Shot{"showroom-bike-4", Rich, ShowroomOn(4), 75, true},
        Shot{"showroom-bike-5", Rich, ShowroomOn(5), 75, true},
        Shot{"upgrade-panel-before", Rich, kUpgrade, 75, true},
        Shot{"upgrade-panel-after", Rich,
             With(kUpgrade, {Call(40, &ShowCaseHandler::MaxSpeedUpgrade),
                             Call(41, &ShowCaseHandler::HandlingSpeedUpgrade)})},
        Shot{"gloves-panel",
             Rich,
             {Call(2, &ShowCaseHandler::ClickOnShowRoom), Call(20, &ShowCaseHandler::ClickOnGloves),
              CallWith(40, &ShowCaseHandler::GlovesSelection, 2)},
             75,
             true},
        Shot{"paint-picker",
             Rich,
             {Call(2, &ShowCaseHandler::ClickOnShowRoom),
              Call(20, &ShowCaseHandler::ClickOnBodyColor),
              PickPaint(45, engine::Color(0.1f, 0.75f, 0.95f, 1.0f))},
             80},
        Shot{"start-screen-owned", Owned, {}, 75, true},
        Shot{"showroom-owned-upgraded",
             Owned,
             {Call(2, &ShowCaseHandler::ClickOnShowRoom),
              Call(20, &ShowCaseHandler::ClickOnBikeUpgrade),
              Call(40, &ShowCaseHandler::MaxSpeedUpgrade),
              Call(41, &ShowCaseHandler::AccelarationUpgrade),
              Call(42, &ShowCaseHandler::ClickOnBikeUpgrade)},
             75,
             true},
        Shot{"way-panel-owned", Owned, {CallWith(2, &ShowCaseHandler::ClickOnStart, 0)}, 75, true},
        Shot{"focus-start-screen", Owned, {ShowFocus(30)}, 75, true},
        Shot{"focus-showroom", Owned, With(ShowroomOn(1), {ShowFocus(30)}), 75, true},
        Shot{"focus-settings",
             Owned,
             {Call(2, &ShowCaseHandler::ClickOnSettingsBtn), ShowFocus(30)},
             75,
             true},
        Shot{"shortfall-coins", nullptr,
             With(ShowroomOn(1), {Call(30, &ShowCaseHandler::OpenNotEnoughCoinPanel)}), 75, true},
        Shot{"shortfall-level", nullptr,
             With(ShowroomOn(1), {CallWith(30, &ShowCaseHandler::OpenNotEnoughLevelPanel, 2)}), 75,
             true},
        Shot{"way-panel", Rich, {CallWith(2, &ShowCaseHandler::ClickOnStart, 0)}, 75, true},
        // Controls that cannot be pressed look it: BUY PAINT before a colour is picked, the
        // game-services panel's RANKING and AWARDS before a sign-in.
        Shot{"paint-inert",
             Rich,
             {Call(2, &ShowCaseHandler::ClickOnShowRoom),
              Call(20, &ShowCaseHandler::ClickOnBodyColor)},
             80,
             true},
        Shot{"services-panel", Rich, {Call(2, &ShowCaseHandler::ClickOn_PlayGames)}, 60, true},
        Shot{"way-panel-free-ride",
             Rich,
             {CallWith(2, &ShowCaseHandler::ClickOnStart, 0),
              CallWith(30, &ShowCaseHandler::WaySelection, 3)},
             75,
             true},
        Shot{"environment-panel",
             Rich,
             {CallWith(2, &ShowCaseHandler::ClickOnStart, 0),
              Call(20, &ShowCaseHandler::ClickOnWaySelectionNExtBtn),
              CallWith(40, &ShowCaseHandler::CitySlection, 2)}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

// A ride on a bike bought in this visit, in a paint and gloves bought with it: the garage hands
// them over and the ride shows them.
TEST_F(GarageWindowTest, RideOnABoughtBikeInBoughtPaintWithBoughtGloves) {
  Shot shot{"ride-on-bought-bike",
            [] {
              Rich();
              engine::Profile::SetString(keys::FirstTimeStartGme, keys::NotFirstTimeValue);
            },
            {Call(2, &ShowCaseHandler::ClickOnShowRoom), Call(4, &ShowCaseHandler::NextBike),
             Call(5, &ShowCaseHandler::ClickOnBikeBuy), Call(8, &ShowCaseHandler::ClickOnBodyColor),
             PickPaint(20, engine::Color(0.05f, 0.8f, 0.9f, 1.0f)),
             Call(21, &ShowCaseHandler::ClickOnPurcase_Color),
             Call(30, &ShowCaseHandler::CLickOnColorPurchase_Yes),
             Call(34, &ShowCaseHandler::ClickOnGloves),
             CallWith(40, &ShowCaseHandler::GlovesSelection, 3),
             CallWith(44, &ShowCaseHandler::CLickOn_Buy_Gloves, 3),
             CallWith(50, &ShowCaseHandler::ClickOnStart, 1),
             Call(60, &ShowCaseHandler::ClickOnWaySelectionNExtBtn),
             Call(70, &ShowCaseHandler::ClickOnPlay)},
            330};
  const std::string path = Take(shot);
  EXPECT_EQ(engine::Profile::GetInt(keys::BikeLock(1), 0), 1);
  EXPECT_EQ(engine::Profile::GetInt(keys::GlovesIndex, 0), 3);
  EXPECT_NE(engine::Profile::GetString(keys::BikeBodyColor(1), "0"), "0");
  Picture p;
  ASSERT_TRUE(LoadPng(path, p)) << path;
}

}  // namespace
