// The ride's HUD in the real window during a combo: the real ride scene is loaded, a small rig
// rides the bike down the middle of the road, puts cars beside it for four close passes in a row
// and then holds the picture still; the screenshot must show the speedometer's needle turned to
// the bike's speed and the boost gauge filled to the part of the unit that is left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/ride/SpeedoMeterNeddle.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/TrafficCarHandle.h"
#include "platform/sdl/SdlDriver.h"
#include "tests/sdl/Picture.h"
#include "tests/sdl/TestScene.h"

namespace {

using engine::GameObject;
using game::GameManager;

constexpr int kW = 1280, kH = 720;
constexpr int kPasses = 4;

// Rides the real scene into a combo, then holds everything still for the screenshot.
class ComboRig : public engine::Behaviour {
  LS_BEHAVIOUR(ComboRig)

 public:
  static void Reflect(engine::Reflector<ComboRig>&) {}

  int passes = 0;
  bool frozen = false;
  float speedWhenFrozen = 0.0f;
  int comboWhenFrozen = 0;
  size_t popUpsWhenFrozen = 0;

  void Update() override {
    GameManager* gm = GameManager::instance;
    if (frozen || !gm || gm->presentstate != GameManager::PlayerStates::move || !gm->BH) return;
    game::BikeHandler& bike = *gm->BH;
    if (!started_) {
      started_ = true;
      // Down the middle: the cars of the two middle lanes pass either side, none touches.
      const glm::vec3 at = bike.transform()->position();
      bike.transform()->SetPosition(glm::vec3(0.0f, at.y, at.z));
      gm->AccelaratorEnter();
    }
    if (bike.BikeSpeed >= 150.0f && gm->flag_For_AccelaratorDown) gm->AccelaratorExit();
    if (bike.BikeSpeed < 120.0f) return;
    wait_ -= engine::Time::deltaTime;
    if (wait_ > 0.0f) return;
    if (passes == kPasses) return Freeze(*gm);
    PutCarBeside(bike, passes++);
    wait_ = passes == kPasses ? 0.3f : 0.4f;
  }

 private:
  void PutCarBeside(game::BikeHandler& bike, int index) {
    std::vector<GameObject*> cars = GameObject::FindGameObjectsWithTag("TrafficCar");
    if (cars.empty()) return;
    GameObject* car = cars[static_cast<size_t>(index) % cars.size()];
    const glm::vec3 at = bike.transform()->position();
    car->transform()->SetPosition(
        glm::vec3(at.x + 2.6f, car->transform()->position().y, at.z + 9.0f));
    car->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    if (auto* handle = car->GetComponent<game::TrafficCarHandle>()) handle->ComboFlag = true;
  }
  void Freeze(GameManager& gm) {
    frozen = true;
    speedWhenFrozen = gm.BH->BikeSpeed;
    comboWhenFrozen = gm.Combo;
    for (const auto& obj : engine::Engine::Current()->Objects())
      if (obj->name == "ComboText(Clone)" && !obj->isDestroyed() && obj->activeInHierarchy())
        ++popUpsWhenFrozen;
    // No more speed steps, no clock: the popups, the combo line and the needle hold still.
    gm.presentstate = GameManager::PlayerStates::none;
    engine::Time::timeScale = 0.0f;
  }

  bool started_ = false;
  float wait_ = 0.0f;
};

using sdltest::LoadPng;
using sdltest::Picture;

// The HUD's accent (orange) against the dark plates and the white read-outs.
bool IsAccent(const glm::vec3& c) { return c.r > 0.75f && c.g > 0.4f && c.g < 0.8f && c.b < 0.35f; }

class RideHudWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!sdltest::PrepareDisplay()) GTEST_SKIP() << "no display";
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    dir_ = sdltest::ShotFolder("hud-test");
  }
  void TearDown() override {
    engine::Time::timeScale = 1.0f;
    game::Constant::ResetToInitialValues();
    // Kept when asked for, to look at.
    if (!std::getenv("LANESPLIT_KEEP_SHOTS")) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  std::filesystem::path dir_;
};

TEST_F(RideHudWindowTest, ComboWithTheNeedleAtTheBikesSpeedAndThePartUsedBoostGauge) {
  engine::Engine engine;
  sdltest::StartGame(engine);
  engine::Profile::SetFloat(game::ProfileKeys::Nose, 2.6f);  // the gauge shows 0.6 of a unit
  game::Constant::MaxComboVal = 450;

  GameObject* rigObject = GameObject::Create("ComboRig");
  GameObject::DontDestroyOnLoad(rigObject);
  ComboRig* rig = rigObject->AddComponent<ComboRig>();
  engine::SceneManager::LoadSceneAsync(2);

  platform::SdlOptions o;
  o.width = kW;
  o.height = kH;
  o.screenshotPath = (dir_ / "ride-hud-combo.png").string();
  o.screenshotFrames = 700;
  ASSERT_EQ(platform::RunSdl(engine, o), 0);

  ASSERT_TRUE(rig->frozen) << "the ride never got into a combo";
  EXPECT_GE(rig->comboWhenFrozen, kPasses) << "traffic may add passes of its own";
  EXPECT_GE(rig->popUpsWhenFrozen, 1u) << "the last pass's popup is still rising";
  Picture p;
  ASSERT_TRUE(LoadPng(o.screenshotPath, p));
  ASSERT_EQ(p.w, kW);

  // The needle, read along the direction the bike's speed gives it, from its foot outwards.
  game::SpeedoMeterNeddle* needle = nullptr;
  for (const auto& obj : engine.Objects())
    if (auto* n = obj->GetComponent<game::SpeedoMeterNeddle>()) needle = n;
  ASSERT_NE(needle, nullptr);
  const float t = std::clamp((rig->speedWhenFrozen - 20.0f) / (needle->SpeedoMeterMaxSpeed - 20.0f),
                             0.0f, 1.0f);
  const float roll = glm::radians(needle->minAngle + (needle->maxAngle - needle->minAngle) * t);
  auto* needleTransform = needle->gameObject()->GetComponent<engine::RectTransform>();
  const engine::Rect needleRect = needleTransform->ScreenRect();
  // The point the needle turns about, and a point four fifths of the way up the needle from it.
  const glm::vec2 pivot = needleTransform->pivot;
  const glm::vec2 turn = needleRect.min() + needleRect.size() * pivot;
  const glm::vec2 along(-std::sin(roll), std::cos(roll));
  const glm::vec2 onNeedle = turn + along * ((0.8f - pivot.y) * needleRect.height);
  EXPECT_TRUE(IsAccent(p.At(onNeedle))) << "needle tip";
  // Off the needle's line, to either side, the dial shows through.
  const glm::vec2 side(along.y, -along.x);
  EXPECT_FALSE(IsAccent(p.At(onNeedle + side * 12.0f)));
  EXPECT_FALSE(IsAccent(p.At(onNeedle - side * 12.0f)));

  // The gauge: orange over the part of the unit left, dark beyond it.
  engine::Image* gauge = GameManager::instance->BoostFillImg;
  ASSERT_NE(gauge, nullptr);
  EXPECT_NEAR(gauge->fillAmount(), 0.6f, 1e-4f);
  const engine::Rect bar = gauge->ScreenRect();
  const float y = bar.y + bar.height * 0.5f;
  EXPECT_TRUE(IsAccent(p.At({bar.x + bar.width * 0.4f, y})));
  EXPECT_FALSE(IsAccent(p.At({bar.x + bar.width * 0.8f, y})));
}

}  // namespace
