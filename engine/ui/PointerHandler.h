#pragma once
// Base of the components that react to pointers (Button, Toggle, Dropdown, EventTrigger). The
// EventSystem delivers a pointer's events to the nearest object, from the hit graphic's object
// up through its ancestors, that carries one of these; every handler on that object hears them.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;         // touch fingerId, or EventSystem::kMousePointerId
  glm::vec2 position{0.0f};  // screen pixels, bottom-left origin
  glm::vec2 pressPosition{0.0f};
  GameObject* pressed = nullptr;  // the handler object that received the press, if any
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Pressed and released over the same object.
  virtual void OnPointerClick(const PointerEventData&) {}

  // A handler leaving the world tells the EventSystem to forget pointers that hold its object.
  void OnDetached() override;
};

}  // namespace engine
