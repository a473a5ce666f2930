#pragma once
#include <array>
#include <functional>

#include "engine/ui/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

// Raw pointer events of an element as listener lists, for buttons that act on press and on
// release separately (accelerator, brake, steering). A finger that touches an element enters
// it and presses it; lifting it releases (PointerUp goes to the element that got the press,
// wherever the finger is) and exits; sliding off exits while still pressed.
class EventTrigger : public ComponentOf<EventTrigger, PointerHandler> {
 public:
  Event<>& Get(EventTriggerType type) { return events_[static_cast<size_t>(type)]; }
  ListenerId AddListener(EventTriggerType type, std::function<void()> fn) {
    return Get(type).AddListener(std::move(fn));
  }

  void OnPointerEnter(const PointerEventData&) override {
    Get(EventTriggerType::PointerEnter).Invoke();
  }
  void OnPointerExit(const PointerEventData&) override {
    Get(EventTriggerType::PointerExit).Invoke();
  }
  void OnPointerDown(const PointerEventData&) override {
    Get(EventTriggerType::PointerDown).Invoke();
  }
  void OnPointerUp(const PointerEventData&) override { Get(EventTriggerType::PointerUp).Invoke(); }
  void OnPointerClick(const PointerEventData&) override {
    Get(EventTriggerType::PointerClick).Invoke();
  }
  void RemapReferences(const CloneMap& map) override {
    for (auto& e : events_) e.RemapReferences(map);
  }

 private:
  std::array<Event<>, 5> events_;
};

}  // namespace engine
