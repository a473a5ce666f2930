#include "game/shell/LoadingRing.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

float LoadingRing::FractionOf(const std::string& label) {
  float value = 0.0f;
  bool any = false;
  for (char c : label) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      if (any) break;
      continue;
    }
    value = value * 10.0f + static_cast<float>(c - '0');
    any = true;
  }
  return std::clamp(value / 100.0f, 0.0f, 1.0f);
}

void LoadingRing::Update() {
  if (Ring && Label) Ring->SetFillAmount(FractionOf(Label->text));
}

}  // namespace game
