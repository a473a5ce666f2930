#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
 public:
  Event<> onClick;

  // A click as the player makes it: ignored (false) while not interactable or inactive.
  bool Press();

  void OnPointerClick(const PointerEventData&) override { Press(); }
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace engine
