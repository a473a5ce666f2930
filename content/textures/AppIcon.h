#pragma once
// The game's icon, as a desktop's menu and a phone's launcher show it: a bike seen from behind,
// riding the centre line of a road that runs to the horizon. Drawn at any size from the same
// shapes, so every size an icon theme asks for is sharp.
namespace content {

class Painter;

// Paints the icon over the whole of `p`'s texture (square; transparent outside its rounded face).
void DrawAppIcon(Painter& p);

}  // namespace content
