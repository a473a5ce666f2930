#include "platform/sdl/FontAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "platform/system/AssetSource.h"

namespace platform {

namespace {
constexpr int kMaxAtlas = 2048;

// Wide enough for about 16 cells a row; the height starts at about two rows and grows.
int AtlasWidthFor(int pixelSize) {
  // Size 20 asks for 360 pixels and gets 512; size 160 asks for 2880 and stops at the 2048 cap.
  // The width is final, as only the height grows later.
  int size = 64;
  while (size < pixelSize * 18 && size < kMaxAtlas) size *= 2;
  return size;
}
int AtlasStartHeightFor(int pixelSize) {
  int size = 16;
  while (size < pixelSize * 3 && size < kMaxAtlas) size *= 2;
  return size;
}

std::string PrintableAscii() {
  std::string s;
  for (char c = ' '; c <= '~'; ++c) s.push_back(c);
  return s;
}
}  // namespace

// Needs i < text.size(), and moves i on by at least one byte whatever it reads, so decoding loops
// end. The bytes C3 A9 give 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last continuation byte would sit at i + extra. A three-byte lead with only one byte after
  // it ends here, and the whole tail counts as one bad character.
  if (i + extra >= text.size()) {  // cut off at the end
    i = text.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Stops on the offending byte without consuming it, since it may start a valid character of
      // its own.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

FontAtlas::FontAtlas(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(font_);
  height_ = TTF_FontHeight(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
  texture_ =
      engine::Texture::Create("font atlas " + std::to_string(pixelSize), AtlasWidthFor(pixelSize),
                              AtlasStartHeightFor(pixelSize), engine::Color(1, 1, 1, 0));
}

FontAtlas::~FontAtlas() { TTF_CloseFont(font_); }

const Glyph& FontAtlas::Get(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  // The entry exists before rendering, so a glyph that fails is remembered as not drawable and is
  // not tried again. The reference outlives later insertions, but its uv changes whenever the
  // atlas grows: read it after all the glyphs of a text have been fetched.
  Glyph& g = glyphs_[c];
  Render(c, g);
  return g;
}

void FontAtlas::Prepare(const std::string& text) {
  for (size_t i = 0; i < text.size();) Get(NextCodePoint(text, i));
}

// Doubles the height in place. Glyph positions count from the top and stay valid, while uvs are
// fractions of the height counted from the bottom and must be recomputed. Growing from 64 to 128
// rows moves old row 63 to row 127.
bool FontAtlas::Grow() {
  engine::Texture& t = *texture_;
  if (t.height >= kMaxAtlas) return false;
  const int oldHeight = t.height;
  const int height = oldHeight * 2;
  // Row 0 is the bottom: the rows there are now keep their distance from the top.
  std::vector<uint8_t> pixels(static_cast<size_t>(t.width) * height * 4, 0);
  // Empty texels are transparent white, like the glyphs' own colour, so filtering at a glyph's
  // edge does not mix in black.
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
  const size_t row = static_cast<size_t>(t.width) * 4;
  std::copy(t.pixels.begin(), t.pixels.end(),
            pixels.begin() + static_cast<long>(row * static_cast<size_t>(height - oldHeight)));
  t.pixels = std::move(pixels);
  t.height = height;
  for (auto& [c, g] : glyphs_)
    if (g.drawable) SetUv(g);
  t.Touch();
  return true;
}

// Turns the top-based cell into bottom-based texture coordinates: in a 64-row atlas a 20-pixel
// cell at y 1 has its top edge at 63, so v runs from 43/64 to 63/64.
void FontAtlas::SetUv(Glyph& g) const {
  const engine::Texture& t = *texture_;
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  const float top = static_cast<float>(t.height - g.at.y);
  g.uv = glm::vec4(g.at.x / w, (top - g.size.y) / h, (g.at.x + g.size.x) / w, top / h);
}

float FontAtlas::Kerning(char32_t previous, char32_t next) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, next));
}

void FontAtlas::Render(char32_t c, Glyph& g) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
  // Set before the early returns below, so that blanks and glyphs that find no room still move the
  // pen.
  g.advance = static_cast<float>(advance);
  if (c == ' ' || c == '\t' || maxx <= minx) return;

  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
  if (!raw) return;
  // RGBA32 fixes the byte order in memory, which lets the copy below take the alpha from byte 3 on
  // any machine.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return;

  engine::Texture& t = *texture_;
  // Cells sit side by side on a shelf as tall as its tallest glyph, one pixel apart so that
  // neighbours do not bleed into each other when filtered. A full shelf starts the next one below.
  if (penX_ + s->w + 1 > t.width) {
    penX_ = 1;
    penY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  // Extra height cannot help a cell wider than the atlas, so that case does not grow it. Otherwise
  // it doubles until the cell fits or Grow reports the largest size.
  while (penY_ + s->h + 1 > t.height && s->w + 2 <= t.width)
    if (!Grow()) break;
  if (penY_ + s->h + 1 > t.height || s->w + 2 > t.width) {
    if (!fullWarned_)
      engine::Log::Warn("font atlas for size {} is full; some glyphs are not drawn", pixelSize_);
    fullWarned_ = true;
    SDL_FreeSurface(s);
    return;
  }
  // Surfaces run top to bottom; the texture's row 0 is its bottom, so rows are flipped.
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Steps by pitch, because a surface's rows may be padded beyond w * 4 bytes.
    const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    const int ty = t.height - 1 - (penY_ + y);
    uint8_t* dst = &t.pixels[(static_cast<size_t>(ty) * t.width + penX_) * 4];
    for (int x = 0; x < s->w; ++x) {
      dst[x * 4 + 0] = 255;
      dst[x * 4 + 1] = 255;
      dst[x * 4 + 2] = 255;
      dst[x * 4 + 3] = src[x * 4 + 3];
    }
  }
  SDL_UnlockSurface(s);
  g.at = glm::ivec2(penX_, penY_);
  g.size = glm::vec2(s->w, s->h);
  SetUv(g);
  // The rendered cell starts at the glyph's left overhang when it has one.
  g.offsetX = static_cast<float>(std::min(minx, 0));
  g.drawable = true;
  penX_ += s->w + 1;
  shelfHeight_ = std::max(shelfHeight_, s->h);
  SDL_FreeSurface(s);
  t.Touch();
}

FontLibrary::FontLibrary() {
  if (TTF_WasInit() || TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    engine::Log::Error("SDL_ttf could not start: {}; text is not drawn", TTF_GetError());
  }
}

FontLibrary::~FontLibrary() {
  // Workers must stop before their atlases go, and each atlas closes its font, which has to happen
  // while SDL_ttf is still running.
  FinishPreparing();
  atlases_.clear();
  if (ttfReady_) TTF_Quit();
}

const std::vector<std::string>& FontLibrary::FaceFiles() {
  static const std::vector<std::string> files = {"fonts/DejaVuSans.ttf",
                                                 "fonts/DejaVuSans-Bold.ttf"};
  return files;
}

std::vector<unsigned char> FontLibrary::ReadFace(int face, std::string& problem) {
  constexpr size_t kMaxFontBytes = 32u << 20;
  const AssetSource& assets = Assets();
  const std::string& path = FaceFiles().at(static_cast<size_t>(face));
  const engine::FileRead file = assets.Read(path, kMaxFontBytes);
  if (!file.ok) {
    problem = assets.Describe(path) + ": " + file.error;
    return {};
  }
  return std::vector<unsigned char>(file.bytes.begin(), file.bytes.end());
}

FontAtlas* FontLibrary::Open(int face, int pixelSize, uint64_t frame, bool& fresh) {
  fresh = false;
  if (!ttfReady_ || face < 0 || face >= static_cast<int>(faceFiles_.size())) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 160);
  auto key = std::make_pair(face, pixelSize);
  auto it = atlases_.find(key);
  if (it != atlases_.end()) {
    it->second->lastUsedFrame = frame;
    return it->second.get();
  }
  if (failed_[face]) return nullptr;
  std::vector<unsigned char>& file = faceFiles_[face];
  std::string problem;
  if (file.empty()) file = ReadFace(face, problem);
  SDL_RWops* rw = file.empty() ? nullptr : SDL_RWFromConstMem(file.data(), int(file.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    engine::Log::Error("cannot open font {}: {}; text is not drawn", FaceFiles()[face],
                       rw ? TTF_GetError() : problem);
    failed_[face] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  auto atlas = std::make_unique<FontAtlas>(font, pixelSize);
  atlas->lastUsedFrame = frame;
  FontAtlas* raw = atlas.get();
  atlases_.emplace(key, std::move(atlas));
  fresh = true;
  return raw;
}

// Every size starts with the printable ASCII range, so numbers that change as the game runs
// (a speed, a score, the countdown) never render a glyph, and re-send the atlas, mid-ride.
FontAtlas* FontLibrary::Get(bool bold, int pixelSize, uint64_t frame) {
  FinishPreparing();
  bool fresh = false;
  FontAtlas* atlas = Open(FaceOf(bold), pixelSize, frame, fresh);
  static const std::string ascii = PrintableAscii();
  if (fresh) atlas->Prepare(ascii);
  return atlas;
}

void FontLibrary::Prepare(bool bold, int pixelSize, const std::string& text, uint64_t frame) {
  if (FontAtlas* atlas = Get(bold, pixelSize, frame)) {
    atlas->Prepare(text);
    atlas->prepared = true;
  }
}

void FontLibrary::PrepareAll(const std::vector<FontRequest>& requests, uint64_t frame) {
  FinishPreparing();
  // Opening a font (which FreeType wants done one at a time) stays on this thread; each atlas and
  // its face are then used by a single worker.
  static const std::string ascii = PrintableAscii();
  std::map<FontAtlas*, size_t> jobOf;
  jobs_.clear();
  for (const FontRequest& r : requests) {
    bool fresh = false;
    FontAtlas* atlas = Open(FaceOf(r.bold), r.pixelSize, frame, fresh);
    if (!atlas) continue;
    atlas->prepared = true;
    auto [it, added] = jobOf.try_emplace(atlas, jobs_.size());
    if (added) jobs_.push_back(Job{atlas, fresh ? ascii : std::string()});
    jobs_[it->second].text += r.text;
  }
  // The largest sizes take longest: they start first.
  std::sort(jobs_.begin(), jobs_.end(),
            [](const Job& a, const Job& b) { return a.atlas->pixelSize() > b.atlas->pixelSize(); });
  nextJob_ = 0;
  constexpr size_t kMaxWorkers = 4;
  const size_t workers =
      std::min({kMaxWorkers, jobs_.size(),
                static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()))});
  for (size_t w = 0; w < workers; ++w)
    workers_.emplace_back([this] {
      for (size_t i = nextJob_++; i < jobs_.size(); i = nextJob_++)
        jobs_[i].atlas->Prepare(jobs_[i].text);
    });
}

void FontLibrary::FinishPreparing() {
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void FontLibrary::ForgetPrepared() {
  FinishPreparing();
  for (auto& [key, atlas] : atlases_) atlas->prepared = false;
}

// An atlas last used at frame 100 is kept through frame 400 and dropped at 401, unless it is
// prepared. Dropping it destroys it, so a pointer obtained from Get must not be held across this
// call.
void FontLibrary::Trim(uint64_t frame) {
  FinishPreparing();
  // An atlas may grow to 2048 x 2048 (16 MB): keep the recent ones only.
  constexpr uint64_t kUnusedFrames = 300;
  for (auto it = atlases_.begin(); it != atlases_.end();) {
    // The margin is added to the last use, not taken from `frame`: the numbers are unsigned, and a
    // subtraction would wrap during the first 300 frames.
    if (!it->second->prepared && frame > it->second->lastUsedFrame + kUnusedFrames)
      it = atlases_.erase(it);
    else
      ++it;
  }
}

}  // namespace platform
