#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch; a click flips it. `graphic` (a check mark) is shown only while on.
class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  Graphic* graphic = nullptr;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData&) override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowState();
  bool isOn_ = true;
};

}  // namespace engine
