#include "game/ride/Autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideReport.h"
#include "game/shared/Constant.h"
#include "game/world/TimeIncresHandler.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

using State = GameManager::PlayerStates;

// A lane centre this close counts as the lane the bike or a car is in.
constexpr float kOnLane = 0.3f;
// The bike keeps this much road clear ahead of and behind itself while it crosses a lane.
constexpr float kCrossingMargin = 4.0f;
// Sideways, the bike covers about this much road per second while it changes lines (tilt held at
// kMaxTilt), and then needs a moment to settle.
constexpr float kCrossingSpeed = 30.0f;
constexpr float kSettleSeconds = 0.35f;
constexpr float kMaxTilt = 0.6f;
// Steering buttons are pressed only beyond this error; a press moves the bike about 0.24 a step.
constexpr float kButtonDeadband = 0.13f;
// Settled on its line this closely, the bike may think about the next one.
constexpr float kSettled = 0.15f;
constexpr float kMinSecondsOnALine = 0.8f;
// A better line must be worth this much more than staying.
constexpr float kStickiness = 0.25f;
// Across the road the bike keeps this far from a car's hull (half its contact box and some room
// for leaning), and along it this far while it is level with one.
constexpr float kSideClearance = 0.6f;
constexpr float kAlongsideMargin = 3.0f;
// It looks this far ahead in time for a car on each side of its line at once.
constexpr float kSqueezeHorizon = 2.5f;
constexpr float kSqueezePenalty = 10.0f;
constexpr float kSideHorizon = 0.3f;
// A burst is not started while the bike is still this much above its top speed from the last.
constexpr float kBoostedBy = 20.0f;
// A model rider moves across this much a second per unit of the bike's handling (1.2 stock).
constexpr float kSwervePerHandling = 10.0f;
// The offer is left on screen this long before the autopilot answers it.
constexpr float kOfferReadSeconds = 1.5f;

// The ride's state in the words a player would use. A ride not yet moving is in its countdown
// (or at the first-ride control choice); `pause` also covers the countdown after a resume.
const char* PhaseName(const GameManager& gm) {
  switch (gm.presentstate) {
    case State::move:
      return "riding";
    case State::dead:
      return "crashed";
    case State::gameOver:
      return gm.BrokenGlass && gm.BrokenGlass->activeSelf() ? "crashed" : "run over";
    case State::pause:
      if (gm.PausePanel && gm.PausePanel->gameObject()->activeInHierarchy() &&
          gm.PausePanel->currentState() == "PopUpEnableAnim")
        return "paused";
      [[fallthrough]];
    case State::none:
      return gm.ControllSelectionPanel && gm.ControllSelectionPanel->activeSelf() ? "choosing"
                                                                                  : "countdown";
  }
  return "?";
}

bool Showing(const engine::Animator* animator, const char* state) {
  return animator && animator->enabled() && animator->gameObject()->activeInHierarchy() &&
         animator->currentState() == state;
}

}  // namespace

void Autopilot::Awake() {
  instance = this;
  crashAfter = requested.crashAfter;
  continues = requested.continues;
  RideAs(requested.skill);
  holdX_ = requested.holdX;
  chaseGates_ = requested.chaseGates;
}

void Autopilot::RideAs(RiderSkill skill) {
  // Its own draws start from the ride's seed, so the ride's random source is left alone.
  model_.reset();
  if (skill != RiderSkill::perfect) model_.emplace(TraitsOf(skill), engine::Random::CurrentSeed());
  haveTarget_ = false;
}

void Autopilot::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Every frame: what the ride asks of the rider

void Autopilot::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;

  // A rewarded video runs to its end, then the rider closes it.
  if (closeWatchedAdvert && closeWatchedAdvert()) Event("the video has run to its end; closing it");

  if (gm->ControllSelectionPanel && gm->ControllSelectionPanel->activeSelf()) {
    Event("first ride: choosing the tilt controls");
    gm->ClickOnControll_Tilt(gm->ControllSelectionPanel);
  }

  const State state = gm->presentstate;
  if (static_cast<int>(state) != lastState_) {
    if (state == State::move) {
      Event(totalRiding_ > 0.0f ? "GO again" : "GO");
      riding_ = 0.0f;
      haveTarget_ = false;  // after a continue the bike is wherever it crashed
      pressedAccelerator_ = false;
    }
    if (state == State::gameOver) {
      const bool crashed = gm->BrokenGlass && gm->BrokenGlass->activeSelf();
      if (crashed) {
        ++crashes;
        if (firstCrashAt < 0.0f) firstCrashAt = totalRiding_;
      }
      if (firstRunEndedAt < 0.0f) firstRunEndedAt = totalRiding_;
      const float speed = BikeHandler::instance ? BikeHandler::instance->BikeSpeed : 0.0f;
      if (!finishing_)
        Event(fmt::format("{} after {:.1f} s of riding (speed {:.0f})",
                          crashed ? "crash" : "the run timed out", totalRiding_, speed));
      boosting_ = 0.0f;
      offerShownFor_ = 0.0f;
    }
    lastState_ = static_cast<int>(state);
  }

  if (state == State::move)
    Ride(*gm);
  else if (state == State::gameOver)
    AtGameOver(*gm);

  if (!reportedResults_ && RunOver()) {
    reportedResults_ = true;
    Event("results counted: " + ResultsLine());
  }
}

void Autopilot::Ride(GameManager& gm) {
  BikeHandler* bike = BikeHandler::instance;
  if (!bike) return;
  const float dt = engine::Time::deltaTime;
  riding_ += dt;
  totalRiding_ += dt;
  if (!gm.flag_For_AccelaratorDown || !pressedAccelerator_) {
    gm.AccelaratorEnter();
    pressedAccelerator_ = true;
  }

  ReadTraffic();
  const glm::vec3 p = bike->transform()->position();
  const float vz = bike->body() ? bike->body()->velocity.z : bike->BikeSpeed * 0.5f;
  const std::vector<float> lines = Lines(gm);
  if (lines.empty()) return;

  if (!haveTarget_) {
    // The nearest line; from a lane centre either neighbour is as near, and neither crosses a lane.
    targetX_ = *std::min_element(lines.begin(), lines.end(), [&](float a, float b) {
      return std::abs(a - p.x) < std::abs(b - p.x);
    });
    steerX_ = targetX_;
    haveTarget_ = true;
    sinceLineChange_ = 0.0f;
  }
  sinceLineChange_ += dt;

  if (crashAfter >= 0.0f && riding_ >= crashAfter) {
    const float target = CrashTarget(p.x, p.z);
    if (!std::isnan(target)) {
      if (targetX_ != target) Event("riding into the car ahead, as asked");
      targetX_ = steerX_ = target;
    }
    return;
  }
  if (!std::isnan(holdX_)) {
    targetX_ = steerX_ = holdX_;
    return;
  }
  if (model_) {
    RideAsModel(gm, p, vz, dt);
    return;
  }

  Boost(gm, dt);
  steerX_ = SteerX(targetX_, p.z, vz);
  const bool squeezed = Squeezed(targetX_, p.z, vz);
  if (!squeezed && (sinceLineChange_ < kMinSecondsOnALine || std::abs(p.x - steerX_) > kSettled))
    return;
  float best = targetX_;
  float bestValue = LineValue(targetX_, p.z) + kStickiness - (squeezed ? kSqueezePenalty : 0.0f);
  for (float line : lines) {
    if (line == targetX_) continue;
    const float value = LineValue(line, p.z) - (Squeezed(line, p.z, vz) ? kSqueezePenalty : 0.0f);
    if (value > bestValue && CrossingIsClear(p.x, line, p.z, vz)) {
      best = line;
      bestValue = value;
    }
  }
  if (best != targetX_) {
    targetX_ = best;
    steerX_ = SteerX(targetX_, p.z, vz);
    sinceLineChange_ = 0.0f;
  }
}

bool Autopilot::Alongside(const Car& car, float bikeZ, float bikeVz, float horizon, float& from,
                          float& to) const {
  // The seconds from now during which the car's hull is level with the bike, within the horizon.
  const float nearEnd = car.zMin - bikeZ - kAlongsideMargin,
              farEnd = car.zMax - bikeZ + kAlongsideMargin;
  const float closing = bikeVz - car.vz;
  if (std::abs(closing) < 1e-3f) {
    if (nearEnd > 0.0f || farEnd < 0.0f) return false;
    from = 0.0f;
    to = horizon;
    return true;
  }
  const float t1 = nearEnd / closing, t2 = farEnd / closing;
  from = std::max(0.0f, std::min(t1, t2));
  to = std::min(horizon, std::max(t1, t2));
  return from <= to;
}

float Autopilot::SteerX(float line, float bikeZ, float bikeVz) const {
  // Between the hulls alongside soon on either side, as near the line as they allow.
  float left = -std::numeric_limits<float>::max(), right = std::numeric_limits<float>::max();
  for (const Car& car : cars_) {
    float from = 0.0f, to = 0.0f;
    if (std::abs(car.x - line) > laneGap_ || !Alongside(car, bikeZ, bikeVz, kSideHorizon, from, to))
      continue;
    if (car.x < line)
      left = std::max(left, car.xMax + kSideClearance);
    else
      right = std::min(right, car.xMin - kSideClearance);
  }
  if (left <= right) return std::clamp(line, left, right);
  return (left + right) * 0.5f;  // too tight for the clearance: the middle of what there is
}

bool Autopilot::Squeezed(float line, float bikeZ, float bikeVz) const {
  // A car on each side of the line at the same moment, with less room between them than the
  // bike needs.
  for (const Car& a : cars_) {
    float aFrom = 0.0f, aTo = 0.0f;
    if (a.x >= line || line - a.x > laneGap_ ||
        !Alongside(a, bikeZ, bikeVz, kSqueezeHorizon, aFrom, aTo))
      continue;
    for (const Car& b : cars_) {
      float bFrom = 0.0f, bTo = 0.0f;
      if (b.x <= line || b.x - line > laneGap_ ||
          !Alongside(b, bikeZ, bikeVz, kSqueezeHorizon, bFrom, bTo))
        continue;
      if (aFrom <= bTo && bFrom <= aTo && b.xMin - a.xMax < 2.0f * kSideClearance) return true;
    }
  }
  return false;
}

void Autopilot::Boost(GameManager& gm, float dt) {
  sinceBoost_ += dt;
  if (boosting_ > 0.0f) {
    boosting_ -= dt;
    if (boosting_ <= 0.0f || gm.totalBoost <= 0.0f) {
      gm.BoostExit();
      boosting_ = 0.0f;
      sinceBoost_ = 0.0f;
    }
    return;
  }
  const BikeHandler* bike = BikeHandler::instance;
  // From the top speed, and not again before the last burst has mostly worn off.
  const float top = Constant::maxBikeSpeed;
  if (sinceBoost_ < boostEvery || gm.totalBoost < 1.0f || !bike || bike->BikeSpeed < top - 1.0f ||
      bike->BikeSpeed > top + kBoostedBy)
    return;
  gm.BoostEnter();
  if (gm.flag_For_Boost) boosting_ = boostFor;
}

void Autopilot::RideAsModel(GameManager& gm, const glm::vec3& at, float vz, float dt) {
  const BikeHandler& bike = *BikeHandler::instance;
  ModelRider::Bike seen;
  seen.x = at.x;
  seen.z = at.z;
  seen.vz = vz;
  seen.speed = bike.BikeSpeed;
  seen.topSpeed = Constant::maxBikeSpeed;
  // A rider swerves well within what the bike can: a sharper bike, a quicker swerve.
  seen.swerveSpeed = kSwervePerHandling * Constant::HandlingLimit;
  if (bike.limits.size() >= 2) seen.minX = bike.limits[0], seen.maxX = bike.limits[1];
  std::optional<SeenCar> gate;
  const TimeIncresHandler* clock = TimeIncresHandler::instance;
  if (chaseGates_ && gm.GameMode == 2 && clock && clock->gameObject()->activeInHierarchy())
    if (const auto* box = clock->gameObject()->GetComponent<engine::BoxCollider>()) {
      const engine::Bounds b = box->bounds();
      gate = SeenCar{};
      gate->x = clock->transform()->position().x;
      gate->xMin = b.min.x, gate->xMax = b.max.x, gate->zMin = b.min.z, gate->zMax = b.max.z;
      // The gate counts the bike's pick-up zone inside it, not the bike itself.
      const engine::Transform* zone = bike.transform()->Find("DestroyCollider");
      const auto* zoneBox =
          zone ? zone->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
      if (zoneBox) {
        const glm::vec3 half = zoneBox->bounds().Extents();
        gate->xMin -= half.x, gate->xMax += half.x, gate->zMin -= half.z, gate->zMax += half.z;
      }
    }
  model_->SeeGate(gate);
  model_->Ride(totalRiding_, dt, seen, cars_);
  targetX_ = model_->aimX();
  steerX_ = model_->steerX();

  if (model_->braking() != gm.flag_For_Break) {
    if (model_->braking()) {
      if (boosting_ > 0.0f) gm.BoostExit();
      boosting_ = 0.0f;
      gm.BreakEnter();
    } else {
      gm.BreakExit();
    }
  }
  if (boosting_ > 0.0f) {
    boosting_ -= dt;
    if (boosting_ <= 0.0f || gm.totalBoost <= 0.0f) {
      gm.BoostExit();
      boosting_ = 0.0f;
    }
  } else if (model_->startsBoost() && !gm.flag_For_Break && gm.totalBoost >= 1.0f) {
    gm.BoostEnter();
    if (gm.flag_For_Boost) boosting_ = ModelRider::kBurst;
  }
}

void Autopilot::AtGameOver(GameManager& gm) {
  if (!Showing(gm.ContinuePanle, "PanelEnableAnim") || !gm.FlagForClickNoThanks) {
    offerShownFor_ = 0.0f;
    return;
  }
  if (offerShownFor_ == 0.0f) Event("continue offered");
  offerShownFor_ += engine::Time::deltaTime;
  if (offerShownFor_ < kOfferReadSeconds) return;
  offerShownFor_ = 0.0f;
  if (continues > 0) {
    --continues;
    Event("watching the video to continue");
    gm.ClickOnWatchVideo();
  } else {
    Event("no thanks");
    gm.ClickOnNoThanks();
  }
}

// ---------------------------------------------------------------------------------------------
// Every physics step: steering towards the chosen line

void Autopilot::FixedUpdate() {
  const GameManager* gm = GameManager::instance;
  const BikeHandler* bike = BikeHandler::instance;
  if (!gm || !bike || gm->presentstate != State::move || !haveTarget_) return;
  const float error = steerX_ - bike->transform()->position().x;
  if (Constant::Controle != 0) {
    GameManager* rider = GameManager::instance;
    if (error > kButtonDeadband)
      rider->MoveRight();
    else if (error < -kButtonDeadband)
      rider->MoveLeft();
    else
      rider->ExitLeftRight();
    return;
  }
  // The bike moves sideways by tilt x handling each physics step: half the error at a time.
  const float handling = std::max(Constant::HandlingLimit, 0.1f);
  glm::vec3 a = engine::Input::acceleration;
  a.x = std::clamp(0.5f * error / handling, -kMaxTilt, kMaxTilt);
  engine::Input::SetAcceleration(a);
}

// ---------------------------------------------------------------------------------------------
// Reading the road

void Autopilot::ReadTraffic() {
  cars_.clear();
  const BikeHandler* bike = BikeHandler::instance;
  if (!bike) return;
  for (size_t i = 0; i < bike->TrafficCar.size(); ++i) {
    const engine::GameObject* obj = bike->TrafficCar[i];
    if (!obj || obj->isDestroyed() || !obj->activeInHierarchy()) continue;
    const CarParts& parts = PartsOf(i, *obj);
    Car car;
    const glm::vec3 at = obj->transform()->position();
    car.x = at.x;
    car.xMin = car.xMax = car.x;
    car.zMin = car.zMax = at.z;
    if (parts.hull) {
      const engine::Bounds b = parts.hull->bounds();
      car.xMin = b.min.x;
      car.xMax = b.max.x;
      car.zMin = b.min.z;
      car.zMax = b.max.z;
    }
    if (parts.body) car.vz = parts.body->velocity.z;
    if (parts.handle) car.countable = parts.handle->ComboFlag;
    cars_.push_back(car);
  }
}

// Whether `now` is the object remembered as `then`, with as many components as then. Components
// are only ever added to an object, so it then has the same ones.
bool Autopilot::CarParts::Same(const engine::GameObject* now, const engine::GameObject* then,
                               unsigned long serial, size_t components) {
  if (now != then) return false;
  return !now || (now->serial() == serial && now->components().size() == components);
}

const Autopilot::CarParts& Autopilot::PartsOf(size_t index, const engine::GameObject& car) {
  if (parts_.size() <= index) parts_.resize(index + 1);
  CarParts& parts = parts_[index];
  if (!CarParts::Same(&car, parts.car, parts.serial, parts.components)) {
    parts = CarParts{};
    parts.car = &car;
    parts.serial = car.serial();
    parts.components = car.components().size();
    parts.body = car.GetComponent<engine::Rigidbody>();
    parts.handle = car.GetComponent<TrafficCarHandle>();
  }
  // The hull is a child, and children come and go: it is looked up by name every time, its box
  // only when the hull is another object.
  const engine::Transform* at = car.transform()->Find("Destroy");
  const engine::GameObject* hull = at ? at->gameObject() : nullptr;
  if (!CarParts::Same(hull, parts.hullObject, parts.hullSerial, parts.hullComponents)) {
    parts.hullObject = hull;
    parts.hullSerial = hull ? hull->serial() : 0;
    parts.hullComponents = hull ? hull->components().size() : 0;
    parts.hull = hull ? hull->GetComponent<engine::BoxCollider>() : nullptr;
  }
  return parts;
}

std::vector<float> Autopilot::Lines(const GameManager& gm) {
  std::vector<float> lanes = gm.Trafiic_X_Pos;
  std::sort(lanes.begin(), lanes.end());
  std::vector<float> lines;
  for (size_t i = 1; i < lanes.size(); ++i) {
    lines.push_back((lanes[i - 1] + lanes[i]) * 0.5f);
    laneGap_ = i == 1 ? lanes[i] - lanes[i - 1] : std::min(laneGap_, lanes[i] - lanes[i - 1]);
  }
  return lines;
}

float Autopilot::LineValue(float line, float bikeZ) const {
  // Countable cars in the two lanes either side of the line, nearer ones worth more.
  float value = 0.0f;
  for (const Car& car : cars_) {
    const float dz = car.zMin - bikeZ;
    if (!car.countable || dz < 2.0f || dz > lookAhead) continue;
    if (std::abs(car.x - line) > laneGap_ * 0.75f) continue;
    value += 1.0f / (1.0f + dz / 50.0f);
  }
  return value;
}

bool Autopilot::CrossingIsClear(float fromX, float toX, float bikeZ, float bikeVz) const {
  const float lo = std::min(fromX, toX), hi = std::max(fromX, toX);
  const float seconds = (hi - lo) / kCrossingSpeed + kSettleSeconds;
  for (const Car& car : cars_) {
    // Cars in lanes the bike passes over; not one it starts from (after a continue it may sit
    // on a lane centre and can only leave it).
    if (car.x <= lo || car.x >= hi || std::abs(car.x - fromX) < kOnLane) continue;
    const float closing = bikeVz - car.vz;
    const float nearEnd = car.zMin - bikeZ, farEnd = car.zMax - bikeZ;
    const float sweptMin = std::min(nearEnd, nearEnd - closing * seconds);
    const float sweptMax = std::max(farEnd, farEnd - closing * seconds);
    if (sweptMin < kCrossingMargin && sweptMax > -kCrossingMargin) return false;
  }
  return true;
}

float Autopilot::CrashTarget(float bikeX, float bikeZ) const {
  float best = std::numeric_limits<float>::quiet_NaN();
  float bestDz = std::numeric_limits<float>::max();
  for (const Car& car : cars_) {
    const float dz = car.zMin - bikeZ;
    if (dz < 8.0f || dz > 90.0f || std::abs(car.x - bikeX) > 4.0f) continue;
    if (dz < bestDz) {
      bestDz = dz;
      best = car.x;
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Reports

float Autopilot::Clock() const { return static_cast<float>(engine::Time::time); }

void Autopilot::Event(const std::string& text) {
  events_.push_back(fmt::format("{:6.1f} s  {}", Clock(), text));
  engine::Log::Info("autopilot: {}", text);
}

std::vector<std::string> Autopilot::TakeEvents() {
  std::vector<std::string> out;
  out.swap(events_);
  return out;
}

std::string Autopilot::ReportLine() const {
  const GameManager* gm = GameManager::instance;
  if (!gm) return fmt::format("{:6.1f} s  no ride", Clock());
  const float speed = BikeHandler::instance ? BikeHandler::instance->BikeSpeed : 0.0f;
  const engine::Camera* cam = engine::Camera::main();
  return fmt::format(
      "{:6.1f} s  {:<8}  speed {:3.0f}  km {:5.2f}  score {:6.0f}  combo {:2d}  overtakes {:3d}  "
      "fov {:4.1f}",
      Clock(), PhaseName(*gm), speed, gm->totalDistance, gm->Score, gm->Combo, gm->totalCombo,
      cam ? cam->fieldOfView : 0.0f);
}

std::string Autopilot::ResultsLine() const { return RideResultsLine(); }

void Autopilot::FinishRun() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->presentstate != State::move) return;
  // Ended as a run ends on the road, so the stretch of high speed (or of the oncoming lanes) still
  // open counts, as it would at a crash; a pause would bank the run without it.
  Event("time is up: ending the run");
  finishing_ = true;
  if (boosting_ > 0.0f) gm->BoostExit();
  gm->GameOver(0);
}

bool Autopilot::RunOver() const {
  const GameManager* gm = GameManager::instance;
  // The panel's animator may have moved on to its new-best label by then.
  return gm && gm->presentstate == State::gameOver && gm->GameOverPanel &&
         gm->GameOverPanel->enabled() && gm->TotalCoinText &&
         gm->TotalCoinText->text == "+" + std::to_string(gm->total_sum);
}

void Autopilot::Reflect(engine::Reflector<Autopilot>& r) {
  r.Field("crashAfter", &Autopilot::crashAfter)
      .Field("continues", &Autopilot::continues)
      .Field("lookAhead", &Autopilot::lookAhead)
      .Field("boostEvery", &Autopilot::boostEvery)
      .Field("boostFor", &Autopilot::boostFor)
      .Field("firstCrashAt", &Autopilot::firstCrashAt)
      .Field("crashes", &Autopilot::crashes)
      .Field("firstRunEndedAt", &Autopilot::firstRunEndedAt)
      .Method("FinishRun", &Autopilot::FinishRun);
}

}  // namespace game
