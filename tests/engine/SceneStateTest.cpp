// What a scene load resets and what the frame's subsystems run in: per-scene render settings go
// back to the engine's defaults, nothing held carries into the next scene, and subsystems run in
// their declared order whatever order they were made in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class SceneStateTest : public ::testing::Test {
 protected:
  void Load(int index) {
    SceneManager::LoadScene(index);
    Frame();
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), index);
  }
  void Frame() {
    Input::NewFrame();
    if (feed) feed();
    engine.Frame(1.0f / 30);
  }
  Engine engine;
  std::function<void()> feed;
};

TEST_F(SceneStateTest, AFoggedSceneFollowedByAnEmptyOneHasNoFogSkyOrAmbient) {
  SceneManager::Register(1, "Snow", [] {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.2f;
    RenderSettings::ambientLight = Color(1.0f);
    RenderSettings::skybox = Material::Create("sky");
  });
  SceneManager::Register(2, "Empty", [] {});
  Load(1);
  ASSERT_TRUE(RenderSettings::fog);
  Load(2);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::fogDensity, 0.01f);
  EXPECT_EQ(RenderSettings::ambientLight, Color(0.21f, 0.23f, 0.26f, 1.0f));
  EXPECT_EQ(RenderSettings::skybox, nullptr);
}

// The finger and key that started a load are still down when the next scene begins; they must
// not act in it until they are lifted and pressed again.
TEST_F(SceneStateTest, NothingHeldCarriesIntoTheNextScene) {
  SceneManager::Register(1, "Garage", [] {});
  SceneManager::Register(2, "Ride", [] {});
  Load(1);
  bool fingerDown = true, keyDown = true;
  feed = [&] {
    if (fingerDown)
      Input::SetTouch(0, {100, 100});
    else
      Input::EndTouch(0);
    Input::SetButton("Accelerate", keyDown);
    Input::SetAcceleration({0.3f, 0.0f, -0.95f});
  };
  Frame();
  ASSERT_TRUE(Input::GetMouseButton(0));
  ASSERT_TRUE(Input::GetButton("Accelerate"));

  Load(2);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the primary pointer is let go with its finger";
  EXPECT_FALSE(Input::GetButton("Accelerate"));
  EXPECT_FLOAT_EQ(Input::acceleration.x, 0.3f) << "the device is still tilted";

  fingerDown = keyDown = false;
  Frame();
  EXPECT_FALSE(Input::GetButtonUp("Accelerate")) << "it was never down in this scene";
  fingerDown = keyDown = true;
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetButtonDown("Accelerate"));
}

std::vector<std::string>* g_calls = nullptr;

template <SystemOrder kOrder>
class Probe : public SystemBase {
 public:
  SystemOrder order() const override { return kOrder; }
  void BeginFrame() override { g_calls->push_back(std::to_string(static_cast<int>(kOrder))); }
};

TEST_F(SceneStateTest, SubsystemsRunInTheirDeclaredOrderNotTheOrderTheyWereMade) {
  std::vector<std::string> calls;
  g_calls = &calls;
  engine.System<Probe<SystemOrder::Audio>>();
  engine.System<Probe<SystemOrder::Ui>>();
  engine.System<Probe<SystemOrder::Physics>>();
  engine.Frame(1.0f / 30);
  g_calls = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"100", "300", "600"}));
}

}  // namespace
