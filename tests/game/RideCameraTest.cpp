// The chase camera on the small ride scene: its settings at start, where it settles behind the
// bike, how it swings with the lean, its easing rates, the crash fall and the weather above it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/CameraHandler.h"
#include "tests/game/RidingFixture.h"

using namespace game;
using engine::GameObject;
using State = GameManager::PlayerStates;

namespace {

class RideCameraTest : public ridetest::RidingTest {
 protected:
  void SetUp() override {
    RidingTest::SetUp();
    Constant::Camera_Height = 0.8f;
    Constant::Camera_Offset = glm::vec3(0.2f, 1.0f, 1.5f);
    Constant::Camera_Distance = 2.0f;
    Constant::Camera_x_angle = 12.0f;
  }
  CameraHandler& cam() { return *CameraHandler::instance; }
  glm::vec3 CamAt() { return cam().transform()->position(); }
  glm::vec3 BikeAt() { return bike().transform()->position(); }
};

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Weather with its two effects, as the scene gives it.
GameObject* Weather(ridetest::RideObjects& r) {
  GameObject* weather = GameObject::Create("WeatherParticles");
  weather->transform()->localPosition = glm::vec3(1.0f, 3.0f, 0.0f);
  GameObject::Create("Normal", weather->transform())->SetActive(false);
  GameObject::Create("Snow", weather->transform())->SetActive(false);
  r.camera->GetComponent<CameraHandler>()->particleEffect = weather;
  return weather;
}

TEST_F(RideCameraTest, StartTakesTheBikesCameraValuesAndTheEnvironmentsWeather) {
  for (int city : {0, 3}) {
    SCOPED_TRACE(city);
    Constant::CitySelection = city;
    GameObject* weather = nullptr;
    BuildAndRide({}, [&](ridetest::RideObjects& r) { weather = Weather(r); });
    EXPECT_FLOAT_EQ(cam().height, 0.8f);
    EXPECT_EQ(cam().offset, glm::vec3(0.2f, 1.0f, 1.5f));
    EXPECT_FLOAT_EQ(cam().distance, 2.0f);
    EXPECT_FLOAT_EQ(cam().x_angle, 12.0f);
    EXPECT_EQ(cam().BH, &bike());
    EXPECT_EQ(cam().carRigidBody, bike().body());
    EXPECT_EQ(weather->transform()->GetChild(0)->gameObject()->activeSelf(), city != 3);
    EXPECT_EQ(weather->transform()->GetChild(1)->gameObject()->activeSelf(), city == 3);
    // The weather rides along over the camera, at its own height and side.
    Seconds(2.0f);
    EXPECT_EQ(weather->transform()->position(), glm::vec3(1.0f, 3.0f, CamAt().z));
  }
}

TEST_F(RideCameraTest, SettlesDistanceBehindAndHeightAboveTheOffsetPoint) {
  BuildAndRide();
  Seconds(6.0f);
  const glm::vec3 bikeAt = BikeAt();
  EXPECT_NEAR(CamAt().x, bikeAt.x + 0.2f, 1e-2f);
  EXPECT_NEAR(CamAt().z, bikeAt.z + 1.5f - 2.0f, 1e-2f);
  EXPECT_NEAR(CamAt().y, bikeAt.y + 1.0f + 0.8f, 1e-2f);
  EXPECT_LT(AngleBetween(cam().transform()->rotation(),
                         engine::Transform::Euler(glm::vec3(12.0f, 0.0f, 0.0f))),
            0.1f);
}

TEST_F(RideCameraTest, YawEasingFollowsTheBikesSpeed) {
  struct Case {
    float bikeSpeed;
    float damping;
  };
  // The body moves at half the speed number; a third of a unit per second is full rate.
  const Case cases[] = {{0.0f, 0.0f}, {0.2f, 9.0f}, {2.0f / 3.0f, 30.0f}, {100.0f, 30.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bikeSpeed);
    BuildAndRide();
    bike().BikeSpeed = c.bikeSpeed;
    Frames(2);
    EXPECT_NEAR(cam().rotationDamping, c.damping, 1e-3f);
    if (c.damping == 0.0f) {
      // Nothing to ease by: the yaw term is the camera's own.
      EXPECT_FLOAT_EQ(cam().currentRotationAngle, cam().transform()->rotation().y);
    }
  }
}

TEST_F(RideCameraTest, ALeaningBikeSwingsTheCameraUpTo20Degrees) {
  BuildAndRide();
  gm().ClickOnPauseBtn();  // the bike holds whatever lean it is given
  const float qz = 0.15f;
  bike().transform()->SetRotation(glm::angleAxis(2.0f * std::asin(qz), glm::vec3(0, 0, 1)));
  ASSERT_NEAR(bike().transform()->rotation().z, qz, 1e-6f);
  Seconds(4.0f);
  // Asked for yaw -200 * 0.15 = -30, it turns to -20; the roll is 0.15 degrees.
  EXPECT_LT(AngleBetween(cam().transform()->rotation(),
                         engine::Transform::Euler(glm::vec3(12.0f, -20.0f, qz))),
            0.1f);
  const glm::vec3 point = BikeAt() + engine::Transform::Euler(glm::vec3(0.0f, -15.0f, 0.0f)) *
                                         glm::vec3(0.2f, 1.0f, 1.5f);
  EXPECT_EQ(cam().pos, point);
  const float a = glm::radians(cam().currentRotationAngle);
  EXPECT_NEAR(CamAt().x, point.x - std::sin(a) * 2.0f, 1e-4f);
  EXPECT_NEAR(CamAt().z, point.z - std::cos(a) * 2.0f, 1e-4f);
}

TEST_F(RideCameraTest, AtGameOverTheCameraFallsToTheRoadTumblingUntilItLands) {
  struct Case {
    glm::ivec3 spin;
  };
  for (const Case c : {Case{{0, 0, 0}}, Case{{1, 0, -1}}}) {
    SCOPED_TRACE(c.spin.x);
    BuildAndRide();
    Seconds(1.0f);
    gm().GameOver(1);
    gm().Camera_Rotate_x = c.spin.x;
    gm().Camera_Rotate_y = c.spin.y;
    gm().Camera_Rotate_z = c.spin.z;
    const glm::vec3 from = CamAt();
    const glm::quat turned = cam().transform()->rotation();
    ASSERT_GT(from.y, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(CamAt().y, from.y - 1.0f, 1e-3f);  // one unit a second, straight down
    EXPECT_FLOAT_EQ(CamAt().x, from.x);
    EXPECT_FLOAT_EQ(CamAt().z, from.z);
    const float spun = AngleBetween(cam().transform()->rotation(), turned);
    if (c.spin == glm::ivec3(0)) {
      EXPECT_LT(spun, 1e-3f);
    } else {
      EXPECT_GT(spun, 10.0f);
    }
    Seconds(from.y + 1.0f);
    EXPECT_FLOAT_EQ(CamAt().y, -0.5f);
    const glm::quat landed = cam().transform()->rotation();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(CamAt().y, -0.5f);
    EXPECT_EQ(cam().transform()->rotation(), landed);
  }
}

}  // namespace
