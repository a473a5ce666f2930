/*
 * Two chained coroutines lead from the title card to the garage: the one begun in Start counts the
 * waits, then starts the one that loads the scene.
 */
#include "game/shell/SplashHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void SplashHandler::Start() {
  instance = this;
  StartCoroutine(WaitForSplash());
}

void SplashHandler::OnDestroy() {
  // Only the registered object clears the pointer, so destroying an older one cannot unregister
  // its successor.
  if (instance == this) instance = nullptr;
}

engine::Routine SplashHandler::WaitForSplash() {
  while (count_ < kWaitCount) {
    co_await engine::WaitForSeconds{1.0f};
    ++count_;
  }
  StartCoroutine(LoadALevel(kGarageScene));
}

engine::Routine SplashHandler::LoadALevel(int levelName) {
  co_await engine::WaitForSeconds{kBeforeLoadSeconds};
  engine::Log::Info("splash: loading scene {}", levelName);
  async = engine::SceneManager::LoadSceneAsync(levelName);
  // `async` shares ownership of the operation, which keeps this raw pointer valid through the wait
  // below.
  const engine::AsyncOperation* load = async.get();
  co_await engine::Until{[load] { return load->isDone; }};
}

void SplashHandler::Reflect(engine::Reflector<SplashHandler>& r) {
  r.Method("LoadALevel", &SplashHandler::LoadALevel)
      .Computed("count", [](const SplashHandler& s) { return engine::Value(s.count()); })
      .Computed("loading",
                [](const SplashHandler& s) { return engine::Value(s.async != nullptr); });
}

}  // namespace game
