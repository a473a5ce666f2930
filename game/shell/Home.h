#pragma once
// A plainer start screen than the splash: a start button that loads the garage. Starting here
// also settles the display for the game (no vertical sync, no anti-aliasing, a screen that never
// sleeps). The app opens on the splash; this screen is reached with --scene.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
struct AsyncOperation;
}

namespace game {

class Home : public engine::Behaviour {
  LS_BEHAVIOUR(Home)

 public:
  static void Reflect(engine::Reflector<Home>& r);

  static constexpr int kGarageScene = 1;

  std::shared_ptr<engine::AsyncOperation> async;  // the garage's load, once begun

  void Start() override;

  void ClickOnStart();
  engine::Routine LoadALevel(int levelName);
};

}  // namespace game
