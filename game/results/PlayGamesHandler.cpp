#include "game/results/PlayGamesHandler.h"

#include "game/shared/ReflectHelpers.h"

namespace game {

void PlayGamesHandler::Awake() {
  if (Instance && Instance != this) engine::GameObject::Destroy(gameObject());
}

void PlayGamesHandler::Start() {
  if (Instance && Instance != this) return;
  Instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PlayGamesHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayGamesHandler::Reflect(engine::Reflector<PlayGamesHandler>& r) {
  r.Computed("Instance", [](const PlayGamesHandler&) { return ObjectOf(Instance); })
      .Field("COntinueAccelration_200_flag", &PlayGamesHandler::COntinueAccelration_200_flag)
      .Field("COntinueAccelration_150_flag", &PlayGamesHandler::COntinueAccelration_150_flag)
      .Field("COntinueAccelration_100_flag", &PlayGamesHandler::COntinueAccelration_100_flag);
}

}  // namespace game
