#include "content/scenes/Scenes.h"

#include <fmt/format.h>

#include "content/scenes/PlayScene.h"
#include "content/scenes/RideMenuScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace content {

void RegisterScenes() {
  // 0 (splash) joins when its scene is built; 1 is a stand-in until the garage is.
  engine::SceneManager::Register(kRideMenuSceneIndex, kRideMenuSceneName, BuildRideMenuScene);
  engine::SceneManager::Register(kPlaySceneIndex, kPlaySceneName, BuildPlayScene);
}

std::string DemoReport() {
  return fmt::format("{{\"frame\":{},\"time\":{:.2f},\"hash\":\"{:016x}\"}}",
                     engine::Time::frameCount, engine::Time::time,
                     engine::Engine::Current()->StateHash());
}

}  // namespace content
