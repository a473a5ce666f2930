#include "game/shell/TitleRide.h"

#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void TitleRide::Start() {
  if (road) roadStart_ = road->transform()->localPosition;
  if (bike) {
    bikeStart_ = bike->transform()->localPosition;
    bikeTurn_ = bike->transform()->localRotation;
  }
}

void TitleRide::Update() {
  if (camera) {
    const float aspect = camera->aspect();
    float fov = fieldOfView;
    if (aspect > 0.0f && aspect < wideAspect)
      fov = 2.0f *
            engine::ExactMath::Atan(engine::ExactMath::Tan(glm::radians(fieldOfView) * 0.5f) *
                                    wideAspect / aspect) *
            57.29578f;
    camera->fieldOfView = fov;
  }
  const float dt = engine::Time::deltaTime;
  time_ += dt;
  if (road) road->transform()->localPosition = roadStart_ - glm::vec3(0.0f, 0.0f, speed * time_);
  const float spin = wheelRadius > 0.0f ? speed / wheelRadius * dt * 57.29578f : 0.0f;
  for (engine::GameObject* w : wheels)
    if (w) w->transform()->Rotate(glm::vec3(spin, 0.0f, 0.0f));
  if (!bike || weaveSeconds <= 0.0f) return;
  const float phase = engine::ExactMath::Sin(kTwoPi * time_ / weaveSeconds);
  bike->transform()->localPosition = bikeStart_ + glm::vec3(weaveMetres * phase, 0.0f, 0.0f);
  // Leaning into the curve it is drawing: the lean leads the sideways swing by a quarter turn.
  const float lean = -leanDegrees * engine::ExactMath::Cos(kTwoPi * time_ / weaveSeconds);
  bike->transform()->localRotation =
      bikeTurn_ * engine::Transform::Euler(glm::vec3(0.0f, 0.0f, lean));
}

void TitleRide::Reflect(engine::Reflector<TitleRide>& r) {
  r.Field("speed", &TitleRide::speed)
      .Field("wheelRadius", &TitleRide::wheelRadius)
      .Field("weaveMetres", &TitleRide::weaveMetres)
      .Field("weaveSeconds", &TitleRide::weaveSeconds)
      .Field("leanDegrees", &TitleRide::leanDegrees);
}

}  // namespace game
