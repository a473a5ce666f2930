#include "content/scenes/Scenes.h"

#include <fmt/format.h>

#include "content/scenes/HomeScene.h"
#include "content/scenes/PlayScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/garage/GarageScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace content {

void RegisterScenes() {
  // The app opens on 0; 3 is a start screen no scene loads, reached only from the command line.
  engine::SceneManager::Register(kSplashSceneIndex, kSplashSceneName, BuildSplashScene);
  engine::SceneManager::Register(kGarageSceneIndex, kGarageSceneName, BuildGarageScene);
  engine::SceneManager::Register(kPlaySceneIndex, kPlaySceneName, BuildPlayScene);
  engine::SceneManager::Register(kHomeSceneIndex, kHomeSceneName, BuildHomeScene);
}

std::string DemoReport() {
  return fmt::format("{{\"frame\":{},\"time\":{:.2f},\"hash\":\"{:016x}\"}}",
                     engine::Time::frameCount, engine::Time::time,
                     engine::Engine::Current()->StateHash());
}

}  // namespace content
