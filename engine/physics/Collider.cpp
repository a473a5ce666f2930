/*
 * Ties a collider to the current engine's physics world as it attaches and detaches, and caches
 * its body lookup.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t stamp = Transform::StructureStamp();
  // A null result is remembered too, so a collider without a body also skips the walk until the
  // stamp changes.
  if (bodyStamp_ != stamp) {
    body_ = gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
    bodyStamp_ = stamp;
  }
  return body_;
}

const Bounds* Collider::PlacedBounds() const {
  return world_ ? world_->PlacedBounds(*this) : nullptr;
}

// Testing world_ first keeps gameObject() from being dereferenced while unregistered.
bool Collider::IsLive() const { return world_ && enabled_ && gameObject()->activeInHierarchy(); }

void Collider::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<PhysicsWorld>().Add(this);
}

void Collider::OnDetached() {
  // The world it joined, not whichever engine is current now.
  if (world_) world_->Remove(this);
}

}  // namespace engine
