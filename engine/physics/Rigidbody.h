#pragma once
// A kinematic body: game code sets its velocity (or position) and the physics step carries it.
// There is no gravity and no collision response; bodies exist to move objects and to make their
// colliders report trigger contacts.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  // Colliders remember which body they belong to: any body coming or going tells them to look
  // again.
  Rigidbody() { Transform::NoteStructureChange(); }
  // A copy keeps the settings and velocities, never the registration or a pending move.
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override { Transform::NoteStructureChange(); }

  glm::vec3 velocity{0.0f};         // world units per second
  glm::vec3 angularVelocity{0.0f};  // world axis times radians per second
  bool isKinematic = false;         // kinematic bodies are never moved by their velocity
  float mass = 1.0f;
  glm::vec3 centerOfMass{0.0f};  // carried for the car controllers; nothing reads it here

  glm::vec3 position() const;
  // Moves the object there now.
  void SetPosition(const glm::vec3& world);
  // Moves the object there at the next physics step, in place of that step's velocity motion.
  void MovePosition(const glm::vec3& world);

  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class PhysicsWorld;
  // One physics step of motion.
  void Integrate(float dt);

  PhysicsWorld* world_ = nullptr;
  uint64_t id_ = 0;  // registration order within the world; 0 while not registered
  bool hasMoveTarget_ = false;
  glm::vec3 moveTarget_{0.0f};
};

}  // namespace engine
