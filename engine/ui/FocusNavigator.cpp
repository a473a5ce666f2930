#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

void Collect(GameObject* obj, std::vector<Selectable*>& out) {
  if (!obj->activeSelf()) return;
  for (const auto& c : obj->components()) {
    auto* s = dynamic_cast<Selectable*>(c.get());
    if (s && s->navigation == Navigation::Automatic && s->IsInteractable()) out.push_back(s);
  }
  for (const Transform* child : obj->transform()->children()) Collect(child->gameObject(), out);
}

glm::vec2 Centre(const Selectable* s) { return ScreenRectOf(s->gameObject()).center(); }

bool PointerUsed() {
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0) || Input::GetAxis("Mouse X") != 0.0f ||
         Input::GetAxis("Mouse Y") != 0.0f;
}

bool KeyUsed() {
  for (const char* name : {FocusNavigator::kUp, FocusNavigator::kDown, FocusNavigator::kLeft,
                           FocusNavigator::kRight, FocusNavigator::kNext, FocusNavigator::kPrevious,
                           FocusNavigator::kSubmit, FocusNavigator::kCancel})
    if (Input::GetButtonDown(name)) return true;
  return Input::GetBackKeyDown();
}

}  // namespace

const std::vector<Selectable*>& FocusNavigator::Candidates(const EventSystem& events) {
  events.Canvases(canvases_);
  all_.clear();
  for (Canvas* c : canvases_) Collect(c->gameObject(), all_);
  std::vector<Selectable*>& out = candidates_;
  out.clear();
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width),
                    static_cast<float>(Screen::height)};
  for (Selectable* s : all_) {
    const glm::vec2 c = Centre(s);
    if (!screen.Contains(c)) continue;
    // Only what a tap at its centre would reach: a panel's backdrop hides the HUD behind it.
    Graphic* hit = events.Raycast(c);
    if (!hit || EventSystem::HandlerTarget(hit->gameObject()) != s->gameObject()) continue;
    if (std::find_if(out.begin(), out.end(), [&](const Selectable* o) {
          return o->gameObject() == s->gameObject();
        }) == out.end())
      out.push_back(s);
  }
  // Reading order: rows from the top (centres within a few pixels share a row), then leftwards.
  // An insertion sort: stable without std::stable_sort's scratch buffer, for a panel's widgets.
  const auto before = [](const Selectable* a, const Selectable* b) {
    const glm::vec2 ca = Centre(a), cb = Centre(b);
    if (std::abs(ca.y - cb.y) > 8.0f) return ca.y > cb.y;
    return ca.x < cb.x;
  };
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
  // A widget inside another (a card's buy button) comes right after it, wherever it sits.
  const auto within = [&](const Selectable* s) -> const Selectable* {
    for (const Transform* t = s->transform()->parent(); t; t = t->parent())
      for (const Selectable* o : out)
        if (o->gameObject() == t->gameObject()) return o;
    return nullptr;
  };
  ordered_.clear();
  const auto place = [&](const Selectable* parent, const auto& self) -> void {
    for (Selectable* s : out)
      if (within(s) == parent) {
        ordered_.push_back(s);
        self(s, self);
      }
  };
  place(nullptr, place);
  std::swap(out, ordered_);
  return out;
}

Selectable* FocusNavigator::Focused() const {
  if (!showing_ || !focused_ || focused_->serial() != focusedSerial_) return nullptr;
  return focused_->GetComponent<Selectable>();
}

void FocusNavigator::FocusOn(Selectable* s) {
  focused_ = s ? s->gameObject() : nullptr;
  focusedSerial_ = focused_ ? focused_->serial() : 0;
}

void FocusNavigator::Forget(const GameObject* obj) {
  if (obj == focused_) FocusOn(nullptr);
  left_.erase(
      std::remove_if(left_.begin(), left_.end(), [&](const Left& l) { return l.obj == obj; }),
      left_.end());
  if (obj == opened_) opened_ = nullptr;
}

void FocusNavigator::Clear() {
  FocusOn(nullptr);
  showing_ = false;
  left_.clear();
  opened_ = nullptr;
  placed_ = Placed::First;
}

FocusNavigator::Choice FocusNavigator::Choose(const std::vector<Selectable*>& candidates,
                                              bool lost) const {
  const auto isCandidate = [&](const Selectable* s) {
    return std::find(candidates.begin(), candidates.end(), s) != candidates.end();
  };
  // What held the widget that went (the card of a buy button that slid away).
  if (lost && focused_ && focused_->serial() == focusedSerial_)
    for (const Transform* t = focused_->transform()->parent(); t; t = t->parent())
      if (Selectable* s = t->gameObject()->GetComponent<Selectable>(); s && isCandidate(s))
        return {s, Placed::Returned, left_.size()};
  for (size_t i = left_.size(); i-- > 0;) {
    if (left_[i].obj->serial() != left_[i].serial) continue;
    if (Selectable* s = left_[i].obj->GetComponent<Selectable>(); s && isCandidate(s))
      return {s, Placed::Returned, i};
  }
  for (Selectable* s : candidates)
    if (s->focusFirst) return {s, Placed::Main, 0};
  return {candidates.front(), Placed::First, 0};
}

void FocusNavigator::Remember(GameObject* obj, unsigned long serial) {
  left_.reserve(kLeftKept);  // once: a panel's change allocates nothing after the first
  if (left_.size() == kLeftKept) left_.erase(left_.begin());
  left_.push_back({obj, serial});
}

void FocusNavigator::OpenedBeside(GameObject* panel) {
  opened_ = panel;
  openedSerial_ = panel ? panel->serial() : 0;
  openedWait_ = kOpenedWaitFrames;
}

bool FocusNavigator::TakeOpened(const std::vector<Selectable*>& candidates) {
  if (!opened_) return false;
  if (opened_->serial() != openedSerial_ || --openedWait_ < 0) {
    opened_ = nullptr;
    return false;
  }
  Selectable* inside = nullptr;
  for (Selectable* s : candidates) {
    bool below = false;
    for (const Transform* t = s->transform(); t && !below; t = t->parent())
      below = t->gameObject() == opened_;
    if (below && (!inside || s->focusFirst)) inside = s;
    if (below && s->focusFirst) break;
  }
  if (!inside) return false;
  // The opener is where the focus comes back to, unless it only happened to be there.
  if (placed_ != Placed::First && focused_ && focused_->serial() == focusedSerial_)
    Remember(focused_, focusedSerial_);
  FocusOn(inside);
  placed_ = Placed::Main;
  settleFrames_ = 0;
  opened_ = nullptr;
  return true;
}

void FocusNavigator::Settle(const std::vector<Selectable*>& candidates) {
  if (TakeOpened(candidates)) return;
  Selectable* current = Focused();
  const bool lost = std::find(candidates.begin(), candidates.end(), current) == candidates.end();
  // A focus the navigator placed gives way to a better choice that comes into view later (the
  // panel's main action sliding in, the opener after a dialog's close): for good when it is on
  // the first widget for want of better, for a moment after a panel changed otherwise.
  if (settleFrames_ > 0) --settleFrames_;
  const bool mayImprove =
      placed_ == Placed::First || (placed_ != Placed::ByPlayer && settleFrames_ > 0);
  if (!lost && !mayImprove) return;
  const Choice choice = Choose(candidates, lost);
  if (!lost && choice.placed <= placed_) return;
  if (lost) settleFrames_ = kSettleFrames;
  // What the focus is driven off is where it comes back to once that shows again.
  if (lost && focused_ && focused_->serial() == focusedSerial_) Remember(focused_, focusedSerial_);
  // Returning there closes whatever was opened from it: what the focus left since is forgotten.
  if (choice.placed == Placed::Returned)
    left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(choice.returnedFrom), left_.end());
  FocusOn(choice.widget);
  placed_ = choice.placed;
}

Selectable* FocusNavigator::Pick(const std::vector<Selectable*>& candidates,
                                 const glm::vec2& direction) const {
  const Selectable* from = focused_ ? focused_->GetComponent<Selectable>() : nullptr;
  if (!from) return nullptr;
  const glm::vec2 origin = Centre(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : candidates) {
    if (s == from) continue;
    const glm::vec2 d = Centre(s) - origin;
    const float along = glm::dot(d, direction);
    if (along <= 1.0f) continue;
    // Straight ahead beats a little nearer but off to the side.
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) bestScore = score, best = s;
  }
  return best;
}

void FocusNavigator::Update(EventSystem& events) {
  if (PointerUsed()) keyboardMode_ = false;
  const bool revealing = KeyUsed() && !keyboardMode_;
  if (KeyUsed()) keyboardMode_ = true;
  // Without a key there is no focus to show, and the look round every canvas (each selectable
  // tested by a tap at its centre) would be a good part of a frame's work for nothing.
  if (!keyboardMode_) {
    showing_ = false;
    return;
  }
  const std::vector<Selectable*>& candidates = Candidates(events);
  showing_ = !candidates.empty();
  if (!showing_) return;  // nothing to focus (riding): the keys belong to play

  if (Input::GetButtonDown(kCancel) && !Input::GetBackKeyDown()) Input::PressBack();
  Settle(candidates);  // a panel opened, closed or changed under the focus
  Selectable* current = Focused();
  // The key that brings the focus back after the pointer was used only shows where it is.
  if (revealing) return;

  const size_t index = static_cast<size_t>(
      std::find(candidates.begin(), candidates.end(), current) - candidates.begin());
  Selectable* next = nullptr;
  if (Input::GetButtonDown(kNext)) next = candidates[(index + 1) % candidates.size()];
  if (Input::GetButtonDown(kPrevious))
    next = candidates[(index + candidates.size() - 1) % candidates.size()];
  const std::pair<const char*, glm::vec2> arrows[] = {
      {kUp, {0.0f, 1.0f}}, {kDown, {0.0f, -1.0f}}, {kLeft, {-1.0f, 0.0f}}, {kRight, {1.0f, 0.0f}}};
  for (const auto& [button, direction] : arrows) {
    if (!Input::GetButtonDown(button)) continue;
    if (current && current->OnMove(direction))
      placed_ = Placed::ByPlayer;
    else
      next = Pick(candidates, direction);
  }
  if (next) {
    FocusOn(next);
    placed_ = Placed::ByPlayer;
  }
  if (Input::GetButtonDown(kSubmit)) events.Click(focused_);
}

}  // namespace engine
