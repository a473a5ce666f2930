#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  auto* reg = e->FindSystem<RenderRegistry>();
  if (!reg) return nullptr;
  Camera* firstActive = nullptr;
  for (Camera* c : reg->Cameras()) {
    // isActive has already checked gameObject(), so the tag test below can use it directly.
    if (!c->isActive()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!firstActive) firstActive = c;
  }
  return firstActive;
}

bool Camera::isActive() const {
  return enabled && gameObject() && gameObject()->activeInHierarchy();
}

float Camera::aspect() const {
  // The cast keeps the division from truncating; without a height the answer is square.
  return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Transform* t = transform();
  if (!t) return glm::vec3(0.0f);
  const glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  const float tanHalf = ExactMath::Tan(glm::radians(fieldOfView) * 0.5f);
  const float z = local.z;
  // Points on the camera plane have no projection; keep them finite.
  const float safeZ = std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
  const float ndcX = local.x / (safeZ * tanHalf * aspect());
  const float ndcY = local.y / (safeZ * tanHalf);
  return glm::vec3((ndcX * 0.5f + 0.5f) * Screen::width, (ndcY * 0.5f + 0.5f) * Screen::height, z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform* t = transform();
  if (!t || Screen::width <= 0 || Screen::height <= 0) return glm::vec3(0.0f);
  const float tanHalf = ExactMath::Tan(glm::radians(fieldOfView) * 0.5f);
  const float ndcX = screen.x / Screen::width * 2.0f - 1.0f;
  const float ndcY = screen.y / Screen::height * 2.0f - 1.0f;
  const glm::vec3 local(ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z);
  return t->position() + t->rotation() * local;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  if (!t) return glm::mat4(1.0f);
  // Rotation and position only: a scaled camera object must not scale the view.
  const glm::quat pose = t->rotation() * Transform::Euler(shakeAngles);
  // The offset turns with the unshaken rotation, so shakeAngles do not bend its direction.
  const glm::vec3 at = t->position() + t->rotation() * shakeOffset;
  const glm::mat4 worldToCamera =
      glm::mat4_cast(glm::inverse(pose)) * glm::translate(glm::mat4(1.0f), -at);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  const float nearZ = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
  // Far must lie beyond near: near 0.3 with far 0.2 gives far 1.3.
  const float farZ = farClipPlane > nearZ ? farClipPlane : nearZ + 1.0f;
  return glm::perspective(glm::radians(fieldOfView), aspectRatio > 0 ? aspectRatio : 1.0f, nearZ,
                          farZ);
}

void Camera::OnAttached() {
  if (Engine* e = Engine::Current()) e->System<RenderRegistry>().Add(this);
}

void Camera::OnDetached() {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindSystem<RenderRegistry>()) r->Remove(this);
}

}  // namespace engine
