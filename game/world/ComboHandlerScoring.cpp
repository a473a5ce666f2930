// Close passes: the scoring half of the car's nose sensor.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/GPGSIds.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/world/ComboHandler.h"
#include "game/world/TrafficCarHandle.h"

namespace game {

namespace {

namespace Log = engine::Log;

// A combo lives this long after its last close pass.
constexpr float kComboSeconds = 5.0f;
constexpr int kPointsPerComboStep = 100;

// The speed bands of the overtake achievements, fastest first: a pass counts in every band it
// reaches, and each band's achievement unlocks when its per-ride count reaches the target.
struct Band {
  float speed;
  int GameManager::*counter;
  int target;
  const std::string* achievement;
};
const Band kBands[] = {
    {240.0f, &GameManager::Overatake_Over_240, 200, &GPGSIds::achievement_the_impossible_speed},
    {200.0f, &GameManager::Overatake_Over_200, 150, &GPGSIds::achievement_die_speed},
    {160.0f, &GameManager::Overatake_Over_160, 80, &GPGSIds::achievement_approximately_speed},
    {130.0f, &GameManager::Overatake_Over_130, 50, &GPGSIds::achievement_almost_there},
    {100.0f, &GameManager::Overatake_Over_100, 30, &GPGSIds::achievement_deadly_speed},
};

TrafficCarHandle* CarOfSensor(const engine::GameObject* sensor) {
  engine::Transform* parent = sensor->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<TrafficCarHandle>() : nullptr;
}

}  // namespace

void ComboHandler::Start() {
  const PlayGamesHandler* services = PlayGamesHandler::Instance;
  Overtake_over_240 = services && services->Overtaka_over_240;
}

int ComboHandler::ComboValue(int obj) const {
  return std::min(kPointsPerComboStep * obj, Constant::MaxComboVal);
}

void ComboHandler::OnTriggerEnter(engine::Collider& collider) {
  if (!collider.gameObject()->CompareTag("DestroyCollider")) return;
  GameManager* gm = GameManager::instance;
  // Close passes only count at high speed, and each car only once until it is recycled. They
  // count only while riding: a car that meets the zone in the very step the bike crashed into
  // another would add a pass to a run that is already over and being banked.
  if (!gm || !gm->HighSpeedFlag || gm->presentstate != GameManager::PlayerStates::move) return;
  TrafficCarHandle* car = CarOfSensor(gameObject());
  if (!car || !car->ComboFlag) return;

  if (SoundMAnager* sound = SoundMAnager::instance) sound->BikePassSoundPlay();
  car->ComboFlag = false;

  if (!gm->Combo_flag) {
    gm->Combo_flag = true;
    if (gm->ComboGreenLine) gm->ComboGreenLine->SetEnabled(true);
  }
  // The line drains again from full with every pass.
  if (gm->ComboGreenLine) gm->ComboGreenLine->Play("ComboGreenLineAni");

  gm->Combo += 1;
  gm->totalCombo += 1;
  gm->ComboTime = kComboSeconds;
  const int points = ComboValue(gm->Combo);
  gm->Score += static_cast<float>(points);
  ShowComboPopUp(points);
  if (gm->ComboX_text) gm->ComboX_text->text = std::to_string(gm->Combo) + "X";
  if (gm->Combo == kComboLabelFrom && gm->ComboLabel) {
    gm->ComboLabel->SetEnabled(true);
    gm->ComboLabel->Play("LeftSideElementEnable");
  }
  if (Overtake_over_240 && BikeHandler::instance)
    unlockOvertakeAchievements(BikeHandler::instance->BikeSpeed);
}

void ComboHandler::ShowComboPopUp(int points) {
  const GameManager* gm = GameManager::instance;
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!gm->ComboTextTemplate || !canvas) {
    Log::Warn("ride: no combo popup template or no \"Canvas\"; +{} not shown", points);
    return;
  }
  // Laid out on the canvas as the template is, wherever the template itself stands.
  engine::GameObject* popup = engine::Instantiate(gm->ComboTextTemplate, canvas->transform());
  if (!popup) return;
  if (auto* text = popup->GetComponentInChildren<engine::Text>(true))
    text->text = "+" + std::to_string(points);
  // The points stop growing at the cap; a badge says the pass was worth the most there is.
  if (engine::Transform* badge = popup->transform()->Find("MaxBadge"))
    badge->gameObject()->SetActive(points >= Constant::MaxComboVal);
  if (auto* animator = popup->GetComponent<engine::Animator>()) animator->SetEnabled(true);
}

void ComboHandler::unlockOvertakeAchievements(float obj) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  for (const Band& band : kBands)
    if (obj >= band.speed) gm->*band.counter += 1;
  UnlockPerticulerAchievement();
}

void ComboHandler::UnlockPerticulerAchievement() {
  const GameManager* gm = GameManager::instance;
  PlayGamesHandler* services = PlayGamesHandler::Instance;
  if (!gm || !services) return;
  // Exactly at the target, so each achievement is asked for once per ride.
  for (const Band& band : kBands)
    if (gm->*band.counter == band.target) services->UnlockAchievement(*band.achievement);
}

}  // namespace game
