#include "content/scenes/PlayScene.h"

#include "content/data/RideData.h"
#include "content/scenes/RideHud.h"
#include "content/scenes/RideWorld.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundMAnager.h"
#include "game/results/PlayGamesHandler.h"
#include "game/ride/GameManager.h"

namespace content {

void BuildPlayScene() {
  const RideData data = LoadRideData();

  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();

  // The app-wide services live across scenes once made; a ride started straight from the command
  // line brings its own, and a copy arriving with a later scene removes itself.
  engine::GameObject::Create("SoundManager")->AddComponent<game::SoundMAnager>();
  engine::GameObject::Create("PlayGamesHandler")->AddComponent<game::PlayGamesHandler>();

  BuildRideWorld(*gm, data);
  BuildRideHud(*gm, data);
}

}  // namespace content
