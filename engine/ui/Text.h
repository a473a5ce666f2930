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
};

}  // namespace engine
