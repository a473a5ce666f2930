#pragma once
// The physics step and the registry of bodies and colliders of one engine.
//
// Each step, after every FixedUpdate: non-kinematic bodies move by their velocity, then every
// live box collider is placed from its object's current transform (game code may have moved it
// directly since the last step), a sort-and-sweep over the world bounds finds candidate pairs,
// the separating-axis test confirms them, and the pairs that started or stopped overlapping since
// the previous step are reported. Everything runs in registration order and the reports are
// sorted, so the same scene driven the same way repeats exactly.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PlacedBox.h"
#include "engine/physics/WorldBox.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld : public SystemBase {
 public:
  SystemOrder order() const override { return SystemOrder::Physics; }
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Called by the components as they join and leave the running world. A collider leaving in
  // mid-contact (its object destroyed) reports the exit to the other side at once, while the
  // leaving collider can still be looked at.
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);

  void FixedStep(float dt) override;
  void ComputeHash(uint64_t& hash) const override;

  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
               float maxDistance) const;
  // The same ray against `among` only, a list in registration order (Colliders() order) that
  // the caller knows holds every collider the ray could meet: the answer is the one Raycast
  // gives, found without looking at every collider of the world. Colliders no longer registered
  // are passed over.
  bool RaycastAmong(const glm::vec3& origin, const glm::vec3& dir, RaycastHit& hit,
                    float maxDistance, const std::vector<Collider*>& among) const;

  // The world bounds of a registered collider's box as of its current transforms, the very
  // bounds its bounds() works out from scratch, taken from the placement the world keeps for
  // it; null for a collider of another world or with no box.
  const Bounds* PlacedBounds(const Collider& c) const;

  // Changes whenever a collider joins or leaves, so lists made from Colliders() know when to be
  // made again.
  uint64_t RegistrationStamp() const { return registrationStamp_; }

  // Registered colliders in registration order, live or not.
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  // Trigger pairs overlapping as of the last step.
  size_t ContactCount() const { return contacts_.size(); }

 private:
  // A live collider as placed for this step.
  struct Shape {
    Collider* collider;
    Rigidbody* body;
    WorldBox box;
    Bounds aabb;
    bool trigger;
  };
  // An overlapping trigger pair; `a` registered before `b`.
  struct Contact {
    uint64_t idA, idB;
    Collider* a;
    Collider* b;
    bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool operator==(const Contact& o) const { return idA == o.idA && idB == o.idB; }
  };
  struct Event {
    Collider* a;
    Collider* b;
    bool enter;
  };

  template <class T>
  static typename std::vector<T*>::iterator FindById(std::vector<T*>& list, uint64_t id);
  // The box of colliders_[index] as of its current transforms, or null for a shape that never
  // collides. Reuses the last placement while nothing it depends on has changed.
  const PlacedBox* Place(size_t index) const;
  void MoveBodies(float dt);
  void PlaceShapes(float dt);
  void FindOverlaps();
  static bool CanPair(const Shape& a, const Shape& b);
  void QueueChanges();
  void DeliverEvents();
  // Tells `self`'s side (its object and, if different, its body's object) about `other`.
  static void Notify(Collider& self, Collider& other, bool enter);
  static void NotifyObject(GameObject* obj, Collider& other, bool enter);

  std::vector<Collider*> colliders_;  // sorted by id, which is registration order
  std::vector<Rigidbody*> bodies_;    // likewise
  // One per entry of colliders_, same order. Ray casts (const) refresh it too.
  mutable std::vector<PlacedBox> placed_;
  // The exact test of one ray against colliders_[index], nearer than `best`.
  bool RayTest(size_t index, const glm::vec3& origin, const glm::vec3& unit, float& best,
               bool& found, RaycastHit& hit) const;
  static bool UsableRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                        glm::vec3& unit);

  uint64_t nextColliderId_ = 1;
  uint64_t registrationStamp_ = 1;
  uint64_t nextBodyId_ = 1;

  std::vector<Contact> contacts_;  // sorted
  // Per-step scratch, kept to reuse its storage.
  std::vector<Shape> shapes_;
  std::vector<int> order_;                 // shapes_ by their bounds along sortedAxis_
  std::vector<const Collider*> sortedOf_;  // the shapes order_ was last sorted for
  int sortedAxis_ = -1;
  std::vector<int> active_;
  std::vector<Contact> found_;
  std::vector<Event> events_;  // this step's reports, delivered in order
  bool warnedNotFinite_ = false;
};

}  // namespace engine
