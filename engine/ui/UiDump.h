#pragma once
// A flat listing of the UI for headless runs and tests: what is on screen, what it says and
// whether it can be pressed.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

struct UiElementInfo {
  std::string path;      // GameObject::Path()
  std::string kind;      // "Dropdown", "Toggle", "Button", "Trigger", "Text", "Image" or "Panel"
  bool visible = false;  // active in the world, drawn (alpha > 0) and at least partly on screen
  bool interactable = false;  // a pressable widget that would take a click now
  std::string text;           // its Text, or a widget's first Text below it (caption, label)
  std::optional<float> fill;  // an Image's fill amount
  bool focused = false;       // the keyboard and gamepad focus is on it and shows
  Rect screenRect;
};

// Every object below a root canvas of the world, inactive ones included, in hierarchy order.
std::vector<UiElementInfo> CollectUi();

}  // namespace engine
