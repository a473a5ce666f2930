#pragma once
// The live traffic cars in order along the road, so a car's sensor and its overlap check look
// only at the cars around it instead of at every car on the road.
//
// Transforms carry no change notice, so the order is made again at the first question of every
// frame (the physics step has moved every car since) and kept right within the frame by the
// traffic's own moves (Moved: recycling, separation) and by whoever else moves cars
// (Invalidate: the bike's rebasing). The answers are only ever a superset: callers run their
// exact tests on what they get, in their own order, so the results are those of looking at every
// car.
//
// It also sorts the physics world's colliders into those of each car and the rest, for rays
// that may only meet the cars near them and whatever else is in the world.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class TrafficCarHandle;

class TrafficIndex {
 public:
  static void Add(TrafficCarHandle* car);
  static void Remove(TrafficCarHandle* car);
  // `car` has just been placed somewhere else by a direct move.
  static void Moved(TrafficCarHandle* car);
  // Cars have been moved by someone who did not say which.
  static void Invalidate();
  // Changes whenever a car joins or leaves.
  static uint64_t MembershipStamp() { return membershipStamp_; }

  // Every live car whose root lies between z = from and z = to (and any car whose position is not
  // a number), in no particular order.
  static void CarsBetween(float from, float to, std::vector<TrafficCarHandle*>& out);
  // The furthest any car's collider, or its body (TrafficCarHandle::BodyReach), reaches from its
  // root.
  static float ColliderReach();
  static float BodyReach() { return bodyReach_; }

  // In registration order: every collider of the cars between those z (as CarsBetween), and every
  // registered collider that belongs to no car.
  static void CollidersNear(float from, float to, std::vector<engine::Collider*>& out);

 private:
  static void Refresh();
  static void SortColliders();
  static size_t Find(const TrafficCarHandle* car);

  static inline std::vector<TrafficCarHandle*> cars_;  // live, in the order they started
  // By z, finite positions only, as two rows so that a search reads only the packed z.
  static inline std::vector<float> orderZ_;
  static inline std::vector<TrafficCarHandle*> orderCar_;
  static inline std::vector<TrafficCarHandle*> lost_;  // cars whose z is not a number
  static inline long builtFrame_ = -1;
  static inline uint64_t membershipStamp_ = 1;
  static inline bool dirty_ = true;
  // The world's colliders sorted by owner as of this registration stamp.
  static inline uint64_t colliderStamp_ = 0;
  static inline const void* colliderWorld_ = nullptr;
  static inline bool collidersDirty_ = true;
  static inline std::vector<engine::Collider*> others_;
  static inline float colliderReach_ = 0.0f;
  static inline float bodyReach_ = 0.0f;  // never shrinks: a wider look finds nothing more
};

}  // namespace game
