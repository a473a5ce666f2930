#pragma once
// The ride's screen canvas: the HUD, the control buttons, the panels (control choice, pause,
// settings, continue offer, results) and the loading screen, wired into the ride controller.
namespace game {
class GameManager;
}

namespace content {

struct RideData;

// Builds the canvas (object "Canvas", tag "Canvas") and sets every UI reference of `gm`.
void BuildRideHud(game::GameManager& gm, const RideData& data);

}  // namespace content
