#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A line (or lines, split at '\n') of text drawn in the rect; fontSize is in canvas units.
class Text : public ComponentOf<Text, Graphic> {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // An outline drawn round the glyphs (when its alpha is above 0), so the text reads on any
  // background: a light text on snow or sunlit road, say. Its alpha follows the text's own.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // canvas units
};

}  // namespace engine
