#include "game/ride/SpeedCues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ExactMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/RideCameraFeel.h"

namespace game {

namespace {

constexpr float kGoldenTurn = 2.39996323f;  // radians: spreads the streaks evenly round the view
// Out from the middle, as a share of the half-diagonal: streaks start here and leave the screen.
constexpr float kInner = 0.7f;
constexpr float kOuter = 1.3f;
constexpr float kFocusHeight = 0.35f;  // share of the half-height above the middle

void SetAlpha(engine::Image* img, float a) {
  if (!img) return;
  img->color.a = a;
  img->gameObject()->SetActive(a > 0.004f);
}

}  // namespace

float SpeedCues::StreakStrength(float speed, float topSpeed) const {
  const float span = std::max(topSpeed - streaksFromSpeed, 1.0f);
  return std::clamp((speed - streaksFromSpeed) / span, 0.0f, 1.0f);
}

void SpeedCues::Start() {
  along_.resize(Streaks.size());
  for (size_t i = 0; i < along_.size(); ++i)
    along_[i] = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
  for (engine::Image* s : Streaks) SetAlpha(s, 0.0f);
  SetAlpha(BoostVignette, 0.0f);
  SetAlpha(BoostButtonGlow, 0.0f);
}

void SpeedCues::Update() {
  const float dt = engine::Time::deltaTime;
  const GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  const bool riding = gm && bike && gm->presentstate == GameManager::PlayerStates::move;
  const float speed = riding ? bike->BikeSpeed : 0.0f;
  MoveStreaks(dt, riding ? StreakStrength(speed, Constant::maxBikeSpeed) : 0.0f, speed);
  ShowBoost(dt);
}

void SpeedCues::MoveStreaks(float dt, float strength, float speed) {
  if (placed_.size() != Streaks.size()) placed_.assign(Streaks.size(), Placed{});
  // The streaks share one full-screen holder: its size is worked out once a frame.
  const engine::RectTransform* lastArea = nullptr;
  glm::vec2 half(0.0f);
  for (size_t i = 0; i < Streaks.size(); ++i) {
    engine::Image* s = Streaks[i];
    if (!s) continue;
    if (strength <= 0.0f) {
      SetAlpha(s, 0.0f);
      continue;
    }
    Placed& p = placed_[i];
    const engine::Transform* holder = s->transform()->parent();
    if (p.image != s || p.holder != holder) {
      p = Placed{};
      p.image = s;
      p.holder = holder;
      p.rect = s->gameObject()->GetComponent<engine::RectTransform>();
      p.area =
          p.rect && holder ? holder->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
      const float angle = static_cast<float>(i) * kGoldenTurn;
      p.dir = glm::vec2(engine::ExactMath::Cos(angle), engine::ExactMath::Sin(angle));
    }
    if (!p.area) continue;
    // Faster bikes, faster streaks; each streak loops out from the inner edge of the band.
    along_[i] += dt * (0.9f + speed / 160.0f) * (1.0f + 0.3f * static_cast<float>(i % 3));
    if (along_[i] >= 1.0f) along_[i] -= 1.0f;
    const glm::vec2 dir = p.dir;
    if (p.area != lastArea) {
      half = p.area->size() * 0.5f;
      lastArea = p.area;
    }
    // Along a ray from the middle, measured so the band hugs the screen's own shape.
    const float reach = glm::length(half);
    const float r = (kInner + (kOuter - kInner) * along_[i]) * reach;
    // From the road's vanishing point, a little above the middle of the screen.
    const glm::vec2 from(0.0f, half.y * kFocusHeight);
    p.rect->anchoredPosition = from + glm::vec2(dir.x * r * half.x, dir.y * r * half.y) / reach;
    // The turn follows from the direction and the screen's shape, which seldom change.
    if (!p.turned || p.turnedFor != half) {
      p.turn = engine::Transform::Euler(glm::vec3(
          0.0f, 0.0f, glm::degrees(engine::ExactMath::Atan2(dir.y * half.y, dir.x * half.x))));
      p.turnedFor = half;
      p.turned = true;
    }
    s->transform()->localRotation = p.turn;
    // Fading in from the inner edge and out at the screen's edge.
    const float life = along_[i];
    const float fade = std::min(life * 4.0f, 1.0f) * std::min((1.0f - life) * 3.0f, 1.0f);
    SetAlpha(s, streakAlpha * strength * fade);
  }
}

void SpeedCues::ShowBoost(float dt) {
  const float target = Boosting() ? 1.0f : 0.0f;
  const float step = std::clamp(fadeRate * dt, 0.0f, 1.0f);
  boost_ += (target - boost_) * step;
  if (std::abs(boost_ - target) < 0.002f) boost_ = target;
  SetAlpha(BoostVignette, vignetteAlpha * boost_);
  SetAlpha(BoostButtonGlow, 0.9f * boost_);
  if (BoostButtonPlate) BoostButtonPlate->color = glm::mix(buttonIdle, buttonLit, boost_);
}

void SpeedCues::Reflect(engine::Reflector<SpeedCues>& r) {
  r.Field("streaksFromSpeed", &SpeedCues::streaksFromSpeed)
      .Field("streakAlpha", &SpeedCues::streakAlpha)
      .Field("vignetteAlpha", &SpeedCues::vignetteAlpha)
      .Field("fadeRate", &SpeedCues::fadeRate)
      .Computed("boostGlow", [](const SpeedCues& c) -> engine::Value { return c.boostGlow(); });
}

}  // namespace game
