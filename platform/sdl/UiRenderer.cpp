#include "platform/sdl/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlCaches.h"
#include "platform/sdl/SpriteBatch.h"
#include "platform/sdl/TextLayout.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;

// Maps a point in the rect linearly to the uv rect. A side without length gives the low uv edge
// instead of dividing by zero.
glm::vec2 UvAt(const engine::Rect& r, const glm::vec4& uv, const glm::vec2& p) {
  const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
  const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
  return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
}

// Where a ray from the rect's centre at `angle` leaves the rect.
glm::vec2 EdgePoint(const engine::Rect& r, float angle) {
  const glm::vec2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float cx = std::cos(angle), sy = std::sin(angle);
  float t = 1e30f;
  // t is the distance to the nearer pair of sides. For a 100 by 50 rect at 45 degrees the vertical
  // sides are 70.7 away and the horizontal ones 35.4, so the ray leaves through the top. The
  // threshold skips sides the ray runs parallel to.
  if (std::abs(cx) > 1e-6f) t = std::min(t, hw / std::abs(cx));
  if (std::abs(sy) > 1e-6f) t = std::min(t, hh / std::abs(sy));
  return c + glm::vec2(cx, sy) * t;
}

// A corner of an image turned with its element about the pivot (a speedometer's needle): turned
// by the element's world rotation and flattened onto the screen.
glm::vec3 Turned(const glm::quat& rotation, const glm::vec2& pivot, const glm::vec2& corner) {
  // Dropping z after the rotation means a turn about x or y makes the image look narrower rather
  // than moving it in depth.
  const glm::vec3 d = rotation * glm::vec3(corner - pivot, 0.0f);
  return glm::vec3(pivot + glm::vec2(d), 0.0f);
}
}  // namespace

// Shrinks the rect to the sprite's aspect and keeps it centred. A 200 by 100 rect with aspect 1
// becomes 100 by 100, with x moved right by 50. A size or aspect that isn't positive leaves the
// rect as it was.
void UiRenderer::FitAspect(engine::Rect& rect, float spriteAspect) {
  if (spriteAspect <= 0 || rect.width <= 0 || rect.height <= 0) return;
  const float rectAspect = rect.width / rect.height;
  if (rectAspect > spriteAspect) {
    const float w = rect.height * spriteAspect;
    rect.x += (rect.width - w) * 0.5f;
    rect.width = w;
  } else {
    const float h = rect.width / spriteAspect;
    rect.y += (rect.height - h) * 0.5f;
    rect.height = h;
  }
}

void UiRenderer::Draw(SpriteBatch& batch, TextureCache& textures, FontLibrary& fonts,
                      TextLayouter& layout, int width, int height, uint64_t frame) {
  engine::Engine* e = engine::Engine::Current();
  engine::EventSystem* events = e ? e->FindSystem<engine::EventSystem>() : nullptr;
  if (!events) return;
  events->Canvases(canvases_);
  PrepareFonts(fonts, width, height, frame);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch.Begin(
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f),
      nullptr, glm::vec3(0.0f));
  FindHighlighted(*events);
  FindDisabled();
  engine::EventSystem::GraphicsInDrawOrder(canvases_, graphics_);
  for (engine::Graphic* g : graphics_) {
    if (!g->IsDrawn()) continue;
    if (auto* image = dynamic_cast<engine::Image*>(g))
      DrawImage(*image, batch, textures);
    else if (auto* text = dynamic_cast<engine::Text*>(g))
      DrawText(*text, batch, textures, fonts, layout, frame);
  }
  if (const engine::Selectable* focused = events->focus().Focused())
    DrawFocusRing(engine::ScreenRectOf(focused->gameObject()), batch, textures);
  batch.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void UiRenderer::StartFonts(FontLibrary& fonts, int width, int height, uint64_t frame) {
  engine::Engine* e = engine::Engine::Current();
  engine::EventSystem* events = e ? e->FindSystem<engine::EventSystem>() : nullptr;
  if (!events) return;
  events->Canvases(canvases_);
  PrepareFonts(fonts, width, height, frame);
}

void UiRenderer::FindHighlighted(const engine::EventSystem& events) {
  // An object both hovered and focused is entered twice, which does no harm: DrawImage only tests
  // for membership, so it lightens once.
  highlighted_.clear();
  const engine::Selectable* focused = events.focus().Focused();
  for (const engine::GameObject* obj :
       {events.HoveredObject(), focused ? focused->gameObject() : nullptr}) {
    if (!obj) continue;
    for (const auto& c : obj->components()) {
      const auto* s = dynamic_cast<const engine::Selectable*>(c.get());
      if (!s || !s->IsInteractable()) continue;
      if (s->targetGraphic) highlighted_.push_back(s->targetGraphic);
      for (const auto& other : obj->components())
        if (const auto* image = dynamic_cast<const engine::Image*>(other.get()))
          highlighted_.push_back(image);
    }
  }
}

namespace {

void CollectDisabled(const engine::GameObject* obj, std::vector<const engine::GameObject*>& out) {
  if (!obj->activeSelf()) return;
  for (const auto& c : obj->components()) {
    const auto* s = dynamic_cast<const engine::Selectable*>(c.get());
    // Only the pressable kind: a backdrop that merely catches touches stays as it is drawn.
    if (s && !s->interactable && s->navigation == engine::Navigation::Automatic &&
        s->targetGraphic) {
      out.push_back(obj);
      return;  // all below it is drawn disabled already
    }
  }
  for (const engine::Transform* child : obj->transform()->children())
    CollectDisabled(child->gameObject(), out);
}

}  // namespace

void UiRenderer::FindDisabled() {
  disabled_.clear();
  for (const engine::Canvas* c : canvases_) CollectDisabled(c->gameObject(), disabled_);
}

bool UiRenderer::IsDisabled(const engine::Graphic& g) const {
  if (disabled_.empty()) return false;
  for (const engine::Transform* t = g.transform(); t; t = t->parent())
    if (std::find(disabled_.begin(), disabled_.end(), t->gameObject()) != disabled_.end())
      return true;
  return false;
}

glm::vec4 UiRenderer::Disabled(const glm::vec4& color) {
  const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(grey), kDisabledGrey),
                   color.a * kDisabledAlpha);
}

void UiRenderer::DrawFocusRing(const engine::Rect& around, SpriteBatch& batch,
                               TextureCache& textures) {
  const GLuint white = textures.Get(nullptr);
  const float t = kRingWidth, gap = kRingGap;
  // The outer edge of the ring. A widget at (50, 50) sized 100 by 40 gives (42, 42) sized 116 by
  // 56; bars 4 thick then leave 4 clear pixels around the widget.
  const engine::Rect r{around.x - gap - t, around.y - gap - t, around.width + 2 * (gap + t),
                       around.height + 2 * (gap + t)};
  const glm::vec4 uv(0, 0, 1, 1), colour(1.0f, 0.86f, 0.25f, 1.0f);
  auto bar = [&](float x0, float y0, float x1, float y1) {
    batch.Quad(white, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, uv, colour);
  };
  bar(r.x, r.y, r.xMax(), r.y + t);                    // bottom
  bar(r.x, r.yMax() - t, r.xMax(), r.yMax());          // top
  // The side bars fit between the top and bottom ones, so no corner is covered twice.
  bar(r.x, r.y + t, r.x + t, r.yMax() - t);            // left
  bar(r.xMax() - t, r.y + t, r.xMax(), r.yMax() - t);  // right
}

void UiRenderer::DrawImage(const engine::Image& image, SpriteBatch& batch, TextureCache& textures) {
  engine::Rect r = image.ScreenRect();
  const engine::Sprite* sprite = image.sprite.get();
  const glm::vec4 uv = sprite ? sprite->UvRect() : glm::vec4(0, 0, 1, 1);
  const GLuint tex = textures.Get(sprite ? sprite->texture : nullptr);
  if (image.preserveAspect && sprite && sprite->rect.w > 0)
    FitAspect(r, sprite->rect.z / sprite->rect.w);
  glm::vec4 color = IsDisabled(image) ? Disabled(image.color) : image.color;
  // What the pointer is over, or the focus is on, shows lighter.
  if (std::find(highlighted_.begin(), highlighted_.end(), &image) != highlighted_.end())
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), kHighlight), color.a);

  float f =
      image.type == engine::ImageType::Filled ? std::clamp(image.fillAmount(), 0.0f, 1.0f) : 1.0f;
  if (f <= 0.0f) return;
  engine::Rect shown = r;
  glm::vec4 shownUv = uv;
  if (image.type == engine::ImageType::Filled && f < 1.0f) {
    switch (image.fillMethod) {
      case engine::FillMethod::Horizontal:
        shown.width = r.width * f;
        if (image.fillOrigin == 1) shown.x = r.xMax() - shown.width;
        break;
      case engine::FillMethod::Vertical:
        shown.height = r.height * f;
        if (image.fillOrigin == 1) shown.y = r.yMax() - shown.height;
        break;
      case engine::FillMethod::Radial360:
        DrawRadial(r, uv, color, f, image.fillOrigin, image.fillClockwise, tex, batch);
        return;
    }
    const glm::vec2 a = UvAt(r, uv, shown.min()), b = UvAt(r, uv, shown.max());
    shownUv = glm::vec4(a.x, a.y, b.x, b.y);
  }
  engine::ImagePieces pieces;
  if (image.type == engine::ImageType::Sliced && !image.preserveAspect)
    pieces = image.SlicedPieces();
  else
    pieces.push_back({shown, shownUv});
  // Layout and touches ignore rotation; only the drawing turns the quads about the pivot.
  const glm::quat rotation = image.transform()->rotation();
  const bool turned = std::abs(rotation.w) < 1.0f - 1e-6f;
  const engine::RectTransform* rt = image.rectTransform();
  const engine::Rect full = image.ScreenRect();
  const glm::vec2 pivot = full.min() + full.size() * (rt ? rt->pivot : glm::vec2(0.5f));
  for (const engine::ImagePiece& p : pieces) {
    const engine::Rect& q = p.rect;
    if (turned) {
      batch.Quad(tex, Turned(rotation, pivot, q.min()), Turned(rotation, pivot, {q.xMax(), q.y}),
                 Turned(rotation, pivot, q.max()), Turned(rotation, pivot, {q.x, q.yMax()}), p.uv,
                 color);
    } else {
      batch.Quad(tex, glm::vec3(q.x, q.y, 0), glm::vec3(q.xMax(), q.y, 0),
                 glm::vec3(q.xMax(), q.yMax(), 0), glm::vec3(q.x, q.yMax(), 0), p.uv, color);
    }
  }
}

// Builds the pie as a fan of triangles around the rect's centre. Angles in steps are measured from
// the start in the direction of the sweep, so they are positive whichever way the pie turns.
void UiRenderer::DrawRadial(const engine::Rect& r, const glm::vec4& uv, const glm::vec4& color,
                            float amount, int origin, bool clockwise, unsigned texture,
                            SpriteBatch& batch) {
  // Origins as the image names them: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
  const float start = kStart[std::clamp(origin, 0, 3)];
  // With y pointing up, a growing angle runs counter-clockwise.
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2.0f * kPi;

  // The pie's edge is straight between the corners it passes, so its outline is exact with the
  // start point, the corners inside the sweep and the end point.
  std::array<float, 6> steps{};
  size_t n = 0;
  steps[n++] = 0.0f;
  const glm::vec2 c = r.center();
  const glm::vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  for (const glm::vec2& k : corners) {
    // For a square filled clockwise from the top, the top-right corner is (45 - 90) * -1 = 45
    // degrees along and the bottom-right one 135. At amount 0.25 the sweep is 90, so just the
    // first is kept, and the steps 0, 45, 90 give two triangles.
    float delta = (std::atan2(k.y - c.y, k.x - c.x) - start) * dir;
    delta = std::fmod(delta, 2.0f * kPi);
    // fmod keeps the sign of its input, so negative results are moved into the range from 0 to a
    // full turn.
    if (delta < 0) delta += 2.0f * kPi;
    // A corner exactly at the start or end is left out, as it would only add a triangle without
    // area.
    if (delta > 0.0f && delta < sweep) steps[n++] = delta;
  }
  steps[n++] = sweep;
  // At most six entries: an insertion sort is all it takes.
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i; j > 0 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);

  const BatchVertex centre{glm::vec3(c, 0), UvAt(r, uv, c), color};
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 p0 = EdgePoint(r, start + dir * steps[i]);
    const glm::vec2 p1 = EdgePoint(r, start + dir * steps[i + 1]);
    // The uv comes from the point's position in the rect, so the pie cuts the sprite without
    // distorting it.
    batch.Triangle(texture, centre, BatchVertex{glm::vec3(p0, 0), UvAt(r, uv, p0), color},
                   BatchVertex{glm::vec3(p1, 0), UvAt(r, uv, p1), color});
  }
}

void UiRenderer::PrepareFonts(FontLibrary& fonts, int width, int height, uint64_t frame) {
  uint64_t digest = 1469598103934665603ULL;
  // Each step depends on the digest so far, so the order of the canvases counts as well as which
  // ones they are.
  auto mix = [&digest](uint64_t v) { digest = (digest ^ v) * 1099511628211ULL; };
  mix(static_cast<uint64_t>(width));
  mix(static_cast<uint64_t>(height));
  for (const engine::Canvas* c : canvases_) mix(reinterpret_cast<uintptr_t>(c));
  // Only the screen size and the canvases' addresses are compared. A label whose text changes on
  // the same canvas doesn't start another round.
  if (digest == preparedFor_) return;
  preparedFor_ = digest;
  fonts.ForgetPrepared();
  fontRequests_.clear();
  for (const engine::Canvas* c : canvases_)
    PrepareTexts(c->gameObject(), c->scaleFactor(), fontRequests_);
  // Templates are what the game puts on a canvas later (a close pass's popup): their sizes on
  // every canvas shown.
  if (const engine::Engine* e = engine::Engine::Current())
    for (const auto& t : e->Templates())
      for (const engine::Canvas* c : canvases_)
        PrepareTexts(t.get(), c->scaleFactor(), fontRequests_);
  fonts.PrepareAll(fontRequests_, frame);
}

// Walks the object and its children depth first without asking whether they are active, so hidden
// panels are covered too. Requests are appended, which lets the caller gather several trees into
// one list; the same size can appear more than once.
void UiRenderer::PrepareTexts(const engine::GameObject* obj, float scaleOffCanvas,
                              std::vector<FontRequest>& requests) {
  for (const auto& component : obj->components()) {
    const auto* text = dynamic_cast<const engine::Text*>(component.get());
    if (!text || text->fontSize <= 0) continue;
    const engine::Canvas* canvas = text->canvas();
    // The size DrawText asks for.
    const float scale = canvas ? canvas->scaleFactor() : scaleOffCanvas;
    // The rounding and the minimum of 2 must match DrawText, or the atlas prepared here would be
    // for another size. A font size of 18 at scale 1.33 is 23.94, so both ask for 24.
    const int pixels = static_cast<int>(std::lround(text->fontSize * scale));
    if (pixels >= 2) requests.push_back(FontRequest{text->bold, pixels, text->text});
  }
  for (const engine::Transform* child : obj->transform()->children())
    PrepareTexts(child->gameObject(), scaleOffCanvas, requests);
}

void UiRenderer::DrawText(const engine::Text& text, SpriteBatch& batch, TextureCache& textures,
                          FontLibrary& fonts, TextLayouter& layout, uint64_t frame) {
  if (text.text.empty() || text.fontSize <= 0) return;
  const engine::RectTransform* rt = text.rectTransform();
  const engine::Canvas* canvas = text.canvas();
  const engine::Rect r = text.ScreenRect();
  const float canvasScale = canvas ? canvas->scaleFactor() : 1.0f;
  // Glyphs come from an atlas at the canvas's size; scale animations stretch the quads instead
  // of rendering a new atlas every frame.
  const int pixels = static_cast<int>(std::lround(text.fontSize * canvasScale));
  if (pixels < 2) return;
  const float unscaledHeight = rt ? rt->rect().height * canvasScale : r.height;
  const float extra = unscaledHeight > 1e-3f ? r.height / unscaledHeight : 1.0f;
  if (extra <= 1e-3f) return;
  FontAtlas* font = fonts.Get(text.bold, pixels, frame);
  if (!font) return;

  const int a = static_cast<int>(text.alignment);
  const HAlign align = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  layout.Layout(*font, text.text, r.width / extra, align, 1.0f, r.width / extra);
  const float blockHeight = layout.size().y * extra;
  float top = r.yMax();
  if (a / 3 == 1) top = r.center().y + blockHeight * 0.5f;
  if (a / 3 == 2) top = r.y + blockHeight;
  glm::vec2 origin(r.x, top);
  // Whole pixels keep unscaled glyphs sharp.
  if (std::abs(extra - 1.0f) < 1e-3f) origin = glm::round(origin);

  const GLuint tex = textures.Get(font->texture());
  const glm::vec4 color = IsDisabled(text) ? Disabled(text.color) : text.color;
  auto glyphs = [&](glm::vec2 shift, const glm::vec4& c) {
    for (const GlyphQuad& q : layout.quads()) {
      const glm::vec2 mn = origin + shift + q.min * extra, mx = origin + shift + q.max * extra;
      batch.Quad(tex, glm::vec3(mn.x, mn.y, 0), glm::vec3(mx.x, mn.y, 0), glm::vec3(mx.x, mx.y, 0),
                 glm::vec3(mn.x, mx.y, 0), q.uv, c);
    }
  };
  // The outline is the glyphs drawn dark a little off in eight directions (and a touch lower, a
  // drop shadow's cue), under the text: a few more quads, no extra pass or atlas.
  const float w = text.outlineWidth * canvasScale * extra;
  if (text.outlineColor.a > 0.0f && w > 0.0f) {
    glm::vec4 oc = text.outlineColor;
    oc.a *= color.a;
    static const glm::vec2 kAround[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                        {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const glm::vec2& d : kAround) glyphs(d * w + glm::vec2(0, -w * 0.5f), oc);
  }
  glyphs(glm::vec2(0), color);
}

}  // namespace platform
