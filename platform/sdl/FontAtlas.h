#pragma once
// Glyphs of a TrueType font at one pixel size, rendered with SDL_ttf into an engine texture on
// first use, so any character the game shows (including accented ones) appears without a
// fixed character list. The atlas starts a few rows high and doubles as glyphs fill it, so it
// holds (and uploads) little more than its glyphs.
#include <atomic>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct Glyph {
  glm::vec4 uv{0.0f};    // u0, v0, u1, v1 in the atlas
  glm::vec2 size{0.0f};  // the glyph cell in pixels
  float offsetX = 0.0f;  // from the pen position to the cell's left edge
  float advance = 0.0f;
  bool drawable = false;  // false for blanks and glyphs that did not fit
  glm::ivec2 at{0};       // the cell's top-left corner in the atlas, in pixels from the top
};

class FontAtlas {
 public:
  // Takes ownership of `font`.
  FontAtlas(TTF_Font* font, int pixelSize);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The glyph for a code point; characters the font lacks come out as its missing-glyph box.
  const Glyph& Get(char32_t c);
  // Renders the glyphs of `text` now, so showing it later adds nothing to the atlas.
  void Prepare(const std::string& text);
  float Kerning(char32_t previous, char32_t next) const;

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return static_cast<float>(ascent_); }
  float lineHeight() const { return static_cast<float>(height_); }
  float lineSkip() const { return static_cast<float>(lineSkip_); }
  const engine::TexturePtr& texture() const { return texture_; }
  // The last frame this atlas was asked for, so unused sizes can be let go.
  uint64_t lastUsedFrame = 0;
  // Prepared for the canvases on screen: kept however long its texts wait to be shown (a popup
  // may first appear minutes into a ride).
  bool prepared = false;

 private:
  void Render(char32_t c, Glyph& g);
  // Doubles the atlas's height (up to the largest size), keeping every glyph where it is.
  bool Grow();
  void SetUv(Glyph& g) const;

  TTF_Font* font_;
  int pixelSize_;
  int ascent_ = 0;
  int height_ = 0;
  int lineSkip_ = 0;
  engine::TexturePtr texture_;
  int penX_ = 1, penY_ = 1, shelfHeight_ = 0;
  bool fullWarned_ = false;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// Text to have ready at a size of one face.
struct FontRequest {
  bool bold = false;
  int pixelSize = 0;
  std::string text;
};

// Opens the game's faces and keeps atlases per face and pixel size. The faces are font files the
// game ships in its content's fonts/ folder, read through the asset source (never the system's
// font folder, which a phone does not have and a desktop may fill with other versions).
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Null when the font file cannot be opened (logged once); text is then not drawn. A new size
  // comes with the printable ASCII range rendered.
  FontAtlas* Get(bool bold, int pixelSize, uint64_t frame);
  // The glyphs of `text` at that size too, so a HUD that shows it never renders a glyph in the
  // middle of a ride.
  void Prepare(bool bold, int pixelSize, const std::string& text, uint64_t frame);
  // Prepare for each request. The sizes are opened here; their glyphs are rendered side by side
  // on worker threads (a scene's first frame needs a dozen sizes, each with printable ASCII)
  // while the caller goes on with other work: every other call here waits for them first.
  void PrepareAll(const std::vector<FontRequest>& requests, uint64_t frame);
  // Waits for the glyphs PrepareAll started.
  void FinishPreparing();
  // The canvases changed: what was prepared for them may go once unused, like any other size.
  void ForgetPrepared();
  // Drops atlases unused for a while and not prepared (a window resize changes every UI text
  // size).
  void Trim(uint64_t frame);

  // The faces by number (0 regular, 1 bold), each an asset path ("fonts/DejaVuSans.ttf").
  static const std::vector<std::string>& FaceFiles();
  static int FaceOf(bool bold) { return bold ? 1 : 0; }
  // A face file's bytes as the library opens them, read through the asset source; empty (and
  // the reason in `problem`) when it cannot be read.
  static std::vector<unsigned char> ReadFace(int face, std::string& problem);

 private:
  // The atlas for a size, opened with no glyphs rendered yet when new (`fresh` says so).
  FontAtlas* Open(int face, int pixelSize, uint64_t frame, bool& fresh);

  // One atlas's share of PrepareAll: its texts, after printable ASCII when it is new.
  struct Job {
    FontAtlas* atlas;
    std::string text;
  };
  std::vector<Job> jobs_;
  std::atomic<size_t> nextJob_{0};
  std::vector<std::thread> workers_;

  bool ttfReady_ = false;
  std::vector<bool> failed_ = std::vector<bool>(FaceFiles().size(), false);
  // Each face's file, read once: every size opens from memory rather than reading the file
  // again in small pieces.
  std::vector<std::vector<unsigned char>> faceFiles_ =
      std::vector<std::vector<unsigned char>>(FaceFiles().size());
  std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases_;
};

// Decodes one UTF-8 code point from text[i], advancing i; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& i);

}  // namespace platform
