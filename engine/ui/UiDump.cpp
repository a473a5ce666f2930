#include "engine/ui/UiDump.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The order of the tests is the rule: an object with both a Button and an Image is a "Button",
// since the pressable kinds are tried before Text and Image.
const char* KindOf(const GameObject& obj) {
  if (obj.GetComponent<Dropdown>()) return "Dropdown";
  if (obj.GetComponent<Toggle>()) return "Toggle";
  if (obj.GetComponent<Button>()) return "Button";
  if (obj.GetComponent<EventTrigger>()) return "Trigger";
  if (obj.GetComponent<Text>()) return "Text";
  if (obj.GetComponent<Image>()) return "Image";
  return "Panel";
}

std::string TextOf(const GameObject& obj) {
  if (auto* t = obj.GetComponent<Text>()) return t->text;
  if (auto* d = obj.GetComponent<Dropdown>(); d && d->captionText) return d->captionText->text;
  // A Dropdown without a captionText also ends up here and reports the first Text found below it.
  if (obj.GetComponent<PointerHandler>())
    if (auto* t = obj.GetComponentInChildren<Text>(true)) return t->text;
  return {};
}

bool Interactable(const GameObject& obj) {
  if (!obj.activeInHierarchy()) return false;
  for (PointerHandler* h : obj.GetComponents<PointerHandler>()) {
    auto* sel = dynamic_cast<Selectable*>(h);
    // A handler that is not a Selectable has no interactable switch, so on an active object it
    // counts as pressable. One such handler is enough.
    if (!sel || sel->IsInteractable()) return true;
  }
  return false;
}

bool Visible(const GameObject& obj, const Rect& r) {
  if (!obj.activeInHierarchy()) return false;
  if (auto* g = obj.GetComponent<Graphic>(); g && !g->IsDrawn()) return false;
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width),
                    static_cast<float>(Screen::height)};
  return r.width > 0.0f && r.height > 0.0f && r.Overlaps(screen);
}

void Collect(const GameObject& obj, const GameObject* focused, std::vector<UiElementInfo>& out) {
  UiElementInfo info;
  info.path = obj.Path();
  info.kind = KindOf(obj);
  info.screenRect = ScreenRectOf(&obj);
  info.visible = Visible(obj, info.screenRect);
  info.interactable = Interactable(obj);
  info.text = TextOf(obj);
  if (auto* img = obj.GetComponent<Image>()) info.fill = img->fillAmount();
  info.focused = &obj == focused;
  out.push_back(std::move(info));
  for (const Transform* child : obj.transform()->children())
    Collect(*child->gameObject(), focused, out);
}

}  // namespace

std::vector<UiElementInfo> CollectUi() {
  std::vector<UiElementInfo> out;
  Engine* e = Engine::Current();
  if (!e) return out;
  std::vector<const Canvas*> roots;
  for (const auto& obj : e->Objects())
    if (auto* c = obj->GetComponent<Canvas>(); c && !obj->isDestroyed() && c->isRootCanvas())
      roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  const EventSystem* events = e->FindSystem<EventSystem>();
  const Selectable* focus = events ? events->focus().Focused() : nullptr;
  const GameObject* focused = focus ? focus->gameObject() : nullptr;
  for (const Canvas* c : roots) Collect(*c->gameObject(), focused, out);
  return out;
}

}  // namespace engine
