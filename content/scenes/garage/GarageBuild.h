#pragma once
// What the garage scene's builders share: the controller they wire, the catalogue, the colours
// and the canvas, plus a few pieces of the garage's look. Each panel group has its own builder
// file; BuildGarageScene (GarageScene.cpp) calls them in drawing order.
#include <glm/glm.hpp>
#include <string>

#include "content/data/GarageData.h"
#include "content/data/RideData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/garage/ShowroomFraming.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {
class ShowCaseHandler;
}

namespace content::garage {

using engine::Color;
using engine::GameObject;
using glm::vec2;
using glm::vec3;

struct Garage {
  game::ShowCaseHandler& h;
  const GarageData& data;
  const HudColors& c;
  GameObject* canvas = nullptr;
  // The showroom camera's framing (made with the stage): the showroom's panels tell it the room
  // they take, so the bike stays clear of them.
  game::ShowroomFraming* framing = nullptr;
  GameObject* target() const;  // the controller's object, for button calls by name
};

// ---- The stage (GarageStage.cpp) ----
// Sky, light, the showroom's studio with its turntable and the start screen's podium, the bike
// models on both, and the cameras with the showroom's orbit and drag input.
void BuildStage(Garage& g);

// ---- Canvas groups, one builder file each ----
void BuildTopBar(Garage& g);            // GarageStartScreen.cpp: level and coins
void BuildStartScreen(Garage& g);       // GarageStartScreen.cpp: the main buttons
void BuildShowroom(Garage& g);          // GarageShowroom.cpp: bar, paging, price, details
void BuildUpgradePanel(Garage& g);      // GarageUpgradePanel.cpp
void BuildGlovesPanel(Garage& g);       // GarageGlovesPanel.cpp
void BuildPaintPicker(Garage& g);       // GaragePaintPicker.cpp: picker and its confirmation
void BuildSelectionPanels(Garage& g);   // GarageSelection.cpp: ways, environments, loading
void BuildShortfallDialog(Garage& g);   // GarageDialogs.cpp
void BuildSettingsPanel(Garage& g);     // GarageSettingsPanel.cpp
void BuildExitDialog(Garage& g);        // GarageExitDialog.cpp: the dialog with its rating faces
void BuildExitThanksScreen(Garage& g);  // GarageExitDialog.cpp: shown while quitting, over all
// GarageServices.cpp: the game-services panel, the coin store, the message panel, the house-advert
// icons (in the start screen's IconAdsPanel) and the offline advert, the waiting overlay.
void BuildServicePanels(Garage& g);

// ---- Shared look ----
inline constexpr float kBarHeight = 120.0f;  // the bottom button bars

// Pop-up windows are nearly opaque, so what is behind them never shows through their text.
inline Color WindowColor(const HudColors& c) { return Color(glm::vec3(c.panel), 0.97f); }

// A caption under a round icon button that calls `method` on the controller.
engine::Button* IconButton(const Garage& g, GameObject* parent, const std::string& name,
                           vec2 anchor, vec2 pos, float diameter, const std::string& icon,
                           const std::string& caption, const std::string& method);
// A wide button with a caption (and an optional icon left of it) that calls `method`.
engine::Button* WideButton(const Garage& g, GameObject* parent, const std::string& name,
                           vec2 anchor, vec2 pos, vec2 size, const std::string& caption,
                           const Color& plate, const Color& ink, const std::string& method,
                           int arg = -1);
// A frame drawn round a card (the selection outline), off until the card is chosen.
GameObject* Outline(const Garage& g, GameObject* card, const std::string& name = "OutLine");
// Tells the showroom's framing that `panel` takes room from the window's `side`.
void TakesShowroomRoom(const Garage& g, GameObject* panel, game::ShowroomFraming::Side side);
// A small round badge with a padlock.
GameObject* Padlock(const Garage& g, GameObject* parent, vec2 anchor, vec2 pos, float size);
// "<coin> 1234": a coin icon beside a number; returns the number's label.
engine::Text* CoinAmount(const Garage& g, GameObject* parent, const std::string& name, vec2 anchor,
                         vec2 pos, float width, int fontSize,
                         engine::TextAnchor align = engine::TextAnchor::MiddleLeft);

}  // namespace content::garage
