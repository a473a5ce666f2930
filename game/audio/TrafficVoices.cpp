#include "game/audio/TrafficVoices.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ride/BikeHandler.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

bool BikeAt(glm::vec3& at) {
  const BikeHandler* bike = BikeHandler::instance;
  if (!bike || !bike->gameObject()) return false;
  at = bike->transform()->position();
  return true;
}

bool Heard(const TrafficCarHandle* car) {
  return car && car->gameObject() && car->gameObject()->activeInHierarchy();
}

}  // namespace

float TrafficVoices::PanFor(float sideways) {
  return std::clamp(sideways / kPanWidth, -1.0f, 1.0f);
}

bool TrafficVoices::IsBig(const TrafficCarHandle& car) {
  return TrafficCarHandle::HornFor(car.gameObject()->name) != 2;
}

TrafficVoices::Beside TrafficVoices::NearestCar(float reach) {
  Beside best;
  glm::vec3 bike(0.0f);
  if (!BikeAt(bike)) return best;
  float nearest = reach;
  for (const TrafficCarHandle* car : TrafficCarHandle::Live()) {
    if (!Heard(car)) continue;
    const glm::vec3 d = car->transform()->position() - bike;
    if (!std::isfinite(d.z) || std::fabs(d.z) > nearest) continue;
    nearest = std::fabs(d.z);
    best = Beside{car, d.x, d.z};
  }
  return best;
}

void TrafficVoices::Update(const std::vector<engine::AudioSource*>& voices,
                           const engine::AudioClipPtr& car, const engine::AudioClipPtr& truck,
                           bool on) {
  const std::size_t count = std::min(voices.size(), kMaxVoices);
  glm::vec3 bike(0.0f);
  near_.clear();
  if (on && BikeAt(bike)) {
    for (const TrafficCarHandle* c : TrafficCarHandle::Live()) {
      if (!Heard(c)) continue;
      const glm::vec3 d = c->transform()->position() - bike;
      const float distance = std::sqrt(d.x * d.x + d.z * d.z);
      if (std::isfinite(distance) && distance < kRange) near_.emplace_back(distance, c);
    }
    std::sort(near_.begin(), near_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (near_.size() > count) near_.resize(count);
  }
  auto isNear = [&](const TrafficCarHandle* c) {
    return std::any_of(near_.begin(), near_.end(), [&](const auto& n) { return n.second == c; });
  };
  // A voice keeps its car while the car stays among the nearest, so nothing jumps between cars.
  for (std::size_t i = 0; i < count; ++i)
    if (carOf_[i] && !isNear(carOf_[i])) carOf_[i] = nullptr;
  for (const auto& [distance, c] : near_) {
    if (std::find(carOf_.begin(), carOf_.begin() + static_cast<long>(count), c) !=
        carOf_.begin() + static_cast<long>(count))
      continue;
    for (std::size_t i = 0; i < count; ++i)
      if (!carOf_[i]) {
        carOf_[i] = c;
        break;
      }
  }
  for (std::size_t i = 0; i < count; ++i) {
    engine::AudioSource* voice = voices[i];
    if (!voice) continue;
    const TrafficCarHandle* c = carOf_[i];
    if (!c) {
      if (voice->isPlaying()) voice->Stop();
      continue;
    }
    const glm::vec3 d = c->transform()->position() - bike;
    const float closeness = 1.0f - std::min(std::sqrt(d.x * d.x + d.z * d.z) / kRange, 1.0f);
    voice->volume = kLoudest * closeness * closeness;
    voice->panStereo = PanFor(d.x);
    const engine::AudioClipPtr& clip = IsBig(*c) ? truck : car;
    if (voice->clip != clip || !voice->isPlaying()) {
      voice->clip = clip;
      voice->Play();
    }
  }
}

}  // namespace game
