#pragma once
// Keyboard and gamepad play of every panel, with nothing asked of the panels themselves: the
// widgets the player could tap right now (interactable, on screen and not covered by anything in
// front of them) are the ones the focus moves among. Arrows or the d-pad move it to the nearest
// widget that way, Tab and Shift+Tab step through them in reading order, "Submit" (Enter, the
// gamepad's A) clicks the focused one and "Cancel" (the gamepad's B) is the back key while any
// widget can take the focus. With nothing to focus (riding, where the HUD's held controls opt
// out) these buttons do nothing here and play keeps them.
//
// The focus shows once the player uses keys or a gamepad and hides again when a pointer is used.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Canvas;
class EventSystem;
class GameObject;
class Selectable;

class FocusNavigator {
 public:
  // The virtual buttons it reads; drivers map keys and gamepad buttons onto them.
  static constexpr const char* kUp = "UiUp";
  static constexpr const char* kDown = "UiDown";
  static constexpr const char* kLeft = "UiLeft";
  static constexpr const char* kRight = "UiRight";
  static constexpr const char* kNext = "UiNext";
  static constexpr const char* kPrevious = "UiPrevious";
  static constexpr const char* kSubmit = "Submit";
  static constexpr const char* kCancel = "Cancel";

  // Once a frame, after pointers were handled.
  void Update(EventSystem& events);
  void Forget(const GameObject* obj);
  void Clear();

  // What the focus could land on now, in reading order (top row first, left to right). The list
  // is kept and refilled by the next call.
  const std::vector<Selectable*>& Candidates(const EventSystem& events);
  // The focused widget while the focus shows; null otherwise.
  Selectable* Focused() const;
  bool showing() const { return showing_; }
  // The focus is wherever it is and shows from the next frame on (keys as if just used).
  void Reveal() { keyboardMode_ = true; }

 private:
  Selectable* Pick(const std::vector<Selectable*>& candidates, const glm::vec2& direction) const;
  void FocusOn(Selectable* s);

  // Kept from frame to frame, so looking round the panels allocates nothing.
  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> all_, candidates_;
  GameObject* focused_ = nullptr;
  unsigned long focusedSerial_ = 0;
  bool showing_ = false;
  bool keyboardMode_ = false;  // keys or a gamepad were used since the last pointer
};

}  // namespace engine
