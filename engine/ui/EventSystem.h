#pragma once
// Turns pointers into UI events. Each frame (BeginFrame, after the driver fed Input) every touch
// is hit-tested against the UI and tracked on its own, so two fingers can hold two buttons:
// a touch that begins presses the element under it (PointerEnter, PointerDown), moving over
// other elements sends Exit/Enter, and lifting it sends PointerUp to the pressed element, a click
// when it is lifted over that same element, and PointerExit. When there are no touches the mouse
// (button 0) acts as one more pointer, kMousePointerId.
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

class EventSystem : public SystemBase {
 public:
  SystemOrder order() const override { return SystemOrder::Ui; }
  static constexpr int kMousePointerId = -1;

  void BeginFrame() override;
  void OnSceneUnloaded() override;

  // Whether any pointer (a touch, or the mouse when there are none) is over a raycast target.
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(int pointerId);

  // The front-most active raycast-target graphic under a screen point, or null.
  Graphic* Raycast(const glm::vec2& screenPoint) const;
  // Root canvases on active objects, in draw order (by sortingOrder, ties in the order they
  // came). Into `out`, which is cleared first and keeps its room: a caller that keeps its list
  // from frame to frame allocates nothing.
  void Canvases(std::vector<Canvas*>& out) const;
  // The graphics of `canvases` (as Canvases gives them), back to front: hierarchy order, parent
  // before children and siblings in order. What the renderer draws. Into `out`, as above.
  static void GraphicsInDrawOrder(const std::vector<Canvas*>& canvases, std::vector<Graphic*>& out);
  // The object that would receive a pointer hitting `obj`: obj or its nearest ancestor that
  // has a PointerHandler; null when none has.
  static GameObject* HandlerTarget(GameObject* obj);

  // Scripted input for runners and tests: press, release or click an element the way a finger
  // would, without hit-testing (so an element hidden behind another can still be reached).
  // Interactable and activity rules still apply; false when nothing handled it.
  bool Press(GameObject* obj);
  bool Release(GameObject* obj);
  bool Click(GameObject* obj);

  // The handler object a pointer is holding down, or null.
  GameObject* PressedObject(int pointerId) const;
  // The handler object the mouse is over (pressed or not), or null; for highlighting.
  GameObject* HoveredObject() const;

  // Keyboard and gamepad focus over every canvas.
  FocusNavigator& focus() { return focus_; }
  const FocusNavigator& focus() const { return focus_; }

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  // A handler object leaves the world: drop every reference to it.
  void Forget(GameObject* obj);

 private:
  struct PointerState {
    GameObject* pressed = nullptr;
    GameObject* hovered = nullptr;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
  };
  enum class Stage { Begin, Move, End, Cancel };

  void Process(int id, const glm::vec2& pos, Stage stage);
  void Begin(int id, const glm::vec2& pos);
  void Move(int id, const glm::vec2& pos);
  // Lets a pointer go over `under` (the handler object now below it); clicks when allowed and
  // `under` is the pressed object.
  void Finish(int id, const glm::vec2& pos, GameObject* under, bool canClick);
  GameObject* TargetAt(const glm::vec2& pos) const;
  static PointerEventData Data(int id, const PointerState& s);
  template <class Fn>
  static void Deliver(GameObject* target, Fn&& fn);

  std::map<int, PointerState> pointers_;
  std::vector<Canvas*> canvases_;
  int nextScriptedPointer_ = 1000000;
  std::map<GameObject*, int> scriptedPresses_;
  FocusNavigator focus_;
};

}  // namespace engine
