#include "content/scenes/HomeScene.h"

#include "content/data/RideData.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/TitleCard.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/shell/Home.h"
#include "game/shell/Scriptablew.h"

namespace content {

void BuildHomeScene() {
  using namespace ui;
  const RideData data = LoadRideData();
  // A start screen the app can open on, so it brings the survivors as the splash does.
  BuildSurvivors();

  GameObject* home = GameObject::Create("Home");
  home->AddComponent<game::Home>();
  home->AddComponent<game::Scriptablew>();

  BuildTitleStage(data);
  GameObject* canvas = TitleCanvas(data.hud);
  engine::Button* start = TextButton("StartBtn", canvas, kBottomLeft, vec2(70, 90), vec2(320, 96),
                                     "START", 44, data.hud.accent, Color(0.08f, 0.08f, 0.1f, 1.0f));
  OnClick(start, home, "ClickOnStart");
  BuildFader(canvas);
}

}  // namespace content
