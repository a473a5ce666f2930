#include "content/scenes/garage/GarageScene.h"

#include "content/data/GarageData.h"
#include "content/scenes/Survivors.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/garage/GarageBuild.h"
#include "content/scenes/garage/GarageCatalogue.h"
#include "content/textures/Sprites.h"
#include "engine/ui/Canvas.h"
#include "game/garage/ShowCaseHandler.h"
#include "game/garage/ShowroomFraming.h"

namespace content {

void BuildGarageScene() {
  using engine::GameObject;
  const RideData ride = LoadRideData();
  const GarageData data = LoadGarageData();
  BuildSurvivors();

  auto* handler = GameObject::Create("ShowCaseHandler")->AddComponent<game::ShowCaseHandler>();
  garage::Garage g{*handler, data, ride.hud};
  garage::FillCatalogue(g);
  garage::BuildStage(g);

  g.canvas = GameObject::Create("Canvas");
  g.canvas->tag = "Canvas";
  ui::Rect(g.canvas);
  auto* canvas = g.canvas->AddComponent<engine::Canvas>();
  canvas->referenceResolution = glm::vec2(1280, 720);
  canvas->matchWidthOrHeight = 0.5f;
  // The widest window (the environments) with a margin: a tall window shrinks the garage
  // rather than cutting cards and buttons at its sides.
  canvas->minimumSize = glm::vec2(1120, 0);
  g.framing->canvas = canvas;

  // Later groups draw over earlier ones: dialogs over panels, the loading screen over all.
  garage::BuildStartScreen(g);
  garage::BuildShowroom(g);
  garage::BuildUpgradePanel(g);
  garage::BuildGlovesPanel(g);
  garage::BuildPaintPicker(g);
  garage::BuildTopBar(g);
  garage::BuildSelectionPanels(g);
  garage::BuildShortfallDialog(g);
  garage::BuildSettingsPanel(g);
  garage::BuildExitDialog(g);
  garage::BuildExitThanksScreen(g);
  garage::BuildServicePanels(g);
}

}  // namespace content
