#include "content/scenes/Scenes.h"

#include <fmt/format.h>

#include "content/scenes/PlayScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace content {

void RegisterScenes() {
  // 0 (splash) and 1 (the garage, "ShowCase") join when their scenes are built.
  engine::SceneManager::Register(kPlaySceneIndex, kPlaySceneName, BuildPlayScene);
}

std::string DemoReport() {
  return fmt::format("{{\"frame\":{},\"time\":{:.2f},\"hash\":\"{:016x}\"}}", engine::Time::frameCount,
                     engine::Time::time, engine::Engine::Current()->StateHash());
}

}  // namespace content
