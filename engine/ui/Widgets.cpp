// The pressable widgets: Button, Toggle, Dropdown and their shared Selectable/PointerHandler bits.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void PointerHandler::OnDetached() {
  if (auto* es = Engine::Current()->FindSystem<EventSystem>()) es->Forget(gameObject());
}

// The interactable field alone is not enough: a widget without an object, on a template or under
// an inactive parent answers false whatever the field says.
bool Selectable::IsInteractable() const {
  const GameObject* go = gameObject();
  return interactable && go && !go->isTemplate() && go->activeInHierarchy();
}

// ---- Button

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  onClick.RemapReferences(map);
}

// ---- Toggle

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // The state and the check mark change before the event fires, so a listener that reads isOn()
  // gets the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::ShowState() {
  if (graphic) graphic->enabled = isOn_;
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(graphic);
  onValueChanged.RemapReferences(map);
}

// ---- Dropdown

int Dropdown::Clamp(int v) const {
  const int count = static_cast<int>(options.size());
  // With 3 options, 5 becomes 2 and -1 becomes 0, each with a warning. With no options, 0 passes
  // silently, and anything else warns and becomes 0.
  if (v >= 0 && v < std::max(count, 1)) return count == 0 ? 0 : v;
  const int clamped = v < 0 || count == 0 ? 0 : count - 1;
  Log::Warn("Dropdown {}: value {} is outside its {} options; using {}",
            gameObject() ? gameObject()->Path() : std::string("?"), v, count, clamped);
  return clamped;
}

void Dropdown::SetValue(int v) {
  const int c = Clamp(v);
  // Compared after clamping: at value 2 of 3 options, SetValue(7) lands on 2 again and fires
  // nothing.
  const bool changed = c != value_;
  value_ = c;
  RefreshShownValue();
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamp(v);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // The range check covers an empty list, where value_ is 0 but there is no entry to read; the
  // caption then goes blank.
  captionText->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                          ? options[static_cast<size_t>(value_)]
                          : "";
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// The value goes back to 0 without firing onValueChanged, even if it was something else.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable() || options.empty()) return;
  // Each click steps to the next option and wraps: from 2 of 3 it goes to 0. With a single option
  // the value stays 0, so no event fires. The empty check above also keeps this from dividing by
  // zero.
  SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void Dropdown::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(captionText);
  onValueChanged.RemapReferences(map);
}

}  // namespace engine
