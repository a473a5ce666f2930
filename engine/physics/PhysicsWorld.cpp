#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

void HashMix(uint64_t& h, uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

void HashFloat(uint64_t& h, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  HashMix(h, bits);
}

// Whether the ray from `origin` along the unit `dir` may reach the box `b` within `maxDistance`:
// a cheap slab test against the box's world bounds that spares most colliders the exact test.
// The bounds are padded (in proportion to the distances involved) so that rounding never makes
// it turn away a box the exact test would hit.
bool RayMayReach(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                 const Bounds& b) {
  const glm::vec3 center = b.Center();
  const glm::vec3 extent = (b.max - b.min) * 0.5f;
  const glm::vec3 offset = glm::abs(center - origin);
  const float pad =
      1e-4f * (offset.x + offset.y + offset.z + extent.x + extent.y + extent.z) + 1e-5f;
  float tMin = 0.0f, tMax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    const float lo = b.min[i] - pad, hi = b.max[i] + pad;
    if (dir[i] == 0.0f) {
      if (origin[i] < lo || origin[i] > hi) return false;
      continue;
    }
    float t1 = (lo - origin[i]) / dir[i];
    float t2 = (hi - origin[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

void HashVec(uint64_t& h, const glm::vec3& v) {
  HashFloat(h, v.x);
  HashFloat(h, v.y);
  HashFloat(h, v.z);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration

template <class T>
typename std::vector<T*>::iterator PhysicsWorld::FindById(std::vector<T*>& list, uint64_t id) {
  auto it = std::lower_bound(list.begin(), list.end(), id,
                             [](const T* item, uint64_t key) { return item->id_ < key; });
  return it != list.end() && (*it)->id_ == id ? it : list.end();
}

void PhysicsWorld::Add(Collider* c) {
  if (!c || c->world_) return;
  c->world_ = this;
  c->id_ = nextColliderId_++;
  ++registrationStamp_;
  c->slot_ = colliders_.size();
  colliders_.push_back(c);
  placed_.emplace_back();
}

void PhysicsWorld::Remove(Collider* c) {
  if (!c || c->world_ != this) return;
  auto it = FindById(colliders_, c->id_);
  ++registrationStamp_;
  if (it != colliders_.end()) {
    const auto at = it - colliders_.begin();
    placed_.erase(placed_.begin() + at);
    colliders_.erase(it);
    for (size_t i = static_cast<size_t>(at); i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
  }
  // Reports of this step still waiting to be delivered must not reach the leaving collider.
  for (Event& e : events_)
    if (e.a == c || e.b == c) e.a = e.b = nullptr;

  std::vector<Collider*> partners;
  auto involved = [&](const Contact& k) { return k.a == c || k.b == c; };
  for (const Contact& k : contacts_)
    if (involved(k)) partners.push_back(k.a == c ? k.b : k.a);
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involved), contacts_.end());

  // Called from the destroy sweep before the object's memory goes: a partner told about the
  // leaving collider can still look at it and its object.
  for (Collider* partner : partners) {
    Notify(*partner, *c, false);
    Notify(*c, *partner, false);  // reaches only a surviving body object of the leaving side
  }
  c->world_ = nullptr;
  c->id_ = 0;
}

void PhysicsWorld::Add(Rigidbody* b) {
  if (!b || b->world_) return;
  b->world_ = this;
  b->id_ = nextBodyId_++;
  bodies_.push_back(b);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (!b || b->world_ != this) return;
  auto it = FindById(bodies_, b->id_);
  if (it != bodies_.end()) bodies_.erase(it);
  b->world_ = nullptr;
  b->id_ = 0;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  MoveBodies(dt);
  PlaceShapes(dt);
  FindOverlaps();
  QueueChanges();
  DeliverEvents();
}

void PhysicsWorld::MoveBodies(float dt) {
  for (Rigidbody* b : bodies_)
    if (b->gameObject()->activeInHierarchy()) b->Integrate(dt);
}

const PlacedBox* PhysicsWorld::Place(size_t index) const {
  const Collider* c = colliders_[index];
  glm::vec3 center, size;
  if (!c->GetLocalBox(center, size)) return nullptr;
  PlacedBox& placed = placed_[index];
  placed.Get(*c->transform(), center, size);
  return &placed;
}

void PhysicsWorld::PlaceShapes(float dt) {
  shapes_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (!c->IsLive()) continue;
    const PlacedBox* placed = Place(i);
    if (!placed) {
      c->Advance(dt);
      continue;
    }
    if (!placed->finite()) {
      // A broken position (a NaN velocity, say) would poison the sort; leave the box out.
      if (!warnedNotFinite_)
        Log::Warn("physics: collider on \"{}\" has a non-finite position; it is left out",
                  c->gameObject()->Path());
      warnedNotFinite_ = true;
      continue;
    }
    shapes_.push_back({c, c->attachedRigidbody(), placed->box(), placed->aabb(), c->isTrigger});
  }
}

bool PhysicsWorld::CanPair(const Shape& a, const Shape& b) {
  // A trigger is needed to report anything, a body to make the pair move at all, and the
  // colliders of one body never meet each other.
  return (a.trigger || b.trigger) && (a.body || b.body) && a.body != b.body;
}

void PhysicsWorld::FindOverlaps() {
  found_.clear();
  const int n = static_cast<int>(shapes_.size());
  if (n < 2) return;

  // Sweep along the axis where the boxes are spread widest, so few intervals overlap on it.
  glm::vec3 mean(0.0f), meanSq(0.0f);
  for (const Shape& s : shapes_) {
    const glm::vec3 c = s.aabb.Center();
    mean += c;
    meanSq += c * c;
  }
  mean /= static_cast<float>(n);
  const glm::vec3 spread = meanSq / static_cast<float>(n) - mean * mean;
  int axis = 0;
  if (spread.y > spread[axis]) axis = 1;
  if (spread.z > spread[axis]) axis = 2;
  const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;

  auto before = [&](int l, int r) {
    const float ml = shapes_[l].aabb.min[axis], mr = shapes_[r].aabb.min[axis];
    return ml != mr ? ml < mr : l < r;
  };
  // Between two steps the same shapes barely change places along the axis: last step's order,
  // put right by an insertion sort, is the same order (the comparison has no ties) for far less
  // work than sorting from scratch.
  bool same = axis == sortedAxis_ && static_cast<int>(sortedOf_.size()) == n;
  for (int i = 0; same && i < n; ++i) same = sortedOf_[i] == shapes_[i].collider;
  if (same) {
    for (int i = 1; i < n; ++i) {
      const int v = order_[i];
      int j = i;
      for (; j > 0 && before(v, order_[j - 1]); --j) order_[j] = order_[j - 1];
      order_[j] = v;
    }
  } else {
    order_.resize(n);
    for (int i = 0; i < n; ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), before);
    sortedOf_.resize(n);
    for (int i = 0; i < n; ++i) sortedOf_[i] = shapes_[i].collider;
    sortedAxis_ = axis;
  }

  active_.clear();
  for (int i : order_) {
    const Bounds& bi = shapes_[i].aabb;
    for (size_t k = 0; k < active_.size();) {
      if (shapes_[active_[k]].aabb.max[axis] < bi.min[axis]) {
        active_[k] = active_.back();
        active_.pop_back();
      } else {
        ++k;
      }
    }
    for (int j : active_) {
      const Bounds& bj = shapes_[j].aabb;
      if (bj.max[other1] < bi.min[other1] || bi.max[other1] < bj.min[other1]) continue;
      if (bj.max[other2] < bi.min[other2] || bi.max[other2] < bj.min[other2]) continue;
      if (!CanPair(shapes_[i], shapes_[j])) continue;
      if (!WorldBox::Overlap(shapes_[i].box, shapes_[j].box)) continue;
      // Shapes are in registration order, so the lower index is the earlier collider.
      const Shape& first = shapes_[std::min(i, j)];
      const Shape& second = shapes_[std::max(i, j)];
      found_.push_back(
          {first.collider->id_, second.collider->id_, first.collider, second.collider});
    }
    active_.push_back(i);
  }
  std::sort(found_.begin(), found_.end());
}

void PhysicsWorld::QueueChanges() {
  events_.clear();
  // Both lists are sorted: one merge finds the pairs that ended, a second those that began.
  // Exits go first, so an object moved from one volume into another leaves before it enters.
  auto appendMissing = [this](const std::vector<Contact>& from, const std::vector<Contact>& in,
                              bool enter) {
    auto it = in.begin();
    for (const Contact& k : from) {
      while (it != in.end() && *it < k) ++it;
      if (it == in.end() || !(*it == k)) events_.push_back({k.a, k.b, enter});
    }
  };
  appendMissing(contacts_, found_, false);
  appendMissing(found_, contacts_, true);
  contacts_.swap(found_);
}

void PhysicsWorld::DeliverEvents() {
  // Receivers may add colliders, switch objects off or queue destroys; none of that frees a
  // collider during the step, and a removal would blank its pending events.
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].a) Notify(*events_[i].a, *events_[i].b, events_[i].enter);
    if (events_[i].a) Notify(*events_[i].b, *events_[i].a, events_[i].enter);
  }
  events_.clear();
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
  GameObject* own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  GameObject* bodyObject = body ? body->gameObject() : nullptr;
  NotifyObject(own, other, enter);
  if (bodyObject && bodyObject != own) NotifyObject(bodyObject, other, enter);
}

void PhysicsWorld::NotifyObject(GameObject* obj, Collider& other, bool enter) {
  // An object being torn down hears nothing more; a switched-off one is asleep.
  if (!obj || obj->isDestroyed() || !obj->activeInHierarchy()) return;
  std::vector<Behaviour*> receivers;
  for (const auto& c : obj->components())
    if (c->IsBehaviour()) receivers.push_back(static_cast<Behaviour*>(c.get()));
  for (Behaviour* b : receivers) {
    if (!b->isActiveAndEnabled()) continue;
    if (enter)
      b->OnTriggerEnter(other);
    else
      b->OnTriggerExit(other);
  }
}

// ---------------------------------------------------------------------------------------------
// Queries and state

bool PhysicsWorld::UsableRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                             glm::vec3& unit) {
  const float len = glm::length(dir);
  if (!(len > 1e-12f) || !std::isfinite(len) || !std::isfinite(origin.x) ||
      !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    Log::Warn("Raycast: unusable ray (origin {} {} {}, direction {} {} {}); nothing hit", origin.x,
              origin.y, origin.z, dir.x, dir.y, dir.z);
    return false;
  }
  if (!(maxDistance >= 0.0f)) return false;
  unit = dir / len;
  return true;
}

bool PhysicsWorld::RayTest(size_t index, const glm::vec3& origin, const glm::vec3& unit,
                           float& best, bool& found, RaycastHit& hit) const {
  Collider* c = colliders_[index];
  if (!c->IsLive()) return false;
  const PlacedBox* placed = Place(index);
  // Non-finite bounds say nothing reliable; such a box goes straight to the exact test.
  if (!placed || (placed->finite() && !RayMayReach(origin, unit, best, placed->aabb())))
    return false;
  float t = 0.0f;
  glm::vec3 normal;
  // Strictly nearer only: of two at the same distance the earlier registered one wins.
  if (!placed->box().RayEnter(origin, unit, t, normal) || t > best || (found && t == best))
    return false;
  found = true;
  best = t;
  hit.collider = c;
  hit.distance = t;
  hit.point = origin + unit * t;
  hit.normal = normal;
  return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                           float maxDistance) const {
  glm::vec3 unit;
  if (!UsableRay(origin, dir, maxDistance, unit)) return false;
  bool found = false;
  float best = maxDistance;
  for (size_t i = 0; i < colliders_.size(); ++i) RayTest(i, origin, unit, best, found, hit);
  return found;
}

bool PhysicsWorld::RaycastAmong(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                                float maxDistance, const std::vector<Collider*>& among) const {
  glm::vec3 unit;
  if (!UsableRay(origin, dir, maxDistance, unit)) return false;
  bool found = false;
  float best = maxDistance;
  for (const Collider* c : among)
    if (c && c->world_ == this) RayTest(c->slot_, origin, unit, best, found, hit);
  return found;
}

const Bounds* PhysicsWorld::PlacedBounds(const Collider& c) const {
  if (c.world_ != this) return nullptr;
  const PlacedBox* placed = Place(c.slot_);
  return placed ? &placed->aabb() : nullptr;
}

void PhysicsWorld::ComputeHash(uint64_t& h) const {
  HashMix(h, bodies_.size());
  for (const Rigidbody* b : bodies_) {
    HashVec(h, b->velocity);
    HashVec(h, b->angularVelocity);
    HashMix(h, b->isKinematic ? 1 : 0);
  }
  HashMix(h, contacts_.size());
  for (const Contact& k : contacts_) {
    HashMix(h, k.idA);
    HashMix(h, k.idB);
  }
}

}  // namespace engine
