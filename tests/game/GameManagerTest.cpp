// The ride controller on a tiny hand-built scene, driven by the headless frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/startup/ServiceStartup.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/CameraHandler.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "tests/game/RideTestScene.h"

using namespace game;
using engine::GameObject;
using ridetest::BuildRide;
using ridetest::RideObjects;
using ridetest::RideOptions;
using State = GameManager::PlayerStates;

namespace {

// One simulated frame is a thirtieth of a second, so Seconds(4) is 120 frames. Time checks allow
// one kFrame of slack because an event can only be seen on a frame boundary.
constexpr float kFrame = 1.0f / 30.0f;

// SetUp clears the global state but builds no scene. A test first sets Constant, the profile or
// RideOptions, then calls Build, and the ride picks those values up on its first Frame.
class RideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();  // a fresh profile: the very first ride
    // Constant holds static values that outlive an engine, so one test's bike, city or mode would
    // otherwise leak into the next.
    Constant::ResetToInitialValues();
    // A fixed seed makes lanes, speeds and waiting times the same on each run of a test.
    engine::Random::Seed(7);
    // Sounds are checked through the text they log. The lambda holds a pointer to this fixture,
    // which is why TearDown has to remove it before the fixture is destroyed.
    engine::Log::SetCapture(
        [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetCapture({});
    engine_.reset();
    Constant::ResetToInitialValues();
  }

  // Call this before the first frame. With the flag stored, the ride goes straight to the
  // countdown; without it, the control panel opens and the ride stays paused.
  void NotFirstRide() {
    engine::Profile::SetString(ProfileKeys::FirstTimeStartGme, ProfileKeys::NotFirstTimeValue);
  }

  // A new engine holding the ride scene; nothing has started until the first frame.
  void Build(const RideOptions& options = {}) {
    // The old engine is destroyed before the new one is constructed. Assigning make_unique
    // directly would keep both alive for a moment, although they share statics such as
    // GameManager::instance.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    // Each build gets a new sky material, so an exposure written by an earlier environment cannot
    // carry over. The value 1.3 is what the city and beach cases expect to find unchanged.
    engine::RenderSettings::skybox = engine::Material::Create("Sky");
    engine::RenderSettings::skybox->SetFloat("_Exposure", 1.3f);
    engine_->BeginBatch();
    ride = BuildRide(options);
    engine_->EndBatch();
  }

  void Frame() {
    engine::Input::NewFrame();
    engine_->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounding instead of truncating keeps a quotient that lands just under a whole number from
  // losing a frame: 1.1 s gives 33 frames.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // The press has to fall between NewFrame and the engine's frame. Calling Frame() here would run
  // NewFrame again after the press, so its two steps are written out.
  void PressBack() {
    engine::Input::NewFrame();
    engine::Input::PressBack();
    engine_->Frame(kFrame);
  }
  // Runs until the countdown has said "GO"; false if it never does.
  bool RunToMove(float limitSeconds = 5.0f) {
    // The default limit is about 150 frames, against a countdown of three seconds. Returning on
    // the very frame that reaches move lets a caller take the current time or position as the
    // moment of GO.
    for (int i = 0; i < static_cast<int>(limitSeconds / kFrame); ++i) {
      Frame();
      if (ride.gm->presentstate == State::move) return true;
    }
    return false;
  }

  // Matches whole lines and counts from the start of the test, across rebuilds. To check a single
  // step, compare the counts before and after it.
  int CountLines(const std::string& text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  // Destroyed objects can still be in the engine's list, so they are filtered out. Spawned copies
  // carry the suffix "(Clone)", which keeps templates out of a search for copies.
  std::vector<GameObject*> ObjectsNamed(const std::string& name) const {
    std::vector<GameObject*> out;
    for (const auto& obj : engine_->Objects())
      if (obj->name == name && !obj->isDestroyed()) out.push_back(obj.get());
    return out;
  }
  // Exact float comparison is enough here, because a spawned object takes its x straight from the
  // lane table with no arithmetic on it.
  static bool IsLane(float x) {
    return std::find(ridetest::kLanes.begin(), ridetest::kLanes.end(), x) != ridetest::kLanes.end();
  }

  std::unique_ptr<engine::Engine> engine_;
  // Points into the scene of the current engine, so each Build replaces the whole set and pointers
  // kept from an earlier build must not be used.
  RideObjects ride;
  std::vector<std::string> lines;
};

// ---------------------------------------------------------------------------------------------
// Start-up and countdown

TEST_F(RideTest, FirstRideAsksForTheControlSchemeBeforeAnyCountdown) {
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  EXPECT_EQ(GameManager::instance, &gm);
  EXPECT_EQ(gm.presentstate, State::pause);
  EXPECT_TRUE(ride.controlPanel->activeSelf());
  // The flag is already stored when the panel opens, before the player has picked a scheme.
  EXPECT_EQ(engine::Profile::GetString(ProfileKeys::FirstTimeStartGme), "_NotFirstTime");

  // Four seconds is longer than a full 3-2-1-GO, so a countdown that had started by mistake would
  // have shown itself.
  Seconds(4);
  EXPECT_EQ(gm.presentstate, State::pause) << "no countdown until a scheme is chosen";
  EXPECT_EQ(ride.countDown->text, "");
  EXPECT_EQ(CountLines("sound: Bike_Idle_Sound_Play"), 0);
}

TEST_F(RideTest, ChoosingTheSchemeStoresItAndStartsTheCountdown) {
  const struct {
    bool buttons;
    int scheme;
    const char* caption;
  } cases[] = {{true, 1, "BUTTON"}, {false, 0, "TILT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The previous pass stored the first-ride flag, so the profile is closed again to bring the
    // panel back.
    engine::Profile::Close();
    Constant::ResetToInitialValues();
    // Starts from the opposite scheme, 0 when the click should give 1 and the reverse, so the
    // later check cannot pass on a leftover value.
    Constant::Controle = 1 - c.scheme;
    Build();
    Frame();
    GameManager& gm = *ride.gm;
    if (c.buttons)
      gm.ClickOnControll_Button(ride.controlPanel);
    else
      gm.ClickOnControll_Tilt(ride.controlPanel);

    EXPECT_FALSE(ride.controlPanel->activeSelf());
    EXPECT_EQ(Constant::Controle, c.scheme);
    // The default of -1 is neither scheme, so a key that was not written fails the check.
    EXPECT_EQ(engine::Profile::GetInt(ProfileKeys::Controle, -1), c.scheme);
    EXPECT_EQ(ride.controlCaption->text, c.caption);
    // No frame has run since the click: the call itself leaves pause and puts up the "3".
    EXPECT_EQ(gm.presentstate, State::none);
    EXPECT_EQ(ride.countDown->text, "3");
    EXPECT_TRUE(RunToMove());
  }
}

TEST_F(RideTest, LaterRidesCountDownASecondApartAndReachMove) {
  NotFirstRide();
  Build();
  GameManager& gm = *ride.gm;

  struct Change {
    std::string text;
    double time;
    State state;
  };
  // An entry is added just when the text changes, together with the time and state of that frame.
  // The 120 frames cover four seconds, enough for all four texts and for spotting an extra one.
  std::vector<Change> changes;
  for (int i = 0; i < 120; ++i) {
    Frame();
    if (changes.empty() || changes.back().text != ride.countDown->text)
      changes.push_back({ride.countDown->text, engine::Time::time, gm.presentstate});
    if (gm.presentstate == State::move && changes.back().text != "GO")
      ADD_FAILURE() << "move before GO";
  }
  ASSERT_EQ(changes.size(), 4u);
  const char* expected[] = {"3", "2", "1", "GO"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].text, expected[i]);
    if (i > 0) {
      // A step can be noticed up to a frame late, hence the tolerance of one frame plus a little
      // rounding.
      EXPECT_NEAR(changes[i].time - changes[i - 1].time, 1.0, kFrame + 1e-4) << expected[i];
      EXPECT_NE(changes[i - 1].state, State::move);
    }
  }
  EXPECT_EQ(changes[3].state, State::move);
  EXPECT_FALSE(ride.controlPanel->activeSelf());
  EXPECT_EQ(CountLines("sound: Bike_Idle_Sound_Play"), 1);

  // What "GO" sets up.
  ASSERT_NE(gm.BH, nullptr);
  // GO takes the bike's position as the starting point for distance, so nothing that happened
  // during the countdown is measured.
  EXPECT_EQ(gm.lastPosition, gm.BH->transform()->position());
  EXPECT_FLOAT_EQ(CameraHandler::instance->CameraFirstPos_y, ridetest::kCameraHeight);
  for (engine::Animator* hud : {ride.right, ride.left, ride.bottom, ride.boostPanel})
    EXPECT_TRUE(hud->enabled()) << hud->gameObject()->name;
  // The game-services flags were copied at start-up.
  EXPECT_TRUE(gm.COntinueAccelration_200_flag);
  // The middle flag differs from its two neighbours, so a copy that mixed it up with either would
  // fail.
  EXPECT_FALSE(gm.COntinueAccelration_150_flag);
  EXPECT_TRUE(gm.COntinueAccelration_100_flag);
}

TEST_F(RideTest, GoAnimationHidesTheCountdownTextWhenItEnds) {
  NotFirstRide();
  Build();
  ASSERT_TRUE(RunToMove());
  engine::Animator* animator = ride.countDown->gameObject()->GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->currentState(), "CountDownGoAnim");
  // Eighteen frames are enough for the GO animation to finish. Its end switches off both the text
  // object and the animator, so a later countdown has to switch the text on again.
  Seconds(0.6f);
  EXPECT_FALSE(ride.countDown->gameObject()->activeSelf());
  EXPECT_FALSE(animator->enabled());
}

TEST_F(RideTest, SpawnsTheChosenBikeOrFallsBackToTheFirst) {
  // Indexes 9 and -1 match no bike model and must give the first one instead of reading outside
  // the list.
  const struct {
    int bikeIndex;
    const char* expected;
  } cases[] = {{1, "Bike1(Clone)"}, {0, "Bike0(Clone)"}, {9, "Bike0(Clone)"}, {-1, "Bike0(Clone)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bikeIndex);
    Constant::bikeIndex = c.bikeIndex;
    Build();
    Frame();
    BikeHandler* bike = ride.gm->BH;
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->gameObject()->name, c.expected);
    EXPECT_FALSE(bike->gameObject()->isTemplate());
    EXPECT_EQ(BikeHandler::instance, bike);
    // The copy's own parts point into the copy, not back into the model.
    ASSERT_NE(bike->HandleBar, nullptr);
    EXPECT_EQ(bike->HandleBar->transform()->parent(), bike->transform());
  }
}

TEST_F(RideTest, CarsAreLaidOut180Then80ApartEachWithItsOwnPoolSpeed) {
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  const auto cars = GameObject::FindGameObjectsWithTag("TrafficCar");
  ASSERT_EQ(cars.size(), 6u);
  const float bikeZ = gm.BH->transform()->position().z;

  // A multiset ignores the order in which speeds were drawn but still counts equal ones.
  std::multiset<float> taken;
  for (size_t k = 0; k < cars.size(); ++k) {
    SCOPED_TRACE(k);
    const glm::vec3 p = cars[k]->transform()->position();
    EXPECT_EQ(cars[k]->name, "Car" + std::to_string(k + 1) + "(Clone)");
    // The first car stands 180 ahead of the bike and each further one 80 beyond the last, so the
    // third (k = 2) is at 180 + 160 = 340.
    EXPECT_FLOAT_EQ(p.z, bikeZ + 180.0f + 80.0f * static_cast<float>(k));
    EXPECT_FLOAT_EQ(p.y, ride.cars[k]->transform()->position().y) << "the template's own height";
    EXPECT_TRUE(IsLane(p.x)) << p.x;
    EXPECT_EQ(cars[k]->transform()->rotation(), glm::quat(1, 0, 0, 0));
    taken.insert(cars[k]->GetComponent<TrafficCarHandle>()->carSpeed);
  }
  EXPECT_EQ(std::set<float>(taken.begin(), taken.end()).size(), 6u) << "distinct speeds";
  ASSERT_EQ(gm.AllCarSpped.size(), 1u) << "each car removed its entry";
  // Seven speeds for six cars leave one over. Putting it back must rebuild the whole pool, which
  // shows that no speed was lost or handed out twice.
  taken.insert(gm.AllCarSpped[0]);
  EXPECT_EQ(taken, std::multiset<float>({10, 11, 12, 13, 14, 15, 16}));

  EXPECT_EQ(gm.PreviousCar, cars.back());
  EXPECT_EQ(gm.CurrentCar, cars.back());
  // The bike was handed what it rebases.
  EXPECT_EQ(gm.BH->TrafficCar, cars);
  EXPECT_EQ(gm.BH->City, GameObject::FindGameObjectsWithTag("City"));
  EXPECT_EQ(gm.BH->City.size(), 3u);
}

TEST_F(RideTest, EqualSpeedsInThePoolAreTakenOneEntryAtATime) {
  RideOptions options;
  options.cars = 3;
  // Removing by value would drop both tens when the first car takes one. Taking a single entry
  // leaves the second ten for another car and ends with an empty pool.
  options.speeds = {10, 10, 12};
  Build(options);
  Frame();
  std::multiset<float> taken;
  for (GameObject* car : GameObject::FindGameObjectsWithTag("TrafficCar"))
    taken.insert(car->GetComponent<TrafficCarHandle>()->carSpeed);
  EXPECT_EQ(taken, std::multiset<float>({10, 10, 12}));
  EXPECT_TRUE(ride.gm->AllCarSpped.empty());
}

TEST_F(RideTest, FewerCarsThanPiecesSpawnOnlyAsManyPieces) {
  // The number of pieces is the smaller of the car count and the three available pieces: 2 cars
  // give 2, none give 0, and 6 still give 3.
  const struct {
    int cars;
    size_t pieces;
  } cases[] = {{2, 2}, {0, 0}, {6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cars);
    RideOptions options;
    options.cars = c.cars;
    Build(options);
    Frame();
    EXPECT_EQ(ridetest::NamesWithTag("City").size(), c.pieces);
    EXPECT_EQ(ride.gm->BH->City.size(), c.pieces);
  }
}

TEST_F(RideTest, EachEnvironmentGetsItsFogSkyAndPieces) {
  using engine::FogMode;
  using engine::RenderSettings;
  const glm::vec4 sceneFog(0.1f, 0.2f, 0.3f, 1.0f);
  const glm::vec4 highwayFog(0.6901961f, 0.85490197f, 0.8117647f, 1.0f);
  // City 7 names no environment and must look exactly like city 0, the highway.
  const struct {
    int city;
    const char* pieces;
    FogMode mode;
    glm::vec4 colour;
    float exposure;
    bool snow;
  } cases[] = {
      {0, "Highway", FogMode::Linear, highwayFog, 0.5f, false},
      {1, "City", FogMode::ExponentialSquared, sceneFog, 1.3f, false},
      {2, "Beach", FogMode::ExponentialSquared, sceneFog, 1.3f, false},
      {3, "Snow", FogMode::Exponential, glm::vec4(1.0f), 8.0f, true},
      {7, "Highway", FogMode::Linear, highwayFog, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    Constant::CitySelection = c.city;
    Build();
    // What the scene itself set up; city and beach keep it.
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    // These values differ from what the highway and snow set, so the checks below can tell an
    // untouched setting from an overwritten one. They are written after Build and before the first
    // frame, which is when the ride applies its environment.
    RenderSettings::fogColor = sceneFog;
    RenderSettings::fogDensity = 0.05f;
    RenderSettings::fogStartDistance = 1.0f;
    RenderSettings::fogEndDistance = 2.0f;
    Frame();

    EXPECT_EQ(RenderSettings::fogMode, c.mode);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(RenderSettings::fogColor[i], c.colour[i], 1e-6);
    EXPECT_FLOAT_EQ(RenderSettings::skybox->GetFloat("_Exposure"), c.exposure);
    EXPECT_EQ(ride.snow->activeSelf(), c.snow);
    // Just the settings that matter to the fog mode are compared: distances for linear, density
    // for exponential. For the untouched scene fog both kinds must have survived.
    if (c.mode == FogMode::Linear) {
      EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 30.0f);
      EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 240.0f);
    } else if (c.mode == FogMode::Exponential) {
      EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.01f);
    } else {
      EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
      EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 1.0f);
    }
    const std::string p = c.pieces;
    EXPECT_EQ(ridetest::NamesWithTag("City"),
              (std::vector<std::string>{p + "0(Clone)", p + "1(Clone)", p + "2(Clone)"}));
    const auto pieces = GameObject::FindGameObjectsWithTag("City");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FLOAT_EQ(pieces[2]->transform()->position().z, 240.0f) << "where the designer put it";
  }
}

TEST_F(RideTest, TimeAttackPlacesTheGate230To329AheadAndShowsTheClock) {
  // The gate's place is random, so many seeds are tried; a single one could land in range by luck.
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Constant::GameMode = 2;
    Build();
    ride.timeLabel->SetActive(false);  // the clock shows only once the gate is placed
    Frame();
    GameManager& gm = *ride.gm;
    const auto gates = ObjectsNamed("TimeGate(Clone)");
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gm.TimeIncreseObj, gates[0]) << "the field now refers to the placed gate";
    const glm::vec3 p = gates[0]->transform()->position();
    const float ahead = p.z - gm.BH->transform()->position().z;
    EXPECT_GE(ahead, 230.0f);
    EXPECT_LE(ahead, 329.0f);
    // The distance is drawn in whole units, so 230 to 329 gives a hundred possible places.
    EXPECT_FLOAT_EQ(ahead, std::round(ahead));
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_TRUE(IsLane(p.x));
    const glm::quat want = engine::Transform::Euler(glm::vec3(-90.0f, -180.0f, 0.0f));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(gates[0]->transform()->rotation(), want)), 1.0f, 1e-5f);
    EXPECT_TRUE(ride.timeLabel->activeSelf());
    // The gate was created during the first frame, so its handler is given one more frame to
    // register itself.
    Frame();
    EXPECT_EQ(TimeIncresHandler::instance, gates[0]->GetComponent<TimeIncresHandler>());
  }
}

TEST_F(RideTest, OtherModesHaveNoGateAndHideTheClock) {
  for (int mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    Constant::GameMode = mode;
    Build();
    Frame();
    EXPECT_EQ(ride.gm->GameMode, mode);
    EXPECT_TRUE(ObjectsNamed("TimeGate(Clone)").empty());
    // With no gate placed, the field still refers to the template.
    EXPECT_EQ(ride.gm->TimeIncreseObj, ride.gateTemplate);
    EXPECT_FALSE(ride.timeLabel->activeSelf());
  }
}

TEST_F(RideTest, OneBoostPickupAppears15To29SecondsAfterGo) {
  NotFirstRide();
  Build();
  ASSERT_TRUE(RunToMove());
  const double go = engine::Time::time;
  GameManager& gm = *ride.gm;
  double spawned = -1;
  // The longest wait is 29 s, so 930 frames leave two seconds to spare before the test gives up.
  for (int i = 0; i < 31 * 30 && spawned < 0; ++i) {
    Frame();
    // The field holds the template until the spawn and the placed copy afterwards, so the change
    // marks the moment of spawning.
    if (gm.BoostPickup != ride.boostTemplate) spawned = engine::Time::time;
  }
  ASSERT_GE(spawned, 0) << "no pickup within 31 s";
  const double wait = spawned - go;
  EXPECT_GE(wait, 15.0 - 1e-4);
  EXPECT_LE(wait, 29.0 + kFrame + 1e-4);
  // A wait of 17.02 s leaves 0.02 s, under one frame. The small amount added inside floor keeps
  // 16.99999 from being cut to 16 and leaving almost a full second.
  EXPECT_LT(wait - std::floor(wait + 1e-4), kFrame + 1e-4) << "a whole number of seconds";

  ASSERT_EQ(ObjectsNamed("Boost(Clone)").size(), 1u);
  const glm::vec3 p = gm.BoostPickup->transform()->position();
  const float ahead = p.z - gm.BH->transform()->position().z;
  EXPECT_GE(ahead, 170.0f);
  EXPECT_LE(ahead, 199.0f);
  EXPECT_FLOAT_EQ(p.y, 1.0f);
  EXPECT_TRUE(IsLane(p.x));
  EXPECT_EQ(gm.BoostPickup->transform()->rotation(), ride.boostTemplate->transform()->rotation());

  // Another 31 s is longer than the longest wait, so a repeating spawn would have produced a
  // second pickup by now.
  Seconds(31);
  EXPECT_EQ(ObjectsNamed("Boost(Clone)").size(), 1u) << "once per countdown";
}

TEST_F(RideTest, ModeWithoutStakesSpawnsNoBoostPickup) {
  NotFirstRide();
  Constant::GameMode = 3;
  Build();
  ASSERT_TRUE(RunToMove());
  // 35 s goes past the latest moment at which the other modes could spawn a pickup.
  Seconds(35);
  EXPECT_EQ(ride.gm->BoostPickup, ride.boostTemplate);
  EXPECT_TRUE(ObjectsNamed("Boost(Clone)").empty());
}

TEST_F(RideTest, BoostReadOutAndSoundButtonsAtStartUp) {
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  // The text rounds up while the bar shows the part of the current unit: 2.4 gives "3" and 0.4. An
  // exact 3.0 shows a full bar, not an empty one, and so does 0. Below zero the bar is empty and
  // the text stays "0".
  const struct {
    bool stored;
    float nose;
    float fill;
    const char* text;
  } cases[] = {
      {false, 0, 1.0f, "5"},  // a fresh profile holds 5 units
      {true, 2.4f, 0.4f, "3"}, {true, 3.0f, 1.0f, "3"},
      {true, 0.0f, 1.0f, "0"}, {true, -0.5f, 0.0f, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nose);
    // The first case must run before anything is stored, as it reads the default of a fresh
    // profile.
    if (c.stored) engine::Profile::SetFloat(ProfileKeys::Nose, c.nose);
    gm.SetAllBtnS();
    EXPECT_NEAR(ride.boostFill->fillAmount(), c.fill, 1e-5);
    EXPECT_EQ(ride.boostText->text, c.text);
  }

  engine::Profile::SetInt(ProfileKeys::Sound, 1);
  engine::Profile::SetInt(ProfileKeys::Music, 0);
  gm.SetAllBtnS();
  // The stored value picks the sprite directly, and 1 stands for off: Sound = 1 shows sprite 1,
  // Music = 0 shows sprite 0.
  EXPECT_EQ(ride.soundButton->sprite, gm.OnOffSprite[1]) << "sound off";
  EXPECT_EQ(ride.musicButton->sprite, gm.OnOffSprite[0]) << "music on";
}

// ---------------------------------------------------------------------------------------------
// Distance

// Moves the bike forward every frame and rebases it past z = 1000 the way the bike does.
class FakeRebaser : public engine::Behaviour {
  LS_BEHAVIOUR(FakeRebaser)
 public:
  // Stays false through the countdown so that the bike is still at its starting point when GO is
  // reached.
  bool moving = false;
  float step = 12.0f;
  void Update() override {
    BikeHandler* bike = BikeHandler::instance;
    // The bike is spawned by the ride itself, so there may be none yet when this first updates.
    if (!moving || !bike) return;
    glm::vec3 p = bike->transform()->position() + glm::vec3(0.0f, 0.0f, step);
    if (p.z > 1000.0f) {
      p.z -= 1000.0f;
      bike->transform()->SetPosition(p);
      // Passes on the same shift that was just applied to the bike, within the same update, so the
      // controller can move its remembered position along with it.
      GameManager::instance->OnRebased(glm::vec3(0.0f, 0.0f, -1000.0f));
    } else {
      bike->transform()->SetPosition(p);
    }
  }
};

TEST_F(RideTest, DistanceCountsWhatWasRiddenAndNotTheRebaseJump) {
  // The bike may update before or after the controller in a frame; neither may count the jump.
  for (bool rebaserFirst : {true, false}) {
    SCOPED_TRACE(rebaserFirst ? "bike first" : "controller first");
    NotFirstRide();
    RideOptions options;
    options.bike0Position = glm::vec3(0.0f, 0.0f, 950.0f);
    // Build is not used because the rebaser must be created before or after the ride inside one
    // batch; that order decides which of the two updates first.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    engine_->BeginBatch();
    FakeRebaser* rebaser = nullptr;
    if (rebaserFirst) rebaser = GameObject::Create("Rebaser")->AddComponent<FakeRebaser>();
    ride = BuildRide(options);
    if (!rebaserFirst) rebaser = GameObject::Create("Rebaser")->AddComponent<FakeRebaser>();
    engine_->EndBatch();

    ASSERT_TRUE(RunToMove());
    GameManager& gm = *ride.gm;
    gm.unitConversion = 2.0f;
    rebaser->moving = true;
    Frames(10);  // 950 → 1070, rebased to 70 on the way
    rebaser->moving = false;
    Frame();  // a controller that updates first sees the last step one frame later
    // From 950 four steps of 12 reach 998, the fifth reaches 1010 and wraps to 10, and the
    // remaining five end at 70. The distance ridden is still 10 × 12 = 120.
    EXPECT_NEAR(gm.BH->transform()->position().z, 70.0f, 1e-3);
    EXPECT_NEAR(gm.cumulatedDistance, 120.0f, 1e-3);
    // 120 units at 2 per metre are 60 metres, and the total is kept in thousands of metres, giving
    // 0.06.
    EXPECT_NEAR(gm.totalDistance, 0.06f, 1e-6) << "120 units at 2 units a metre";
  }
}

TEST_F(RideTest, NothingIsMeasuredOutsideMove) {
  NotFirstRide();
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  BikeHandler* bike = gm.BH;
  // Moved during the countdown, so these 30 units must not appear in the distance after GO.
  bike->transform()->SetPosition(bike->transform()->position() + glm::vec3(0, 0, 30));
  ASSERT_TRUE(RunToMove());
  EXPECT_FLOAT_EQ(gm.cumulatedDistance, 0.0f) << "the measure starts at GO";

  // A step of 3 sideways and 4 forward is 5 in a straight line, which differs both from counting z
  // alone (4) and from adding the two (7).
  bike->transform()->SetPosition(bike->transform()->position() + glm::vec3(3, 0, 4));
  Frame();
  EXPECT_NEAR(gm.cumulatedDistance, 5.0f, 1e-4) << "straight-line distance";

  gm.PausePanelEnable();
  // A jump of 50 while paused would stand out clearly if distance were still being measured.
  bike->transform()->SetPosition(bike->transform()->position() + glm::vec3(0, 0, 50));
  Frames(3);
  EXPECT_NEAR(gm.cumulatedDistance, 5.0f, 1e-4);
}

// ---------------------------------------------------------------------------------------------
// Back key and panels

TEST_F(RideTest, BackKeyRunsTheActionOfEachState) {
  // The steps below form one continuous session, and each relies on the state and back action left
  // by the one before.
  NotFirstRide();
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnPauseBtn");

  // During the countdown: only the click.
  PressBack();
  EXPECT_EQ(CountLines("sound: BtnSoundPlay"), 1);
  EXPECT_NE(gm.presentstate, State::pause);
  EXPECT_FALSE(ride.pausePanel->enabled());

  // Riding: the pause panel.
  ASSERT_TRUE(RunToMove());
  PressBack();
  EXPECT_EQ(gm.presentstate, State::pause);
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnResumeBtn");
  EXPECT_TRUE(ride.pausePanel->enabled());
  EXPECT_EQ(ride.pausePanel->currentState(), "PopUpEnableAnim");
  EXPECT_EQ(ride.backdrop->currentState(), "BackImageFadeEnable");

  // The settings panel closes first, back to the pause panel's action.
  gm.ClickOnSettingsBtn();
  EXPECT_EQ(gm.BackButtonEventName(), "DisableSettingPanel");
  EXPECT_EQ(ride.settingPanel->currentState(), "PopUpEnableAnim");
  PressBack();
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnResumeBtn");
  EXPECT_EQ(ride.settingPanel->currentState(), "PopUpDisableAnim");

  // Paused: resume, through a fresh 3-2-1-GO.
  PressBack();
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnPauseBtn");
  EXPECT_EQ(ride.pausePanel->currentState(), "PopUpDisableAnim");
  // Resuming changes the back action at once but not the state, so the ride stays paused while the
  // numbers run.
  EXPECT_EQ(gm.presentstate, State::pause) << "until the countdown says GO";
  EXPECT_TRUE(ride.countDown->gameObject()->activeSelf()) << "switched on again";
  EXPECT_EQ(ride.countDown->text, "3");
  ASSERT_TRUE(RunToMove());

  // A crash: the back key waits with the click only until the panel shows, then does nothing.
  gm.GameOver(1);
  EXPECT_EQ(gm.presentstate, State::gameOver);
  EXPECT_FALSE(gm.BH->gameObject()->activeSelf());
  Frame();
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnPauseBtn");
  // The game-over panel comes up with a delay. One frame after the crash the old back action was
  // still in place; by now it has been cleared.
  Seconds(1.1f);
  EXPECT_EQ(gm.BackButtonEventName(), "");
  EXPECT_EQ(ride.gameOverPanel->currentState(), "ScorePanelEnableAnim");

  // With no video to offer the results open at once; the back key has the empty action (the
  // continue offer's own back key is tested with the end of a run).
  const int clicks = CountLines("sound: BtnSoundPlay");
  PressBack();
  // An empty action must not even play the click, so the count taken before the press has to stay
  // the same.
  EXPECT_EQ(CountLines("sound: BtnSoundPlay"), clicks);
  EXPECT_EQ(gm.presentstate, State::gameOver);
}

TEST_F(RideTest, ComingBackToTheForegroundPausesOnlyWhileRiding) {
  NotFirstRide();
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  // Leaving and returning during the countdown must not open the pause panel, since the ride is
  // not yet in the move state.
  engine_->SetApplicationPaused(true);
  engine_->SetApplicationPaused(false);
  EXPECT_NE(gm.presentstate, State::pause) << "counting down";

  ASSERT_TRUE(RunToMove());
  engine_->SetApplicationPaused(true);
  EXPECT_EQ(gm.presentstate, State::move) << "going to the background changes nothing";
  engine_->SetApplicationPaused(false);
  EXPECT_EQ(gm.presentstate, State::pause);
  EXPECT_EQ(gm.BackButtonEventName(), "ClickOnResumeBtn");
}

// ---------------------------------------------------------------------------------------------
// Scene loading

TEST_F(RideTest, LoadingAnotherSceneShowsItsProgress) {
  NotFirstRide();
  Build();
  // The target scene holds one named object, and finding it later proves that the new scene was
  // really built.
  engine::SceneManager::Register(1, "ShowCase", [] { GameObject::Create("GarageRoot"); });
  ASSERT_TRUE(RunToMove());
  GameManager& gm = *ride.gm;

  gm.ClickOnHomeBtn();
  EXPECT_TRUE(ride.loadingScreen->activeSelf());
  EXPECT_EQ(gm.BackButtonEventName(), "") << "the back key does nothing while loading";
  EXPECT_EQ(CountLines("sound: Score_Calculation_sound_stop"), 2) << "the button and the loading";

  std::vector<std::string> shown{ride.loadingText->text};
  for (int i = 0; i < 30 && GameManager::instance; ++i) {
    Frame();
    // Once the instance is gone the ride's objects went with it, so the loading text may be read
    // only while the instance still exists.
    if (GameManager::instance) shown.push_back(ride.loadingText->text);
  }
  ASSERT_EQ(GameManager::instance, nullptr) << "the ride ended with its scene";
  EXPECT_NE(GameObject::Find("GarageRoot"), nullptr);
  // A value from the middle must have been shown, so the text did not just jump from start to
  // finish.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "45%"), shown.end());
  int previous = -1;
  for (const std::string& s : shown) {
    const bool percent =
        s.size() >= 2 && s.back() == '%' &&
        std::all_of(s.begin(), s.end() - 1, [](char ch) { return ch >= '0' && ch <= '9'; });
    // Checked before std::stoi, which throws when the text does not begin with a number.
    ASSERT_TRUE(percent) << s;
    EXPECT_GE(std::stoi(s), previous);
    previous = std::stoi(s);
  }
}

TEST_F(RideTest, RetryReplaysTheSameBikeCityAndModeWithNewTraffic) {
  NotFirstRide();
  Constant::bikeIndex = 1;
  Constant::CitySelection = 2;
  Constant::GameMode = 1;
  // The scene is registered under an index here instead of being made by Build, because retry has
  // to be able to load it again. The ride member is therefore not filled, and the controller is
  // reached through its static instance.
  engine_ = std::make_unique<engine::Engine>();
  app::StartServices(*engine_);
  engine::SceneManager::Register(2, "PlayScene", [] { BuildRide(); });
  engine::SceneManager::LoadScene(2);
  Frames(2);
  GameManager* first = GameManager::instance;
  ASSERT_NE(first, nullptr);
  // The lanes are copied as plain numbers because the cars are destroyed along with the first
  // scene.
  std::vector<float> firstLanes;
  for (GameObject* car : GameObject::FindGameObjectsWithTag("TrafficCar"))
    firstLanes.push_back(car->transform()->position().x);

  first->ClickOnRetryBtn();
  // Loading takes several frames; the wait ends when the old controller is no longer the current
  // one, and from then on its pointer must not be followed.
  for (int i = 0; i < 30 && GameManager::instance == first; ++i) Frame();
  Frames(2);
  GameManager* second = GameManager::instance;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GameMode, 1);
  EXPECT_EQ(second->BH->gameObject()->name, "Bike1(Clone)");
  EXPECT_EQ(ridetest::NamesWithTag("City"),
            (std::vector<std::string>{"Beach0(Clone)", "Beach1(Clone)", "Beach2(Clone)"}));
  std::vector<float> secondLanes;
  for (GameObject* car : GameObject::FindGameObjectsWithTag("TrafficCar"))
    secondLanes.push_back(car->transform()->position().x);
  EXPECT_EQ(secondLanes.size(), firstLanes.size());
  // The generator is not seeded again between the two rides, so the second one continues the
  // sequence and draws other lanes.
  EXPECT_NE(secondLanes, firstLanes) << "lanes are drawn afresh";
  EXPECT_EQ(Constant::bikeIndex, 1);
  EXPECT_EQ(Constant::CitySelection, 2);
}

// ---------------------------------------------------------------------------------------------
// Reachable by name

TEST_F(RideTest, FieldsAndMethodsAreReachableByName) {
  NotFirstRide();
  Build();
  Frame();
  GameManager& gm = *ride.gm;
  const engine::TypeInfo& type = gm.Type_();
  // Reads a field as text through the type table. An unknown name gives "<missing>", so a lost
  // field fails its comparison instead of crashing on a null pointer.
  auto get = [&](const char* name) {
    const engine::FieldInfo* f = type.Field(name);
    return f ? engine::ValueToText(f->get(gm)) : std::string("<missing>");
  };
  EXPECT_EQ(get("BackButtonEvent"), "ClickOnPauseBtn");
  EXPECT_EQ(get("BH"), "Bike0(Clone)");
  EXPECT_EQ(get("CountDownText"), "Canvas/CountDownText");
  EXPECT_EQ(get("Trafiic_X_Pos"), "[-4.5, -1.5, 1.5, 4.5]");
  EXPECT_EQ(get("presentstate"), std::to_string(static_cast<int>(gm.presentstate)));
  EXPECT_EQ(get("instance"), "GameManager");

  // Set takes text and converts it to the field's own type, so "4" arrives as 4.0.
  ASSERT_TRUE(type.Field("unitConversion")->set(gm, "4"));
  EXPECT_FLOAT_EQ(gm.unitConversion, 4.0f);

  std::set<std::string> names;
  // Inserting into a set reports false for a name that is already there, which is how a field
  // registered twice is found.
  for (const auto& f : type.fields) EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";

  ASSERT_TRUE(RunToMove()) << "only a ride in motion can end";
  // Calls the method by its name with an integer argument; the result tells whether the call went
  // through.
  ASSERT_TRUE(gm.Invoke("GameOver", 0));
  EXPECT_EQ(gm.presentstate, State::gameOver);
  EXPECT_TRUE(gm.Invoke("ClickOnCancle", 1));
  EXPECT_FALSE(gm.FlagForClickNoThanks);
}

}  // namespace
