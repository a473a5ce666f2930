/*
 * Sets the display options on start and loads the garage scene when the button is pressed. `async`
 * both holds the load and marks it as begun: LoadALevel sets it, ClickOnStart tests it and
 * "loading" reports it.
 */
#include "game/shell/Home.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {

void Home::Start() {
  engine::Application::vSyncCount = 0;
  engine::Application::antiAliasing = 0;
  engine::Application::screenNeverSleeps = true;
}

void Home::ClickOnStart() {
  // A second press while the garage loads would only ask for the same load again.
  if (async) return;
  StartCoroutine(LoadALevel(kGarageScene));
}

engine::Routine Home::LoadALevel(int levelName) {
  engine::Log::Info("home: loading scene {}", levelName);
  async = engine::SceneManager::LoadSceneAsync(levelName);
  // The wait uses a raw pointer, so `async` must keep the operation alive until isDone is true.
  const engine::AsyncOperation* load = async.get();
  co_await engine::Until{[load] { return load->isDone; }};
}

void Home::Reflect(engine::Reflector<Home>& r) {
  r.Method("ClickOnStart", &Home::ClickOnStart).Computed("loading", [](const Home& h) {
    return engine::Value(h.async != nullptr);
  });
}

}  // namespace game
