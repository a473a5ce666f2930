#pragma once
// A CPU-side RGBA8 image. Textures are built in code (gradients, stripes, glyph atlases), so they
// are plain pixel arrays; a GPU driver uploads one again whenever `revision` changes.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using Color = glm::vec4;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // width*height*4 bytes, RGBA. Row 0 is the bottom row, matching texture coordinates whose
  // v = 0 is the bottom edge and sprite rectangles measured from the bottom-left corner.
  // A deferred picture has none until Paint(); whoever reads them directly calls it first.
  // (Mutable: painting on first look is a cache, not a change of the picture.)
  mutable std::vector<uint8_t> pixels;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  uint64_t revision = 0;

  // A texture of the given size filled with one colour. Sizes below 1 become 1 so a bad
  // request still yields something drawable.
  static std::shared_ptr<Texture> Create(const std::string& name, int width, int height,
                                         const Color& fill = Color(1.0f));
  // A picture painted in code only when something first draws or reads it: a run that shows
  // nothing (headless) never pays for painting. `paint` gets the texture filled with `fill`.
  static std::shared_ptr<Texture> CreateDeferred(const std::string& name, int width, int height,
                                                 const Color& fill,
                                                 std::function<void(Texture&)> paint);
  // Paints a deferred picture now (once; main thread). Nothing for any other texture.
  void Paint() const;
  bool Painted() const { return !painter_; }

  bool Valid() const {
    return width > 0 && height > 0 &&
           (painter_ || pixels.size() == static_cast<size_t>(width) * height * 4);
  }
  // Out-of-range coordinates are ignored on write and read as transparent black.
  void SetPixel(int x, int y, const Color& c);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& c);
  void Touch() { ++revision; }

 private:
  mutable std::function<void(Texture&)> painter_;
  Color fill_{1.0f};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
