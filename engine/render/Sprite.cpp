/*
 * Builds sprites from a texture and pixel rectangle, and converts that rectangle to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, TexturePtr texture) {
  glm::vec4 rect(0.0f);
  // The size is read here because the call below moves the texture away; a missing texture keeps a
  // zero rect.
  if (texture) rect = glm::vec4(0.0f, 0.0f, texture->width, texture->height);
  return Create(name, std::move(texture), rect);
}

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, TexturePtr texture,
                                       const glm::vec4& rect) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = std::move(texture);
  s->rect = rect;
  return s;
}

glm::vec4 Sprite::UvRect() const {
  if (!texture || texture->width <= 0 || texture->height <= 0) return glm::vec4(0, 0, 1, 1);
  const float w = static_cast<float>(texture->width);
  const float h = static_cast<float>(texture->height);
  // In a 100x50 texture, rect (25, 10, 50, 20) gives (0.25, 0.2, 0.75, 0.6).
  return glm::vec4(rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h);
}

}  // namespace engine
