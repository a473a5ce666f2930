/*
 * Turns anchors, pivots and scales into screen rectangles and back. Every query recomputes the
 * chain through LayoutOf, which recurses to the topmost RectTransform and composes the way down,
 * so nothing is cached and a changed field shows in the next call. Setters write only the anchor
 * fields, and the position setters measure where the pivot is now and add the difference.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Where an element sits: its rect in layout space (canvas units, unscaled, from the canvas's
// bottom-left) and the map from layout space to screen pixels, p' = p * scale + offset. Each
// localScale on the way down multiplies in around that element's pivot.
struct Layout {
  Rect rect;
  glm::vec2 pivotPoint{0.0f};
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 ToScreen(const glm::vec2& p) const { return p * scale + offset; }
};

// Objects without a RectTransform are skipped, so their own localScale plays no part in the
// layout.
const RectTransform* NearestLaidOutAncestor(const GameObject* obj) {
  for (const Transform* t = obj->transform()->parent(); t; t = t->parent())
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

Canvas* TopCanvas(const GameObject* obj) {
  Canvas* top = nullptr;
  for (const Transform* t = obj->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
  return top;
}

Layout ScreenLayout(const GameObject* root) {
  const Canvas* c = root->GetComponent<Canvas>();
  const float sf = c ? c->scaleFactor() : 1.0f;
  Layout l;
  // A screen 1920 pixels wide at a scale factor of 2 is 960 units wide; the scale below turns
  // units back into pixels.
  l.rect = {0.0f, 0.0f, static_cast<float>(Screen::width) / sf,
            static_cast<float>(Screen::height) / sf};
  l.scale = glm::vec2(sf);
  return l;
}

Layout LayoutOf(const RectTransform& rt) {
  const RectTransform* parent = NearestLaidOutAncestor(rt.gameObject());
  // The topmost element always fills the screen: its own anchors, size and localScale are not
  // read.
  if (!parent) return ScreenLayout(rt.gameObject());
  const Layout p = LayoutOf(*parent);

  const glm::vec2 aMin = p.rect.min() + rt.anchorMin * p.rect.size();
  const glm::vec2 aMax = p.rect.min() + rt.anchorMax * p.rect.size();
  // In a parent 100 wide at 0, anchors 0 and 1 with sizeDelta -20 give a size of 80; pivot 0.5
  // puts the pivot point at 50, so the rect starts at 10.
  const glm::vec2 size = (aMax - aMin) + rt.sizeDelta;
  const glm::vec2 pivotPoint = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;

  Layout l;
  l.pivotPoint = pivotPoint;
  l.rect = {pivotPoint.x - rt.pivot.x * size.x, pivotPoint.y - rt.pivot.y * size.y, size.x, size.y};
  const glm::vec2 s(rt.transform()->localScale);
  // q -> parent map of (pivot + (q - pivot) * s)
  l.scale = p.scale * s;
  // Keeps the pivot fixed while scaling: with pivot 50, s = 2 and an identity parent the offset is
  // -50, so 50 still maps to 50.
  l.offset = p.scale * (pivotPoint - pivotPoint * s) + p.offset;
  return l;
}

}  // namespace

Rect RectTransform::rect() const {
  const Layout l = LayoutOf(*this);
  return {l.rect.x - l.pivotPoint.x, l.rect.y - l.pivotPoint.y, l.rect.width, l.rect.height};
}

Rect RectTransform::ScreenRect() const {
  const Layout l = LayoutOf(*this);
  // A negative scale swaps the corners; MinMax sorts them so that the size stays positive.
  return Rect::MinMax(l.ToScreen(l.rect.min()), l.ToScreen(l.rect.max()));
}

bool RectTransform::ScreenPointToLocalPoint(const glm::vec2& screenPoint, glm::vec2& local) const {
  const Layout l = LayoutOf(*this);
  // A flattened axis has no inverse, so `local` is left untouched and the caller must check the
  // result.
  if (std::abs(l.scale.x) < 1e-12f || std::abs(l.scale.y) < 1e-12f) return false;
  local = (screenPoint - l.offset) / l.scale - l.pivotPoint;
  return true;
}

namespace {

// The parent's layout as the child sees it: its rect's frame and where its pivot is.
Layout ParentLayout(const RectTransform& rt) {
  const RectTransform* parent = NearestLaidOutAncestor(rt.gameObject());
  return parent ? LayoutOf(*parent) : ScreenLayout(rt.gameObject());
}

}  // namespace

glm::vec3 RectTransform::localPosition() const {
  return glm::vec3(LayoutOf(*this).pivotPoint - ParentLayout(*this).pivotPoint, 0.0f);
}

void RectTransform::SetLocalPosition(const glm::vec3& local) {
  // The pivot point moves one for one with anchoredPosition, so adding the difference suffices
  // whatever the anchors are.
  anchoredPosition += glm::vec2(local) - glm::vec2(localPosition());
}

// An element's own scale turns about its pivot, so the pivot lands where the parent's map puts it.
glm::vec3 RectTransform::position() const {
  return glm::vec3(ParentLayout(*this).ToScreen(LayoutOf(*this).pivotPoint), 0.0f);
}

void RectTransform::SetPosition(const glm::vec3& screen) {
  const Layout p = ParentLayout(*this);
  if (std::abs(p.scale.x) < 1e-12f || std::abs(p.scale.y) < 1e-12f) return;
  // The pixel difference is divided by the parent's scale, not the element's own, as
  // anchoredPosition is in the parent's units.
  anchoredPosition += (glm::vec2(screen) - glm::vec2(position())) / p.scale;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
  return ScreenRect().Contains(screenPoint);
}

Canvas* RectTransform::canvas() const { return gameObject() ? TopCanvas(gameObject()) : nullptr; }

void RectTransform::SetOffsets(const glm::vec2& offMin, const glm::vec2& offMax) {
  sizeDelta = offMax - offMin;
  // Reads the current pivot, so set that first. Offsets 10 and -10 with pivot 0.5 give sizeDelta
  // -20 and position 0, an inset of 10 on both sides.
  anchoredPosition = offMin + sizeDelta * pivot;
}

void RectTransform::Stretch(float inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  SetOffsets(glm::vec2(inset), glm::vec2(-inset));
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& position,
                          const glm::vec2& size) {
  // Sharing one value ties matching points together: anchor (1, 1) holds the element's top-right
  // corner at `position` from its parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

Rect ScreenRectOf(const GameObject* obj) {
  if (!obj) return {};
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt->ScreenRect();
  if (auto* rt = NearestLaidOutAncestor(obj)) return rt->ScreenRect();
  return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

}  // namespace engine
