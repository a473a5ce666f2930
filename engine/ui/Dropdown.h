#pragma once
#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A choice among a few options. There is no pop-up list: a click steps to the next option
// (wrapping round), which serves a mouse and a finger alike for the two or three options the
// settings screens offer. captionText shows the chosen option.
class Dropdown : public ComponentOf<Dropdown, Selectable> {
 public:
  std::vector<std::string> options;
  Text* captionText = nullptr;
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Out-of-range values are clamped (with a warning). Fires onValueChanged when the value
  // changes.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  // Writes the chosen option into captionText (call after changing `options`).
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();

  void OnPointerClick(const PointerEventData&) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  int Clamp(int v) const;
  int value_ = 0;
};

}  // namespace engine
