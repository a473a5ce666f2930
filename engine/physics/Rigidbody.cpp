#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentOf<Rigidbody>(o),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      isKinematic(o.isKinematic),
      mass(o.mass),
      centerOfMass(o.centerOfMass) {
  Transform::NoteStructureChange();
}

glm::vec3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(const glm::vec3& world) {
  transform()->SetPosition(world);
  hasMoveTarget_ = false;  // the latest placement wins
}

void Rigidbody::MovePosition(const glm::vec3& world) {
  moveTarget_ = world;
  hasMoveTarget_ = true;
}

void Rigidbody::Integrate(float dt) {
  Transform* t = transform();
  if (hasMoveTarget_) {
    hasMoveTarget_ = false;
    t->SetPosition(moveTarget_);
  } else if (!isKinematic && velocity != glm::vec3(0.0f)) {
    t->SetPosition(t->position() + velocity * dt);
  }
  if (isKinematic) return;
  const float rate = glm::length(angularVelocity);
  if (rate > 0.0f && std::isfinite(rate)) {
    const glm::quat turn = ExactMath::AngleAxis(rate * dt, angularVelocity / rate);
    t->SetRotation(glm::normalize(turn * t->rotation()));
  }
}

void Rigidbody::OnAttached() {
  Transform::NoteStructureChange();
  if (Engine* e = Engine::Current()) e->System<PhysicsWorld>().Add(this);
}

void Rigidbody::OnDetached() {
  Transform::NoteStructureChange();
  if (world_) world_->Remove(this);
}

}  // namespace engine
