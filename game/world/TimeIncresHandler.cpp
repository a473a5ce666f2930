/*
 * Runs the time-attack clock and the gate that refills it. While the ride moves, Update first
 * changes the clock, then shows it, then moves the gate ahead if the camera has passed it. The
 * trigger events set the flag that RunClock reads to add time, and an empty clock ends the run
 * through GameManager.
 */
#include "game/world/TimeIncresHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/NumberFormat.h"

namespace game {

namespace {

using engine::Random;

const engine::Color kClockGreen{0.0f, 1.0f, 0.29803923f, 1.0f};
const engine::Color kClockRed{1.0f, 0.0f, 0.0f, 1.0f};

// Once this far behind the camera the gate moves to 150 plus [100, 600) ahead of the bike.
constexpr float kBehindCamera = 10.0f;
// Together these put the gate 250 to 749 ahead of the bike, in whole steps.
constexpr float kAheadBase = 150.0f;
constexpr int kAheadMin = 100;
constexpr int kAheadEnd = 600;

// Whole seconds with at least two digits, the clock's "00" format.
std::string TwoDigits(float seconds) {
  std::string text = FormatFixed(seconds, 0);
  const bool negative = !text.empty() && text[0] == '-';
  // The zero goes in after a minus sign, so "5" becomes "05" and "-5" becomes "-05".
  if (text.size() - (negative ? 1 : 0) < 2) text.insert(negative ? 1 : 0, "0");
  return text;
}

}  // namespace

// The instance is set here and not in Awake, so it is null to code that runs before this Start.
void TimeIncresHandler::Start() {
  cam = engine::Camera::main();
  instance = this;
}

void TimeIncresHandler::Update() {
  GameManager* gm = GameManager::instance;
  // The clock only runs while the ride moves; paused, counting down or over it stands still.
  if (!gm || gm->presentstate != GameManager::PlayerStates::move) return;
  // The helpers below use GameManager::instance unchecked and rely on the test above.
  RunClock();
  ShowClock();
  LeapAheadOnceBehind();
}

void TimeIncresHandler::RunClock() {
  GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  // Per frame, so the time gained grows with the frames spent inside the gate.
  if (Collide_Flag && bike && bike->BikeSpeed > kRefillSpeed) TimeFOrTimeAttack += kRefillPerFrame;
  // The refill comes first, so a clock at 0 can still be saved inside the gate. The time is taken
  // off after this test, so a clock that runs out now ends the run on the next moving frame: 0.01
  // left minus 0.016 shows as empty first.
  if (TimeFOrTimeAttack <= 0.0f) {
    gm->GameOver(0);
    return;
  }
  TimeFOrTimeAttack -= engine::Time::deltaTime;
  if (gm->TimeForTimeAttacText)
    gm->TimeForTimeAttacText->color = TimeFOrTimeAttack >= kWarnBelow ? kClockGreen : kClockRed;
  // Counts the time ridden, so refills do not affect it.
  totalTime += engine::Time::deltaTime;
}

void TimeIncresHandler::ShowClock() const {
  if (engine::Text* text = GameManager::instance->TimeForTimeAttacText)
    text->text = TwoDigits(TimeFOrTimeAttack);
}

void TimeIncresHandler::LeapAheadOnceBehind() {
  const BikeHandler* bike = BikeHandler::instance;
  if (!cam || !bike) return;
  glm::vec3 p = transform()->position();
  // The gate must be more than 10 behind: with the camera at 100, it stays at 90 and leaps from
  // 89.
  if (p.z >= cam->transform()->position().z - kBehindCamera) return;
  const std::vector<float>& lanes = GameManager::instance->Trafiic_X_Pos;
  // The upper end is excluded, so the index stays within the list; with no lanes the gate keeps
  // its x. The lane is drawn before the distance, and swapping or adding draws would change what a
  // given seed produces.
  if (!lanes.empty()) p.x = lanes[Random::Range(0, static_cast<int>(lanes.size()))];
  p.z = bike->transform()->position().z + kAheadBase +
        static_cast<float>(Random::Range(kAheadMin, kAheadEnd));
  transform()->SetPosition(p);
}

void TimeIncresHandler::OnTriggerEnter(engine::Collider& other) {
  // Other colliders are ignored, so the refill depends on the tagged one alone.
  if (other.gameObject()->CompareTag("DestroyCollider")) Collide_Flag = true;
}

void TimeIncresHandler::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->CompareTag("DestroyCollider")) Collide_Flag = false;
}

void TimeIncresHandler::OnDestroy() {
  // Leaves the pointer alone if a later gate has already replaced it.
  if (instance == this) instance = nullptr;
}

void TimeIncresHandler::Reflect(engine::Reflector<TimeIncresHandler>& r) {
  r.Computed("instance", [](const TimeIncresHandler&) { return engine::ObjectOf(instance); })
      .Field("Collide_Flag", &TimeIncresHandler::Collide_Flag)
      .Field("TimeFOrTimeAttack", &TimeIncresHandler::TimeFOrTimeAttack)
      .Field("totalTime", &TimeIncresHandler::totalTime)
      .Field("cam", &TimeIncresHandler::cam);
}

}  // namespace game
