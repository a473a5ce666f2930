#pragma once
// The first scene of the app: a title card held for a fixed time, then the garage. The wait is
// counted in whole seconds (five of them) and a short pause follows before the garage starts
// loading, about 5.8 s in all; a tap never cuts it short.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
struct AsyncOperation;
}

namespace game {

class SplashHandler : public engine::Behaviour {
  LS_BEHAVIOUR(SplashHandler)

 public:
  static void Reflect(engine::Reflector<SplashHandler>& r);

  static inline SplashHandler* instance = nullptr;
  static constexpr int kGarageScene = 1;
  static constexpr int kWaitCount = 5;  // one-second waits
  static constexpr float kBeforeLoadSeconds = 0.8f;

  std::shared_ptr<engine::AsyncOperation> async;  // the garage's load, once begun

  void Start() override;
  void OnDestroy() override;

  engine::Routine LoadALevel(int levelName);

  // Seconds waited so far (0 to kWaitCount), for the title card's read-out and for tests.
  int count() const { return count_; }

 private:
  engine::Routine WaitForSplash();

  int count_ = 0;
};

}  // namespace game
