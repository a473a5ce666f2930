#pragma once
// Base of every collider. A collider joins the physics world when its object enters the running
// world; whether it takes part in a step (enabled, object active) is decided at step time, so
// switching an object off needs no notice to the physics.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider() = default;
  // A copy keeps the designer's settings, never the world registration.
  Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), enabled_(o.enabled_) {}

  bool isTrigger = false;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // The body on this object or its nearest ancestor that has one, else null. Remembered while
  // no parent link changes and no body comes or goes, so the physics step does not walk up the
  // hierarchy for every collider.
  Rigidbody* attachedRigidbody() const;
  // World-space axis-aligned bounds.
  virtual Bounds bounds() const = 0;

  // Enabled, on an active object, and registered with a running physics world.
  bool IsLive() const;
  // Its place in the registration order of its world (0 while not registered): lists of
  // colliders sorted by it meet them in the order the world does.
  uint64_t registrationOrder() const { return id_; }

  void OnAttached() override;
  void OnDetached() override;

 protected:
  friend class PhysicsWorld;
  // The box in the object's local space for overlaps and ray casts; false for shapes that never
  // collide. The world places it through the object's transform and keeps the result while
  // neither the transform chain nor these values change.
  virtual bool GetLocalBox(glm::vec3& /*center*/, glm::vec3& /*size*/) const { return false; }
  // Per-step upkeep for shapes that simulate something of their own.
  virtual void Advance(float /*dt*/) {}
  // The world's kept placement of this box (see PhysicsWorld::PlacedBounds), or null when not
  // registered: bounds() asked every frame of many cars then costs a few compares.
  const Bounds* PlacedBounds() const;

 private:
  bool enabled_ = true;
  PhysicsWorld* world_ = nullptr;
  mutable Rigidbody* body_ = nullptr;
  mutable uint64_t bodyStamp_ = 0;  // Transform::StructureStamp() when body_ was found
  uint64_t id_ = 0;                 // registration order within the world; 0 while not registered
  size_t slot_ = 0;                 // where the world keeps it in its list
};

}  // namespace engine
