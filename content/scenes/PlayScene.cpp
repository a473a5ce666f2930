#include "content/scenes/PlayScene.h"

#include "content/data/RideData.h"
#include "content/scenes/RideHud.h"
#include "content/scenes/RideWorld.h"
#include "content/scenes/Survivors.h"
#include "engine/core/GameObject.h"
#include "game/ride/Autopilot.h"
#include "game/ride/GameManager.h"

namespace content {

void BuildPlayScene() {
  const RideData data = LoadRideData();

  // The app-wide services live across scenes once made; a ride started straight from the command
  // line brings its own, and a copy arriving with a later scene removes itself. They come first so
  // they have started before the ride controller asks them for anything.
  BuildSurvivors();

  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();

  // The demonstration's rider, only when the app asks for one. Made before the bike is spawned,
  // so each physics step it steers before the bike reads the tilt.
  if (game::Autopilot::requested.enabled) gm->gameObject()->AddComponent<game::Autopilot>();

  BuildRideWorld(*gm, data);
  BuildRideHud(*gm, data);
}

}  // namespace content
