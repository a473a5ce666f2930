#pragma once
// Keyboard and gamepad play of every panel, with nothing asked of the panels themselves: the
// widgets the player could tap right now (interactable, on screen and not covered by anything in
// front of them) are the ones the focus moves among. Arrows or the d-pad move it to the nearest
// widget that way, Tab and Shift+Tab step through them in reading order, "Submit" (Enter, the
// gamepad's A) clicks the focused one and "Cancel" (the gamepad's B) is the back key while any
// widget can take the focus. With nothing to focus (riding, where the HUD's held controls opt
// out) these buttons do nothing here and play keeps them.
//
// Where the focus lands when what it was on goes away (a panel opens over it, closes, slides out):
// back on a widget it was driven off that shows again (so closing a dialog returns to the button
// that opened it), else on the panel's main action (Selectable::focusFirst), else on the first
// widget in reading order. Until the player moves it, a better of these that comes into view
// later (a panel still sliding in) takes it over. A panel that opens beside the focus, leaving
// its opener in view (the showroom's upgrade panel under its button), says so (OpenedBeside) to
// take the focus onto its main action all the same; it gives it back to the opener as it closes.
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
  // `panel` has just opened while what opened it stays in view: the focus goes onto its main
  // action (or its first widget) once that shows, within about two seconds.
  void OpenedBeside(GameObject* panel);

 private:
  // How the focus came to where it is; the automatic ones rank from First (lowest) up.
  enum class Placed { ByPlayer, First, Main, Returned };
  struct Choice {
    Selectable* widget = nullptr;
    Placed placed = Placed::First;
    size_t returnedFrom = 0;  // for Returned: its index in left_
  };

  Selectable* Pick(const std::vector<Selectable*>& candidates, const glm::vec2& direction) const;
  // `lost`: the focused widget went (else it is still there and a better place is looked for).
  Choice Choose(const std::vector<Selectable*>& candidates, bool lost) const;
  void Settle(const std::vector<Selectable*>& candidates);
  bool TakeOpened(const std::vector<Selectable*>& candidates);
  static constexpr int kOpenedWaitFrames = 60;
  // Frames after a panel changed in which a better place for the focus may still come into view.
  static constexpr int kSettleFrames = 30;
  int settleFrames_ = 0;
  void FocusOn(Selectable* s);

  // Kept from frame to frame, so looking round the panels allocates nothing.
  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> all_, candidates_, ordered_;
  GameObject* focused_ = nullptr;
  unsigned long focusedSerial_ = 0;
  bool showing_ = false;
  bool keyboardMode_ = false;  // keys or a gamepad were used since the last pointer
  Placed placed_ = Placed::First;
  // Widgets the focus was driven off, oldest first: where it goes back to. Kept short, since
  // panels stack only a few deep.
  struct Left {
    GameObject* obj = nullptr;
    unsigned long serial = 0;
  };
  static constexpr size_t kLeftKept = 8;
  std::vector<Left> left_;
  void Remember(GameObject* obj, unsigned long serial);
  // A panel opened beside the focus (OpenedBeside), until its main action shows.
  GameObject* opened_ = nullptr;
  unsigned long openedSerial_ = 0;
  int openedWait_ = 0;  // frames it may still take to show
};

}  // namespace engine
