#pragma once
// The objects that live across scene loads once made: the sound manager with its sources, the
// game-services wrapper and the advert controller. (The service screens above them are the
// services' own, made with the service hub at start-up.)
//
// Every scene builder calls BuildSurvivors first. The scene that runs first makes the survivors;
// in every later scene the three new objects find their survivor and remove themselves, as a
// scene that holds them must.
namespace content {

// Where the service screens sort: above every game canvas.
inline constexpr int kServiceScreensSortingOrder = 1000;

void BuildSurvivors();

}  // namespace content
