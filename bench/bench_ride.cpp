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

#include "bench/BenchRide.h"
#include "engine/core/Log.h"

namespace {

using game::GameManager;

struct Ride : bench::RideScene {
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
  auto ride = std::make_unique<Ride>();
  ride->Load();

  // Before the controller starts: more cars, each with a speed of its own from the pool.
  GameManager* gm = ride->gm;
  const std::vector<engine::GameObject*> templates = gm->Cars;
  const std::vector<float> speeds = gm->AllCarSpped;
  for (int i = static_cast<int>(templates.size()); i < cars; ++i) {
    gm->Cars.push_back(templates[static_cast<size_t>(i) % templates.size()]);
    gm->AllCarSpped.push_back(speeds[static_cast<size_t>(i) % speeds.size()]);
  }
  gm->Cars.resize(static_cast<size_t>(cars));

  ride->RideThrough([&] { ride->Step(); });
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
