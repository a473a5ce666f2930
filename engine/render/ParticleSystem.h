#pragma once
// A small emitter for weather and speed effects (snow, streaks past the rider). It draws from
// its own generator so visual effects never disturb the game's random sequence.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// A value picked uniformly between min and max for each particle; a single number is exact.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number is the common case
  MinMax(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };

struct Particle {
  glm::vec3 position{0.0f};  // world or local, per simulationSpace
  glm::vec3 velocity{0.0f};
  Color color{1.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  ParticleSystem() = default;
  // A copy keeps the settings but starts with no live particles and a fresh generator.
  ParticleSystem(const ParticleSystem& o);

  // Emission
  float emissionRate = 10.0f;  // particles per second while playing
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;  // seconds of emission when not looping
  // Shape: particles start anywhere inside this box, centred on the object, in its local axes.
  glm::vec3 shapeBoxSize{1.0f};

  // Per particle at birth
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  Color startColor{1.0f};
  // Direction of the start velocity in local axes; `directionSpread` 0..1 blends toward a
  // random direction.
  glm::vec3 emitDirection{0.0f, 0.0f, 1.0f};
  float directionSpread = 0.0f;

  // Over the lifetime
  float gravityModifier = 0.0f;  // times 9.81 m/s² downward
  Color endColor{1.0f};          // the colour is multiplied from 1 toward this over the life
  float endSizeScale = 1.0f;     // size multiplier reached at the end of the life

  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 1.0f;  // stretched particles: length = size + speed * lengthScale * 0.1
  MaterialPtr material;      // optional texture/colour; null draws a soft round dot
  uint32_t randomSeed = 0;   // 0 picks one from the object's creation order
  bool enabled = true;

  void Play();
  // Stops emitting; live particles play out their life.
  void Stop();
  void Clear();
  // Emits `count` particles now, whether playing or not (limited by maxParticles).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isActive() const;
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // Advances by dt seconds: ages and moves particles, emits new ones. Called by RenderRegistry.
  void Simulate(float dt);

  void OnAttached() override;
  void OnDetached() override;

 private:
  float NextFloat();  // 0..1
  float Pick(const MinMax& m) { return m.min + (m.max - m.min) * NextFloat(); }
  void Spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool started_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  uint64_t rng_ = 0;
};

}  // namespace engine
