#pragma once
// The objects that live across scene loads once made: the sound manager with its sources, the
// game-services wrapper and the advert controller, plus the canvas of the service screens (advert
// overlay, leaderboard and achievement lists) that sorts above every game canvas.
//
// Every scene builder calls BuildSurvivors first. The scene that runs first makes the survivors;
// in every later scene the three new objects find their survivor and remove themselves, as a
// scene that holds them must. The service screens are made once, and with them the game's
// leaderboard and achievement identifiers are taken from the settings and handed to the local
// game services.
namespace content {

inline constexpr int kServiceScreensSortingOrder = 1000;

void BuildSurvivors();

}  // namespace content
