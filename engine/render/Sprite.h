#pragma once
// A rectangle of a texture, as UI images draw it.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  TexturePtr texture;
  // x, y, width, height in texture pixels, from the texture's bottom-left corner.
  glm::vec4 rect{0.0f};
  // Pivot within the rect, 0..1 from the bottom-left.
  glm::vec2 pivot{0.5f};
  // Nine-slice margins in texture pixels: left, bottom, right, top. A Sliced image keeps these
  // edges at their size and stretches only the middle, so rounded corners stay round.
  glm::vec4 border{0.0f};

  // A sprite covering the whole texture (or an empty one when the texture is missing).
  static std::shared_ptr<Sprite> Create(const std::string& name, TexturePtr texture);
  static std::shared_ptr<Sprite> Create(const std::string& name, TexturePtr texture,
                                        const glm::vec4& rect);

  // The rect in texture coordinates: (u0, v0, u1, v1). A sprite without a texture maps to
  // the unit square.
  glm::vec4 UvRect() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
