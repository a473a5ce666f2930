#pragma once
// The ride scene as the benchmarks start it: as a fresh run of the game starts it, then ridden to
// speed. Header only, as every .cpp in bench/ is a program of its own.
#include <memory>

#include "app/startup/ServiceStartup.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/profile/Profile.h"
#include "game/ride/BikeHandler.h"
#include "game/ride/GameManager.h"
#include "game/shared/Constant.h"
#include "game/shared/ProfileKeys.h"
#include "platform/headless/HeadlessDriver.h"

namespace bench {

// The ride scene, loaded headless as the game loads it, under the designer values, the
// benchmarks' seed and a profile that has ridden before (so no question about the controls). The
// profile is the caller's to open or close first; nothing is stepped after the load.
struct RideScene {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::HeadlessDriver> driver;
  game::GameManager* gm = nullptr;

  void Load() {
    game::Constant::ResetToInitialValues();
    engine::Random::Seed(2024);
    engine::Profile::SetString(game::ProfileKeys::FirstTimeStartGme,
                               game::ProfileKeys::NotFirstTimeValue);
    engine = std::make_unique<engine::Engine>();
    app::StartServices(*engine);
    driver = std::make_unique<platform::HeadlessDriver>(*engine);
    content::RegisterScenes();
    auto load = engine::SceneManager::LoadSceneAsync(content::kPlaySceneIndex);
    driver->WaitFor(*load, 300);
    gm = engine::GameObject::Find("GameManager")->GetComponent<game::GameManager>();
  }

  // Steps the frames of the countdown with `step`, then opens the throttle. The bike loses its
  // contact with the traffic, so the frames measured are of riding through it, not of crashing.
  template <class Step>
  void RideThrough(Step&& step) {
    for (int i = 0; i < 200 && gm->presentstate != game::GameManager::PlayerStates::move; ++i)
      step();
    if (engine::Transform* contact = gm->BH->transform()->Find("BikeCollider"))
      for (auto* c : contact->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
    gm->AccelaratorEnter();
  }
};

}  // namespace bench
