// The bike and the rider's controls on the small ride scene: the per-frame speed model, the
// physics step's steering, lean and limits, the rebasing of the world, the idle time-out, the
// control scheme and the desktop keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/profile/Profile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/CameraHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "tests/game/RidingFixture.h"

using namespace game;
using engine::GameObject;
using ridetest::kFrame;
using ridetest::kStep;
using State = GameManager::PlayerStates;

namespace {

// Adds shortcuts to the riding fixture. They read the current bike, so a test has to build the
// ride before it uses them.
class BikeTest : public ridetest::RidingTest {
 protected:
  engine::Rigidbody& body() { return *bike().body(); }
  glm::vec3 BikeAt() { return bike().transform()->position(); }
  // One frame holding exactly one physics step.
  void Step() {
    // As in a normal frame, input is opened before the engine runs. The frame is as long as the
    // physics step, so velocities and positions can be checked after exactly one step.
    engine::Input::NewFrame();
    engine_->Frame(kStep);
  }
};

// The dot product of two unit quaternions is the cosine of half the angle between them. The
// absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps rounding
// from pushing acos out of its domain into NaN.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// ---------------------------------------------------------------------------------------------
// Speed model

TEST_F(BikeTest, AcceleratorTakesTheSpeedFrom20To250In230FramesAndHoldsItThere) {
  BuildAndRide();
  gm().AccelaratorEnter();
  // The speed gains 1 a frame, so 229 frames lead from 20 to 249 and the next one reaches the
  // maximum. The steps are whole numbers, which floats hold exactly.
  Frames(229);
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 249.0f);
  Frame();
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 250.0f);
  Frames(90);
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 250.0f);
  EXPECT_FLOAT_EQ(bike().MaxBikeSpeed, 250.0f);
}

struct SpeedCase {
  const char* name;
  float start;
  std::function<void(GameManager&)> press;
  std::vector<float> frames;  // the speed after each frame
};

// Braking takes 7 a frame: 25 becomes 18, and the next frame lifts it to the floor of 20. Coasting
// from 30 loses 0.2 a frame, but from 21 the speed goes to 20 at once instead of 20.8.
TEST_F(BikeTest, SpeedStepsFrameByFrame) {
  const SpeedCase cases[] = {
      {"no input stays at rest", 20, [](GameManager&) {}, {20, 20, 20}},
      {"brake from 25 by 7 dips below 20 for one frame",
       25,
       [](GameManager& g) { g.BreakEnter(); },
       {18, 20, 20}},
      {"coasting from 21 drops straight to 20",
       21,
       [](GameManager& g) {
         // Press and release come with no frame between them, so the bike starts coasting without
         // having gained any speed.
         g.AccelaratorEnter();
         g.AccelaratorExit();
       },
       {20, 20}},
      {"coasting sinks by 0.2 a frame",
       30,
       [](GameManager& g) {
         g.AccelaratorEnter();
         g.AccelaratorExit();
       },
       {29.8f, 29.6f, 29.4f}},
      {"brake and accelerator together: only the brake",
       100,
       [](GameManager& g) {
         g.AccelaratorEnter();
         g.BreakEnter();
       },
       {93, 86}},
      {"letting go of the brake with the accelerator held accelerates",
       100,
       [](GameManager& g) {
         g.AccelaratorEnter();
         g.BreakEnter();
         g.BreakExit();
       },
       {101, 102}},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Building afresh for each case keeps pedal flags from one case out of the next. The starting
    // speed is written afterwards, so that it replaces the one the ride begins with.
    BuildAndRide();
    bike().BikeSpeed = c.start;
    c.press(gm());
    for (size_t i = 0; i < c.frames.size(); ++i) {
      Frame();
      EXPECT_NEAR(bike().BikeSpeed, c.frames[i], 1e-3f) << "after frame " << i + 1;
    }
  }
}

TEST_F(BikeTest, BoostCarriesThePastTheMaximumAndItSinksBackOnceReleased) {
  BuildAndRide();
  ASSERT_FLOAT_EQ(gm().totalBoost, 5.0f);  // the profile's default stock
  bike().BikeSpeed = 250.0f;
  gm().AccelaratorEnter();
  gm().BoostEnter();
  Frame();
  // At the maximum the accelerator adds nothing, so the first frame shows the boost step of 1.5
  // alone. Above the maximum each frame also sinks by 0.2, so nine more frames add 11.7.
  EXPECT_NEAR(bike().BikeSpeed, 251.5f, 1e-3f);  // the accelerator step stops at the maximum
  Frames(9);
  EXPECT_NEAR(bike().BikeSpeed, 251.5f + 9 * 1.3f, 1e-2f);  // boost 1.5 less the 0.2 sink
  // Boost uses up 0.3 units of stock a second. Ten frames take 0.1, and the bar falls by the same
  // share of one unit.
  EXPECT_NEAR(gm().totalBoost, 5.0f - 10 * 0.3f * kFrame, 1e-4f);
  EXPECT_NEAR(ride.boostFill->fillAmount(), 1.0f - 10 * 0.3f * kFrame, 1e-4f);

  gm().BoostExit();
  // Letting go of the boost is the moment the remaining stock is written to the profile.
  EXPECT_NEAR(engine::Profile::GetFloat(ProfileKeys::Nose), gm().totalBoost, 1e-6f);
  const float top = bike().BikeSpeed;
  Frame();
  EXPECT_NEAR(bike().BikeSpeed, top - 0.2f, 1e-3f);
  // The peak is about 263.2, so 13.2 have to go at 0.2 a frame, which takes 66 frames. The 71
  // frames run here are enough, and with the accelerator still held the speed settles at 250.
  Frames(70);
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 250.0f);
  // This field records the highest speed reached, not the limit.
  EXPECT_NEAR(bike().MaxBikeSpeed, top, 1e-3f);
}

TEST_F(BikeTest, AnEmptiedBoostBarRefillsFromTheStockAndTheCountDrops) {
  BuildAndRide();
  gm().BoostEnter();
  Frames(110);  // one unit lasts 100 frames
  // After 110 frames 1.1 units are gone and 3.9 remain. The first bar is used up, so the count
  // drops to 4, and the new bar has lost ten frames' worth and stands near 0.9.
  EXPECT_EQ(ride.boostText->text, "4");
  EXPECT_GT(ride.boostFill->fillAmount(), 0.85f);
  EXPECT_NEAR(gm().totalBoost, 5.0f - 110 * 0.3f * kFrame, 0.02f);
}

TEST_F(BikeTest, BoostPressesThatDoNothing) {
  BuildAndRide();
  // An empty stock: no sound, no boost, and the idle budget is not refreshed.
  gm().totalBoost = 0.0f;
  // A value other than the full 60, so that a refill by the refused press would show.
  gm().TimeFor_WithoutUseAcce = 30.0f;
  gm().BoostEnter();
  EXPECT_FALSE(gm().flag_For_Boost);
  EXPECT_FLOAT_EQ(gm().TimeFor_WithoutUseAcce, 30.0f);
  EXPECT_EQ(CountLines("sound: BoostLoopSooundPlay"), 0);
  gm().BoostExit();

  // While braking the press is refused; letting go of the brake with boost still held boosts.
  gm().totalBoost = 2.0f;
  gm().BreakEnter();
  gm().BoostEnter();
  EXPECT_FALSE(gm().flag_For_Boost);
  // The boost button was never released, so ending the brake turns the boost on. That counts as an
  // accepted press: it refills the budget and plays the sound, the one time in this test.
  gm().BreakExit();
  EXPECT_TRUE(gm().flag_For_Boost);
  EXPECT_FLOAT_EQ(gm().TimeFor_WithoutUseAcce, 60.0f);
  EXPECT_EQ(CountLines("sound: BoostLoopSooundPlay"), 1);
}

// ---------------------------------------------------------------------------------------------
// Physics step

struct SteerCase {
  const char* name;
  // Scheme 0 steers by tilt and scheme 1 by the on-screen buttons.
  int scheme;
  float tilt;
  std::function<void(GameManager&)> press;
  float sideways;  // units per second
  float forward;   // units per second at speed 100
};

// Full tilt gives 60 units a second sideways and smaller tilts their share, while a button gives a
// fixed 12. Forward speed is half of BikeSpeed, or 0.8 of it when boosting in the tilt scheme.
TEST_F(BikeTest, SteeringAndForwardRatesOfBothSchemes) {
  const SteerCase cases[] = {
      {"tilt fully right", 0, 1.0f, {}, 60, 50},
      {"tilt half left", 0, -0.5f, {}, -30, 50},
      {"tilt scheme boosting rides faster", 0, 0.0f, [](GameManager& g) { g.BoostEnter(); }, 0, 80},
      {"right button", 1, 0.0f, [](GameManager& g) { g.MoveRight(); }, 12, 50},
      {"left button, tilt ignored", 1, 1.0f, [](GameManager& g) { g.MoveLeft(); }, -12, 50},
      {"buttons released", 1, 1.0f,
       [](GameManager& g) {
         g.MoveRight();
         g.ExitLeftRight();
       },
       0, 50},
      {"button scheme boosting keeps the normal rate", 1, 0.0f,
       [](GameManager& g) { g.BoostEnter(); }, 0, 50},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scheme is set before the ride is built, so the ride starts in it. The speed is set after
    // the build for the same reason as in the speed cases.
    Constant::Controle = c.scheme;
    BuildAndRide();
    bike().BikeSpeed = 100.0f;
    engine::Input::acceleration = glm::vec3(c.tilt, 0.0f, -1.0f);
    if (c.press) c.press(gm());
    Constant::BoostSpeed = 0.0f;  // keep the speed where it is
    const glm::vec3 before = BikeAt();
    Step();
    EXPECT_NEAR(body().velocity.x, c.sideways, 1e-3f);
    EXPECT_NEAR(body().velocity.z, c.forward, 1e-3f);
    // The position must have moved by the velocity times one step, which ties the reported
    // velocity to the real motion.
    EXPECT_NEAR(BikeAt().x - before.x, c.sideways * kStep, 1e-4f);
    EXPECT_NEAR(BikeAt().z - before.z, c.forward * kStep, 1e-4f);
  }
}

TEST_F(BikeTest, FullTiltRunsAt60AndStopsExactlyAtEachLimit) {
  Constant::Controle = 0;
  BuildAndRide();
  ASSERT_FLOAT_EQ(BikeAt().x, 0.0f);
  engine::Input::acceleration = glm::vec3(1.0f, 0.0f, -1.0f);
  // At 60 units a second a step of 0.02 seconds covers 1.2. The fifth step would reach 6.0 and is
  // cut to the limit of 5.
  const float expected[] = {1.2f, 2.4f, 3.6f, 4.8f, 5.0f, 5.0f, 5.0f};
  for (float x : expected) {
    Step();
    EXPECT_NEAR(BikeAt().x, x, 1e-4f);
  }
  engine::Input::acceleration = glm::vec3(-1.0f, 0.0f, -1.0f);
  // Crossing from 5 to -5 takes nine steps, so the remaining ones push against the left limit.
  // Checking inside the loop catches an overshoot that a later step would correct.
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GE(BikeAt().x, -5.0f);
  }
  EXPECT_FLOAT_EQ(BikeAt().x, -5.0f);
  // Whatever the frame rate, the bike is never seen outside the road.
  for (int i = 0; i < 30; ++i) {
    // These frames are longer than a physics step and no whole multiple of it, so the number of
    // steps in a frame varies.
    Frame();
    EXPECT_GE(BikeAt().x, -5.0f);
  }
}

TEST_F(BikeTest, LeanAndHandlebarEaseTowardsTheirLimitedTargets) {
  Constant::Controle = 1;
  BuildAndRide();
  gm().MoveRight();
  Seconds(4.0f);
  // Asked for yaw 7 and roll -15, the bike leans only to yaw 5 and roll -10.
  EXPECT_LT(AngleBetween(bike().transform()->rotation(),
                         engine::Transform::Euler(glm::vec3(0.0f, 5.0f, -10.0f))),
            0.2f);
  // The handlebar is compared by its local rotation, as it turns relative to the leaning bike.
  EXPECT_LT(AngleBetween(bike().HandleBar->transform()->localRotation,
                         engine::Transform::Euler(glm::vec3(0.0f, 15.0f, 5.0f))),
            0.2f);
  // The request itself keeps its full -15; the limit applies to the lean that is carried out.
  EXPECT_FLOAT_EQ(bike().rotateDir.z, -15.0f);
  EXPECT_FLOAT_EQ(BikeAt().y, 0.0f);
}

TEST_F(BikeTest, PausedBikeStandsStillWhateverItsSpeed) {
  BuildAndRide();
  bike().BikeSpeed = 200.0f;
  Frames(3);
  gm().ClickOnPauseBtn();
  ASSERT_EQ(gm().presentstate, State::pause);
  // One frame lets the pause take hold before the position is noted. From there on even the
  // smallest drift fails, since the comparison is exact.
  Frame();
  const glm::vec3 at = BikeAt();
  Frames(30);
  EXPECT_EQ(BikeAt(), at);
  EXPECT_EQ(body().velocity, glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------------
// Rebasing

TEST_F(BikeTest, PassingZ1000MovesTheBikeAndEverythingAroundItBackBy1000) {
  Constant::GameMode = 2;  // the time gate moves as well
  BuildAndRide();
  // A spawned pickup stands in for the boost pickup's routine.
  gm().BoostPickup = engine::Instantiate(ride.boostTemplate, glm::vec3(1.5f, 1.0f, 1200.0f),
                                         glm::quat(1, 0, 0, 0));
  Frame();
  // Everything holds still, so any move seen is the rebase's.
  gm().ClickOnPauseBtn();
  // The camera handler is switched off so that it cannot follow the bike when the bike is put at z
  // = 1000.25 below, which would hide the shift being measured.
  CameraHandler::instance->SetEnabled(false);
  Frame();

  std::vector<GameObject*> moved = {CameraHandler::instance->gameObject(), gm().BoostPickup,
                                    gm().TimeIncreseObj};
  for (GameObject* car : bike().TrafficCar) moved.push_back(car);
  // Makes sure there are city pieces to check; an empty list would let the loop below pass without
  // testing them.
  ASSERT_EQ(bike().City.size(), 3u);
  for (GameObject* piece : bike().City) moved.push_back(piece);
  std::vector<glm::vec3> before;
  for (GameObject* obj : moved) before.push_back(obj->transform()->position());
  // The template is not part of the ride, so it must stay where it is while the pickup made from
  // it moves.
  const glm::vec3 templateAt = ride.boostTemplate->transform()->position();

  // A quarter unit past the limit shows that 1000 is subtracted and the remainder kept, not z set
  // to zero. The value 0.25 is exact in a float, so the result can be compared exactly.
  bike().transform()->SetPosition(glm::vec3(2.0f, 0.0f, 1000.25f));
  Frame();
  EXPECT_EQ(BikeAt(), glm::vec3(2.0f, 0.0f, 0.25f));
  for (size_t i = 0; i < moved.size(); ++i) {
    SCOPED_TRACE(moved[i]->name);
    const glm::vec3 now = moved[i]->transform()->position();
    EXPECT_EQ(now.x, before[i].x);
    EXPECT_EQ(now.y, before[i].y);
    EXPECT_NEAR(now.z, before[i].z - 1000.0f, 1e-3f);
  }
  EXPECT_EQ(ride.boostTemplate->transform()->position(), templateAt);
  Frames(5);
  EXPECT_EQ(BikeAt(), glm::vec3(2.0f, 0.0f, 0.25f));  // just once
}

TEST_F(BikeTest, TheMeasuredDistanceIsWhatWasRiddenAcrossARebase) {
  BuildAndRide();
  gm().AccelaratorEnter();
  bike().BikeSpeed = 250.0f;
  bike().transform()->SetPosition(glm::vec3(0.0f, 0.0f, 900.0f));
  // This frame takes in the jump to z = 900, so the distance noted next starts from the new place.
  Frame();
  const float startDistance = gm().cumulatedDistance;
  float ridden = 0.0f;
  glm::vec3 last = BikeAt();
  bool rebased = false;
  for (int i = 0; i < 90; ++i) {
    Frame();
    const glm::vec3 now = BikeAt();
    // The bike rides towards larger z, so a smaller value can come only from the rebase. Adding
    // 1000 back gives the true length of that frame's ride.
    if (now.z < last.z) {
      rebased = true;
      ridden += glm::distance(now + glm::vec3(0, 0, 1000.0f), last);
    } else {
      ridden += glm::distance(now, last);
    }
    last = now;
  }
  ASSERT_TRUE(rebased);
  // Speed 250 moves the bike 125 units a second, and 90 frames are 3 seconds. The limit, 100 units
  // ahead, is therefore crossed after about 0.8 seconds and just once.
  EXPECT_NEAR(ridden, 125.0f * 3.0f, 2.0f);
  EXPECT_NEAR(gm().cumulatedDistance - startDistance, ridden, 0.05f);
}

// ---------------------------------------------------------------------------------------------
// Idle time-out

TEST_F(BikeTest, LettingGoOfTheAcceleratorEndsTheRideAfter60Seconds) {
  BuildAndRide();
  // The countdown begins when the accelerator is let go, so a ride on which it was never touched
  // goes on past 60 seconds.
  Seconds(90.0f);  // never released: no time-out
  EXPECT_EQ(gm().presentstate, State::move);

  gm().AccelaratorEnter();
  gm().AccelaratorExit();
  Seconds(50.0f);
  gm().AccelaratorEnter();  // pressing again refills the budget
  gm().AccelaratorExit();
  // This is a little under 60 seconds since the refill; ten more frames go past it. Without the
  // refill the ride would have ended about ten seconds into this stretch.
  Frames(1795);
  EXPECT_EQ(gm().presentstate, State::move);
  Frames(10);
  EXPECT_EQ(gm().presentstate, State::gameOver);
  EXPECT_FALSE(bike().gameObject()->activeSelf());
}

TEST_F(BikeTest, AcceptedBoostRefillsTheIdleBudgetAndTheModeWithoutStakesNeverTimesOut) {
  BuildAndRide();
  gm().AccelaratorEnter();
  gm().AccelaratorExit();
  Seconds(40.0f);
  gm().BoostEnter();
  gm().BoostExit();
  // Two stretches of 40 seconds exceed the budget together, so still riding here proves the
  // refill. Another 21 seconds make 61 since the boost, and the ride ends.
  Seconds(40.0f);
  EXPECT_EQ(gm().presentstate, State::move);
  Seconds(21.0f);
  EXPECT_EQ(gm().presentstate, State::gameOver);

  Constant::GameMode = 3;
  BuildAndRide();
  gm().AccelaratorEnter();
  gm().AccelaratorExit();
  // Twice the budget, after the same release of the accelerator that ended the ride above.
  Seconds(120.0f);
  EXPECT_EQ(gm().presentstate, State::move);
}

// ---------------------------------------------------------------------------------------------
// Control scheme

void ExpectLayout(int scheme, const engine::RectTransform& brake, const GameObject& steering) {
  // With buttons the steering panel is shown and the brake moves to the bottom-right corner, so
  // its offset is negative to point inwards. With tilt the panel is hidden and the brake sits at
  // the bottom left. Anchors and pivot must move together or the offset would be measured from the
  // wrong point.
  const glm::vec2 corner = scheme == 1 ? glm::vec2(1, 0) : glm::vec2(0, 0);
  EXPECT_EQ(steering.activeSelf(), scheme == 1);
  EXPECT_EQ(brake.anchorMin, corner);
  EXPECT_EQ(brake.anchorMax, corner);
  EXPECT_EQ(brake.pivot, corner);
  EXPECT_EQ(brake.anchoredPosition, scheme == 1 ? glm::vec2(-170, 25) : glm::vec2(25, 25));
}

TEST_F(BikeTest, TheRideStartsInTheStoredSchemeAndTheDropDownSwitchesIt) {
  engine::Profile::SetInt(ProfileKeys::Controle, 1);
  // Drops the value held in memory, so that the next read takes the 1 just written to the profile.
  Constant::Controle.Forget();
  BuildAndRide();
  EXPECT_EQ(dropdown->value(), 1);
  ExpectLayout(1, *brakeButton, *steeringPanel);

  gm().SetAllBtnS();  // a second set-up attaches no second listener
  // A change through the drop-down runs the listener. The sound count of one shows that the
  // repeated set-up did not double it.
  dropdown->SetValue(0);
  EXPECT_EQ(CountLines("sound: BtnSoundPlay"), 1);
  EXPECT_EQ(Constant::Controle, 0);
  // The fallback of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(engine::Profile::GetInt(ProfileKeys::Controle, -1), 0);
  EXPECT_EQ(ride.controlCaption->text, "TILT");
  ExpectLayout(0, *brakeButton, *steeringPanel);

  // It steers by tilt from the next physics step on.
  engine::Input::acceleration = glm::vec3(0.5f, 0.0f, -1.0f);
  Step();
  EXPECT_NEAR(body().velocity.x, 30.0f, 1e-3f);
}

TEST_F(BikeTest, TheFirstRideChoiceSetsTheSchemeDropDownAndLayout) {
  // Builds without starting the ride, so the panel for the first choice is still open. The tilt
  // layout is in force until a choice is made.
  Build();
  Frame();
  ASSERT_TRUE(ride.controlPanel->activeSelf());
  ExpectLayout(0, *brakeButton, *steeringPanel);
  gm().ClickOnControll_Button(ride.controlPanel);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(ride.controlCaption->text, "BUTTON");
  ExpectLayout(1, *brakeButton, *steeringPanel);
  EXPECT_EQ(CountLines("sound: BtnSoundPlay"), 0);  // the drop-down did not fire
}

// ---------------------------------------------------------------------------------------------
// Desktop keys

TEST_F(BikeTest, DesktopButtonsDriveTheSameHandlers) {
  BuildAndRide();
  Key("Accelerate", true);
  EXPECT_TRUE(gm().flag_For_AccelaratorDown);
  // Key also runs a frame, so one press already adds one step to the starting speed of 20.
  EXPECT_FLOAT_EQ(bike().BikeSpeed, 21.0f);
  Key("Brake", true);
  EXPECT_TRUE(gm().flag_For_Break);
  Key("Brake", false);
  Key("Accelerate", false);
  EXPECT_TRUE(gm().flag_For_AccelaratorUp);
  Key("Boost", true);
  EXPECT_TRUE(gm().flag_For_Boost);
  Key("Boost", false);
  EXPECT_FALSE(gm().flag_For_Boost);

  // Rolling from one side to the other and back.
  Key("Left", true);
  EXPECT_TRUE(gm().moveLeft);
  Key("Right", true);
  EXPECT_TRUE(gm().moveRight);
  // The side pressed last wins. Left is still held down, so it takes over again once Right is let
  // go.
  EXPECT_FALSE(gm().moveLeft);
  Key("Right", false);
  EXPECT_TRUE(gm().moveLeft);
  Key("Left", false);
  EXPECT_FALSE(gm().moveLeft || gm().moveRight);
}

// ---------------------------------------------------------------------------------------------
// Start: paint, gloves, speed label

TEST_F(BikeTest, PaintGlovesAndTheSpeedLabel) {
  // Adds parts to the model bikes before the ride is built from them. Each bike gets materials of
  // its own, so a change to a shared material would show on the model.
  auto parts = [](ridetest::RideObjects& r) {
    for (GameObject* b : r.bikes) {
      auto* handler = b->GetComponent<BikeHandler>();
      GameObject* body = GameObject::Create("Body", b->transform());
      body->AddComponent<engine::MeshRenderer>()->sharedMaterial =
          engine::Material::Create("Paint");
      handler->BodyParts.push_back(body);
      GameObject* hand = GameObject::Create("Hand", handler->HandleBar->transform());
      hand->AddComponent<engine::MeshRenderer>()->sharedMaterial =
          engine::Material::Create("Glove");
      handler->Hand.push_back(hand);
      handler->SpeedText =
          GameObject::Create("SpeedText", b->transform())->AddComponent<engine::TextMesh>();
    }
  };
  struct Case {
    int bikeIndex;
    glm::vec4 paint;
    bool painted;
    bool labelled;
  };
  // A colour with alpha 0 means no paint was chosen and the body keeps its look. The second bike
  // never gets the speed written to its label, although it has one.
  const Case cases[] = {{0, {0.8f, 0.1f, 0.1f, 1.0f}, true, true},
                        {1, {0.8f, 0.1f, 0.1f, 1.0f}, true, false},
                        {0, {0.8f, 0.1f, 0.1f, 0.0f}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bikeIndex);
    Constant::bikeIndex = c.bikeIndex;
    Constant::BikeBodyColor = c.paint;
    Constant::GlovesSprite = engine::Texture::Create("GreenGloves", 2, 2);
    BuildAndRide({}, parts);
    auto* body = bike().BodyParts[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial->color == c.paint, c.painted);
    // The ridden bike must be painted through its own copy of the material. Painting the shared
    // one would change the model too, and with it later rides.
    EXPECT_EQ(ride.bikes[c.bikeIndex]
                  ->GetComponent<BikeHandler>()
                  ->BodyParts[0]
                  ->GetComponent<engine::MeshRenderer>()
                  ->sharedMaterial->color,
              engine::Color(1.0f));  // the model itself keeps its look
    EXPECT_EQ(bike().Hand[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial->mainTexture,
              Constant::GlovesSprite);
    // The fraction is cut off, not rounded: 123.7 has to read 123 and not 124.
    bike().BikeSpeed = 123.7f;
    Frame();
    EXPECT_EQ(bike().SpeedText->text == "123", c.labelled);
  }
}

}  // namespace
