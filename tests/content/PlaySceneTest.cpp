// The ride scene as the designer builds it: everything the ride controller expects is there and
// wired, the HUD has its named elements and animation states, and the ride runs in the headless
// loop. Plus the designer-data loader and the procedural pictures the HUD is drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestContent.h"
#include "app/startup/ServiceStartup.h"
#include "content/data/GarageData.h"
#include "content/data/RideData.h"
#include "content/models/RoadModels.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/RideWorld.h"
#include "content/scenes/Scenes.h"
#include "content/textures/Sprites.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/profile/Profile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "game/world/BoostHandler.h"
#include "game/world/ComboHandler.h"
#include "game/world/TailLightGlow.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/system/AssetSource.h"
#include "platform/system/FolderAssetSource.h"

namespace {

using engine::GameObject;
using game::GameManager;
using Level = engine::Log::Level;

// Runs the real ride scene in a headless engine and checks what its builder wired up, then checks
// the ride data parser, the bike ranges and the drawn sprites without any scene. A scene test
// calls Load, which builds engine, services and driver, loads the scene and steps one frame, so
// the controller's start-up has run before the test reads its fields; Frames then advances the
// ride. Log capture, game constants, profile and random seed are shared by the whole process, so
// SetUp puts them in a known state for each test. Settings that start-up reads must therefore be
// written after SetUp and before Load.
class PlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Profile::Close();
    game::Constant::ResetToInitialValues();
    engine::Random::Seed(11);
    // The callback holds a pointer to this fixture, so it has to be removed before the fixture
    // goes. Lines below Warn are dropped, which lets a test treat an empty list as a ride without
    // complaints.
    engine::Log::SetCapture([this](Level level, std::string_view line) {
      if (level >= Level::Warn) problems.emplace_back(line);
    });
  }
  void TearDown() override {
    // Capture ends before the engine is torn down, so nothing logged during destruction is written
    // into the fixture.
    engine::Log::SetCapture({});
    // The driver was built on a reference to the engine and has to go first.
    driver_.reset();
    engine_.reset();
    game::Constant::ResetToInitialValues();
  }

  // Loads the ride scene through the scene manager, as the app does.
  GameManager& Load() {
    // Assigning a new engine destroys the old one while an old driver could still refer to it. A
    // test that calls Load twice must reset driver_ and then engine_ in between, as the
    // environment loop does.
    engine_ = std::make_unique<engine::Engine>();
    app::StartServices(*engine_);
    driver_ = std::make_unique<platform::HeadlessDriver>(*engine_);
    content::RegisterScenes();
    auto load = engine::SceneManager::LoadSceneAsync(content::kPlaySceneIndex);
    // The wait has a limit, so a load that does not finish in time shows up as a failed
    // expectation.
    EXPECT_TRUE(driver_->WaitFor(*load, 300));
    driver_->StepFrame();  // the controller's start-up runs in the scene's first frame
    EXPECT_NE(GameManager::instance, nullptr);
    return *GameManager::instance;
  }
  // Tests express time as a multiple of kFramesPerSecond, so 4 * kFramesPerSecond is four seconds
  // of ride.
  void Frames(long n) { driver_->RunFrames(n); }

  // Warnings and errors in the order they were logged since SetUp; a test that loads several rides
  // clears the list between them.
  std::vector<std::string> problems;
  // Declared before driver_, since members are destroyed in reverse order and the driver must not
  // outlive its engine.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<platform::HeadlessDriver> driver_;
};

// get_if gives null when the value holds another type, so a field of the wrong kind and an unset
// reference both come back as nullptr.
GameObject* ObjectOf(const engine::Value& v) {
  const auto* obj = std::get_if<GameObject*>(&v);
  return obj ? *obj : nullptr;
}

// Reads a controller field through its registered type information instead of the C++ member. An
// unregistered name gives a default Value, which ObjectOf also turns into nullptr, so a misspelt
// name fails the caller's null check.
engine::Value FieldOf(const GameManager& gm, const std::string& name) {
  const engine::FieldInfo* f = gm.Type_().Field(name);
  return f ? f->get(gm) : engine::Value{};
}

TEST_F(PlaySceneTest, BikeModelsCarryWhatTheRideNeeds) {
  GameManager& gm = Load();
  ASSERT_GE(gm.Bike.size(), 6u);
  for (game::BikeHandler* bike : gm.Bike) {
    ASSERT_NE(bike, nullptr);
    GameObject* root = bike->gameObject();
    SCOPED_TRACE(root->name);
    EXPECT_EQ(root->tag, "Bike");
    EXPECT_NE(root->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_FALSE(bike->BodyParts.empty());
    for (GameObject* part : bike->BodyParts)
      EXPECT_NE(part->GetComponent<engine::MeshRenderer>(), nullptr);
    ASSERT_FALSE(bike->Hand.empty());
    ASSERT_NE(bike->HandleBar, nullptr);
    EXPECT_TRUE(bike->Hand.front()->transform()->IsChildOf(bike->HandleBar->transform()))
        << "the hands turn with the handlebar";
    EXPECT_NE(bike->SpeedText, nullptr);
    // The pair is read as low then high; equal limits would leave no room and fail the strict
    // comparison below.
    ASSERT_EQ(bike->limits.size(), 2u);
    EXPECT_LT(bike->limits[0], bike->limits[1]);
    engine::Transform* zone = root->transform()->Find("DestroyCollider");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->gameObject()->tag, "DestroyCollider");
    auto* box = zone->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
  }
  // The zone must reach a car in the next lane, or no close pass could ever count.
  const content::RideData data = content::LoadRideData();
  // The gap between the two middle lanes, the ones on either side of x = 0. With a gap of 4, the
  // next line asks for half the zone's width plus 1 to exceed 3.6, so the zone has to be wider
  // than 5.2.
  const float laneGap = data.lanes[2] - data.lanes[1];
  EXPECT_GT(data.nearMissZone.size.x * 0.5f + 1.0f, laneGap * 0.9f);
}

TEST_F(PlaySceneTest, OneCarPerTemplateNamedCar1OnwardsWithTheirVolumes) {
  GameManager& gm = Load();
  ASSERT_EQ(gm.Cars.size(), content::LoadRideData().cars.size());
  for (size_t i = 0; i < gm.Cars.size(); ++i) {
    GameObject* car = gm.Cars[i];
    EXPECT_EQ(car->name, "Car" + std::to_string(i + 1));
    SCOPED_TRACE(car->name);
    EXPECT_EQ(car->tag, "TrafficCar");
    EXPECT_NE(car->GetComponent<engine::Rigidbody>(), nullptr);
    auto* handle = car->GetComponent<game::TrafficCarHandle>();
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(handle->OverLapProtect, nullptr);
    EXPECT_EQ(handle->OverLapProtect->gameObject()->tag, "Protect");
    EXPECT_TRUE(handle->OverLapProtect->transform()->IsChildOf(car->transform()));
    engine::Transform* hull = car->transform()->Find("Destroy");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->gameObject()->tag, "Destroy");
    auto* body = hull->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(body, nullptr);
    // The following sensor looks ahead from the nose: inside its own body it would only ever
    // see its own car.
    engine::Transform* sensor = car->transform()->Find("ComboSensor");
    ASSERT_NE(sensor, nullptr);
    EXPECT_NE(sensor->gameObject()->GetComponent<game::ComboHandler>(), nullptr);
    auto* volume = sensor->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_GE(sensor->localPosition.z, body->center.z + body->size.z * 0.5f - 1e-3f);
    // Two tail-light glows at the rear, on the model's own lamps, for the picture only.
    engine::Transform* glows = car->transform()->Find("TailLights");
    ASSERT_NE(glows, nullptr);
    EXPECT_TRUE(glows->gameObject()->pictureOnly);
    auto* glow = glows->gameObject()->GetComponent<game::TailLightGlow>();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->Lamps.size(), 2u);
    const engine::Bounds b = handle->OverLapProtect->mesh->LocalBounds();
    for (engine::MeshRenderer* lamp : glow->Lamps) {
      const glm::vec3 at = lamp->transform()->localPosition;
      EXPECT_LT(at.z, b.min.z + 0.15f) << "at the rear";
      EXPECT_GT(at.y, b.min.y);
      EXPECT_LT(std::abs(at.x), b.max.x);
    }
    EXPECT_LT(
        glow->Lamps[0]->transform()->localPosition.x * glow->Lamps[1]->transform()->localPosition.x,
        0.0f)
        << "one each side";
  }
}

// Far ahead a tail light's glow grows so its core keeps its pixels; near, it is its own size.
TEST(TailLightGlowTest, TheGlowKeepsItsCoreOnScreenAtAnyDistance) {
  game::TailLightGlow glow;
  glow.radius = 0.13f;
  glow.minCorePixels = 3.0f;
  struct Case {
    float distance;
    int height;
  } cases[] = {{5, 720}, {40, 720}, {222, 720}, {300, 1000}, {222, 200}};
  for (const Case& c : cases) {
    const float s = glow.ScaleAt(c.distance, 72.0f, c.height);
    const float pixelsPerUnit = c.height / (2.0f * c.distance * std::tan(glm::radians(36.0f)));
    const float core = 2.0f * glow.radius * 0.42f * s * pixelsPerUnit;
    EXPECT_GE(core, 3.0f - 1e-3f) << c.distance;
    if (s > 1.0f) {
      EXPECT_NEAR(core, 3.0f, 1e-3f) << c.distance << ": no bigger than needed";
    }
  }
  EXPECT_FLOAT_EQ(glow.ScaleAt(5.0f, 72.0f, 720), 1.0f) << "near: the lamp's own size";
  EXPECT_FLOAT_EQ(glow.ScaleAt(0.0f, 72.0f, 720), 1.0f);
}

// The ride spawns the gate turned by pitch -90 and yaw -180; it must then stand on the road.
TEST_F(PlaySceneTest, PickupTemplatesCarryTheirHandlersAndTheGateStandsWhenSpawned) {
  GameManager& gm = Load();
  ASSERT_NE(gm.BoostPickup, nullptr);
  EXPECT_NE(gm.BoostPickup->GetComponentInChildren<game::BoostHandler>(true), nullptr);
  ASSERT_NE(gm.TimeIncreseObj, nullptr);
  EXPECT_NE(gm.TimeIncreseObj->GetComponent<game::TimeIncresHandler>(), nullptr);
  // The copy is placed at the origin, so its bounds read directly as heights: the lowest point
  // must lie within 0.05 of y = 0 and the arch must be more than 2.5 tall. Measuring the template
  // instead would miss the turn applied here.
  GameObject* gate = engine::Instantiate(gm.TimeIncreseObj, glm::vec3(0),
                                         engine::Transform::Euler(glm::vec3(-90, -180, 0)));
  const engine::Bounds b = gate->GetComponentInChildren<engine::MeshRenderer>()->bounds();
  EXPECT_NEAR(b.min.y, 0.0f, 0.05f);
  EXPECT_GT(b.Size().y, 2.5f);
  EXPECT_GT(b.Size().x, b.Size().z) << "the arch spans its lane across the road";
}

TEST_F(PlaySceneTest, LanesSpeedsAndCrashSpinValues) {
  GameManager& gm = Load();
  ASSERT_EQ(gm.Trafiic_X_Pos.size(), 4u);
  // The sign of x splits the road: the first two entries lie left of zero and the last two right
  // of it, so reordering this list would change which side a lane index means.
  EXPECT_LT(gm.Trafiic_X_Pos[0], 0.0f);
  EXPECT_LT(gm.Trafiic_X_Pos[1], 0.0f);
  EXPECT_GT(gm.Trafiic_X_Pos[2], 0.0f);
  EXPECT_GT(gm.Trafiic_X_Pos[3], 0.0f);
  // Start-up took one speed per car from the pool, each a different one.
  const content::RideData data = content::LoadRideData();
  // Checked first because the subtraction below is unsigned and would wrap to a huge number if
  // there were fewer speeds than cars.
  ASSERT_GE(data.carSpeeds.size(), gm.Cars.size());
  // Start-up removes a speed from the pool as it hands it out: 25 speeds and ten cars, for
  // example, leave 15.
  EXPECT_EQ(gm.AllCarSpped.size(), data.carSpeeds.size() - gm.Cars.size());
  // A set folds equal values together, so its size matches the number of cars only if no two cars
  // share a speed.
  std::set<float> speeds;
  for (GameObject* car : GameObject::FindGameObjectsWithTag("TrafficCar"))
    speeds.insert(car->GetComponent<game::TrafficCarHandle>()->carSpeed);
  EXPECT_EQ(speeds.size(), gm.Cars.size());
  EXPECT_FALSE(gm.RandomNum.empty());
}

TEST_F(PlaySceneTest, EachEnvironmentHasThreeChainedPiecesTaggedCity) {
  GameManager& gm = Load();
  // The order is the environment number that BuildRoadPieceParts takes, 0 for highway to 3 for
  // snow. Moving a row would compare one environment's pieces with another's recipe.
  const std::vector<std::pair<const char*, std::vector<GameObject*>*>> lists{
      {"highway", &gm.Highway_pieces},
      {"city", &gm.City_pieces},
      {"beach", &gm.Beach_pieces},
      {"snow", &gm.snow_pieces}};
  const float length = content::LoadRideData().pieceLength;
  for (int env = 0; env < 4; ++env) {
    const auto& [name, pieces] = lists[static_cast<size_t>(env)];
    SCOPED_TRACE(name);
    ASSERT_EQ(pieces->size(), 3u);
    for (GameObject* p : *pieces) EXPECT_EQ(p->tag, "City");
    // Pieces are compared by distance, not absolute position, so the chain may start anywhere.
    // With the first at 0 the others belong near 537.33 and 1074.67, and a piece moved on by 1612
    // lands right behind the last one.
    const float z0 = (*pieces)[0]->transform()->position().z;
    const float z1 = (*pieces)[1]->transform()->position().z;
    const float z2 = (*pieces)[2]->transform()->position().z;
    // Laid end to end, the three make the 1612-unit chain that leapfrogs.
    EXPECT_NEAR(z1 - z0, 1612.0f / 3.0f, 0.01f);
    EXPECT_NEAR(z2 - z1, 1612.0f / 3.0f, 0.01f);

    // Ground and scenery are built only when first drawn (never here, headless), each then the
    // one its piece's recipe makes.
    for (int i = 0; i < 3; ++i) {
      // Makes the expected piece again from the same environment, index and length. The exact
      // comparison below holds only while the recipe gives the same result each time, so
      // randomness in it would have to be seeded from these inputs.
      const content::RoadPiece made = content::BuildRoadPieceParts(env, i, length);
      for (const auto& [part, expected] :
           {std::pair{"Surface", &made.surface}, std::pair{"Scenery", &made.scenery}}) {
        SCOPED_TRACE(std::string(part) + " " + std::to_string(i));
        engine::Transform* child = (*pieces)[static_cast<size_t>(i)]->transform()->Find(part);
        ASSERT_NE(child, nullptr);
        auto* renderer = child->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh);
        // Asked before anything below reads the mesh's contents, because the point is that loading
        // the scene left it unbuilt.
        EXPECT_FALSE(renderer->mesh->Built());
        EXPECT_GT(renderer->mesh->TriangleCount(), 0u);
        EXPECT_TRUE(renderer->mesh->positions == expected->positions);
        EXPECT_TRUE(renderer->mesh->colors == expected->colors);
      }
    }
  }
  // Only the spawned pieces count for the bike's rebasing: exactly three in the world.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("City").size(), 3u);
}

// Every UI reference of the controller, and the animation states the ride plays on it.
TEST_F(PlaySceneTest, CanvasHoldsEveryNamedElementWithItsStates) {
  GameManager& gm = Load();
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->tag, "Canvas");
  EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);

  // Keys are the controller's registered field names, odd spellings included, and must match them
  // letter for letter. An empty list means the element only has to exist under the canvas;
  // otherwise its own object needs an animator with each listed state.
  const std::map<std::string, std::vector<std::string>> refs{
      {"ControllSelectionPanel", {}},
      {"LoadingText", {}},
      {"LoadingScreen", {}},
      {"totalBoost_text", {}},
      {"SoundOnOff_btn", {}},
      {"MusicOnOff_btn", {}},
      {"Controle_DropDown", {}},
      {"RightSideElement", {"RightSideElementEnable", "RightSideElementDisable"}},
      {"LeftSideElement", {"LeftSideElementEnable", "LeftSideElementDisable"}},
      {"BottomElement", {"PlaySceneBottomPanelEnable", "PlaySceneBottomPanelDisable"}},
      {"BoostPanel", {"RightSideElementEnable", "RightSideElementDisable"}},
      {"CountDownText", {"CountDownGoAnim"}},
      {"LevelFillImage", {}},
      {"ContinueTImeProgress", {"ContinueProgress"}},
      {"TimeForTimeAttacLable", {}},
      {"TimeForTimeAttacText", {}},
      {"LeftRightControlPanle", {}},
      {"PausePanel", {"PopUpEnableAnim", "PopUpDisableAnim"}},
      {"settingPanelBack", {"BackImageFadeEnable", "BackImageFadeDisable"}},
      {"SettingPanel", {"PopUpEnableAnim", "PopUpDisableAnim"}},
      {"ControlBtn", {}},
      {"ContinuePanleBack", {"BackImageFadeEnable", "BackImageFadeDisable"}},
      {"ContinuePanle", {"PanelEnableAnim", "PanelDisableAnim"}},
      {"BoostFillImg", {}},
      {"LevelTextOnGameover", {}},
      {"ScoreTextOnGameover", {}},
      {"TotalDistanceText", {}},
      {"CloseOvertakeText", {}},
      {"HighSpeedTextOnGameOver", {}},
      {"OppositeText", {}},
      {"TotalDistanceCoinText", {}},
      {"CloseOvertakeCoinText", {}},
      {"HighSpeedCoinText", {}},
      {"OppositeCoinText", {}},
      {"TotalCoinText", {}},
      {"OppositeHighSpeedLable", {"RightSideElementEnable", "RightSideElementDisable"}},
      {"HighSpeedLable", {"LeftSideElementEnable", "LeftSideElementDisable"}},
      {"ComboX_text", {}},
      {"ComboLabel", {"LeftSideElementEnable", "LeftSideElementDisable"}},
      {"ComboGreenLine", {"ComboGreenLineAni"}},
      {"ComboTextTemplate", {}},
      {"OppositeHighSpeedTimeText", {}},
      {"HighSpeedText", {}},
      {"ScoreText", {}},
      {"DistnceText", {}},
      {"BikeSpeedText", {}},
      {"BreakBtn", {}},
      {"GameOverPanel", {"ScorePanelEnableAnim", "HighScoreLabelAnim"}},
      {"BrokenGlass", {}},
  };
  for (const auto& [name, states] : refs) {
    SCOPED_TRACE(name);
    // Some of these fields are animators or other components rather than objects, as
    // HighSpeedLable is. The lookup relies on the registered getter handing over the game object
    // in those cases too.
    GameObject* obj = ObjectOf(FieldOf(gm, name));
    ASSERT_NE(obj, nullptr);
    // The popup template is exempt, since it is a pattern to copy and only its copies are placed
    // on the canvas.
    if (name != "ComboTextTemplate") {
      EXPECT_TRUE(obj->transform()->IsChildOf(canvas->transform())) << "outside the canvas";
    }
    // May be null for elements without states. The null check sits inside the loop, so it applies
    // only where a state is expected.
    auto* animator = obj->GetComponent<engine::Animator>();
    for (const std::string& state : states) {
      ASSERT_NE(animator, nullptr);
      EXPECT_TRUE(animator->HasState(state)) << state;
    }
  }
  ASSERT_EQ(gm.OnOffSprite.size(), 2u);
  // Two equal sprites would make the on and off settings look the same.
  EXPECT_NE(gm.OnOffSprite[0], gm.OnOffSprite[1]);
  // The scheme's name is written into the first child of the settings entry.
  ASSERT_GT(gm.ControlBtn->transform()->childCount(), 0);
  EXPECT_NE(gm.ControlBtn->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>(),
            nullptr);
  // The countdown text hides itself at the end of "GO".
  const auto& events = gm.CountDownText->gameObject()
                           ->GetComponent<engine::Animator>()
                           ->states.at("CountDownGoAnim")
                           ->events;
  // back() on an empty list is undefined, so the test must stop here if the clip has no events.
  ASSERT_FALSE(events.empty());
  // The name is matched as text, so its odd capitals have to stay the same here, in the clip and
  // where the method is registered.
  EXPECT_EQ(events.back().method, "COuntDownTExtFalse");
}

// Animation events call methods by name on the animated object: a misspelt name would silently
// do nothing, so every event must reach a method some behaviour there has registered.
TEST_F(PlaySceneTest, EveryAnimationEventReachesARegisteredMethod) {
  Load();
  int events = 0;
  // Visits each event of each state on one object's animators. One registered behaviour on that
  // same object is enough; a method on a parent or child does not count.
  auto check = [&](const GameObject& obj) {
    for (auto* animator : obj.GetComponents<engine::Animator>()) {
      for (const auto& [state, clip] : animator->states) {
        for (const auto& e : clip->events) {
          ++events;
          bool found = false;
          // The cast below has no run-time check, so IsBehaviour has to be asked first; other
          // components have no method table to search.
          for (const auto& c : obj.components())
            if (c->IsBehaviour())
              found = found || static_cast<engine::Behaviour&>(*c).Type_().methods.count(e.method);
          EXPECT_TRUE(found) << obj.Path() << " state " << state << " calls " << e.method;
        }
      }
    }
  };
  // Templates are searched as well as live objects, because popups and pickups are copied from
  // them during the ride and a bad name there would otherwise show up only after spawning.
  for (const auto& obj : engine_->Objects()) check(*obj);
  for (const auto& obj : engine_->Templates()) check(*obj);
  // Guards against an empty pass: if the walk found no animators or clips, no expectation inside
  // it would ever run.
  EXPECT_GE(events, 8);
}

// Buttons reach the controller by method name, so a handler registered later just works.
TEST_F(PlaySceneTest, PauseButtonAndAcceleratorReachTheController) {
  // Written before Load, because start-up reads it: with this mark the ride goes straight to its
  // countdown, without it the controls question holds the ride in pause.
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
  GameManager& gm = Load();
  // Long enough for the countdown to finish; the assertion after it makes sure the later pause is
  // a real change of state.
  Frames(4 * platform::HeadlessDriver::kFramesPerSecond);
  ASSERT_EQ(gm.presentstate, GameManager::PlayerStates::move);

  GameObject* pause = GameObject::Find("Canvas/LeftSideElement/PauseBtn");
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->GetComponent<engine::Button>()->Press());
  // The press is followed by one frame before the state is read.
  Frames(1);
  EXPECT_EQ(gm.presentstate, GameManager::PlayerStates::pause);

  auto* gas =
      GameObject::Find("Canvas/BottomElement/AccelaratorBtn")->GetComponent<engine::EventTrigger>();
  ASSERT_NE(gas, nullptr);
  // Only the presence of listeners is checked for the accelerator; neither event is fired here.
  EXPECT_GT(gas->Get(engine::EventTriggerType::PointerDown).listenerCount(), 0);
  EXPECT_GT(gas->Get(engine::EventTriggerType::PointerUp).listenerCount(), 0);
}

// Retry loads the ride again in the same run: the app-wide objects must not pile up and the
// rebasing must still find exactly the new ride's pieces and cars.
TEST_F(PlaySceneTest, RetryingRebuildsTheRideWithoutDuplicates) {
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
  Load();
  Frames(30);
  auto again = engine::SceneManager::LoadSceneAsync(content::kPlaySceneIndex);
  ASSERT_TRUE(driver_->WaitFor(*again, 300));
  Frames(30);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("City").size(), 3u);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("TrafficCar").size(),
            content::LoadRideData().cars.size());
  int managers = 0;
  for (const auto& obj : engine_->Objects())
    if (!obj->isDestroyed() && obj->GetComponent<game::SoundMAnager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PlaySceneTest, FirstRideAsksForControlsThenLaterRidesCountDown) {
  GameManager& gm = Load();
  Frames(30);
  EXPECT_TRUE(gm.ControllSelectionPanel->activeInHierarchy());
  EXPECT_EQ(gm.presentstate, GameManager::PlayerStates::pause);

  // The tilt choice hides the panel and starts the countdown.
  GameObject* tilt = GameObject::Find("Canvas/ControllSelectionPanel/Window/TiltBtn");
  ASSERT_NE(tilt, nullptr);
  ASSERT_TRUE(tilt->GetComponent<engine::Button>()->Press());
  Frames(1);
  EXPECT_FALSE(gm.ControllSelectionPanel->activeInHierarchy());
  Frames(4 * platform::HeadlessDriver::kFramesPerSecond);
  EXPECT_EQ(gm.presentstate, GameManager::PlayerStates::move);
  EXPECT_FALSE(gm.CountDownText->gameObject()->activeSelf()) << "\"GO\" hides itself";
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("TrafficCar").size(),
            content::LoadRideData().cars.size());
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Bike").size(), 1u);
}

TEST_F(PlaySceneTest, EveryEnvironmentBuildsAndRunsWithoutWarnings) {
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);
  // Two modes times four cities gives eight full rides, each on its own engine.
  for (int mode : {0, 2}) {
    for (int city = 0; city < 4; ++city) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " city " + std::to_string(city));
      // Set before Load, so that start-up builds the ride from them.
      game::Constant::GameMode = mode;
      game::Constant::CitySelection = city;
      // Capture stays on for the whole test, so lines logged while the previous engine was torn
      // down would otherwise be blamed on this combination.
      problems.clear();
      Load();
      Frames(5 * platform::HeadlessDriver::kFramesPerSecond);
      EXPECT_TRUE(problems.empty()) << problems.front();
      EXPECT_EQ(GameManager::instance->presentstate, GameManager::PlayerStates::move);
      // Same order as TearDown, and needed here because Load replaces the engine without first
      // dropping the driver.
      driver_.reset();
      engine_.reset();
    }
  }
}

TEST(RideTriangles, TheBusiestEnvironmentStaysWithinTheBudget) {
  // Uses the built-in data, so the budget is checked apart from whatever the data file says.
  const content::RideData data = content::RideData::Defaults();
  for (int env = 0; env < 4; ++env) {
    SCOPED_TRACE(env);
    EXPECT_LT(content::RideTriangleEstimate(data, env), 20000u);
  }
}

// ---- Designer data --------------------------------------------------------------------------

struct DataCase {
  // Also becomes the test's name, so each description must be unique and hold only letters, digits
  // and spaces.
  const char* what;
  const char* json;
  // True when parsing must log at least one line at Warn or above; false means it must log none.
  bool expectProblem;
};

class RideDataTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(RideDataTest, KeepsDefaultsForWhatIsMissingOrBroken) {
  std::vector<std::string> lines;
  // The callback refers to a local list, so it is removed right after parsing, before any
  // assertion can leave the function early.
  engine::Log::SetCapture([&](Level level, std::string_view line) {
    if (level >= Level::Warn) lines.emplace_back(line);
  });
  const content::RideData d = content::ParseRideData(GetParam().json, "test");
  engine::Log::SetCapture({});
  const content::RideData def = content::RideData::Defaults();
  EXPECT_EQ(!lines.empty(), GetParam().expectProblem);
  // Whatever went wrong, the scene's limits hold.
  ASSERT_GE(d.lanes.size(), 3u);
  // For the lanes [1, 2, 3, 4] case this holds only if the parser did not keep the list as
  // written.
  EXPECT_LT(d.lanes[0], 0.0f);
  EXPECT_LT(d.lanes[1], 0.0f);
  // Start-up takes one speed per car, so the list [10, 20] must not survive next to a longer list
  // of cars.
  EXPECT_GE(d.carSpeeds.size(), d.cars.size());
  // The stray one-bike list must not shrink the set of bikes that comes from the catalogue.
  EXPECT_EQ(d.bikes.size(), def.bikes.size());
  EXPECT_EQ(d.environments.size(), 4u);
  ASSERT_EQ(d.bikeLimits.size(), 2u);
  // The input 5, -5 must not come through in that order; equal limits are accepted here.
  EXPECT_LE(d.bikeLimits[0], d.bikeLimits[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RideDataTest,
    ::testing::Values(DataCase{"empty object", "{}", false},
                      DataCase{"not json", "{ lanes: [1, 2", true},
                      DataCase{"not an object", "[1, 2, 3]", true},
                      DataCase{"wrong type", R"({"lanes": "wide"})", true},
                      DataCase{"oncoming lanes on the right", R"({"lanes": [1, 2, 3, 4]})", true},
                      DataCase{"too few speeds", R"({"carSpeeds": [10, 20]})", true},
                      DataCase{"limits reversed", R"({"bike": {"limits": [5, -5]}})", true},
                      // The bikes come from the garage catalogue: a list here is a stray key.
                      DataCase{"bikes listed in the ride file",
                               R"({"bikes": [{"name": "Solo", "model": 2}]})", true},
                      DataCase{"bad colour", R"({"hud": {"colors": {"accent": [1, 0]}}})", true}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter's name, so "not
      // json" becomes "not_json".
      std::string n = info.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// Values that would overflow what the ride and the banking compute from them are named with
// the file, and the built-in value is ridden instead. The bikes' numbers live in the garage
// catalogue, which the ride reads them from.
TEST(RideDataFile, BikeStatsOutsideTheirRangeKeepTheBuiltInValues) {
  const content::BikeSpec def = content::RideData::Defaults().bikes[0];
  // Each row pairs one key of a bike, as bare JSON, with the text its warning must contain: the
  // path to the value, the value as printed and the allowed range.
  const struct {
    const char* bike;
    const char* says;
  } cases[] = {
      {R"("acceleration": {"base": 1e30})",
       "'bikes[0].acceleration.base' is 1e+30, outside 1 to 1000"},
      {R"("comboMultiplier": 20000000)",
       "'bikes[0].comboMultiplier' is 20000000, outside 0 to 1000"},
      {R"("maxSpeed": {"base": -5})", "'bikes[0].maxSpeed.base' is -5, outside 20 to 1000"},
      {R"("bikeId": 100000000000)", "'bikes[0].bikeId' is 100000000000, outside 0 to 1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bike);
    std::vector<std::string> lines;
    engine::Log::SetCapture([&](Level level, std::string_view line) {
      if (level >= Level::Warn) lines.emplace_back(line);
    });
    // Wraps the fragment into a catalogue with a single bike, for example {"bikes": [{"maxSpeed":
    // {"base": -5}}]}. The second argument is the name the warning must show in brackets.
    const content::GarageData g =
        content::ParseGarageData(std::string(R"({"bikes": [{)") + c.bike + "}]}", "bikes.json");
    engine::Log::SetCapture({});
    // Exactly one line: the bad value is reported once, and the many keys left out of the fragment
    // are filled in silently.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(bikes.json)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    const content::BikeSpec bike = content::BikesOf(g)[0];
    // All four values are compared in each case, so a rejected number must fall back without
    // disturbing the others.
    EXPECT_EQ(bike.acceleration, def.acceleration);
    EXPECT_EQ(bike.comboMultiplier, def.comboMultiplier);
    EXPECT_EQ(bike.maxSpeed, def.maxSpeed);
    EXPECT_EQ(bike.bikeId, def.bikeId);
  }
}

TEST(RideDataFile, TheShippedFileReadsCleanly) {
  std::vector<std::string> lines;
  engine::Log::SetCapture([&](Level level, std::string_view line) {
    if (level >= Level::Warn) lines.emplace_back(line);
  });
  const content::RideData d = content::LoadRideData();
  engine::Log::SetCapture({});
  // Any warning at all fails this, so a key the parser does not know or a value out of range in
  // the shipped data is caught here.
  EXPECT_TRUE(lines.empty()) << lines.front();
  EXPECT_EQ(d.cars.size(), 10u);
}

TEST(RideDataFile, AMissingContentFolderFallsBackWithALogLine) {
  std::vector<std::string> lines;
  engine::Log::SetCapture([&](Level level, std::string_view line) {
    if (level >= Level::Warn) lines.emplace_back(line);
  });
  platform::SetAssets(std::make_shared<platform::FolderAssetSource>("/nonexistent/lanesplit"));
  const content::RideData d = content::LoadRideData();
  testcontent::UseSourceContent();
  engine::Log::SetCapture({});
  // One line for the ride's file and one for the garage catalogue, which holds the bikes.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("/nonexistent/lanesplit/data/ride.json"), std::string::npos);
  EXPECT_NE(lines[1].find("/nonexistent/lanesplit/data/garage.json"), std::string::npos);
  EXPECT_EQ(d.lanes, content::RideData::Defaults().lanes);
}

// ---- Pictures -------------------------------------------------------------------------------

TEST(Sprites, EveryPictureIsDrawnWithShapeAndTransparency) {
  for (const std::string& name : content::sprites::Names()) {
    SCOPED_TRACE(name);
    engine::SpritePtr s = content::sprites::Get(name);
    ASSERT_TRUE(s && s->texture && s->texture->Valid());
    // Compares pointers, not pixels: a second request must return the very same sprite.
    EXPECT_EQ(s, content::sprites::Get(name)) << "drawn once, then shared";
    if (name == "White") continue;
    int opaque = 0, clear = 0;
    // The pixels are read only after Paint has been called.
    s->texture->Paint();
    const auto& px = s->texture->pixels;
    // Four bytes per pixel with alpha last, so the alphas sit at 3, 7, 11 and so on. Values from
    // 10 to 200 count as neither, which leaves soft edges out of both totals.
    for (size_t i = 3; i < px.size(); i += 4) {
      opaque += px[i] > 200;
      clear += px[i] < 10;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
  }
}

TEST(Sprites, UnknownNamesWarnAndFallBackToWhite) {
  std::vector<std::string> lines;
  // Takes every level, unlike the other captures, so the single expected line is the only thing
  // the lookup may log.
  engine::Log::SetCapture([&](Level, std::string_view line) { lines.emplace_back(line); });
  engine::SpritePtr s = content::sprites::Get("NoSuchIcon");
  engine::Log::SetCapture({});
  EXPECT_EQ(s, content::sprites::Get("White"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchIcon"), std::string::npos);
}

TEST(Sprites, RoundedPanelsKeepTheirCornersClearAndClampSizes) {
  // With radius 20 the corner's arc is centred near (20, 20). Pixel (0, 0) is about 28 away and so
  // outside it, while (0, 30) lies on the straight part of the left edge between rows 20 and 40.
  engine::SpritePtr p = content::sprites::RoundedPanel(200, 60, 20);
  const engine::Texture& t = *p->texture;
  EXPECT_LT(t.GetPixel(0, 0).a, 0.05f);     // corner cut away
  EXPECT_GT(t.GetPixel(100, 30).a, 0.99f);  // middle solid
  EXPECT_GT(t.GetPixel(0, 30).a, 0.5f);     // straight edge reaches the border
  // The width is held to 1024 and the height raised to 4, and the radius of 999, far larger than
  // that height, must still give a picture.
  engine::SpritePtr huge = content::sprites::RoundedPanel(100000, -5, 999);
  EXPECT_EQ(huge->texture->width, 1024);
  EXPECT_EQ(huge->texture->height, 4);
}

}  // namespace
