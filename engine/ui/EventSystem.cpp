/*
 * Turns touches, the mouse and scripted presses into enter, down, up, click and exit calls on UI
 * objects. A screen point is raycast to the front-most graphic, and the nearest object at or above
 * it with a PointerHandler becomes the target. Each active pointer has an entry in pointers_
 * recording what it pressed and what it hovers; Begin creates it, Move updates it and Finish
 * removes it. BeginFrame drives this from Input, while Press and Release use the same entries
 * under ids of their own. Handlers may change this state while they run, so entries are looked up
 * again or copied around deliveries.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// BeginFrame lets go of pointers below this id once Input stops reporting them. Scripted pointers
// need ids from here up to stay held across frames.
constexpr int kScriptedPointerBase = 1000000;

// An object's own graphics come before its children's, so children draw on top. Checking
// activeSelf at each level is enough because the walk starts at a canvas whose parents are known
// to be active.
void CollectGraphics(const GameObject* obj, std::vector<Graphic*>& out) {
  if (!obj->activeSelf()) return;
  for (const auto& c : obj->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled) out.push_back(g);
  for (const Transform* child : obj->transform()->children())
    CollectGraphics(child->gameObject(), out);
}

bool IsShownRoot(const Canvas* c) {
  return c->gameObject()->activeInHierarchy() && c->isRootCanvas();
}

// The raycast target under `p` drawn last within obj's subtree: what draws after obj's own
// graphics (its children, the last child's last) is tried first.
Graphic* TopmostAt(const GameObject* obj, const glm::vec2& p) {
  if (!obj->activeSelf()) return nullptr;
  const std::vector<Transform*>& children = obj->transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = TopmostAt((*it)->gameObject(), p)) return g;
  // Reached only when no child was hit. A disabled graphic or one that is no raycast target is
  // passed over without hiding its children; only an inactive object cuts off its whole subtree.
  const auto& components = obj->components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(it->get());
    if (g && g->enabled && g->raycastTarget && g->ScreenRect().Contains(p)) return g;
  }
  return nullptr;
}

EventSystem* Current() {
  Engine* e = Engine::Current();
  return e ? &e->System<EventSystem>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registry and hit-testing

void EventSystem::Register(Canvas* c) {
  // A canvas listed twice would have its graphics collected and drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void EventSystem::Unregister(Canvas* c) { std::erase(canvases_, c); }

void EventSystem::Canvases(std::vector<Canvas*>& out) const {
  // Nested canvases are left out because the walk from their outer canvas already collects their
  // graphics.
  out.clear();
  for (Canvas* c : canvases_)
    if (IsShownRoot(c)) out.push_back(c);
  // Stable, and without the scratch buffer std::stable_sort would take: there are a few canvases.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
      std::swap(out[j], out[j - 1]);
}

void EventSystem::GraphicsInDrawOrder(const std::vector<Canvas*>& canvases,
                                      std::vector<Graphic*>& out) {
  out.clear();
  for (const Canvas* c : canvases) CollectGraphics(c->gameObject(), out);
}

Graphic* EventSystem::Raycast(const glm::vec2& screenPoint) const {
  // Front to back without listing the graphics: it is asked several times a frame. The front-most
  // canvas is the last in draw order: the highest sortingOrder, of equals the last to come.
  Graphic* best = nullptr;
  int bestOrder = 0;
  for (const Canvas* c : canvases_) {
    // Only a strictly lower order is skipped, so of equals the later hit wins. With orders 5, 0, 5
    // and a hit in the first, the second is skipped and the third replaces the first if it is hit
    // too.
    if (!IsShownRoot(c) || (best && c->sortingOrder < bestOrder)) continue;
    if (Graphic* g = TopmostAt(c->gameObject(), screenPoint)) best = g, bestOrder = c->sortingOrder;
  }
  return best;
}

// Climbs from the hit graphic to the nearest object that handles pointers, so a label inside a
// button leads to the button.
GameObject* EventSystem::HandlerTarget(GameObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->GetComponent<PointerHandler>()) return t->gameObject();
  return nullptr;
}

GameObject* EventSystem::TargetAt(const glm::vec2& pos) const {
  // Only the front-most graphic counts: if nothing at or above it handles pointers the result is
  // null, even when a handler lies behind it.
  Graphic* g = Raycast(pos);
  return g ? HandlerTarget(g->gameObject()) : nullptr;
}

// Any raycast target counts here, with or without a handler, so a plain panel also covers what is
// behind it. While there are touches the mouse is not consulted.
bool EventSystem::IsPointerOverGameObject() {
  EventSystem* es = Current();
  if (!es) return false;
  if (Input::touchCount() > 0) {
    for (const Touch& t : Input::touches())
      if (es->Raycast(t.position)) return true;
    return false;
  }
  return Input::mousePresent && es->Raycast(Input::mousePosition) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  EventSystem* es = Current();
  if (!es) return false;
  if (pointerId == kMousePointerId) return Input::mousePresent && es->Raycast(Input::mousePosition);
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return es->Raycast(t.position) != nullptr;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Pointer tracking

PointerEventData EventSystem::Data(int id, const PointerState& s) {
  return PointerEventData{id, s.position, s.pressPosition, s.pressed};
}

template <class Fn>
void EventSystem::Deliver(GameObject* target, Fn&& fn) {
  // Null means the pointer is over nothing that handles it, or that its object was forgotten.
  if (!target) return;
  // Copied: a handler may add components to its object.
  for (PointerHandler* h : target->GetComponents<PointerHandler>()) fn(*h);
}

// Runs each reported pointer through Process, then ends those that were not reported. The mouse is
// read only while there are no touches, and only while its button is involved: plain hovering
// sends no events and is answered by HoveredObject instead.
void EventSystem::BeginFrame() {
  std::set<int> seen;
  if (Input::touchCount() > 0) {
    // Copied: a listener may feed Input (a scripted runner does).
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
      seen.insert(t.fingerId);
      switch (t.phase) {
        case TouchPhase::Began:
          Process(t.fingerId, t.position, Stage::Begin);
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          Process(t.fingerId, t.position, Stage::Move);
          break;
        case TouchPhase::Ended:
          Process(t.fingerId, t.position, Stage::End);
          break;
        case TouchPhase::Canceled:
          Process(t.fingerId, t.position, Stage::Cancel);
          break;
      }
    }
  } else {
    const glm::vec2 pos = Input::mousePosition;
    const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
               up = Input::GetMouseButtonUp(0);
    if (down) {
      Process(kMousePointerId, pos, Stage::Begin);
      if (!held) Process(kMousePointerId, pos, Stage::End);  // pressed and let go within a frame
    } else if (held) {
      Process(kMousePointerId, pos, Stage::Move);
    } else if (up) {
      Process(kMousePointerId, pos, Stage::End);
    }
    if (down || held || up) seen.insert(kMousePointerId);
  }
  // Pointers that vanished without ending (input reset, mouse replaced by touches) are let go.
  std::vector<int> vanished;
  for (const auto& [id, s] : pointers_)
    if (id < kScriptedPointerBase && !seen.count(id)) vanished.push_back(id);
  for (int id : vanished) {
    // Looked up again by id, since a handler called for an earlier pointer may have removed this
    // one. The ids were gathered first because Finish erases from pointers_.
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    const glm::vec2 pos = it->second.position;
    Finish(id, pos, nullptr, false);
  }
  // Comes last, so this frame's pointer changes are already applied.
  focus_.Update(*this);
}

GameObject* EventSystem::HoveredObject() const {
  if (!Input::mousePresent || Input::touchCount() > 0) return nullptr;
  return TargetAt(Input::mousePosition);
}

void EventSystem::Process(int id, const glm::vec2& pos, Stage stage) {
  const bool known = pointers_.count(id) > 0;
  switch (stage) {
    case Stage::Begin:
      if (known) Finish(id, pos, nullptr, false);  // its end was never seen
      Begin(id, pos);
      break;
    case Stage::Move:
      // A touch that began before we were watching (say, across a scene load) only hovers.
      if (!known) pointers_[id] = PointerState{nullptr, nullptr, pos, pos};
      Move(id, pos);
      break;
    case Stage::End:
      if (!known) Begin(id, pos);  // touched and lifted within one frame
      // Moving first brings the hover up to the lift point. Press A, then lift over B: A gets
      // exit, B enter, A up, no click because B is not A, and B exit.
      Move(id, pos);
      Finish(id, pos, TargetAt(pos), true);
      break;
    case Stage::Cancel:
      // A cancelled pointer still sends up and exit, so nothing stays pressed, but never a click.
      if (known) Finish(id, pos, nullptr, false);
      break;
  }
}

void EventSystem::Begin(int id, const glm::vec2& pos) {
  GameObject* target = TargetAt(pos);
  // Stored before any handler runs, so that Forget can clear the target from it during
  // OnPointerEnter.
  pointers_[id] = PointerState{target, target, pos, pos};
  const PointerEventData data = Data(id, pointers_[id]);
  Deliver(target, [&](PointerHandler& h) { h.OnPointerEnter(data); });
  // Entering may have led a listener to forget the target; deliver only what is still held.
  auto it = pointers_.find(id);
  if (it == pointers_.end() || it->second.pressed != target) return;
  Deliver(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int id, const glm::vec2& pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.position = pos;
  GameObject* now = TargetAt(pos);
  GameObject* was = it->second.hovered;
  if (now == was) return;
  // The new hover and the event data are stored before delivery; the iterator is not used
  // afterwards, as a handler may change pointers_.
  it->second.hovered = now;
  const PointerEventData data = Data(id, it->second);
  Deliver(was, [&](PointerHandler& h) { h.OnPointerExit(data); });
  Deliver(now, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

// Ends a pointer with up, then click if allowed, then exit. A click needs `under` to be the object
// first pressed; callers that abandon a pointer pass null and false.
void EventSystem::Finish(int id, const glm::vec2& pos, GameObject* under, bool canClick) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerState s = it->second;
  // Erased before the handlers run, so the pointer no longer counts as pressing anything when
  // OnPointerUp is called.
  pointers_.erase(it);
  // Drops the scripted hold as well; otherwise a later Press on that object would be taken for one
  // already held.
  for (auto sp = scriptedPresses_.begin(); sp != scriptedPresses_.end();)
    sp = sp->second == id ? scriptedPresses_.erase(sp) : std::next(sp);
  s.position = pos;
  const PointerEventData data = Data(id, s);
  Deliver(s.pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
  if (canClick && s.pressed && under == s.pressed)
    Deliver(s.pressed, [&](PointerHandler& h) { h.OnPointerClick(data); });
  Deliver(s.hovered, [&](PointerHandler& h) { h.OnPointerExit(data); });
}

GameObject* EventSystem::PressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.pressed;
}

// Clears the object from every pointer but keeps the pointers themselves. One that had pressed it
// goes on hovering and ends without a click.
void EventSystem::Forget(GameObject* obj) {
  for (auto& [id, s] : pointers_) {
    if (s.pressed == obj) s.pressed = nullptr;
    if (s.hovered == obj) s.hovered = nullptr;
  }
  scriptedPresses_.erase(obj);
  focus_.Forget(obj);
}

// Drops all pointers without sending up or exit, unlike Finish.
void EventSystem::OnSceneUnloaded() {
  pointers_.clear();
  scriptedPresses_.clear();
  focus_.Clear();
}

// ---------------------------------------------------------------------------------------------
// Scripted input

namespace {

// One willing handler is enough: a Selectable must be interactable, while any other handler always
// accepts.
bool Accepts(GameObject* target) {
  for (PointerHandler* h : target->GetComponents<PointerHandler>()) {
    auto* sel = dynamic_cast<Selectable*>(h);
    if (!sel || sel->IsInteractable()) return true;
  }
  return false;
}

}  // namespace

// Holds the handler object at or above `obj` without a raycast, so one covered by other graphics
// can be pressed too. A false result may still leave a non-interactable target held, which Click
// has to undo.
bool EventSystem::Press(GameObject* obj) {
  GameObject* target = HandlerTarget(obj);
  if (!target || !target->activeInHierarchy()) {
    Log::Debug("ui: press on {}: nothing active there takes a pointer",
               obj ? obj->Path() : "(null)");
    return false;
  }
  // A repeated press sends no second enter or down.
  if (scriptedPresses_.count(target)) return true;  // already held
  const int id = nextScriptedPointer_++;
  const glm::vec2 pos = ScreenRectOf(target).center();
  scriptedPresses_[target] = id;
  pointers_[id] = PointerState{target, target, pos, pos};
  const PointerEventData data = Data(id, pointers_[id]);
  Deliver(target, [&](PointerHandler& h) { h.OnPointerEnter(data); });
  Deliver(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
  return Accepts(target);
}

bool EventSystem::Release(GameObject* obj) {
  GameObject* target = HandlerTarget(obj);
  auto it = target ? scriptedPresses_.find(target) : scriptedPresses_.end();
  if (it == scriptedPresses_.end()) {
    Log::Debug("ui: release on {}: it is not held", obj ? obj->Path() : "(null)");
    return false;
  }
  const int id = it->second;
  // Asked before Finish, because the click itself may deactivate the target or make it
  // non-interactable.
  const bool accepted = target->activeInHierarchy() && Accepts(target);
  const glm::vec2 pos = pointers_[id].position;  // a copy: Finish drops the entry
  // A target that went inactive while held is passed as null, so it gets up and exit but no click.
  Finish(id, pos, target->activeInHierarchy() ? target : nullptr, true);
  return accepted;
}

bool EventSystem::Click(GameObject* obj) {
  if (!Press(obj)) {
    // Press may have held a non-interactable target; let it go again.
    if (GameObject* t = HandlerTarget(obj); t && scriptedPresses_.count(t)) Release(obj);
    return false;
  }
  // If the object was already held, Press changed nothing and this ends the earlier hold with a
  // single click.
  return Release(obj);
}

}  // namespace engine
