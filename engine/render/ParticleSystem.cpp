/*
 * Simulates a particle emitter on the CPU and registers it with the engine's RenderRegistry.
 * Simulate is the step to call with the elapsed time: it honours playOnAwake once, ages and moves
 * living particles, then spawns new ones through Emit and Spawn. Stopping ends this timed emission
 * only, so living particles go on until their lifetime runs out or Clear drops them. Random
 * numbers come from a per-system state seeded on first use.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
// Seeds for systems that do not choose one: distinct per system, the same on every run.
uint32_t g_nextAutoSeed = 1;

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

// Copies the settings only; playback state, random state and living particles are left out, so the
// copy runs on its own. A new setting must be listed here or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentOf<ParticleSystem>(o),
      emissionRate(o.emissionRate),
      maxParticles(o.maxParticles),
      playOnAwake(o.playOnAwake),
      loop(o.loop),
      duration(o.duration),
      shapeBoxSize(o.shapeBoxSize),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      emitDirection(o.emitDirection),
      directionSpread(o.directionSpread),
      gravityModifier(o.gravityModifier),
      endColor(o.endColor),
      endSizeScale(o.endSizeScale),
      simulationSpace(o.simulationSpace),
      renderMode(o.renderMode),
      lengthScale(o.lengthScale),
      material(o.material),
      randomSeed(o.randomSeed),
      enabled(o.enabled) {}

bool ParticleSystem::isActive() const {
  return enabled && gameObject() && gameObject()->activeInHierarchy();
}

void ParticleSystem::Play() {
  started_ = true;
  // Already playing: the clock and the carry go on undisturbed.
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop() {
  // Counts as started, so a Stop before the first Simulate keeps playOnAwake from firing.
  started_ = true;
  playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::NextFloat() {
  // Zero marks an unseeded state; the xorshift steps below would never leave zero.
  if (rng_ == 0) rng_ = SplitMix(randomSeed != 0 ? randomSeed : g_nextAutoSeed++);
  // xorshift64*: tiny and good enough for where snowflakes go.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  const uint64_t r = rng_ * 0x2545F4914F6CDD1DULL;
  // The top 24 bits fit a float exactly, giving values from 0 up to but not including 1.
  return static_cast<float>(r >> 40) / static_cast<float>(1ULL << 24);
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  Particle p;
  const glm::vec3 local((NextFloat() - 0.5f) * shapeBoxSize.x,
                        (NextFloat() - 0.5f) * shapeBoxSize.y,
                        (NextFloat() - 0.5f) * shapeBoxSize.z);
  glm::vec3 dir =
      glm::length(emitDirection) > 1e-6f ? glm::normalize(emitDirection) : glm::vec3(0, 0, 1);
  if (directionSpread > 0.0f) {
    glm::vec3 r(NextFloat() * 2 - 1, NextFloat() * 2 - 1, NextFloat() * 2 - 1);
    if (glm::length(r) < 1e-4f) r = glm::vec3(0, 1, 0);
    const glm::vec3 mixed =
        glm::mix(dir, glm::normalize(r), std::clamp(directionSpread, 0.0f, 1.0f));
    // A random direction opposite dir can cancel it at a spread of 0.5; dir then stays unmixed.
    if (glm::length(mixed) > 1e-4f) dir = glm::normalize(mixed);
  }
  const glm::vec3 velocity = dir * Pick(startSpeed);
  const Transform* t = transform();
  if (simulationSpace == ParticleSimulationSpace::World && t) {
    p.position = t->TransformPoint(local);
    p.velocity = t->TransformDirection(velocity);
  } else {
    p.position = local;
    p.velocity = velocity;
  }
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  p.size = Pick(startSize);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (!started_) {
    started_ = true;
    if (playOnAwake) Play();
  }
  if (dt <= 0.0f) return;

  const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  size_t alive = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // alive never passes i, so survivors slide down without overwriting unread ones.
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  if (!playing_) return;
  time_ += dt;
  if (!loop && time_ > duration) {
    playing_ = false;
    return;
  }
  // Fractions carry over: rate 10 with dt 0.25 makes 2.5, spawns 2 and keeps 0.5, so the next such
  // step spawns 3.
  emitCarry_ += std::max(emissionRate, 0.0f) * dt;
  const int whole = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<RenderRegistry>().Add(this);
}

void ParticleSystem::OnDetached() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
