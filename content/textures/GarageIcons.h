#pragma once
// The garage's icons and button faces, drawn on the sprites' 128 x 128 grid.
namespace content {

class Painter;

namespace garage_icons {

void DrawPadlock(Painter& p);
void DrawWrench(Painter& p);
void DrawPaint(Painter& p);
void DrawGlove(Painter& p);
void DrawTrophy(Painter& p);
void DrawCart(Painter& p);
void DrawGrid(Painter& p);
void DrawShowroom(Painter& p);
void DrawCheck(Painter& p);
void DrawCross(Painter& p);
void DrawBack(Painter& p);
// Button faces (wide, 256 x 96): their colour and icon say what the button does.
void DrawPlayLook(Painter& p);
void DrawBuyLook(Painter& p);
void DrawRideLook(Painter& p);
void DrawNoLook(Painter& p);
void DrawOkLook(Painter& p);

}  // namespace garage_icons
}  // namespace content
