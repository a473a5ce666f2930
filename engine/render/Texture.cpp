/*
 * Holds RGBA pixels on the CPU, filled at once or, for deferred textures, on first access. Pixel
 * reads, pixel writes and fills go through Paint() first, which sizes and fills the array and then
 * runs the stored painter once. Fill also raises revision, while SetPixel leaves it alone.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and 1 stays 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<Texture> Texture::Create(const std::string& name, int width, int height,
                                         const Color& fill) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = std::max(width, 1);
  t->height = std::max(height, 1);
  t->pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
  t->Fill(fill);
  return t;
}

std::shared_ptr<Texture> Texture::CreateDeferred(const std::string& name, int width, int height,
                                                 const Color& fill,
                                                 std::function<void(Texture&)> paint) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = std::max(width, 1);
  t->height = std::max(height, 1);
  t->fill_ = fill;
  t->painter_ = std::move(paint);
  // With no painter nothing would fill the pixels later, so they are filled now.
  if (!t->painter_) {
    t->pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
    t->Fill(fill);
  }
  return t;
}

void Texture::Paint() const {
  if (!painter_) return;
  // Taken out before it runs, because Fill, SetPixel and GetPixel call Paint() again; with
  // painter_ already null those calls return at once instead of recursing.
  std::function<void(Texture&)> paint = std::move(painter_);
  painter_ = nullptr;
  // Textures are only ever made by the factories above, never as const objects, and being looked
  // at does not change the picture.
  auto& self = const_cast<Texture&>(*this);
  self.pixels.resize(static_cast<size_t>(width) * height * 4);
  self.Fill(fill_);
  paint(self);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  Paint();
  if (x < 0 || y < 0 || x >= width || y >= height || !Valid()) return;
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  Paint();
  if (x < 0 || y < 0 || x >= width || y >= height || !Valid()) return Color(0.0f);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::Fill(const Color& c) {
  Paint();
  const uint8_t b[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) std::copy(b, b + 4, pixels.begin() + i);
  Touch();
}

}  // namespace engine
