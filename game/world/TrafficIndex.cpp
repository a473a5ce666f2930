/*
 * Answers which cars, and which physics colliders, lie in a stretch of road by binary search over
 * two parallel rows sorted by z. Joining, leaving and Invalidate only raise flags; the sorting
 * waits in Refresh and SortColliders until a query needs it. CarsBetween goes through Refresh,
 * while CollidersNear first sorts the colliders by owning car and then picks the cars through
 * CarsBetween. All state is static, so every caller shares one index.
 */
#include "game/world/TrafficIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

// Rounding in the callers' exact tests never reaches this far past their ranges.
float Slack(float from, float to) { return 1e-3f * (1.0f + std::abs(from) + std::abs(to)); }

engine::PhysicsWorld* World() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->FindSystem<engine::PhysicsWorld>() : nullptr;
}

}  // namespace

// The body reach is read only here, so a car must have measured it before joining, as
// TrafficCarHandle::Start does. A second call for the same car changes nothing.
void TrafficIndex::Add(TrafficCarHandle* car) {
  if (car->indexed_) return;
  car->indexed_ = true;
  // A reach that is not a number never finds a car (the exact test says no), so it is left out.
  if (std::isfinite(car->BodyReach())) bodyReach_ = std::max(bodyReach_, car->BodyReach());
  cars_.push_back(car);
  // TrafficCarHandle::VolumesNear compares this stamp with its own copy to know when its orphan
  // list must be made again.
  ++membershipStamp_;
  dirty_ = true;
  collidersDirty_ = true;
}

void TrafficIndex::Remove(TrafficCarHandle* car) {
  if (!car->indexed_) return;
  car->indexed_ = false;
  std::erase(cars_, car);
  ++membershipStamp_;
  // The sorted rows may still hold the departed car's pointer; this flag makes Refresh rebuild
  // them before a query reads them.
  dirty_ = true;
  collidersDirty_ = true;
}

void TrafficIndex::Invalidate() { dirty_ = true; }

// Exact float comparison works because indexZ_ is the very value stored in the row. Cars can share
// a z, so the run of equal values is walked until the pointer matches. The row's size means not
// found, as for a car in lost_.
size_t TrafficIndex::Find(const TrafficCarHandle* car) {
  size_t at = static_cast<size_t>(std::lower_bound(orderZ_.begin(), orderZ_.end(), car->indexZ_) -
                                  orderZ_.begin());
  for (; at < orderZ_.size() && orderZ_[at] == car->indexZ_; ++at)
    if (orderCar_[at] == car) return at;
  return orderZ_.size();
}

void TrafficIndex::Moved(TrafficCarHandle* car) {
  if (dirty_ || builtFrame_ != engine::Time::frameCount) return;  // made again before it is asked
  const float z = car->transform()->position().z;
  const size_t at = Find(car);
  // A car entering or leaving lost_ cannot be shifted within the rows, so the next query rebuilds
  // everything.
  if (at == orderZ_.size() || !std::isfinite(z)) {
    dirty_ = true;
    return;
  }
  orderZ_.erase(orderZ_.begin() + static_cast<long>(at));
  orderCar_.erase(orderCar_.begin() + static_cast<long>(at));
  // Searched after the erase, so the index fits the shortened row: with z values 10, 40, 90, a car
  // going from 10 to 60 leaves 40, 90 and is inserted at 1.
  const auto to = std::upper_bound(orderZ_.begin(), orderZ_.end(), z) - orderZ_.begin();
  orderZ_.insert(orderZ_.begin() + to, z);
  orderCar_.insert(orderCar_.begin() + to, car);
  car->indexZ_ = z;
}

void TrafficIndex::Refresh() {
  if (!dirty_ && builtFrame_ == engine::Time::frameCount) {
#ifndef NDEBUG
    // Debug builds check that every car still is where the order says: a mover that does not
    // report would make the traffic differ from looking at every car.
    for (size_t i = 0; i < orderZ_.size(); ++i) {
      if (orderCar_[i]->transform()->position().z != orderZ_[i]) {
        engine::Log::Error("traffic index: {} moved without saying so",
                           orderCar_[i]->gameObject()->Path());
        std::abort();
      }
    }
#endif
    return;
  }
  struct Entry {
    float z;
    TrafficCarHandle* car;
  };
  static std::vector<Entry> order;
  order.clear();
  lost_.clear();
  for (TrafficCarHandle* car : cars_) {
    const float z = car->transform()->position().z;
    car->indexZ_ = z;
    // A NaN would break the strict ordering std::sort requires.
    if (std::isfinite(z))
      order.push_back({z, car});
    else
      lost_.push_back(car);
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
  orderZ_.resize(order.size());
  orderCar_.resize(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    orderZ_[i] = order[i].z;
    orderCar_[i] = order[i].car;
  }
  builtFrame_ = engine::Time::frameCount;
  dirty_ = false;
}

void TrafficIndex::CarsBetween(float from, float to, std::vector<TrafficCarHandle*>& out) {
  Refresh();
  const float slack = Slack(from, to);
  // For 100 to 300 the slack is 0.401, so roots from 99.599 to 300.401 are found. Results are
  // appended; clearing the list is up to the caller.
  const auto first = std::lower_bound(orderZ_.begin(), orderZ_.end(), from - slack);
  const auto last = std::upper_bound(first, orderZ_.end(), to + slack);
  out.insert(out.end(), orderCar_.begin() + (first - orderZ_.begin()),
             orderCar_.begin() + (last - orderZ_.begin()));
  out.insert(out.end(), lost_.begin(), lost_.end());
}

void TrafficIndex::SortColliders() {
  engine::PhysicsWorld* world = World();
  if (!world) {
    others_.clear();
    return;
  }
  // The lists are reused while the cars, the world and its registration stamp are all unchanged.
  if (!collidersDirty_ && world == colliderWorld_ && world->RegistrationStamp() == colliderStamp_)
    return;
  std::unordered_map<const engine::Transform*, TrafficCarHandle*> roots;
  for (TrafficCarHandle* car : cars_) {
    car->colliders_.clear();
    roots.emplace(car->transform(), car);
  }
  others_.clear();
  colliderReach_ = 0.0f;
  for (engine::Collider* c : world->Colliders()) {
    TrafficCarHandle* owner = nullptr;
    // Climbs from the collider's own transform, so the nearest ancestor that is a car's root owns
    // it.
    for (const engine::Transform* t = c->transform(); t && !owner; t = t->parent()) {
      auto found = roots.find(t);
      if (found != roots.end()) owner = found->second;
    }
    if (!owner) {
      others_.push_back(c);
      continue;
    }
    owner->colliders_.push_back(c);
    // Distance from the root to the box's centre plus its half-diagonal: the same however the
    // car turns or moves, as its parts never move against it.
    const engine::Bounds b = c->bounds();
    const float reach =
        glm::distance(b.Center(), owner->transform()->position()) + glm::length(b.Extents());
    if (std::isfinite(reach)) colliderReach_ = std::max(colliderReach_, reach);
  }
  colliderWorld_ = world;
  colliderStamp_ = world->RegistrationStamp();
  collidersDirty_ = false;
}

float TrafficIndex::ColliderReach() {
  SortColliders();
  return colliderReach_;
}

void TrafficIndex::CollidersNear(float from, float to, std::vector<engine::Collider*>& out) {
  SortColliders();
  static std::vector<TrafficCarHandle*> near;
  near.clear();
  // A root outside the range can still have a collider inside it: with a reach of 3, asking for
  // 100 to 110 looks at roots from 97 to 113. SortColliders must run first, as it sets that reach.
  CarsBetween(from - colliderReach_, to + colliderReach_, near);
  out = others_;
  for (const TrafficCarHandle* car : near)
    out.insert(out.end(), car->colliders_.begin(), car->colliders_.end());
  // Colliders were gathered car by car, so registration order has to be restored across them.
  std::sort(out.begin(), out.end(), [](const engine::Collider* a, const engine::Collider* b) {
    return a->registrationOrder() < b->registrationOrder();
  });
}

}  // namespace game
