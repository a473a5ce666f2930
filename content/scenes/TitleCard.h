#pragma once
// The look shared by the two start screens (splash and home): a bike standing on an evening
// highway, the game's name large on the left, and a fade in from black.
#include "content/data/RideData.h"
#include "engine/core/GameObject.h"

namespace content {

// Sky, light, a stretch of road and the bike, with the camera framing them on the right of the
// screen (the left is left to the title).
void BuildTitleStage(const RideData& data);

// The screen canvas with the game's name, its underline and the tag line; returns the canvas.
engine::GameObject* TitleCanvas(const HudColors& colors);

// A black picture over everything that fades out when the scene starts (game::SceneFader).
void BuildFader(engine::GameObject* canvas);

}  // namespace content
