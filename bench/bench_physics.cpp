// Cost of the physics step and of the frame loop around it. The ride keeps a few dozen cars,
// their sensor and body volumes, the bike's volumes and pickups in play, about 200 boxes in
// all, every one moving; the step must stay a small part of a 33 ms frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

class Counter : public Behaviour {
  LS_BEHAVIOUR(Counter)
 public:
  long calls = 0;
  void FixedUpdate() override { ++calls; }
  void Update() override { ++calls; }
  void OnTriggerEnter(Collider&) override { ++calls; }
  void OnTriggerExit(Collider&) override { ++calls; }
};

constexpr float kRoadHalfWidth = 8.0f;
constexpr float kRoadLength = 400.0f;

// `count` car-sized boxes spread over a stretch of road, each with a body driving along it at
// its own speed and every other one a trigger, the way traffic volumes are set up.
std::vector<Rigidbody*> BuildTraffic(int count) {
  Random::Seed(2024);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Car" + std::to_string(i));
    go->transform()->localPosition = {Random::Range(-kRoadHalfWidth, kRoadHalfWidth), 0.5f,
                                      Random::Range(0.0f, kRoadLength)};
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {1.8f, 1.4f, 4.2f};
    box->isTrigger = i % 2 == 0;
    go->AddComponent<Counter>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->velocity = {Random::Range(-2.0f, 2.0f), 0, Random::Range(-30.0f, 30.0f)};
    bodies.push_back(rb);
  }
  return bodies;
}

// Keeps the traffic on its stretch of road so the density holds however long the run.
void WrapTraffic(const std::vector<Rigidbody*>& bodies) {
  for (Rigidbody* rb : bodies) {
    glm::vec3 p = rb->position();
    if (p.z > kRoadLength) p.z -= kRoadLength;
    if (p.z < 0.0f) p.z += kRoadLength;
    if (std::abs(p.x) > kRoadHalfWidth) rb->velocity.x = -rb->velocity.x;
    rb->SetPosition(p);
  }
}

void BM_PhysicsStepMovingTraffic(benchmark::State& state) {
  Log::SetLevel(Log::Level::Warn);
  Engine engine;
  const auto bodies = BuildTraffic(static_cast<int>(state.range(0)));
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  size_t contacts = 0;
  long steps = 0;
  for (auto _ : state) {
    world.FixedStep(Time::fixedDeltaTime);
    WrapTraffic(bodies);
    contacts += world.ContactCount();
    ++steps;
  }
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(steps);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepMovingTraffic)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_RaycastThroughTraffic(benchmark::State& state) {
  Log::SetLevel(Log::Level::Warn);
  Engine engine;
  BuildTraffic(200);
  engine.Frame(Time::fixedDeltaTime);
  int hits = 0;
  float z = 0.0f;
  for (auto _ : state) {
    RaycastHit hit;
    hits += Physics::Raycast({0, 0.5f, z}, {0, 0, 1}, hit, 3.0f);
    z = z > kRoadLength ? 0.0f : z + 1.7f;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastThroughTraffic);

void BM_FrameLoopTrivialBehaviours(benchmark::State& state) {
  Log::SetLevel(Log::Level::Warn);
  Engine engine;
  for (int i = 0; i < state.range(0); ++i)
    GameObject::Create("Obj" + std::to_string(i))->AddComponent<Counter>();
  engine.Frame(1.0f / 30);  // the Start calls
  for (auto _ : state) engine.Frame(1.0f / 30);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoopTrivialBehaviours)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
