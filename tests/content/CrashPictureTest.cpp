// The picture of a crash on the real ride scene: the wreck in the chase camera's view while the
// camera falls and spins, the hit car dented and shaken, the cracks as each view sees them, and
// all of it leaving the ride exactly as it would be without it; then the continue offer with what
// is at stake.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "content/models/CarModels.h"
#include "content/scenes/DirectLaunch.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/profile/Profile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/ContinueOfferInfo.h"
#include "game/ride/CrackedScreen.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/CrashPicture.h"
#include "game/world/TrafficCarHandle.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using engine::GameObject;
using game::CrashPicture;
using game::GameManager;

class CrashPictureTest : public ::testing::Test {
 protected:
  void TearDown() override {
    driver_.reset();
    engine_.reset();
    game::Constant::ResetToInitialValues();
  }
  // A fresh ride seen from `view`, ridden at speed for a few seconds.
  GameManager& Ride(int view) {
    driver_.reset();
    engine_.reset();
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    engine::Random::Seed(5);
    engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                               game::ProfileKeys::NotFirstTimeValue);
    engine::Profile::SetInt(game::ProfileKeys::RideView, view);
    content::HandOverBikeForDirectRide(0);  // the bike's camera values, as the garage gives them
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    content::RegisterScenes();
    auto load = engine::SceneManager::LoadSceneAsync(2);
    EXPECT_TRUE(driver_->WaitFor(*load, 300));
    driver_->RunFrames(110);  // to "GO"
    GameManager& gm = *GameManager::instance;
    gm.AccelaratorEnter();
    driver_->RunFrames(120);
    return gm;
  }
  // The car nearest ahead of the bike, as the one the bike runs into.
  static game::TrafficCarHandle* CarAhead() {
    const float bikeZ = game::BikeHandler::instance->transform()->position().z;
    game::TrafficCarHandle* best = nullptr;
    float bestGap = 1e9f;
    for (GameObject* car : GameObject::FindGameObjectsWithTag("TrafficCar")) {
      const float gap = car->transform()->position().z - bikeZ;
      if (gap > 0.0f && gap < bestGap) {
        bestGap = gap;
        best = car->GetComponent<game::TrafficCarHandle>();
      }
    }
    return best;
  }
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

TEST_F(CrashPictureTest, TheWreckStaysInTheFallingCamerasViewAndTheRideIsTheSameWithoutIt) {
  // The same ride twice, crashing at the same moment: once without the picture.
  std::vector<uint64_t> without;
  {
    GameManager& gm = Ride(0);
    CrashPicture::instance = nullptr;
    gm.GameOver(1);
    for (int frame = 0; frame < 90; ++frame) {
      driver_->StepFrame();
      without.push_back(engine_->StateHash());
    }
  }

  GameManager& gm = Ride(0);
  CrashPicture* picture = CrashPicture::instance;
  ASSERT_NE(picture, nullptr);
  game::TrafficCarHandle* car = CarAhead();
  ASSERT_NE(car, nullptr);
  picture->hitCar = car;
  GameObject* bike = gm.BH->gameObject();
  gm.GameOver(1);

  GameObject* wreck = picture->wreck();
  ASSERT_NE(wreck, nullptr);
  EXPECT_NE(wreck, bike);
  EXPECT_TRUE(wreck->pictureOnly);
  EXPECT_FALSE(bike->activeSelf()) << "the ride's bike goes off as it must";
  ASSERT_NE(car->OverLapProtect->drawnMesh, nullptr) << "the car shows a dent";

  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  bool shook = false;
  for (int frame = 0; frame < 90; ++frame) {
    driver_->StepFrame();
    ASSERT_EQ(engine_->StateHash(), without[frame]) << "frame " << frame << " after the crash";
    if (car->OverLapProtect->drawOffset != glm::vec3(0.0f)) shook = true;
    if (camera->transform()->position().y < 0.5f) continue;  // down at the road: nothing above
    const glm::vec4 clip = camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix() *
                           glm::vec4(wreck->transform()->position(), 1.0f);
    ASSERT_GT(clip.w, 0.0f) << "frame " << frame << ": the wreck is behind the camera";
    EXPECT_LE(std::fabs(clip.x / clip.w), 1.0f) << "frame " << frame;
    EXPECT_LE(std::fabs(clip.y / clip.w), 1.0f) << "frame " << frame;
  }
  EXPECT_TRUE(shook);
  EXPECT_EQ(car->OverLapProtect->drawOffset, glm::vec3(0.0f)) << "the shake is short";
  EXPECT_GT(picture->wreckTime(), 0.0f);

  gm.ContinueFromRewarded();
  driver_->RunFrames(2);
  EXPECT_EQ(picture->wreck(), nullptr) << "the real bike is back";
  EXPECT_TRUE(bike->activeSelf());
}

TEST_F(CrashPictureTest, TheCracksAreAcrossTheScreenFromTheRidersEyesAndAtItsEdgesBehind) {
  struct Case {
    int view;
    bool wreck, cracksAcross, flashAtFirst, edgesLater;
  } cases[] = {{0, true, false, true, true}, {1, false, true, false, false}};
  for (const Case& c : cases) {
    GameManager& gm = Ride(c.view);
    gm.GameOver(1);
    driver_->StepFrame();
    auto* look = gm.BrokenGlass->GetComponent<game::CrackedScreen>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(CrashPicture::instance->wreck() != nullptr, c.wreck) << "view " << c.view;
    EXPECT_EQ(look->Cracks->enabled, c.cracksAcross) << "view " << c.view;
    EXPECT_EQ(look->Flash->enabled && look->Flash->color.a > 0.3f, c.flashAtFirst)
        << "view " << c.view;
    driver_->RunFrames(30);
    EXPECT_FALSE(look->Flash->enabled) << "view " << c.view << ": the flash is brief";
    EXPECT_EQ(look->EdgeCracks->enabled && look->EdgeCracks->color.a == 1.0f, c.edgesLater)
        << "view " << c.view;
    EXPECT_EQ(look->Cracks->enabled, c.cracksAcross) << "view " << c.view << ": they stay";
  }
}

TEST_F(CrashPictureTest, TheOfferCountsItsSecondsDownAndSaysWhatAContinueKeeps) {
  GameManager& gm = Ride(0);
  gm.Score = 1234.4f;
  gm.totalDistance = 2.5f;
  gm.totalCombo = 7;
  gm.GameOver(1);
  driver_->RunFrames(35);  // the wreck's second, then the offer
  ASSERT_TRUE(gm.ContinuePanle->enabled());
  auto* info = gm.ContinuePanle->gameObject()->GetComponentInChildren<game::ContinueOfferInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->SecondsText->text, "7");
  EXPECT_EQ(info->ScoreText->text, "1234");
  EXPECT_EQ(info->DistanceText->text, "2.50");
  EXPECT_EQ(info->OvertakesText->text, "7");
  driver_->RunFrames(75);  // 2.5 s into the offer
  EXPECT_EQ(info->SecondsText->text, "5");
  gm.ClickOnWatchVideo();
  driver_->RunFrames(30);
  EXPECT_EQ(info->SecondsText->text, "5") << "the clock froze for the video";
}

TEST(ContinueOfferInfoTest, SecondsLeftRoundUpSoTheLastSecondReadsOne) {
  struct Case {
    float elapsed;
    int shown;
  } cases[] = {{0.0f, 7},   {0.01f, 7}, {1.0f, 6}, {6.5f, 1},
               {6.999f, 1}, {7.0f, 0},  {9.0f, 0}, {-1.0f, 7}};
  for (const Case& c : cases)
    EXPECT_EQ(game::ContinueOfferInfo::SecondsLeft(7.0f, c.elapsed), c.shown) << c.elapsed;
}

TEST(CarDentTest, TheDentPressesInAroundTheContactAndNeverGrowsTheCar) {
  const engine::Mesh car = content::BuildCar(0);
  const engine::Bounds b = car.LocalBounds();
  const glm::vec3 contact(b.Center().x, b.min.y + 0.6f, b.min.z);  // the rear, at bumper height
  const engine::Mesh dented = CrashPicture::Dented(car, contact, 0.3f, 1.0f);
  ASSERT_EQ(dented.positions.size(), car.positions.size());
  int moved = 0;
  for (size_t i = 0; i < car.positions.size(); ++i) {
    const float shift = glm::distance(dented.positions[i], car.positions[i]);
    EXPECT_LE(shift, 0.3f + 1e-5f);
    if (glm::distance(car.positions[i], contact) >= 1.0f) {
      EXPECT_EQ(shift, 0.0f);
    }
    if (shift > 0.05f) {
      ++moved;
      EXPECT_GT(dented.positions[i].z, car.positions[i].z) << "in, towards the car's middle";
    }
  }
  EXPECT_GT(moved, 0);
  const engine::Bounds after = dented.LocalBounds();
  EXPECT_TRUE(glm::all(glm::greaterThanEqual(after.min, b.min - 1e-5f)));
  EXPECT_TRUE(glm::all(glm::lessThanEqual(after.max, b.max + 1e-5f)));
}

}  // namespace
