#pragma once
// The colours the models share, so glass, tyres and lights look the same on every vehicle.
#include "content/models/MeshBuilder.h"

namespace content::palette {

inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kGlass = Rgb(48, 62, 80);        // dark blue-grey, reads as tinted glass
inline const Color kGlassLight = Rgb(70, 88, 110);  // windscreens catch more sky
inline const Color kTyre = Rgb(30, 30, 34);
inline const Color kHub = Rgb(168, 172, 178);
inline const Color kHeadlight = Rgb(255, 247, 216);
inline const Color kTailLight = Rgb(212, 30, 38);
inline const Color kIndicator = Rgb(250, 150, 40);
inline const Color kTrim = Rgb(56, 58, 64);  // bumpers, mirrors, grilles
inline const Color kDarkTrim = Rgb(36, 38, 42);
inline const Color kChrome = Rgb(200, 204, 210);
inline const Color kPlate = Rgb(236, 236, 226);

}  // namespace content::palette
