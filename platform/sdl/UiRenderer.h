#pragma once
// Draws the screen-space UI: every drawn graphic of every root canvas, back to front, in pixels
// with the origin at the bottom-left.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.h"
#include "platform/sdl/FontAtlas.h"

namespace engine {
class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace platform {

class FontLibrary;
class SpriteBatch;
class TextLayouter;
class TextureCache;
struct BatchVertex;

class UiRenderer {
 public:
  void Draw(SpriteBatch& batch, TextureCache& textures, FontLibrary& fonts, TextLayouter& layout,
            int width, int height, uint64_t frame);
  // Starts rendering the glyphs the canvases on screen need when they have changed, so they
  // render while the caller does other work before Draw (which asks for them then).
  void StartFonts(FontLibrary& fonts, int width, int height, uint64_t frame);

  // The part of `rect` (and of the uv rect) an image shows, after preserveAspect; exposed for
  // tests of the fill geometry.
  static void FitAspect(engine::Rect& rect, float spriteAspect);

 private:
  // When the canvases on screen or the screen's size change (a scene has loaded, a panel opened,
  // the window was resized), renders the glyphs of every size their texts and the templates'
  // texts use, shown or not, so no frame of the ride stops to render a font (started here,
  // finished by the font library before it gives out an atlas).
  void PrepareFonts(FontLibrary& fonts, int width, int height, uint64_t frame);
  // The sizes and texts of `obj` and what is under it; a text on no canvas (in a template) as it
  // would be at `scaleOffCanvas`.
  static void PrepareTexts(const engine::GameObject* obj, float scaleOffCanvas,
                           std::vector<FontRequest>& requests);
  uint64_t preparedFor_ = 0;  // a digest of the canvases and screen size last prepared
  std::vector<FontRequest> fontRequests_;

  // A bright frame around the focused widget, clear of its edge, so it reads on any colour.
  static constexpr float kRingWidth = 4.0f;
  static constexpr float kRingGap = 4.0f;
  static constexpr float kHighlight = 0.22f;  // towards white, for a hovered or focused widget
  // A widget that cannot be pressed now is drawn greyed (this far towards its own grey) and
  // faded, every part of it: its face, caption and icons.
  static constexpr float kDisabledGrey = 0.75f;
  static constexpr float kDisabledAlpha = 0.45f;

  void FindHighlighted(const engine::EventSystem& events);
  void FindDisabled();
  bool IsDisabled(const engine::Graphic& g) const;
  static glm::vec4 Disabled(const glm::vec4& color);
  void DrawFocusRing(const engine::Rect& around, SpriteBatch& batch, TextureCache& textures);
  void DrawImage(const engine::Image& image, SpriteBatch& batch, TextureCache& textures);
  void DrawText(const engine::Text& text, SpriteBatch& batch, TextureCache& textures,
                FontLibrary& fonts, TextLayouter& layout, uint64_t frame);
  void DrawRadial(const engine::Rect& r, const glm::vec4& uv, const glm::vec4& color, float amount,
                  int origin, bool clockwise, unsigned texture, SpriteBatch& batch);

  // Refilled every frame; kept so that drawing allocates nothing.
  std::vector<engine::Canvas*> canvases_;
  std::vector<engine::Graphic*> graphics_;
  std::vector<const engine::Graphic*> highlighted_;
  std::vector<const engine::GameObject*> disabled_;  // widgets that cannot be pressed now
};

}  // namespace platform
