#include "game/world/BoostHandler.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/profile/Profile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Amounts.h"
#include "game/shared/ProfileKeys.h"

namespace game {

namespace {

using engine::Random;

// The pickup waits this many whole seconds (top exclusive) before it may move ahead again.
constexpr int kRepeatMin = 15;
constexpr int kRepeatEnd = 30;
// It moves once it is this far behind the bike, to this range ahead of it (top exclusive).
constexpr float kBehindBike = 10.0f;
constexpr int kAheadMin = 150;
constexpr int kAheadEnd = 200;

int DrawRepeatTime() { return Random::Range(kRepeatMin, kRepeatEnd); }

}  // namespace

void BoostHandler::Start() { boostRepeatTime = static_cast<float>(DrawRepeatTime()); }

void BoostHandler::Update() {
  const BikeHandler* bike = BikeHandler::instance;
  if (!bike) return;
  const float bikeZ = bike->transform()->position().z;
  if (boostRepeatTime <= 0.0f && transform()->position().z <= bikeZ - kBehindBike) {
    MoveAhead(bikeZ);
    return;
  }
  // Keeps falling below zero while the pickup still lies ahead of that line.
  boostRepeatTime -= engine::Time::deltaTime;
}

void BoostHandler::MoveAhead(float bikeZ) {
  boostRepeatTime = static_cast<float>(DrawRepeatTime());
  BoostTakeFlag = true;
  const GameManager* gm = GameManager::instance;
  glm::vec3 p = transform()->position();
  if (gm && !gm->Trafiic_X_Pos.empty())
    p.x = gm->Trafiic_X_Pos[Random::Range(0, static_cast<int>(gm->Trafiic_X_Pos.size()))];
  p.z = bikeZ + static_cast<float>(Random::Range(kAheadMin, kAheadEnd));
  transform()->SetPosition(p);
}

void BoostHandler::OnTriggerEnter(engine::Collider& other) {
  if (!BoostTakeFlag || !other.gameObject()->CompareTag("DestroyCollider")) return;
  Collect();
}

void BoostHandler::Collect() {
  BoostTakeFlag = false;
  if (SoundMAnager* sound = SoundMAnager::instance) sound->BoostTakeSooundPlay();
  GameManager* gm = GameManager::instance;
  if (!gm) {
    engine::Log::Warn("ride: a boost was collected outside a ride; nothing to add it to");
    return;
  }
  // An empty stock starts a fresh unit; a part-used one keeps its bar.
  if (gm->totalBoost <= 0.0f && gm->BoostFillImg) gm->BoostFillImg->SetFillAmount(1.0f);
  gm->totalBoost += 1.0f;
  // Units in stock, a part-used one counted as one.
  const float whole = std::floor(gm->totalBoost);
  const int units = static_cast<int>(gm->totalBoost) + (gm->totalBoost == whole ? 0 : 1);
  if (gm->totalBoost_text) gm->totalBoost_text->text = std::to_string(units);
  // The stock and the count of pickups land together, with one disk sync between them.
  engine::Profile::Transaction([gm] {
    engine::Profile::SetFloat(ProfileKeys::Nose, gm->totalBoost);
    engine::Profile::SetInt(ProfileKeys::TotalNose,
                            Amounts::Add(engine::Profile::GetInt(ProfileKeys::TotalNose, 0), 1));
  });
}

void BoostHandler::Reflect(engine::Reflector<BoostHandler>& r) {
  r.Field("boostRepeatTime", &BoostHandler::boostRepeatTime)
      .Field("BoostTakeFlag", &BoostHandler::BoostTakeFlag);
}

}  // namespace game
