// One frame of a ride, game logic only (headless, nothing drawn): the ride scene as the designer
// built it, the bike at full speed weaving across the road, with the scene's ten cars and with
// the pool grown to 100, 200, 400 and 1000. Traffic should cost the same per car however many
// there are: per_car stays flat when nothing in a car's frame looks at every other car.
//
// Each ride prints the engine's state hash after its warm-up to stderr: a change that is meant
// to make the game faster must leave those hashes as they were.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/profile/Profile.h"
#include "engine/render/RenderSettings.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

using game::GameManager;

struct Ride {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::HeadlessDriver> driver;
  long frame = 0;

  void Step() {
    driver->SetTilt(std::sin(static_cast<float>(frame++) * 0.02f));
    driver->StepFrame();
  }
};

// The ride scene with `cars` traffic cars (the scene's templates, used again in turn), run until
// the traffic has spread out along the road ahead of a bike at full speed.
std::unique_ptr<Ride> StartRide(int cars) {
  engine::Log::SetLevel(engine::Log::Level::Error);
  engine::Profile::Close();
  game::Constant::ResetToInitialValues();
  engine::RenderSettings::Reset();
  engine::Input::Reset();
  engine::Random::Seed(2024);
  engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                             game::ProfileKeys::NotFirstTimeValue);

  auto ride = std::make_unique<Ride>();
  ride->engine = std::make_unique<engine::Engine>();
  app::StartServices(*ride->engine);
  ride->driver = std::make_unique<platform::HeadlessDriver>(*ride->engine);
  content::RegisterScenes();
  auto load = engine::SceneManager::LoadSceneAsync(content::kPlaySceneIndex);
  ride->driver->WaitFor(*load, 300);

  // Before the controller starts: more cars, each with a speed of its own from the pool.
  auto* gm = engine::GameObject::Find("GameManager")->GetComponent<GameManager>();
  const std::vector<engine::GameObject*> templates = gm->Cars;
  const std::vector<float> speeds = gm->AllCarSpped;
  for (int i = static_cast<int>(templates.size()); i < cars; ++i) {
    gm->Cars.push_back(templates[static_cast<size_t>(i) % templates.size()]);
    gm->AllCarSpped.push_back(speeds[static_cast<size_t>(i) % speeds.size()]);
  }
  gm->Cars.resize(static_cast<size_t>(cars));

  for (int i = 0; i < 200 && gm->presentstate != GameManager::PlayerStates::move; ++i) ride->Step();
  // A frame of riding, not of crashing: the bike passes through the traffic.
  if (engine::Transform* contact = gm->BH->transform()->Find("BikeCollider"))
    for (auto* c : contact->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
  gm->AccelaratorEnter();
  for (int i = 0; i < 30 * 60; ++i) ride->Step();
  static std::set<int> told;  // the library runs each case more than once
  if (told.insert(cars).second)
    std::fprintf(stderr, "ride with %d cars: state hash %016" PRIx64 " after its warm-up\n", cars,
                 ride->engine->StateHash());
  return ride;
}

void BM_RideFrame(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  std::unique_ptr<Ride> ride = StartRide(cars);
  for (auto _ : state) ride->Step();
  state.counters["cars"] = cars;
  state.counters["per_car"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ride.reset();
  engine::Profile::Close();
}
BENCHMARK(BM_RideFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
