// How the ride makes speed felt and which view it is seen from, on the small ride scene: the
// lens widening with speed and further under boost, the jolt of a close pass, and the chase and
// rider's views switched by the desktop's button and kept in the profile.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/CameraHandler.h"
#include "game/world/HeadlightGlow.h"
#include "game/world/RideCameraFeel.h"
#include "game/world/RideView.h"
#include "game/world/TrafficCarHandle.h"
#include "game/world/WindSound.h"
#include "tests/game/RidingFixture.h"

using namespace game;
using engine::GameObject;

namespace {

class RideFeelTest : public ridetest::RidingTest {
 protected:
  void RideWithFeel() {
    BuildAndRide({}, [&](ridetest::RideObjects& r) {
      feel = r.camera->AddComponent<RideCameraFeel>();
      auto* source =
          GameObject::Create("Wind", r.camera->transform())->AddComponent<engine::AudioSource>();
      source->clip = engine::AudioClip::Create("wind", 8000, 1, std::vector<float>(8000, 0.1f));
      source->loop = true;
      source->playOnAwake = false;
      wind = r.camera->AddComponent<WindSound>();
      wind->Wind = source;
      r.camera->AddComponent<RideView>();
      for (GameObject* b : r.bikes) {
        auto* eye = b->AddComponent<RiderEye>();
        eye->eye = {0.7f, glm::vec3(0, 1.0f, 1.2f), 1.7f, 15.0f};
        eye->RiderBody = GameObject::Create("Rider", b->transform());
      }
    });
  }
  float Fov() { return ride.camera->GetComponent<engine::Camera>()->fieldOfView; }
  // Holds the accelerator until the bike reaches `speed`, then a second more of easing.
  void RideUpTo(float speed) {
    Key("Accelerate", true);
    for (int i = 0; i < 900 && bike().BikeSpeed < speed; ++i) Frame();
  }
  RideCameraFeel* feel = nullptr;
  WindSound* wind = nullptr;
};

TEST(RideCameraFeelLens, WidensFromItsStartSpeedToTopSpeedAndFurtherUnderBoost) {
  RideCameraFeel f;
  f.baseFieldOfView = 60;
  f.topSpeedFieldOfView = 70;
  f.boostExtraFieldOfView = 8;
  f.widenFromSpeed = 50;
  struct Case {
    float speed;
    bool boost;
    float fov;
  } cases[] = {{20, false, 60},  {50, false, 60}, {150, false, 65}, {250, false, 70},
               {400, false, 70}, {250, true, 78}, {20, true, 68}};
  for (const Case& c : cases)
    EXPECT_NEAR(f.TargetFieldOfView(c.speed, 250, c.boost), c.fov, 1e-3f)
        << c.speed << (c.boost ? " boosting" : "");
  // A top speed at or under the start speed never divides by nothing.
  EXPECT_NEAR(f.TargetFieldOfView(60, 40, false), 70, 1e-3f);
}

TEST_F(RideFeelTest, TheLensOpensWithSpeedMoreUnderBoostAndSettlesAfterTheCrash) {
  Constant::maxBikeSpeed = 200;
  RideWithFeel();
  EXPECT_NEAR(Fov(), feel->baseFieldOfView, 0.01f);
  RideUpTo(100);
  Seconds(0.5f);
  const float at100 = Fov();
  RideUpTo(200);
  Seconds(2);
  const float atTop = Fov();
  Key("Boost", true);
  Seconds(1.5f);
  const float boosting = Fov();
  EXPECT_GT(at100, feel->baseFieldOfView);
  EXPECT_GT(atTop, at100 + 3.0f);
  EXPECT_NEAR(atTop, feel->topSpeedFieldOfView, 0.5f);
  EXPECT_GT(boosting, atTop + feel->boostExtraFieldOfView * 0.8f);

  gm().GameOver(0);
  Seconds(3);
  EXPECT_NEAR(Fov(), feel->baseFieldOfView, 0.5f);
}

TEST_F(RideFeelTest, ACloseCallJoltsTheViewBrieflyWithoutMovingTheCamera) {
  RideWithFeel();
  RideUpTo(120);
  auto* lens = ride.camera->GetComponent<engine::Camera>();
  Frame();
  EXPECT_FLOAT_EQ(feel->shake(), 0.0f);
  gm().totalCombo += 1;  // what a counted close pass does
  Frame();
  EXPECT_GT(feel->shake(), 0.5f);
  EXPECT_GT(glm::length(lens->shakeOffset), 0.0f);
  Seconds(feel->passShakeSeconds + 0.1f);
  EXPECT_FLOAT_EQ(feel->shake(), 0.0f);
}

TEST_F(RideFeelTest, TheViewButtonSwitchesBetweenChaseAndRiderAndTheProfileKeepsIt) {
  Constant::Camera_Height = 1.3f;
  Constant::Camera_Distance = 4.2f;
  RideWithFeel();
  CameraHandler& cam = *CameraHandler::instance;
  GameObject* rider = bike().gameObject()->GetComponent<RiderEye>()->RiderBody;
  EXPECT_FLOAT_EQ(cam.distance, 4.2f);
  EXPECT_TRUE(rider->activeSelf());

  Key("View", true);
  Key("View", false);
  EXPECT_FLOAT_EQ(cam.distance, 1.7f);
  EXPECT_FLOAT_EQ(cam.height, 0.7f);
  EXPECT_FLOAT_EQ(cam.x_angle, 15.0f);
  EXPECT_FALSE(rider->activeSelf()) << "the rider's head would fill the picture";
  EXPECT_EQ(engine::Profile::GetInt(ProfileKeys::RideView), RideView::FirstPerson);

  // The next ride starts in the view chosen last; a value that names no view rides the chase.
  RideWithFeel();
  EXPECT_FLOAT_EQ(CameraHandler::instance->distance, 1.7f);
  engine::Profile::SetInt(ProfileKeys::RideView, 7);
  RideWithFeel();
  EXPECT_FLOAT_EQ(CameraHandler::instance->distance, 4.2f);
  EXPECT_EQ(CountLinesContaining("ride view 7"), 1);
}

}  // namespace

namespace {

TEST_F(RideFeelTest, TheWindRisesWithSpeedStopsWithTheRideAndFollowsTheSoundSetting) {
  Constant::maxBikeSpeed = 200;
  RideWithFeel();
  EXPECT_FALSE(wind->Wind->isPlaying()) << "no wind standing still";
  RideUpTo(120);
  Seconds(1);
  const float at120 = wind->volume();
  RideUpTo(200);
  Seconds(2);
  EXPECT_TRUE(wind->Wind->isPlaying());
  EXPECT_GT(at120, 0.0f);
  EXPECT_GT(wind->volume(), at120 * 1.5f);
  EXPECT_NEAR(wind->volume(), wind->maxVolume, 0.03f);

  gm().ClickOnPauseBtn();
  Frame();
  EXPECT_FALSE(wind->Wind->isPlaying()) << "a paused ride is quiet";
  gm().ClickOnResumeBtn();
  Seconds(5);  // the resume countdown
  EXPECT_TRUE(wind->Wind->isPlaying());

  engine::Profile::SetInt(ProfileKeys::Sound, 1);
  Seconds(1);
  EXPECT_FALSE(wind->Wind->isPlaying()) << "the sound switched off silences the wind too";
}

}  // namespace

namespace {

// In two-way traffic the oncoming cars face the camera and show their lamps; the cars riding the
// bike's way show their backs, and their lamps stay dark. Drawn, the lamps' renderer is on just
// for those; headless nothing is drawn, and lit() still tells.
class HeadlightTest : public RideFeelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeadlightTest, OnlyCarsFacingTheCameraShowTheirLitHeadlights) {
  const bool drawn = GetParam();
  Constant::GameMode = 1;
  BuildAndRide({}, [](ridetest::RideObjects& r) {
    for (GameObject* car : r.cars) {
      GameObject* lamps = GameObject::Create("Headlights", car->transform());
      lamps->AddComponent<engine::MeshRenderer>()->mesh = std::make_shared<engine::Mesh>();
      lamps->AddComponent<HeadlightGlow>();
    }
  });
  engine::Engine::Current()->framesDrawn = drawn;
  Seconds(1);
  int facing = 0, away = 0;
  for (TrafficCarHandle* car : Cars()) {
    const bool towards = car->transform()->forward().z < 0.0f;
    ++(towards ? facing : away);
    GameObject* lamps = car->transform()->Find("Headlights")->gameObject();
    EXPECT_EQ(lamps->GetComponent<HeadlightGlow>()->lit(), towards)
        << "car at x " << car->transform()->position().x;
    if (drawn) {
      EXPECT_EQ(lamps->GetComponent<engine::MeshRenderer>()->enabled, towards);
    }
  }
  EXPECT_GT(facing, 0) << "the ride should have oncoming cars";
  EXPECT_GT(away, 0);
}

INSTANTIATE_TEST_SUITE_P(DrawnOrNot, HeadlightTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Drawn" : "Headless";
                         });

}  // namespace
