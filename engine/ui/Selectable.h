#pragma once
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// Whether the keyboard and gamepad focus can land on a widget. Controls that are held while
// playing (and bound to keys of their own) opt out, so arrows and Enter stay free for play.
enum class Navigation { Automatic, None };

// A widget the player can press. A non-interactable one still catches the pointer (nothing
// behind it is hit) but ignores clicks.
class Selectable : public PointerHandler {
 public:
  bool interactable = true;
  Navigation navigation = Navigation::Automatic;
  // The panel's main action (PLAY, RESUME, RETRY, a dialog's STAY): where the keyboard focus
  // lands when the panel opens, so Enter does what the player came for and never something they
  // did not choose (going back, a one-star rating).
  bool focusFirst = false;
  // The graphic that shows the widget's state; the renderer dims it while not interactable.
  Graphic* targetGraphic = nullptr;

  // Interactable and on an active object of the world.
  bool IsInteractable() const;
  // A pointer is held down on it.
  bool isPressed() const { return pressCount_ > 0; }

  // An arrow key or the d-pad while the focus is on it, as a unit step (x right, y up). A widget
  // that moves something of its own by them (a picker's knob) does so and returns true; the
  // focus then stays. Otherwise the focus moves on that way.
  virtual bool OnMove(const glm::vec2& /*direction*/) { return false; }

  void OnPointerDown(const PointerEventData&) override { ++pressCount_; }
  void OnPointerUp(const PointerEventData&) override {
    if (pressCount_ > 0) --pressCount_;
  }
  void RemapReferences(const CloneMap& map) override { map.Remap(targetGraphic); }

 protected:
  Selectable() = default;
  Selectable(const Selectable& o)
      : PointerHandler(o),
        interactable(o.interactable),
        navigation(o.navigation),
        focusFirst(o.focusFirst),
        targetGraphic(o.targetGraphic) {}

 private:
  int pressCount_ = 0;
};

}  // namespace engine
