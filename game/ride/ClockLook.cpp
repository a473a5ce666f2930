#include "game/ride/ClockLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ExactMath.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/world/TimeIncresHandler.h"

namespace game {

float ClockLook::Beat(float left, float t) {
  if (left >= TimeIncresHandler::kWarnBelow || left <= 0.0f) return 1.0f;
  // From one beat a second at the warning to two a second at the end, and stronger.
  const float urgency = 1.0f - left / TimeIncresHandler::kWarnBelow;
  const float phase = std::fmod(t, 1.0f);
  const float kick = engine::ExactMath::Exp(-phase * 7.0f);
  return 1.0f + (0.1f + 0.15f * urgency) * kick;
}

std::string ClockLook::GainLabel(float seconds) {
  const long whole = std::max(1L, std::lround(seconds));
  return "+" + std::to_string(whole) + " s";
}

void ClockLook::Start() {
  if (auto* rt = gameObject()->GetComponent<engine::RectTransform>())
    baseY_ = rt->anchoredPosition.y;
  if (GainText) GainText->gameObject()->SetActive(false);
}

void ClockLook::Update() {
  const float dt = engine::Time::deltaTime;
  KeepClear();
  const TimeIncresHandler* gate = TimeIncresHandler::instance;
  if (!gate) return;
  Pulse(gate->TimeFOrTimeAttack, dt);
  FollowGate(dt);
}

void ClockLook::KeepClear() {
  auto* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!rt || !KeepClearOf) return;
  const engine::Rect other = engine::ScreenRectOf(KeepClearOf);
  rt->anchoredPosition.y = baseY_;
  const engine::Rect mine = rt->ScreenRect();
  const bool overlaps = mine.xMin() < other.xMax() && other.xMin() < mine.xMax() &&
                        mine.yMin() < other.yMax() && other.yMin() < mine.yMax();
  if (overlaps) rt->anchoredPosition.y = baseY_ - lowGapBelow;
}

void ClockLook::Pulse(float left, float dt) {
  if (!Digits) return;
  const GameManager* gm = GameManager::instance;
  const bool running = gm && gm->presentstate == GameManager::PlayerStates::move;
  if (running) beatTime_ += dt * (1.0f + (left < 5.0f ? 1.0f : 0.0f));
  const float s = running ? Beat(left, beatTime_) : 1.0f;
  Digits->transform()->localScale = glm::vec3(s, s, 1.0f);
}

void ClockLook::FollowGate(float dt) {
  // The gain is worked out by the clock's own refill rule, frame by frame while in the gate.
  const TimeIncresHandler* gate = TimeIncresHandler::instance;
  const GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  const bool riding = gm && gm->presentstate == GameManager::PlayerStates::move;
  const bool inGate = gate->Collide_Flag && riding;
  if (inGate && bike && bike->BikeSpeed > TimeIncresHandler::kRefillSpeed)
    gained_ += TimeIncresHandler::kRefillPerFrame;
  if (wasInGate_ && !inGate && gained_ > 0.0f && GainText) {
    GainText->text = GainLabel(gained_);
    GainText->gameObject()->SetActive(true);
    shown_ = 0.0f;
  }
  if (!inGate) gained_ = 0.0f;
  wasInGate_ = inGate;
  if (shown_ < 0.0f || !GainText) return;
  shown_ += dt;
  // Rises a little and fades in its last half second.
  const float t = shown_ / gainShownFor;
  GainText->color.a = std::clamp((gainShownFor - shown_) / 0.5f, 0.0f, 1.0f);
  GainText->transform()->localScale =
      glm::vec3(1.0f + 0.25f * engine::ExactMath::Exp(-shown_ * 8.0f));
  if (auto* rt = GainText->gameObject()->GetComponent<engine::RectTransform>())
    rt->anchoredPosition.y = 6.0f * t;
  if (shown_ >= gainShownFor) {
    GainText->gameObject()->SetActive(false);
    shown_ = -1.0f;
  }
}

void ClockLook::Reflect(engine::Reflector<ClockLook>& r) {
  r.Field("lowGapBelow", &ClockLook::lowGapBelow)
      .Field("gainShownFor", &ClockLook::gainShownFor)
      .Computed("gain", [](const ClockLook& c) -> engine::Value {
        return c.GainText && c.GainText->gameObject()->activeSelf() ? c.GainText->text
                                                                    : std::string();
      });
}

}  // namespace game
